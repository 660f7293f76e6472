/*
 * Fills the mission window from MissionsManager each time it is switched on, then keeps its
 * countdown running. The flag fromMissionButton picks one of two layouts: all three reward groups
 * at once with a close button, or the groups taking turns in one place with a play button. It has
 * to be set before the window is enabled, because OnEnable runs Prepare, which reads it. In the
 * second layout Update also steps the fade, whose progress is kept in per, fadeSpeed and
 * visibleRewardsGroup.
 */
#include "meta/missions/WindowMission.h"

#include <algorithm>

#include "app/MissionsTexts.h"
#include "app/SoundManager.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/MissionsManager.h"
#include "meta/missions/MissionCountdown.h"
#include "meta/missions/MissionRewardIcon.h"

namespace {

namespace ui = engine::ui;

// A row has room for six rewards side by side.
constexpr size_t kRowSlots = 6;
// The cross-fade's steps per sixtieth of a second.
constexpr float kFadeStep = 0.1f;

// A goal of zero or less gives 0 instead of a division by zero.
float Fraction(int32_t value, int32_t goal) {
    return goal > 0 ? static_cast<float>(value) / static_cast<float>(goal) : 0.0f;
}

// Both anchors get the same x, so the rect is tied to one point along the bar; its vertical
// anchors stay as they were built.
void SetAcross(ui::RectTransform* rect, float x) {
    if (rect != nullptr) {
        rect->SetAnchors({x, rect->anchorMin().y}, {x, rect->anchorMax().y});
    }
}

ui::Text* TextOn(const engine::Ref<ui::RectTransform>& rect) {
    return rect ? rect->gameObject().GetComponentInChildren<ui::Text>(true) : nullptr;
}

// Kinds count from 1: kind 4 shows objects[3], and a kind outside 1 to 9 hides them all.
void ShowOneOf(const std::array<engine::Ref<engine::GameObject>, 9>& objects, int32_t kind) {
    for (size_t i = 0; i < objects.size(); ++i) {
        if (engine::GameObject* object = objects[i].get()) {
            object->SetActive(static_cast<int32_t>(i) + 1 == kind);
        }
    }
}

}  // namespace

void WindowMission::Created() {
    // The default must be in place before the animation is looked up on it.
    if (!goWithAnimation) {
        goWithAnimation = &gameObject();
    }
    myAnimation = goWithAnimation->GetComponent<engine::Animation>();
}

void WindowMission::OnEnable() {
    // Comes before the base class's part, so that whatever it starts finds the content already
    // filled in.
    Prepare();
    engine::ui::Window::OnEnable();
}

void WindowMission::Prepare() {
    const int32_t kind = MissionsManager::MissionType();
    if (ui::Text* header = headerText.get()) {
        header->SetText(MissionsTexts::Title(kind));
    }
    ShowOneOf(icons, kind);
    ShowOneOf(splashes, kind);

    const int32_t progress = MissionsManager::ActValue();
    const std::array<int32_t, 3> tresholds = MissionsManager::Tresholds();
    // The last threshold is the full length of the bar. With thresholds 10, 25 and 50, a progress
    // of 20 fills 0.4 of it and the presents stand at 0.2, 0.5 and 1.
    const float share = Fraction(progress, tresholds[2]);
    if (ui::Image* bar = progressBar.get()) {
        bar->SetFillAmount(share);
    }
    SetAcross(indicator.get(), share);
    for (size_t i = 0; i < 3; ++i) {
        const float at = Fraction(tresholds[i], tresholds[2]);
        SetAcross(presents[i].get(), at);
        SetAcross(numbers[i].get(), at);
        if (ui::Text* number = TextOn(numbers[i])) {
            number->SetText(std::to_string(tresholds[i]));
        }
        if (engine::GameObject* mark = checkmarks[i].get()) {
            mark->SetActive(progress >= tresholds[i]);
        }
    }
    if (ui::Text* value = actualValueText.get()) {
        value->SetText(std::to_string(progress));
    }

    FillRewardRows();
    LayOutForOpener();
    // Reset before the first write, so that nothing from an earlier showing carries over; Update
    // passes the same field on each frame.
    spTime = -1;
    MissionCountdown::Write(timer.get(), spTime);
}

