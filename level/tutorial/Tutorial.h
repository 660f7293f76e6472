#pragma once

#include <string>
#include <vector>

#include "common/Enums.h"
#include "engine/core/Behaviour.h"
#include "level/tutorial/TutorialTip.h"

// The in-level tutorial of the level being played: the tips of a tutorial level shown one at
// a time over the board, locking every cell and powerup a tip does not point at. The level
// controller prepares it at the scene start and the layout hands it the board's geometry; the
// board, the buttons and the idle help ask it what a tip allows.
//
// The sequencing and the overlay come with the tutorial's own piece of work; until then no tip
// is ever shown, so nothing is locked and all tips are done.
class Tutorial : public engine::Behaviour {
public:
    // Loads the level's tips unless the profile locks the tutorial for that level.
    void Prepare(int levelNumber);
    // The board's centre, its tile size and the visible world edges after a layout change.
    void PrepareOverlay(float x0, float y0, float boardScale, float left, float right, float top,
                        float bottom, GUI_MODE guiMode);

    // A tip is on screen and the cell is not one it enables.
    bool LockTile(int r, int c) const;
    // A tip is on screen and the powerup is not one it enables.
    bool LockPowerup(int id) const;
    // A tip is on screen, its fade-out included.
    bool AnyTipActive() const;
    // No tip is on screen and every loaded tip has been shown (or none were loaded).
    bool AllTipsDone() const;
    // Any tips were loaded for this level.
    bool AnyTipInQueue() const;

    // The geometry last given to PrepareOverlay.
    struct OverlayGeometry {
        float x0 = 0.0f, y0 = 0.0f, boardScale = 1.0f;
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
        GUI_MODE guiMode = GUI_MODE::PORTRAIT;
    };
    const OverlayGeometry& overlay() const { return overlay_; }
    int levelNumber() const { return levelNumber_; }

    // The game's fixed table of tips by level (TutorialTipsTable.cpp): appends the level's tips
    // to `tips` in the order they are meant to show.
    void LoadTipsForLevel(int levelNumber);
    // The built-in English text where the display language is native, else the translation
    // stored under the tag.
    static std::string Localize(const std::string& text, const std::string& tag);

    // The level's tips in the order they are meant to show.
    std::vector<TutorialTip> tips;

private:
    int levelNumber_ = 0;
    OverlayGeometry overlay_;
};
