#include "meta/missions/MissionRewardsPopup.h"

#include <algorithm>

#include "app/AnalyticsManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/TQD.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "meta/missions/MissionReward.h"
#include "meta/rewards/RewardPopupItems.h"
#include "meta/rewards/RewardPopupLayout.h"

namespace {

// A row of more rewards than this stands closer, and each is smaller.
constexpr size_t kWideRow = 5;
constexpr float kSpace = 1.8f;
constexpr float kRewardScale = 1.2f;
constexpr float kWideSpace = 1.6f;
constexpr float kWideRewardScale = 1.05f;
// The row the items fly out to, below the present's middle, and their depth in front of it.
constexpr float kRowY = -1.0f;
constexpr float kItemZ = -3.0f;

// The music keeps quiet while the present opens.
constexpr double kMusicMuteSeconds = 3.5;
// The background's clip plays on its own first, then the present's, then the items come one
// after another, each a little sooner than the one before it.
constexpr double kBackgroundLead = 0.25;
constexpr double kPresentLead = 0.75;
constexpr double kFirstItemWait = 0.25;
constexpr double kItemWaitShortening = 0.05;
// The items leave for their counters this far apart, the last first.
constexpr int kFlyInGapMs = 125;

constexpr int32_t kFullLives = 5;

TQD PowerupMember(int index) {
    return static_cast<TQD>(static_cast<int32_t>(TQD::POWERUP1) + index);
}

}  // namespace

void MissionRewardsPopup::Prepare(int presentNumber, const std::vector<Reward>& given) {
    for (size_t i = 0; i < presents.size(); ++i) {
        if (engine::GameObject* present = presents[i].get()) {
            present->SetActive(static_cast<int>(i) == presentNumber);
        }
    }
    rewards = given;
    const bool wide = rewards.size() > kWideRow;
    space = wide ? kWideSpace : kSpace;
    rewardScale = wide ? kWideRewardScale : kRewardScale;
    granted_ = false;
}

bool MissionRewardsPopup::IsClosed() const {
    const engine::Animation* present = presentAnimation.get();
    return closeing && (present == nullptr || !present->isPlaying());
}

engine::Vector3 MissionRewardsPopup::ItemEnd(size_t index, size_t count) const {
    return RewardPopupLayout::RowPlace(space, index, count, kRowY, kItemZ);
}

void MissionRewardsPopup::Grant(const std::vector<Reward>& rewards) {
    Profile& profile = ProfileManager::instance().profile;
    DatabaseManager& sync = DatabaseManager::instance();
    for (const auto& [type, value] : rewards) {
        const int32_t kind = static_cast<int32_t>(type);
        if (kind >= static_cast<int32_t>(MISSION_REWARD_TYPE::PWP_HAMMER) &&
            kind <= static_cast<int32_t>(MISSION_REWARD_TYPE::PWP_RAINBOW)) {
            const int index = kind - 1;
            profile.powerups[static_cast<size_t>(index)] += value;
            sync.DeltaEvent(PowerupMember(index), value);
        } else if (type == MISSION_REWARD_TYPE::COINS) {
            profile.coins += value;
            sync.DeltaEvent(TQD::COINS, value);
            AnalyticsManager::LogClaimMissionRewardGold(value);
        } else if (type == MISSION_REWARD_TYPE::MANA) {
            profile.mana += value;
            sync.DeltaEvent(TQD::MANA, value);
            // The map's mana counter starts from lastMana after a win with new stars: the
            // reward is counted in it too.
            if (PersistenceObject* app = PersistenceObject::instance();
                app != nullptr && app->lastPassedLevelWithNewStars >= 0) {
                app->lastMana += value;
            }
        } else if (type == MISSION_REWARD_TYPE::UNLIMITED_LIVES) {
            const engine::DateTime now = engine::Engine::Get().wallClock().Now();
            profile.unlimitedLivesTimestamp =
                std::max(profile.unlimitedLivesTimestamp, now).AddMinutes(value);
            profile.lives = kFullLives;
        }
    }
    if (GameController* game = GameController::instance()) {
        game->UpdatePowerupButtons();
    }
    ProfileManager::instance().Save();
}