void WindowMission::FillRewardRows() {
    const std::array<MissionsManager::Rewards, 3> rewards = MissionsManager::ActualMissionRewards();
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* row = rewardsContents[i].get();
        if (row == nullptr) {
            continue;
        }
        // Prepare runs at every opening, so the icons of the last one are removed first or the
        // rows would fill up with duplicates.
        for (engine::Transform* old : row->transform().children()) {
            engine().Destroy(&old->gameObject());
        }
        const size_t count = std::min(rewards[i].size(), kRowSlots);
        for (size_t k = 0; k < count; ++k) {
            engine::GameObject* icon = engine().Instantiate(rewardIconTemplate, &row->transform());
            if (icon == nullptr) {
                continue;
            }
            if (auto* rect = icon->GetComponent<ui::RectTransform>()) {
                const float slot = 1.0f / static_cast<float>(kRowSlots);
                // Slot 2 spans 2/6 to 3/6 of the row's width. Both anchors lie on the top edge,
                // leaving the height to the icon's own fitter.
                rect->SetAnchors({static_cast<float>(k) * slot, 1.0f},
                                 {static_cast<float>(k + 1) * slot, 1.0f});
            }
            icon->transform().SetLocalScale({kRewardIconScale, kRewardIconScale, 1.0f});
            const auto [type, value] = rewards[i][k];
            // Types count from 1. A type of 0 would wrap to a huge index, which the size check
            // below turns into an empty sprite name.
            const size_t sprite = static_cast<size_t>(static_cast<int32_t>(type) - 1);
            if (auto* look = icon->GetComponent<MissionRewardIcon>()) {
                look->Show(sprite < rewardsSprites.size() ? rewardsSprites[sprite] : std::string(),
                           type, value);
            }
        }
    }
}

void WindowMission::LayOutForOpener() {
    for (size_t i = 0; i < 3; ++i) {
        ui::CanvasGroup* group = rewardsGroup[i].get();
        if (group == nullptr) {
            continue;
        }
        if (auto* rect = group->gameObject().GetComponent<ui::RectTransform>()) {
            // Opened from the button, each group has its own place; otherwise all three share the
            // first one, where only one is visible at a time.
            const auto& corners = kRewardGroupRects[fromMissionButton ? i : 0];
            rect->SetAnchors(corners[0], corners[1]);
        }
        group->SetAlpha(fromMissionButton || i == 0 ? 1.0f : 0.0f);
    }
    if (engine::GameObject* close = closeButton.get()) {
        close->SetActive(fromMissionButton);
    }
    if (engine::GameObject* play = playButton.get()) {
        play->SetActive(!fromMissionButton);
    }
    if (!fromMissionButton) {
        // The first group starts fully faded in, so its turn begins with the hold, which has a
        // length of its own.
        per = {1.0f, 0.0f, 0.0f};
        visibleRewardsGroup = 0;
        fadeSpeed = kFirstHoldMs;
    }
}

void WindowMission::Update() {
    MissionCountdown::Write(timer.get(), spTime);
    if (!fromMissionButton) {
        CrossFadeRewards();
    }
}

// One group's turn has three phases, each run by its entry in per: fade in, hold, fade out. A
// group is gone before the next appears, and a fade of 0.1 per sixtieth of a second takes about a
// sixth of a second.
void WindowMission::CrossFadeRewards() {
    ui::CanvasGroup* group = rewardsGroup[static_cast<size_t>(visibleRewardsGroup)].get();
    if (per[0] < 1.0f) {
        per[0] = Library::UpdatePer(per[0], 1.0f, kFadeStep);
        if (group != nullptr) {
            group->SetAlpha(per[0]);
        }
    } else if (per[1] < 1.0f) {
        // Here fadeSpeed is a time in milliseconds, turned into a step per frame at 60 frames a
        // second.
        per[1] = Library::UpdatePer(per[1], 1.0f, Library::TimeToPerStep(fadeSpeed, 60.0f));
    } else {
        per[2] = Library::UpdatePer(per[2], 1.0f, kFadeStep);
        if (group != nullptr) {
            group->SetAlpha(1.0f - per[2]);
        }
        if (per[2] >= 1.0f) {
            // Goes 0, 1, 2 and back to 0; clearing per makes the next group begin with its fade
            // in.
            visibleRewardsGroup = (visibleRewardsGroup + 1) % 3;
            per = {};
            fadeSpeed = kHoldMs;
        }
    }
}

void WindowMission::CloseClicked() {
    // A second click while the window is closing does nothing, not even the sound.
    if (closeing) {
        return;
    }
    Close();
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->uiButton, false);
    }
}

void WindowMission::Close() {
    engine::ui::Window::Close();
}
