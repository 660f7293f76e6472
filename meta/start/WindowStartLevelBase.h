#pragma once

#include <array>
#include <string>

#include "common/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Window.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
struct LevelDefinition;
class ObjectiveUI;
class WindowBuyManaBase;

// What the two start-level windows share, the map's (WindowStartLevelNew) and the level
// scene's (WindowStartLevelNewCG): the window that stands between choosing a level and playing
// it. It shows the level's number, its best score once passed, its objectives, the stars earned,
// whether it is hard, the guide of the level, the mission indicator while a mission runs, the
// player's mana and the three pre-level boosters (0 extra moves, 1 liners, 2 bombs).
//
// It never spends mana: picking a booster lowers a local preview of the balance and unpicking
// it gives the price back; Play hands the picks to the level, which pays them as it starts. A
// booster the preview does not cover sends the player to the mana window, which brings this
// window back with the picks it had.
//
// The caller makes the level active, calls Prepare and switches the window on.
class WindowStartLevelBase : public engine::ui::Window {
public:
    static constexpr int kBoosters = 3;
    static constexpr int kObjectiveSlots = 6;
    static constexpr int kGuides = 11;
    // The Play button pulses this long after the last release of the pointer, and again as
    // often after that.
    static constexpr double kPulseSeconds = 3.0;
    // The friends strip slides in and out over this many milliseconds.
    static constexpr int kStripSlideMilliseconds = 500;
    // The inner container's horizontal anchors while the mission indicator shows beside it.
    static constexpr float kMissionAnchorMinX = -0.05469212f;
    static constexpr float kMissionAnchorMaxX = 0.94530785f;

    // The scene objects of one booster.
    struct BoosterView {
        engine::Ref<engine::GameObject> priceCounter;
        engine::Ref<engine::GameObject> priceCounterGreyed;
        engine::Ref<engine::ui::Text> priceLabel;
        engine::Ref<engine::ui::Text> priceLabelGreyed;
        engine::Ref<engine::GameObject> tick;
        engine::Ref<engine::GameObject> lock;
        engine::Ref<engine::GameObject> button;
    };

    // --- Scene references --------------------------------------------------------------------
    // The window's own animation, whose "panelFallDown" times the strip's slide.
    engine::Ref<engine::Animation> panelAnimation;
    engine::Ref<WindowBuyManaBase> buyBoostersWindow;
    engine::Ref<engine::ui::RectTransform> area;
    engine::Ref<engine::ui::RectTransform> innerContainer;
    // The MissionIndicator beside the panel while a mission runs; a window may have none.
    engine::Ref<engine::GameObject> missionIndicator;
    engine::Ref<engine::ui::Text> header;
    engine::Ref<engine::GameObject> difficultyBarBlue;
    engine::Ref<engine::GameObject> difficultyBarRed;
    engine::Ref<engine::GameObject> easyCaption;
    engine::Ref<engine::GameObject> hardCaption;
    engine::Ref<engine::ui::Text> bestScoreLabel;
    engine::Ref<engine::ui::Text> manaLabel;
    std::array<engine::Ref<ObjectiveUI>, kObjectiveSlots> objectives;
    std::array<engine::Ref<engine::GameObject>, 3> fullStars;
    std::array<BoosterView, kBoosters> boosters;
    engine::Ref<engine::GameObject> playButton;  // its animation's default clip is the pulse
    // By AVATAR_TYPE − 1.
    std::array<engine::Ref<engine::GameObject>, kGuides> guides;
    // The friends strips: the card templates, each strip (a scroll view) and its content.
    std::string friendCardPortraitTemplate;
    std::string inviteCardPortraitTemplate;
    std::string friendCardLandscapeTemplate;
    std::string inviteCardLandscapeTemplate;
    engine::Ref<engine::ui::RectTransform> leaderboardPortrait;
    engine::Ref<engine::ui::RectTransform> leaderboardContentPortrait;
    engine::Ref<engine::ui::RectTransform> leaderboardLandscape;
    engine::Ref<engine::ui::RectTransform> leaderboardContentLandscape;

    // --- State (closeing comes from Window) ------------------------------------------------
    engine::Vector2 lastScreenSize;
    GUI_MODE lastGuiMode = GUI_MODE::PORTRAIT;
    int levelNumber = 0;
    int myRank = 0;
    int count = 0;
    int bestScore = 0;
    bool passed = false;
    bool leaderboardLoaded = false;
    int mana = 0;  // the preview: the mana given to Prepare less the picked boosters' prices
    std::array<bool, kBoosters> boosterSelected{};
    std::array<bool, kBoosters> boosterLocked{};
    float per = 0.0f;  // the strip's slide, 0 out of view to 1 in
    float dPer = 0.0f;

    // Fills the whole window for the active level, with its stars and the player's mana.
    void Prepare(int stars, int playerMana);
    void PrepareStars(int stars);
    void PrepareMana(int value);
    // Clears the picks and sets each booster's lock, hint and prices.
    void PrepareBoosters();
    void UpdateManaText();
    void UpdateBoostersCounters();
    // Picks booster i and takes its price from the preview, without testing the balance (the
    // mana window restores picks the player made before this way).
    void SelectBooster(int i);
    void DeselectBooster(int i);
    void BoosterClicked(int i);
    virtual void PlayClicked() = 0;
    virtual void CloseClicked() = 0;
    // Plays "fadeOut", sends the strip out of view and ignores the buttons until the window is
    // opened again.
    void Close() override;
    // Fits the window to the screen's orientation.
    void SetGuiMode();

    // The friends strip's horizontal content position that centres the player's card (slot
    // rank − 1 of `cards` equal slots) in a view `viewWidth` wide, within the content's ends; 0
    // for a content no wider than its view.
    static float CentredStripX(float contentWidth, float viewWidth, int cards, int rank);
    // The same for the upright strip: its vertical content position.
    static float CentredStripY(float contentHeight, float viewHeight, int cards, int rank);

protected:
    void OnEnable() override;
    void Update() override;

    // The level's monster picture for its monster objective; empty for none.
    virtual std::string MonsterPicture(const LevelDefinition& level) const = 0;
    // Shows or hides the hint that points booster i out; the map's window has them.
    virtual void ShowBoosterHint(int /*i*/, bool /*shown*/) {}
    // As the window opens: the map's window clears the level's friend list, the level scene's
    // reads it.
    virtual void LoadFriendsStrip() = 0;

    // Empties both strips of their cards.
    void ClearFriendsStrips();
    // Sets each flagged booster in the application object's picks (flags are only set here,
    // never cleared: the level clears them once it has paid).
    void HandBoostersToLevel() const;
    void LoadLevelScene() const;
    void PlaceStrips();

private:
    void PrepareObjectives(const LevelDefinition& level);
    void PrepareDifficulty();
    void PrepareGuide();
    void PrepareMission();
    void RestartPulse();
    engine::Routine AnimateButtons();
    engine::Routine SetLeaderboardPosition();

    engine::RoutineId pulse_ = 0;
    engine::RoutineId centring_ = 0;
};
