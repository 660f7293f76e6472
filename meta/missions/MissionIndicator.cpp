/*
 * Drives the mission's progress bar, its three thresholds with their reward tooltips, and the
 * passing of reached rewards to the popup. Prepare sets everything to the current value without
 * animation; UpdateActValue later reads the new value, marks the thresholds it crossed and starts
 * the bar moving. Update moves the bar, turns each marked threshold it reaches into a queue entry
 * and, once the bar rests, opens the popup for one entry at a time. Heights along the bar are
 * shares of the third threshold, so 1.0 is the goal.
 */
#include "meta/missions/MissionIndicator.h"

#include <algorithm>
#include <cmath>

#include "app/AnalyticsManager.h"
#include "app/MissionsTexts.h"
#include "app/PersistenceObject.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/MissionsManager.h"
#include "meta/missions/MissionCountdown.h"
#include "meta/missions/MissionRewardIcon.h"
#include "meta/missions/MissionRewardsPopup.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;

// A bar takes a change this far per sixtieth of a second for each unit of the change, so every
// change takes the same time (about 0.56 s).
constexpr float kProgressSpeedPerChange = 0.03f;
// By the same measure as the speeds below, a full fade in or out takes about 0.17 s.
constexpr float kTooltipStep = 0.1f;
constexpr float kTooltipHideSpeed = 0.01f;          // about 1.7 s
constexpr float kCautionTooltipHideSpeed = 0.005f;  // about 3.3 s
// The marker fades out over the last stretch of the bar when the change reaches the goal.
constexpr float kMarkerFadeFrom = 0.95f;

// Where an icon of a row of `count` rewards (1..3) stands, as a share of the row's width.
constexpr std::array<std::array<float, 3>, 3> kRowCentres = {{
    {0.5f, 0.0f, 0.0f},
    {0.33333f, 0.66666f, 0.0f},
    {0.16665f, 0.49998f, 0.83331f},
}};
// Half of a third of the row, so three icons fill it edge to edge: the first spans 0 to 0.3333,
// the next 0.3333 to 0.6666.
constexpr float kIconHalfWidth = 0.16665f;

ui::Text* TextOn(const engine::Ref<ui::RectTransform>& rect) {
    return rect ? rect->gameObject().GetComponentInChildren<ui::Text>(true) : nullptr;
}

// Gives both vertical anchors the same height, which ties the widget to one level of its parent,
// and leaves the horizontal anchors as they were.
void SetHeight(ui::RectTransform* rect, float height) {
    if (rect != nullptr) {
        rect->SetAnchors({rect->anchorMin().x, height}, {rect->anchorMax().x, height});
    }
}

void ShowGroup(ui::CanvasGroup* group, float alpha, bool blocks) {
    if (group != nullptr) {
        group->SetAlpha(alpha);
        group->SetBlocksRaycasts(blocks);
    }
}

void RemoveChildren(engine::GameObject* container) {
    if (container == nullptr) {
        return;
    }
    for (engine::Transform* child : container->transform().children()) {
        container->engine().Destroy(&child->gameObject());
    }
}

// Points into the app object's own level, so the result is for immediate use; null when there is
// no app object or no level in it.
const LevelDefinition* ActiveLevelRecord() {
    const PersistenceObject* app = PersistenceObject::instance();
    return app != nullptr && app->level ? &*app->level : nullptr;
}

}  // namespace

// With a third threshold of 120, a value of 30 gives 0.25. The result is not clamped, and a third
// threshold of 0 or less gives 0 instead of a division by zero.
float MissionIndicator::Fraction(int32_t value) const {
    if (tresholds[2] <= 0) {
        return 0.0f;
    }
    return static_cast<float>(value) / static_cast<float>(tresholds[2]);
}

// All three parts have to be present; Prepare leaves the caution's button and text alone
// otherwise.
bool MissionIndicator::HasCaution() const {
    return cautionButton && cautionTooltip && cautionText;
}

