#include "app/check/CheckLevelSummary.h"

#include <utility>
#include <vector>

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "app/check/CheckBonusPhase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "level/GameController.h"
#include "meta/MissionsManager.h"

namespace CheckLevelSummary {

namespace {

RewardsSetsList RewardSets() {
    using T = MISSION_REWARD_TYPE;
    auto reward = [](T type, int32_t value) {
        return MissionRewardDefinition{static_cast<int32_t>(type), value};
    };
    return {0,
            {{kRewardSets[0], {reward(T::COINS, 50), reward(T::PWP_HAMMER, 1)}},
             {kRewardSets[1],
              {reward(T::COINS, 150), reward(T::MANA, 30), reward(T::UNLIMITED_LIVES, 30)}},
             {kRewardSets[2],
              {reward(T::COINS, 300), reward(T::PWP_SHUFFLER, 2), reward(T::PWP_RAINBOW, 1),
               reward(T::UNLIMITED_LIVES, 60)}}}};
}

// Wins the level the moment it has started and skips its bonus phase as soon as the skip
// button comes, as a player in a hurry would; the summary does the rest.
class LevelSummaryDriver : public engine::Behaviour {
protected:
    void Update() override {
        GameController* game = GameController::instance();
        if (game == nullptr) {
            return;
        }
        CheckBonusPhase::WinAtOnce(*game);
        if (game->finishLevelStep == 3) {
            game->SkipFinisherClicked();
        }
    }
};

void BuildLevelSummaryMission(engine::Engine& e) {
    StartMission(e);
    // As on a first win, so that every star of it counts for the mission.
    LevelStats& level = ProfileManager::instance().profile.levelStats[kLevel];
    level.stars = 0;
    GameScenes::BuildLevelSceneOf(e, kLevel);
    engine::Engine::BuildScope scope(e);
    e.CreateObject("LevelSummaryMission")->AddComponent<LevelSummaryDriver>();
}

}  // namespace

void StartMission(engine::Engine& engine) {
    Profile& profile = ProfileManager::instance().profile;
    profile.missionType = static_cast<int32_t>(kKind);
    profile.missionId = kMissionId;
    profile.missionRewardsSets = kRewardSets;
    profile.missionTresholds = kTresholds;
    profile.actMissionValue = kStartProgress;
    profile.missionEndTimestamp =
        engine.wallClock().Now().AddSeconds(static_cast<double>(kSecondsLeft));
    profile.missionSuccess = false;
    MissionsManager::rewardsList = RewardSets();
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(kLevelSummaryMission, BuildLevelSummaryMission);
}

}  // namespace CheckLevelSummary
