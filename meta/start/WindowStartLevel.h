#pragma once

#include <array>
#include <string>

#include "common/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class ObjectiveUI;

// The earlier start-level window, from before the boosters: the level's number, its best score,
// its objectives and stars, and Play. Nothing in the game opens it; a scene may hold it whole,
// prepared and switched on the way the map's start window is.
class WindowStartLevel : public engine::ui::Window {
public:
    static constexpr int kObjectiveSlots = 6;

    // --- Scene references --------------------------------------------------------------------
    engine::Ref<engine::Animation> panelAnimation;
    engine::Ref<engine::ui::RectTransform> area;
    engine::Ref<engine::ui::Text> header;
    engine::Ref<engine::ui::Text> bestScoreLabel;
    std::array<engine::Ref<ObjectiveUI>, kObjectiveSlots> objectives;
    std::array<engine::Ref<engine::GameObject>, 3> fullStars;
    std::string friendCardPortraitTemplate;
    std::string friendCardLandscapeTemplate;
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
    float per = 0.0f;
    float dPer = 0.0f;

    // Fills the window for the active level with its stars.
    void Prepare(int stars);
    void PrepareStars(int stars);
    void PlayClicked();
    void CloseClicked();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetGuiMode();
    void PlaceStrips();
};