// Looks the components up once and keeps references to them. Canvas groups and the marker's image
// that are already set stay as they are; the presents' animations are taken from their objects in
// any case.
void MissionIndicator::Created() {
    for (size_t i = 0; i < 3; ++i) {
        if (ui::RectTransform* present = presents[i].get()) {
            presentAnimation[i] = present->gameObject().GetComponent<engine::Animation>();
        }
        if (!tooltipsCanvasGroup[i] && tooltips[i]) {
            tooltipsCanvasGroup[i] = tooltips[i]->GetComponent<ui::CanvasGroup>();
        }
    }
    if (!cautionTooltipCanvasGroup && cautionTooltip) {
        cautionTooltipCanvasGroup = cautionTooltip->GetComponent<ui::CanvasGroup>();
    }
    if (!indicatorImage && indicator) {
        indicatorImage = indicator->gameObject().GetComponent<ui::Image>();
    }
}

void MissionIndicator::Prepare(int number) {
    levelNumber = number;
    const int32_t kind = MissionsManager::MissionType();
    for (size_t i = 0; i < icons.size(); ++i) {
        if (engine::GameObject* icon = icons[i].get()) {
            // Icon 0 stands for mission type 1, so a type outside the range of the icons hides
            // them all.
            icon->SetActive(static_cast<int32_t>(i) + 1 == kind);
        }
    }

    actValue = MissionsManager::ActValue();
    oldValue = actValue;
    tresholds = MissionsManager::Tresholds();
    if (ui::Text* value = actualValueText.get()) {
        value->SetText(std::to_string(actValue));
    }
    if (ui::Text* caption = progressCaption.get()) {
        caption->gameObject().SetActive(false);
    }
    // A change left half-shown by an earlier opening must not mark thresholds in this one.
    animate = false;
    grantReward = {};
    // Position, target and start are made equal, so the bar stands still until UpdateActValue sets
    // a new target.
    progress = dProgress = startProgress = Fraction(actValue);
    ShowProgress();

    for (size_t i = 0; i < 3; ++i) {
        // Thresholds of 10, 20 and 40 put the presents and their numbers at 0.25, 0.5 and 1.0.
        const float height = Fraction(tresholds[i]);
        SetHeight(presents[i].get(), height);
        SetHeight(numbers[i].get(), height);
        if (ui::Text* text = TextOn(numbers[i])) {
            text->SetText(std::to_string(tresholds[i]));
        }
        tooltipPer[i] = tooltipDPer[i] = 0.0f;
        ShowGroup(tooltipsCanvasGroup[i].get(), 0.0f, false);
    }
    if (ui::Image* marker = indicatorImage.get()) {
        // Undoes the fade that Update applies at the goal; without this the marker would stay
        // invisible at the next opening.
        marker->SetColor(engine::Color::White());
    }

    cautionTooltipPer = cautionTooltipDPer = 0.0f;
    // A value of 1 means that no hide timer is running; a click on a present or on the caution
    // sets it to 0 to start one.
    tooltipHidePer = 1.0f;
    tooltipHideSpeed = kTooltipHideSpeed;
    if (HasCaution()) {
        const int code =
            MissionsManager::CanLevelIncreaseMissionProgress(levelNumber, ActiveLevelRecord());
        // A negative code hides the caution button; 0 and above choose the text to show.
        if (code < 0) {
            cautionButton->SetActive(false);
        } else {
            cautionButton->SetActive(true);
            cautionText->SetText(MissionsTexts::CautionText(code));
        }
        ShowGroup(cautionTooltipCanvasGroup.get(), 0.0f, false);
    }

    FillRewardTooltips();
    rewardQueue.clear();
    spTime = -1;
    MissionCountdown::Write(timer.get(), spTime);
}

void MissionIndicator::ShowProgress() {
    if (ui::Image* bar = progressBar.get()) {
        bar->SetFillAmount(progress);
    }
    if (ui::RectTransform* marker = indicator.get()) {
        marker->SetAnchors({0.0f, progress}, {1.0f, progress});
    }
}

