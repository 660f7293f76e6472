#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/GameObjectArray.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class AspectRatioFitter;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class MissionRewardsPopup;

// The running mission at a glance, for the windows around a level: the mission kind's icon, the
// progress as an upright bar with a marker, the three thresholds as presents along it with
// their numbers, a tooltip per present with what that threshold pays, a caution button that
// says why the level cannot advance the mission, and the time left. The level-won summary
// window also has it animate what the won level added: the bar rises, each threshold it passes
// is marked as it is reached, and once the bar stands still the crossed thresholds go one by
// one to the mission rewards popup, which pays them.
//
// Its display objects are set by the builder (MissionsLook::BuildIndicator); the windows call
// Prepare when they open and, in the summary window, UpdateActValue after the win was added.
class MissionIndicator : public engine::Behaviour {
public:
    // --- Display objects (set by the builder) ------------------------------------------------
    engine::Ref<engine::ui::Text> timer;
    engine::Ref<engine::ui::Text> actualValueText;
    // The gain ("+6") over the bar's new height; optional.
    engine::Ref<engine::ui::Text> progressCaption;
    // Filled upright by the progress.
    engine::Ref<engine::ui::Image> progressBar;
    // The marker across the bar at the progress height.
    engine::Ref<engine::ui::RectTransform> indicator;
    // By mission kind − 1.
    std::array<engine::Ref<engine::GameObject>, 9> icons;
    std::array<engine::Ref<engine::ui::RectTransform>, 3> presents;
    std::array<engine::Ref<engine::ui::RectTransform>, 3> numbers;
    std::array<engine::Ref<engine::GameObject>, 3> tooltips;
    // The caution button, its tooltip and the tooltip's text; optional, all three or none.
    engine::Ref<engine::GameObject> cautionButton;
    engine::Ref<engine::GameObject> cautionTooltip;
    engine::Ref<engine::ui::Text> cautionText;
    // Per tooltip three row containers: 0 the single row, 1 the upper and 2 the lower of two.
    std::array<GameObjectArray, 3> rewardsContents;
    // One reward icon (a MissionRewardIcon).
    std::string rewardIconTemplate;
    // Reward pictures by MISSION_REWARD_TYPE − 1.
    std::vector<std::string> rewardsSprites;
    // Pays the crossed thresholds; only the summary window's indicator has one.
    engine::Ref<MissionRewardsPopup> missionRewardsPopup;

    // --- State ---------------------------------------------------------------------------------
    // The last whole second written to the timer; -1 forces a rewrite.
    int64_t spTime = -1;
    std::array<int32_t, 3> tresholds{};
    // Progress shown after and before the last change.
    int actValue = 0;
    int oldValue = 0;
    // Taken from the presents when the widget is created.
    std::array<engine::Ref<engine::Animation>, 3> presentAnimation;
    std::array<engine::Ref<engine::ui::CanvasGroup>, 3> tooltipsCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> cautionTooltipCanvasGroup;
    // The marker's picture.
    engine::Ref<engine::ui::Image> indicatorImage;
    // The bar's fraction shown and its target, 0..1.
    float progress = 0.0f;
    float dProgress = 0.0f;
    // Where the bar stood when the last change began, so that the number runs from the old
    // progress to the new one as the bar rises.
    float startProgress = 0.0f;
    // Bar step per sixtieth of a second.
    float progressSpeed = 0.1f;
    // The bar is moving.
    bool animate = false;
    // Crossed by the last change and not yet reached by the bar.
    std::array<bool, 3> grantReward{};
    // Thresholds (0..2) the bar has reached, waiting for the popup, in order.
    std::vector<int> rewardQueue;
    // Each tooltip's visibility and its target, 0..1.
    std::array<float, 3> tooltipPer{};
    std::array<float, 3> tooltipDPer{};
    float cautionTooltipPer = 0.0f;
    float cautionTooltipDPer = 0.0f;
    // Closes an open tooltip by itself: 1 is not running.
    float tooltipHidePer = 1.0f;
    float tooltipHideSpeed = 0.01f;
    int levelNumber = 0;

    // How far a tooltip hangs below its present (fractions of the bar's height), for one row
    // of rewards and for two.
    static constexpr float kTooltipBelowOneRow = 0.076f;
    static constexpr float kTooltipBelowTwoRows = 0.035f;
    // A tooltip's width over its height for one row of rewards and for two.
    static constexpr float kTooltipAspectOneRow = 3.5f;
    static constexpr float kTooltipAspectTwoRows = 2.0f;
    static constexpr float kRewardIconScale = 0.7f;

    // Fills the widget for a level: the running mission's kind, progress, thresholds, rewards,
    // caution and time left. The windows call it as they open, while a mission runs.
    void Prepare(int levelNumber);
    // Animates from the progress shown to the mission's progress now.
    void UpdateActValue();
    // The bar moves, or crossed thresholds wait for the attached popup: the summary window's
    // Continue waits while this holds.
    bool Animate() const;
    // Present 1..3 pressed: shows its tooltip.
    void PresentClicked(int number);
    // The caution button pressed: shows the caution tooltip.
    void CautionClicked();
    void UpdateCheats() {}

    // A threshold's height on the bar: its share of the third threshold, the goal (0 for a goal
    // of 0 or less, which a mission file should never hold).
    float Fraction(int32_t value) const;

protected:
    void Created() override;
    void Update() override;

private:
    bool HasCaution() const;
    void ShowProgress();
    void FillRewardTooltips();
    void LayOutTooltip(int threshold, size_t rewardCount);
    void GrantReachedThresholds();
    void OpenNextPopup();
    void UpdateTooltips();
};
