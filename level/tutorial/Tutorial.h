#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Enums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"
#include "level/tutorial/TutorialTip.h"

class TutorialOverlay;

// The in-level tutorial of the level being played: the tips of a tutorial level shown one at
// a time over the board, locking every cell and powerup a tip does not point at. The level
// controller prepares it at the scene start and the layout hands it the board's geometry; the
// board, the buttons and the idle help ask it what a tip allows.
//
// Once a frame, while the level is being played, it puts up the first waiting tip that may
// show, waits until that tip is fully visible and its end has come, fades it out and, once it
// has gone, lets the next one come. Only one tip is ever on screen, none ends before it was
// seen whole, and what the player did before a tip came never ends it.
class Tutorial : public engine::Behaviour {
public:
    // The ids the coin tips are known by; analytics counts them from 1.
    static constexpr int kFirstCoinTipId = 1000;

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
    // The two tips of the daily coin: where it lies on the board, and what failing costs.
    void AddCoinTip();
    void Clear() {}

    // The game's fixed table of tips by level (TutorialTipsTable.cpp): appends the level's tips
    // to `tips` in the order they are meant to show.
    void LoadTipsForLevel(int levelNumber);
    // The built-in English text where the display language is native, else the translation
    // stored under the tag.
    static std::string Localize(const std::string& text, const std::string& tag);

    // The tip on screen, from its fade-in to the end of its fade-out; null without one.
    const TutorialTip* actTip() const;
    int levelNumber() const { return levelNumber_; }

    // The level's tips in the order they are meant to show.
    std::vector<TutorialTip> tips;
    // The ids of the tips put on screen so far, in order; a tip never comes twice a level.
    std::vector<int> executedTips;
    // The overlay on the same object, which draws the tips.
    engine::Ref<TutorialOverlay> overlay;

protected:
    void Created() override;
    void Update() override;

private:
    // The first waiting tip that may show now, put on screen.
    void ShowNextTip();
    void Activate(size_t index);
    // The overlay's alpha, or where it would be without an overlay (at once where it heads).
    float OverlayAlpha() const;
    void LogShow(int id) const;
    void LogDone(int id) const;

    int levelNumber_ = 0;
    // Index of the tip on screen in `tips`.
    std::optional<size_t> actTip_;
};
