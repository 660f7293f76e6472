/*
 * Moves one reward item frame by frame, first out to its place in the row and later off to a fixed
 * point in the world, where it switches itself off. Prepare starts the first flight and
 * PlayHideAnimation the second; `step` tells Update which one to advance, and `per` holds the
 * progress of each from 0 to 1. The first flight works in the popup's units and the second in
 * world positions. The rectangle stores only two coordinates, so the depth is kept in `z_` for
 * both.
 */
#include "meta/notifications/NotificationReward.h"

#include <cstdint>
#include <string>

#include "app/SoundManager.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/notifications/NotificationRewardPopup.h"
#include "meta/rewards/RewardFlight.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using engine::Vector3;

// The fly-out takes half a second.
constexpr int32_t kFlyOutMs = 500;

}  // namespace

std::string NotificationReward::CountText(const NotificationRewardItem& reward) {
    if (reward.type == NOTIFICATION_REWARD_TYPE::COINS) {
        return std::to_string(reward.count);
    }
    // Three boosters give "x3"; a count of one, zero or less gives an empty text.
    return reward.count > 1 ? "x" + std::to_string(reward.count) : std::string();
}

ui::RectTransform* NotificationReward::Rect() const {
    return gameObject().GetComponent<ui::RectTransform>();
}

Vector3 NotificationReward::LocalPosition() const {
    const ui::RectTransform* rect = Rect();
    const Vector2 at = rect != nullptr ? rect->anchoredPosition() : Vector2{};
    return {at.x / NotificationRewardPopup::kUnit, at.y / NotificationRewardPopup::kUnit, z_};
}

void NotificationReward::SetLocalPosition(Vector3 position) {
    z_ = position.z;
    if (ui::RectTransform* rect = Rect()) {
        rect->SetAnchoredPosition({position.x * NotificationRewardPopup::kUnit,
                                   position.y * NotificationRewardPopup::kUnit});
    }
}

Vector3 NotificationReward::WorldPosition() const {
    const ui::RectTransform* rect = Rect();
    return rect != nullptr ? RewardFlight::WorldPosition(*rect, z_) : Vector3{};
}

void NotificationReward::SetWorldPosition(Vector3 world) {
    // The depth changes only if the placing worked, so it can't drift apart from the position on
    // screen.
    if (ui::RectTransform* rect = Rect();
        rect != nullptr && RewardFlight::PlaceAtWorld(*rect, world)) {
        z_ = world.z;
    }
}

void NotificationReward::Prepare(Vector3 end, const NotificationRewardItem& reward) {
    // The start is read from where the item stands, so its position must be set before this call.
    startPosition = LocalPosition();
    endPosition = end;
    // Invisible until the first Update has given it some size.
    transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    RewardFlight::ShowReward(sprite.get(), rewardSprites, static_cast<int32_t>(reward.type),
                             text.get(), textShadow.get(), CountText(reward));
    per = {};
    flying = true;
    step = 0;
    delay = 0;
}

bool NotificationReward::IsShowAnimationPlaying() const {
    const engine::Animation* clip = animation.get();
    // `flying` stays true if the item is sent off before it lands, so `step` is checked too.
    // FlyOut clears the flag and starts the clip in the same call, leaving no frame between them
    // that would look finished.
    return (step == 0 && flying) || (clip != nullptr && clip->isPlaying());
}

void NotificationReward::PlayHideAnimation(int wait) {
    delay = wait;
    step = 1;
    per[1] = 0.0f;
    per[2] = 0.0f;
    // The bounce would fight the flight over the item's scale.
    if (engine::Animation* clip = animation.get()) {
        clip->Stop();
    }
    // Read now and not after the delay, as the item stands still while it waits.
    startPosition2 = WorldPosition();
}

void NotificationReward::Update() {
    if (step == 0) {
        if (flying) {
            FlyOut();
        }
    } else {
        FlyIn();
    }
}

void NotificationReward::FlyOut() {
    per[0] = Library::UpdatePer(per[0], 1.0f, Library::TimeToPerStep(kFlyOutMs, 60.0f));
    const float p = per[0];
    SetLocalPosition(RewardFlight::FlyOutPoint(startPosition, endPosition, p));
    transform().SetLocalScale({p, p, 1.0f});
    if (p >= 1.0f) {
        // Cleared so that Update stops calling FlyOut and the landing clip starts just once.
        flying = false;
        if (engine::Animation* clip = animation.get()) {
            clip->Play(kLandClip);
        }
    }
}

void NotificationReward::FlyIn() {
    // Until the delay has passed, per[1] stays at 0 and the item keeps its place and size.
    if (!RewardFlight::WaitedOut(per[2], delay)) {
        return;
    }
    per[1] = Library::UpdatePer(per[1], 1.0f, RewardFlight::kFlyInStep);
    const float p = per[1];
    SetWorldPosition(
        RewardFlight::FlyInPoint(startPosition2, {kFlyInTarget.x, kFlyInTarget.y, 0.0f}, p));
    const float s = RewardFlight::FlyInScale(p);
    transform().SetLocalScale({s, s, 1.0f});
    if (p >= 1.0f) {
        Arrive();
    }
}

// Nothing bursts where it lands: the title screen has no counter there to fill.
void NotificationReward::Arrive() {
    gameObject().SetActive(false);
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->mapStarFinish, false);
    }
}
