#include "meta/missions/MissionReward.h"

#include <cmath>
#include <numbers>

#include "app/SoundManager.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "meta/missions/MissionRewardIcon.h"
#include "meta/missions/MissionRewardsPopup.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;
// The fly-out takes half a second; the fly-in moves this far per sixtieth of a second.
constexpr float kFlyOutStep = 1.0f / 30.0f;
constexpr float kFlyInStep = 0.02f;
// How high the fly-out's arc rises (popup units) and how low the fly-in's dips (world units).
constexpr float kFlyOutRise = 2.0f;
constexpr float kFlyInDip = 5.0f;
// The depth of the arrival burst, in front of everything of the level.
constexpr float kArrivalZ = -92.0f;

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

// Puts `child` (anchored at one point of its parent) at a world point, through the camera.
void PlaceAtWorld(ui::RectTransform& child, Vector3 world) {
    ui::RectTransform* parent = RectOf(child.transform().parent());
    if (parent == nullptr) {
        return;
    }
    const Vector3 screen = child.engine().camera().WorldToScreenPoint(world);
    const Vector2 local = parent->toScreen().Unapply({screen.x, screen.y});
    const Vector2 anchor = AnchorPoint(*parent, child);
    child.SetAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
}

}  // namespace

ui::RectTransform* MissionReward::Rect() const {
    return gameObject().GetComponent<ui::RectTransform>();
}

Vector3 MissionReward::LocalPosition() const {
    const ui::RectTransform* rect = Rect();
    const Vector2 at = rect != nullptr ? rect->anchoredPosition() : Vector2{};
    return {at.x / MissionRewardsPopup::kUnit, at.y / MissionRewardsPopup::kUnit, z_};
}

void MissionReward::SetLocalPosition(Vector3 position) {
    z_ = position.z;
    if (ui::RectTransform* rect = Rect()) {
        rect->SetAnchoredPosition(
            {position.x * MissionRewardsPopup::kUnit, position.y * MissionRewardsPopup::kUnit});
    }
}

Vector3 MissionReward::WorldPosition() const {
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

void MissionReward::SetWorldPosition(Vector3 world) {
    if (ui::RectTransform* rect = Rect()) {
        PlaceAtWorld(*rect, world);
    }
}

void MissionReward::Prepare(Vector3 end, std::pair<MISSION_REWARD_TYPE, int32_t> reward,
                            float scale) {
    if (engine::GameObject* inner = container.get()) {
        inner->transform().SetLocalScale({scale, scale, 1.0f});
    }
    rewardType = reward.first;
    startPosition = LocalPosition();
    endPosition = end;
    transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    const size_t index = static_cast<size_t>(static_cast<int32_t>(reward.first) - 1);
    if (ui::Image* picture = sprite.get()) {
        picture->SetSprite(index < rewardSprites.size() ? rewardSprites[index] : std::string());
    }
    const std::string count = MissionRewardIcon::CountText(reward.first, reward.second);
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

bool MissionReward::IsShowAnimationPlaying() const {
    const engine::Animation* clip = animation.get();
    return (step == 0 && flying) || (clip != nullptr && clip->isPlaying());
}

void MissionReward::PlayHideAnimation(int wait) {
    delay = wait;
    step = 1;
    per[1] = 0.0f;
    per[2] = 0.0f;
    if (engine::Animation* clip = animation.get()) {
        clip->Stop();
    }
    startPosition2 = WorldPosition();
}

void MissionReward::Update() {
    if (step == 0) {
        if (flying) {
            FlyOut();
        }
    } else {
        FlyIn();
    }
}

void MissionReward::FlyOut() {
    per[0] = Library::UpdatePer(per[0], 1.0f, kFlyOutStep);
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

void MissionReward::FlyIn() {
    if (per[2] < 1.0f) {
        per[2] = Library::UpdatePer(per[2], 1.0f, Library::TimeToPerStep(delay, 60.0f));
        if (per[2] < 1.0f) {
            return;
        }
    }
    per[1] = Library::UpdatePer(per[1], 1.0f, kFlyInStep);
    const float p = per[1];
    const Vector3 target = Target();
    const Vector3 world{Lerp(startPosition2.x, target.x, p),
                        Lerp(startPosition2.y, target.y, p) - kFlyInDip * std::sin(kPi * p),
                        startPosition2.z};
    SetWorldPosition(world);
    const float s = 1.0f - 0.8f * p + 0.6f * std::sin(kPi * p);
    transform().SetLocalScale({s, s, 1.0f});
    if (p >= 1.0f) {
        Arrive(target);
    }
}

Vector3 MissionReward::Target() const {
    const GameController* game = GameController::instance();
    if (game == nullptr) {
        // No level around (the popup on its own): it lands where it stood.
        return startPosition2;
    }
    return rewardType == MISSION_REWARD_TYPE::UNLIMITED_LIVES ? game->GetLivesIconPosition()
                                                              : game->GetCoinsIconPosition();
}

void MissionReward::Arrive(Vector3 at) {
    gameObject().SetActive(false);
    // Beside the popup, which switches off as soon as its last item has landed.
    const engine::Transform* popup = transform().parent();
    engine::Transform* beside = popup != nullptr ? popup->parent() : nullptr;
    if (!arrivalEffectTemplate.empty() && beside != nullptr) {
        if (engine::GameObject* burst = engine().Instantiate(arrivalEffectTemplate, beside)) {
            if (ui::RectTransform* rect = burst->GetComponent<ui::RectTransform>()) {
                PlaceAtWorld(*rect, {at.x, at.y, kArrivalZ});
            }
            engine().Destroy(burst, kArrivalSeconds);
        }
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->mapStarFinish, false);
    }
}
