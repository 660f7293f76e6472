#include "meta/notifications/NotificationReward.h"

#include <cmath>
#include <cstdint>
#include <numbers>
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

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;
// The fly-out takes half a second; the fly-in moves this far per sixtieth of a second.
constexpr int32_t kFlyOutMs = 500;
constexpr float kFlyInStep = 0.02f;
// How high the fly-out's arc rises (popup units) and how low the fly-in's dips (world units).
constexpr float kFlyOutRise = 2.0f;
constexpr float kFlyInDip = 5.0f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

ui::RectTransform* RectOf(const engine::Transform* transform) {
    return transform != nullptr ? transform->gameObject().GetComponent<ui::RectTransform>()
                                : nullptr;
}

// The point of `parent`'s own space that a child anchored at one point of it is placed from.
Vector2 AnchorPoint(const ui::RectTransform& parent, const ui::RectTransform& child) {
    const engine::Rect r = parent.rect();
    return {r.x + child.anchorMin().x * r.width, r.y + child.anchorMin().y * r.height};
}

}  // namespace

std::string NotificationReward::CountText(const NotificationRewardItem& reward) {
    if (reward.type == NOTIFICATION_REWARD_TYPE::COINS) {
        return std::to_string(reward.count);
    }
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
    const ui::RectTransform* parent = RectOf(transform().parent());
    if (rect == nullptr || parent == nullptr) {
        return {};
    }
    const Vector2 anchor = AnchorPoint(*parent, *rect);
    const Vector2 at = rect->anchoredPosition();
    const Vector2 screen = parent->toScreen().Apply({anchor.x + at.x, anchor.y + at.y});
    const Vector3 world = engine().camera().ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y, z_};
}

void NotificationReward::SetWorldPosition(Vector3 world) {
    ui::RectTransform* rect = Rect();
    ui::RectTransform* parent = RectOf(transform().parent());
    if (rect == nullptr || parent == nullptr) {
        return;
    }
    z_ = world.z;
    const Vector3 screen = engine().camera().WorldToScreenPoint(world);
    const Vector2 local = parent->toScreen().Unapply({screen.x, screen.y});
    const Vector2 anchor = AnchorPoint(*parent, *rect);
    rect->SetAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
}

void NotificationReward::Prepare(Vector3 end, const NotificationRewardItem& reward) {
    startPosition = LocalPosition();
    endPosition = end;
    transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    const size_t index = static_cast<size_t>(static_cast<int32_t>(reward.type) - 1);
    if (ui::Image* picture = sprite.get()) {
        picture->SetSprite(index < rewardSprites.size() ? rewardSprites[index] : std::string());
    }
    const std::string count = CountText(reward);
    for (ui::Text* label : {text.get(), textShadow.get()}) {
        if (label != nullptr) {
            label->SetText(count);
        }
    }
    per = {};
    flying = true;
    step = 0;
    delay = 0;
}

bool NotificationReward::IsShowAnimationPlaying() const {
    const engine::Animation* clip = animation.get();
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
    SetLocalPosition({Lerp(startPosition.x, endPosition.x, p),
                      Lerp(startPosition.y, endPosition.y, p) + kFlyOutRise * std::sin(kPi * p),
                      Lerp(startPosition.z, endPosition.z, p)});
    transform().SetLocalScale({p, p, 1.0f});
    if (p >= 1.0f) {
        flying = false;
        if (engine::Animation* clip = animation.get()) {
            clip->Play(kLandClip);
        }
    }
}

void NotificationReward::FlyIn() {
    if (per[2] < 1.0f) {
        per[2] = Library::UpdatePer(per[2], 1.0f, Library::TimeToPerStep(delay, 60.0f));
        if (per[2] < 1.0f) {
            return;
        }
    }
    per[1] = Library::UpdatePer(per[1], 1.0f, kFlyInStep);
    const float p = per[1];
    SetWorldPosition({Lerp(startPosition2.x, kFlyInTarget.x, p),
                      Lerp(startPosition2.y, kFlyInTarget.y, p) - kFlyInDip * std::sin(kPi * p),
                      startPosition2.z});
    const float s = 1.0f - 0.8f * p + 0.6f * std::sin(kPi * p);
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