void MissionIndicator::FillRewardTooltips() {
    const std::array<MissionsManager::Rewards, 3> rewards =
        MissionsManager::GetActualMissionRewards();
    for (int i = 0; i < 3; ++i) {
        const GameObjectArray& rows = rewardsContents[static_cast<size_t>(i)];
        // The old icons are removed first, since Prepare can run again and would otherwise add a
        // second set to the rows.
        for (const engine::Ref<engine::GameObject>& row : rows.array) {
            RemoveChildren(row.get());
        }
        // A tooltip has room for two rows of three.
        const MissionsManager::Rewards& set = rewards[static_cast<size_t>(i)];
        const size_t count = std::min<size_t>(set.size(), 6);
        LayOutTooltip(i, count);
        for (size_t k = 0; k < count; ++k) {
            // Up to three rewards go into row 0; from four on, row 1 takes the first three and row
            // 2 the rest. With five rewards, k = 3 lands in row 2, which holds two icons, at
            // centre 0.33333.
            const bool twoRows = count >= 4;
            const size_t rowIndex = !twoRows ? 0 : k < 3 ? 1 : 2;
            if (rowIndex >= rows.array.size() || !rows.array[rowIndex]) {
                continue;
            }
            const size_t inRow = !twoRows ? count : k < 3 ? 3 : count - 3;
            const float centre = kRowCentres[inRow - 1][twoRows && k >= 3 ? k - 3 : k];
            engine::GameObject* icon =
                engine().Instantiate(rewardIconTemplate, &rows.array[rowIndex]->transform());
            if (icon == nullptr) {
                continue;
            }
            if (auto* rect = icon->GetComponent<ui::RectTransform>()) {
                // An icon is a third of the row wide however many there are, and both vertical
                // anchors hold it to the row's top edge.
                rect->SetAnchors({centre - kIconHalfWidth, 1.0f}, {centre + kIconHalfWidth, 1.0f});
            }
            icon->transform().SetLocalScale({kRewardIconScale, kRewardIconScale, 1.0f});
            const auto [type, value] = set[k];
            // Reward types count from 1 and sprites from 0. A type of 0 or less wraps to a huge
            // index, fails the size check below and gets an empty sprite name.
            const size_t sprite = static_cast<size_t>(static_cast<int32_t>(type) - 1);
            if (auto* look = icon->GetComponent<MissionRewardIcon>()) {
                look->Show(sprite < rewardsSprites.size() ? rewardsSprites[sprite] : std::string(),
                           type, value);
            }
        }
    }
}

// The choice of rows has to agree with the one in FillRewardTooltips, or the icons would be put in
// a row that is switched off.
void MissionIndicator::LayOutTooltip(int threshold, size_t rewardCount) {
    const size_t i = static_cast<size_t>(threshold);
    const bool twoRows = rewardCount >= 4;
    if (engine::GameObject* tooltip = tooltips[i].get()) {
        if (auto* fitter = tooltip->GetComponent<ui::AspectRatioFitter>()) {
            fitter->SetAspectRatio(twoRows ? kTooltipAspectTwoRows : kTooltipAspectOneRow);
        }
        if (auto* rect = tooltip->GetComponent<ui::RectTransform>(); rect && presents[i]) {
            const float below = twoRows ? kTooltipBelowTwoRows : kTooltipBelowOneRow;
            // The height comes from the present's anchors, so Prepare has to place the presents
            // before it fills the tooltips.
            rect->SetAnchors({rect->anchorMin().x, presents[i]->anchorMin().y - below},
                             {rect->anchorMax().x, presents[i]->anchorMax().y - below});
        }
    }
    const GameObjectArray& rows = rewardsContents[i];
    for (size_t r = 0; r < rows.array.size(); ++r) {
        if (engine::GameObject* row = rows.array[r].get()) {
            row->SetActive(twoRows ? r != 0 : r == 0);
        }
    }
}

