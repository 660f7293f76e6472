#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The mission window of the map: the running mission's title and icon, its progress along a
// bar with the three thresholds and their check marks, what each threshold pays and the time
// left. The map opens it right after a new mission started (its play button shown, the three
// thresholds' rewards taking turns in one row) and from the mission button at any time (its
// close button shown, the three rows at once).
//
// Its display objects are set by the builder (MissionsLook::BuildWindow); the opener sets
// `fromMissionButton` and switches it on, and it fills itself as it opens.
class WindowMission : public engine::ui::Window {
public:
    // --- Display objects and template (set by the builder) ------------------------------------
    // Carries the window's clips (the window's own object).
    engine::Ref<engine::GameObject> goWithAnimation;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::ui::Text> timer;
    // Filled across by the progress.
    engine::Ref<engine::ui::Image> progressBar;
    engine::Ref<engine::ui::Text> actualValueText;
    engine::Ref<engine::ui::Text> headerText;
    // By mission kind − 1.
    std::array<engine::Ref<engine::GameObject>, 9> splashes;
    // The marker on the bar.
    engine::Ref<engine::ui::RectTransform> indicator;
    std::array<engine::Ref<engine::ui::RectTransform>, 3> presents;
    std::array<engine::Ref<engine::ui::RectTransform>, 3> numbers;
    // One row container per threshold.
    std::array<engine::Ref<engine::GameObject>, 3> rewardsContents;
    std::array<engine::Ref<engine::GameObject>, 3> checkmarks;
    // By mission kind − 1.
    std::array<engine::Ref<engine::GameObject>, 9> icons;
    // One fading group per threshold's rewards.
    std::array<engine::Ref<engine::ui::CanvasGroup>, 3> rewardsGroup;
    // One reward icon (a MissionRewardIcon).
    std::string rewardIconTemplate;
    // Reward pictures by MISSION_REWARD_TYPE − 1.
    std::vector<std::string> rewardsSprites;

    // --- State ---------------------------------------------------------------------------------
    // Opened from the mission button (set by the opener).
    bool fromMissionButton = false;
    // The last whole second written to the timer; -1 forces a rewrite.
    int64_t spTime = -1;
    engine::Ref<engine::Animation> myAnimation;
    // Fade-in, hold and fade-out of the reward group that shows, in the start-up layout.
    std::array<float, 3> per{};
    int visibleRewardsGroup = 0;
    // How long the group that shows holds, in milliseconds.
    int fadeSpeed = 1500;

    // The rectangles of the three reward groups opened from the mission button, as minimum and
    // maximum corners in fractions of the window; at the map's start-up the three share the
    // first one and take turns.
    static constexpr std::array<std::array<engine::Vector2, 2>, 3> kRewardGroupRects = {{
        {{{0.2f, 0.1897761f}, {0.8f, 0.2526321f}}},
        {{{0.2f, 0.117f}, {0.8f, 0.1797318f}}},
        {{{0.2f, 0.04312958f}, {0.8f, 0.1072682f}}},
    }};
    static constexpr float kRewardIconScale = 0.7f;
    // Hold of the first group at start-up, and of each one after it.
    static constexpr int kFirstHoldMs = 1500;
    static constexpr int kHoldMs = 1000;

    // Fills the window from the running mission, laid out for its opener.
    void Prepare();
    // The close button: closes the window, once.
    void CloseClicked();
    void Close() override;

protected:
    void Created() override;
    void OnEnable() override;
    void Update() override;

private:
    void FillRewardRows();
    void LayOutForOpener();
    void CrossFadeRewards();
};
