#include "meta/notifications/NotificationRewardPopup.h"

#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Sounds.h"
#include "meta/notifications/NotificationReward.h"
#include "meta/rewards/RewardPopupItems.h"
#include "meta/rewards/RewardPopupLayout.h"

namespace {

// The row the items fly out to, below the chest's middle, and their depth in front of it.
constexpr float kRowY = -1.0f;
constexpr float kItemZ = -3.0f;

// The music keeps quiet while the chest opens.
constexpr double kMusicMuteSeconds = 3.5;
// The background's clip plays on its own first, then the chest's, then the items come one after
// another, each a little sooner than the one before it.
constexpr double kBackgroundLead = 0.25;
constexpr double kChestLead = 0.75;
constexpr double kFirstItemWait = 0.25;
constexpr double kItemWaitShortening = 0.05;
// The items leave this far apart, the last first.
constexpr int kFlyInGapMs = 125;

void SwitchOn(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* found = object.get()) {
        found->SetActive(on);
    }
}

}  // namespace

void NotificationRewardPopup::Prepare(const std::vector<NotificationRewardItem>& given) {
    rewards = given;
}

engine::Vector3 NotificationRewardPopup::ItemEnd(size_t index, size_t count) const {
    return RewardPopupLayout::RowPlace(space, index, count, kRowY, kItemZ);
}

void NotificationRewardPopup::OnEnable() {
    animate = true;
    closeing = false;
    itemsMade_ = false;
    SwitchOn(raycastBlocker, true);
    SwitchOn(chestGO, false);
    SwitchOn(claimButton, false);
    RewardPopupItems::DestroyAll(engine(), rewardsObjRefs);
    lastScreenSize = {};
    ScaleToScreen();
    StartRoutine(Open());
    if (SoundManager* sound = SoundManager::instance()) {
        if (ProfileManager::instance().profile.soundEnabled) {
            sound->MuteActMusicForSeconds(kMusicMuteSeconds);
        }
        sound->PlaySound(sound->reward, true);
    }
}

engine::Routine NotificationRewardPopup::Open() {
    if (engine::Animation* background = backgroundAnimation.get()) {
        background->Play(kBackgroundShowClip);
    }
    co_await engine::WaitSeconds(kBackgroundLead);
    SwitchOn(chestGO, true);
    if (engine::Animation* chest = chestAnimation.get()) {
        chest->Play(kChestShowClip);
    }
    co_await engine::WaitSeconds(kChestLead);
    const std::vector<NotificationRewardItem> shown = rewards;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (engine::GameObject* object = engine().Instantiate(rewardItemTemplate, &transform())) {
            object->transform().SetLocalScale(1.0f);
            if (auto* item = object->GetComponent<NotificationReward>()) {
                item->SetLocalPosition({0.0f, 0.0f, kItemZ});
                item->Prepare(ItemEnd(i, shown.size()), shown[i]);
                rewardsObjRefs.emplace_back(item);
            }
        }
        // A wait of nothing or less lasts one frame.
        co_await engine::WaitSeconds(kFirstItemWait - kItemWaitShortening * static_cast<double>(i));
    }
    itemsMade_ = true;
}

bool NotificationRewardPopup::ClipsPlaying() const {
    const engine::Animation* chest = chestAnimation.get();
    const engine::Animation* background = backgroundAnimation.get();
    return (chest != nullptr && chest->isPlaying()) ||
           (background != nullptr && background->isPlaying());
}

void NotificationRewardPopup::Update() {
    ScaleToScreen();
    if (animate) {
        // Also the items still to come: with clips shorter than the wait for the first item the
        // player could otherwise close the popup before the row stands, and an item made after
        // that would never be sent off, holding the popup (and the title screen) for good.
        if (itemsMade_ && !ClipsPlaying() && !RewardPopupItems::AnyShowing(rewardsObjRefs)) {
            animate = false;
            SwitchOn(claimButton, true);
        }
    } else if (closeing) {
        if (!ClipsPlaying() && !RewardPopupItems::AnyFlying(rewardsObjRefs)) {
            SwitchOn(raycastBlocker, false);
            gameObject().SetActive(false);
        }
    } else if (engine().input().pointerReleased()) {
        Dismiss();
    }
}

void NotificationRewardPopup::Dismiss() {
    closeing = true;
    if (engine::Animation* background = backgroundAnimation.get()) {
        background->Play(kBackgroundHideClip);
    }
    if (engine::Animation* chest = chestAnimation.get()) {
        chest->Play(kChestHideClip);
    }
    RewardPopupItems::SendOff(rewardsObjRefs, kFlyInGapMs);
    engine::ui::Sounds::PlayButtonClick();
}

void NotificationRewardPopup::ScaleToScreen() {
    RewardPopupLayout::ScaleToScreen(transform(), lastScreenSize, kUnit * kHeightUnits);
}