void MissionIndicator::UpdateActValue() {
    const int now = MissionsManager::ActValue();
    for (size_t i = 0; i < 3; ++i) {
        // Crossed means below the threshold before and at or above it now. Going from 8 to 20 with
        // thresholds of 10, 20 and 40 marks the first two; one passed earlier is not marked again,
        // and a falling value marks none.
        if (actValue < tresholds[i] && tresholds[i] <= now) {
            grantReward[i] = true;
        }
    }
    // The loop above still needs the previous value, so actValue is replaced only after it.
    oldValue = actValue;
    actValue = now;
    animate = true;
    // Starts from where the bar is drawn, not from the old value's height, so a call during a
    // running change continues without a jump.
    startProgress = progress;
    dProgress = Fraction(now);
    // The step's size: a bar that has to come down (the cloud lowered the progress meanwhile)
    // comes down as fast as it would go up.
    progressSpeed = std::fabs(dProgress - progress) * kProgressSpeedPerChange;

    ui::Text* caption = progressCaption.get();
    ui::RectTransform* marker = indicator.get();
    if (caption != nullptr && marker != nullptr) {
        // Over the bar's new height, twice the marker's height above it.
        if (auto* rect = caption->gameObject().GetComponent<ui::RectTransform>()) {
            // Until the marker has been laid out its rect is not used, and the height comes from
            // its size delta.
            const float markerHeight =
                marker->laidOut() ? marker->rect().height : marker->sizeDelta().y;
            rect->SetAnchors({0.5f, dProgress}, {0.5f, dProgress});
            rect->SetAnchoredPosition({0.0f, 2.0f * markerHeight});
        }
        caption->SetText("+" + std::to_string(now - oldValue));
        caption->gameObject().SetActive(true);
    }
}

// The queue counts only when there is a popup, because without one OpenNextPopup never empties it
// and this would stay true. An open popup with nothing queued behind it does not count.
bool MissionIndicator::Animate() const {
    return animate || (missionRewardsPopup && !rewardQueue.empty());
}

void MissionIndicator::Update() {
    if (animate) {
        // The change ends on exact equality, so the code depends on UpdatePer landing on the
        // target itself.
        progress = Library::UpdatePer(progress, dProgress, progressSpeed);
        int shown = actValue;
        if (progress == dProgress) {
            animate = false;
        } else if (dProgress != startProgress) {
            // From the old number to the new one as the bar goes from where it stood to its
            // target.
            const float share = (progress - startProgress) / (dProgress - startProgress);
            // From 10 to 20 with the bar halfway, the share is 0.5 and the label reads 15. The
            // fraction is cut off, and the exact new value appears when the bar arrives.
            shown = oldValue + static_cast<int>(share * static_cast<float>(actValue - oldValue));
        }
        if (ui::Text* value = actualValueText.get()) {
            value->SetText(std::to_string(shown));
        }
        ShowProgress();
        if (ui::Image* marker = indicatorImage.get(); marker && dProgress == 1.0f) {
            // Full opacity up to 0.95, then a straight fall to 0 at 1.0: at 0.975 the alpha is
            // 0.5.
            const float alpha =
                progress > kMarkerFadeFrom ? (progress - kMarkerFadeFrom) / -0.05f + 1.0f : 1.0f;
            marker->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
        }
        // Also runs in the frame in which the bar arrives, although animate is already false by
        // then; a threshold at the very end of the change depends on that.
        GrantReachedThresholds();
    }
    // Comes after the bar's step, so a popup can open in the same update in which the bar comes to
    // rest.
    OpenNextPopup();
    UpdateTooltips();
    MissionCountdown::Write(timer.get(), spTime);
}

void MissionIndicator::GrantReachedThresholds() {
    for (size_t i = 0; i < 3; ++i) {
        // The height comes from the same Fraction as the bar's target, so a threshold equal to the
        // new value compares as reached when the bar arrives.
        if (!grantReward[i] || progress < Fraction(tresholds[i])) {
            continue;
        }
        // Clearing the mark makes one crossing give one queue entry and one analytics event. The
        // queue holds 0 to 2 in rising order, while the event is given 1 to 3.
        grantReward[i] = false;
        rewardQueue.push_back(static_cast<int>(i));
        if (engine::Animation* animation = presentAnimation[i].get()) {
            animation->Play();
        }
        AnalyticsManager::LogMissionThresholdAchieved(MissionsManager::MissionId(),
                                                      static_cast<int>(i) + 1);
    }
}

