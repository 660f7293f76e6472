/*
 * Flies one mission reward out of its starting point to a place in the popup, and later from there
 * to the level's lives or coins counter. Prepare arms the first flight and PlayHideAnimation the
 * second; Update advances whichever one step selects, 0 for out and anything else for in. The
 * first leg runs in the popup's local units, the second in world space, because its target lies
 * outside the popup. The progress of the two flights and of the wait between them is kept in
 * per[0], per[1] and per[2].
 */
#include "meta/missions/MissionReward.h"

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
#include "meta/rewards/RewardFlight.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using engine::Vector3;

// The fly-out takes half a second.
constexpr float kFlyOutStep = 1.0f / 30.0f;
// The depth of the arrival burst, in front of everything of the level.
constexpr float kArrivalZ = -92.0f;

}  // namespace

ui::RectTransform* MissionReward::Rect() const {
    return gameObject().GetComponent<ui::RectTransform>();
}

// The rectangle stores only x and y, in pixels, so they are divided by kUnit and the depth comes
// from z_, which SetLocalPosition keeps.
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
    return rect != nullptr ? RewardFlight::WorldPosition(*rect, z_) : Vector3{};
}

void MissionReward::SetWorldPosition(Vector3 world) {
    if (ui::RectTransform* rect = Rect()) {
        RewardFlight::PlaceAtWorld(*rect, world);
    }
}

// Takes the current position as the start, so the caller has to place the item first. The lasting
// size goes on the container and the flight scales the item itself, so the two multiply: with a
// scale of 0.7, halfway out it shows at 0.35.
void MissionReward::Prepare(Vector3 end, std::pair<MISSION_REWARD_TYPE, int32_t> reward,
                            float scale) {
    if (engine::GameObject* inner = container.get()) {
        inner->transform().SetLocalScale({scale, scale, 1.0f});
    }
    rewardType = reward.first;
    startPosition = LocalPosition();
    endPosition = end;
    transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    RewardFlight::ShowReward(sprite.get(), rewardSprites, static_cast<int32_t>(reward.first),
                             text.get(), textShadow.get(),
                             MissionRewardIcon::CountText(reward.first, reward.second));
    per = {};
    flying = true;
    step = 0;
    delay = 0;
}

// FlyOut clears flying and starts the landing clip in the same call, so a caller asking between
// updates sees no gap between the two.
bool MissionReward::IsShowAnimationPlaying() const {
    const engine::Animation* clip = animation.get();
    return (step == 0 && flying) || (clip != nullptr && clip->isPlaying());
}

// May cut the first flight short: with step at 1 FlyOut no longer runs, and the item leaves from
// wherever it stands now.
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
    SetLocalPosition(RewardFlight::FlyOutPoint(startPosition, endPosition, p));
    transform().SetLocalScale({p, p, 1.0f});
    // Clearing flying stops further calls, so the landing clip is started once.
    if (p >= 1.0f) {
        flying = false;
        if (engine::Animation* clip = animation.get()) {
            clip->Play(kLandClip);
        }
    }
}

void MissionReward::FlyIn() {
    // Until the wait is over the item stays put and per[1] remains 0.
    if (!RewardFlight::WaitedOut(per[2], delay)) {
        return;
    }
    per[1] = Library::UpdatePer(per[1], 1.0f, RewardFlight::kFlyInStep);
    const float p = per[1];
    // Asked anew on each update, so the flight still ends on the counter if that moves meanwhile.
    const Vector3 target = Target();
    SetWorldPosition(RewardFlight::FlyInPoint(startPosition2, target, p));
    const float s = RewardFlight::FlyInScale(p);
    transform().SetLocalScale({s, s, 1.0f});
    if (p >= 1.0f) {
        // Nothing here resets step or per[1], so ending the flight rests on Arrive switching the
        // object off.
        Arrive(target);
    }
}

Vector3 MissionReward::Target() const {
    const GameController* game = GameController::instance();
    if (game == nullptr) {
        // No level around (the popup on its own): it lands where it stood.
        return startPosition2;
    }
    // Every type other than unlimited lives flies to the coins.
    return rewardType == MISSION_REWARD_TYPE::UNLIMITED_LIVES ? game->GetLivesIconPosition()
                                                              : game->GetCoinsIconPosition();
}

void MissionReward::Arrive(Vector3 at) {
    gameObject().SetActive(false);
    // Beside the popup, which switches off as soon as its last item has landed.
    const engine::Transform* popup = transform().parent();
    // The popup's parent, two levels up; without one the burst is skipped, but the sound still
    // plays.
    engine::Transform* beside = popup != nullptr ? popup->parent() : nullptr;
    if (!arrivalEffectTemplate.empty() && beside != nullptr) {
        if (engine::GameObject* burst = engine().Instantiate(arrivalEffectTemplate, beside)) {
            if (ui::RectTransform* rect = burst->GetComponent<ui::RectTransform>()) {
                // Keeps the target's x and y and replaces its depth.
                RewardFlight::PlaceAtWorld(*rect, {at.x, at.y, kArrivalZ});
            }
            engine().Destroy(burst, kArrivalSeconds);
        }
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->mapStarFinish, false);
    }
}