void MissionRewardsPopup::OnEnable() {
    animate = true;
    closeing = false;
    itemsMade_ = false;
    if (engine::GameObject* blocker = raycastBlocker.get()) {
        blocker->SetActive(true);
    }
    if (engine::GameObject* container = presentContainer.get()) {
        container->SetActive(false);
    }
    if (engine::GameObject* claim = claimButton.get()) {
        claim->SetActive(false);
    }
    RewardPopupItems::DestroyAll(engine(), rewardsObjRefs);
    lastScreenSize = {};
    ScaleToScreen();
    // Paid now, once per Prepare: the tap later only sends the rewards to their counters.
    if (!granted_) {
        granted_ = true;
        Grant(rewards);
    }
    StartRoutine(Open());
    if (SoundManager* sound = SoundManager::instance()) {
        if (ProfileManager::instance().profile.soundEnabled) {
            sound->MuteActMusicForSeconds(kMusicMuteSeconds);
        }
        sound->PlaySound(sound->reward, true);
    }
}

engine::Routine MissionRewardsPopup::Open() {
    if (engine::Animation* background = backgroundAnimation.get()) {
        background->Play(kBackgroundShowClip);
    }
    co_await engine::WaitSeconds(kBackgroundLead);
    if (engine::GameObject* container = presentContainer.get()) {
        container->SetActive(true);
    }
    if (engine::Animation* present = presentAnimation.get()) {
        present->Play(kPresentShowClip);
    }
    co_await engine::WaitSeconds(kPresentLead);
    const std::vector<Reward> shown = rewards;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (engine::GameObject* object = engine().Instantiate(rewardItemTemplate, &transform())) {
            object->transform().SetLocalScale(1.0f);
            if (auto* item = object->GetComponent<MissionReward>()) {
                item->SetLocalPosition({0.0f, 0.0f, kItemZ});
                item->Prepare(ItemEnd(i, shown.size()), shown[i], rewardScale);
                rewardsObjRefs.emplace_back(item);
            }
        }
        // A wait of nothing or less lasts one frame.
        co_await engine::WaitSeconds(kFirstItemWait - kItemWaitShortening * static_cast<double>(i));
    }
    itemsMade_ = true;
}

bool MissionRewardsPopup::ClipsPlaying() const {
    const engine::Animation* present = presentAnimation.get();
    const engine::Animation* background = backgroundAnimation.get();
    return (present != nullptr && present->isPlaying()) ||
           (background != nullptr && background->isPlaying());
}

void MissionRewardsPopup::Update() {
    ScaleToScreen();
    if (animate) {
        // Also the items still to come: clips shorter than the wait for the first item must
        // not let the player claim before the row stands.
        if (itemsMade_ && !ClipsPlaying() && !RewardPopupItems::AnyShowing(rewardsObjRefs)) {
            animate = false;
            if (engine::GameObject* claim = claimButton.get()) {
                claim->SetActive(true);
            }
        }
    } else if (closeing) {
        if (!ClipsPlaying() && !RewardPopupItems::AnyFlying(rewardsObjRefs)) {
            if (engine::GameObject* blocker = raycastBlocker.get()) {
                blocker->SetActive(false);
            }
            gameObject().SetActive(false);
        }
    } else if (engine().input().pointerReleased()) {
        Dismiss();
    }
}

void MissionRewardsPopup::Dismiss() {
    closeing = true;
    if (engine::Animation* background = backgroundAnimation.get()) {
        background->Play(kBackgroundHideClip);
    }
    if (engine::Animation* present = presentAnimation.get()) {
        present->Play(kPresentHideClip);
    }
    RewardPopupItems::SendOff(rewardsObjRefs, kFlyInGapMs);
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->uiButton, false);
    }
}

void MissionRewardsPopup::ScaleToScreen() {
    RewardPopupLayout::ScaleToScreen(transform(), lastScreenSize, kUnit * kHeightUnits);
}