void MissionIndicator::OpenNextPopup() {
    MissionRewardsPopup* popup = missionRewardsPopup.get();
    // Waits until the bar rests and the popup's object is off, so queued thresholds are shown one
    // after another.
    if (popup == nullptr || animate || rewardQueue.empty() || popup->gameObject().activeSelf()) {
        return;
    }
    const int threshold = rewardQueue.front();
    rewardQueue.erase(rewardQueue.begin());
    const std::array<MissionsManager::Rewards, 3> rewards =
        MissionsManager::GetActualMissionRewards();
    // The popup gets its threshold and rewards while it is still off, so it is never switched on
    // with the content of the previous one.
    popup->Prepare(threshold, rewards[static_cast<size_t>(threshold)]);
    popup->gameObject().SetActive(true);
}

void MissionIndicator::UpdateTooltips() {
    for (size_t i = 0; i < 3; ++i) {
        tooltipPer[i] = Library::UpdatePer(tooltipPer[i], tooltipDPer[i], kTooltipStep);
        if (ui::CanvasGroup* group = tooltipsCanvasGroup[i].get()) {
            group->SetAlpha(tooltipPer[i]);
            // A tooltip stops blocking taps as soon as its target is 0, before it has faded out.
            if (tooltipDPer[i] == 0.0f) {
                group->SetBlocksRaycasts(false);
            }
        }
    }
    if (cautionTooltip) {
        cautionTooltipPer = Library::UpdatePer(cautionTooltipPer, cautionTooltipDPer, kTooltipStep);
        if (ui::CanvasGroup* group = cautionTooltipCanvasGroup.get()) {
            group->SetAlpha(cautionTooltipPer);
            if (cautionTooltipDPer == 0.0f) {
                group->SetBlocksRaycasts(false);
            }
        }
    }

    // A press hides every tooltip, and so does the timer on reaching 1. At 1 the timer no longer
    // runs, so its end triggers the hiding once. Only the targets change here; the fading starts
    // with the next update.
    bool hideAll = engine().input().pointerPressed();
    if (tooltipHidePer < 1.0f) {
        tooltipHidePer = Library::UpdatePer(tooltipHidePer, 1.0f, tooltipHideSpeed);
        hideAll = hideAll || tooltipHidePer >= 1.0f;
    }
    if (hideAll) {
        tooltipDPer = {};
        cautionTooltipDPer = 0.0f;
    }
}

void MissionIndicator::PresentClicked(int number) {
    const size_t i = static_cast<size_t>(number - 1);
    // The range tests have to stay ahead of tooltipPer[i], because a number of 0 turns into a huge
    // index. A tooltip that is still partly visible ignores the click, even while it fades out.
    if (number < 1 || number > 3 || animate || tooltipPer[i] > 0.0f) {
        return;
    }
    // One timer serves all the tooltips, so opening one restarts the time for any other still
    // shown.
    tooltipHidePer = 0.0f;
    tooltipHideSpeed = kTooltipHideSpeed;
    tooltipDPer[i] = 1.0f;
    ShowGroup(tooltipsCanvasGroup[i].get(), tooltipPer[i], true);
}

void MissionIndicator::CautionClicked() {
    if (!cautionTooltip || animate || cautionTooltipPer > 0.0f) {
        return;
    }
    // Restarts the shared timer at half the speed used for the presents, which keeps the caution
    // up for twice as long.
    tooltipHidePer = 0.0f;
    tooltipHideSpeed = kCautionTooltipHideSpeed;
    cautionTooltipDPer = 1.0f;
    ShowGroup(cautionTooltipCanvasGroup.get(), cautionTooltipPer, true);
}
