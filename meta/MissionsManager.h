#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "common/RewardTypes.h"
#include "engine/time/DateTime.h"
#include "meta/MissionRecords.h"

struct LevelDefinition;

// The missions: timed goals beside the level map, each collecting a count over three rising
// thresholds. The running mission lives in seven fields of the player profile (missionType,
// missionId, missionRewardsSets, missionTresholds, actMissionValue, missionEndTimestamp,
// missionSuccess), so this service keeps no state of its own; every change it makes there is
// reported to the sync queue as one mission snapshot. Main thread only.
class MissionsManager {
public:
    // One threshold's rewards, in file order.
    using Rewards = std::vector<std::pair<MISSION_REWARD_TYPE, int32_t>>;

    MissionsManager() = delete;

    // Reads "Missions/missions" and "Missions/rewards" (start-up); entries that break the
    // files' rules are skipped and logged.
    static void LoadMissions();
    // The same from JSON texts (LoadMissions reads the packaged texts through this).
    static void LoadMissionsFromText(std::string_view missions, std::string_view rewards);

    static int32_t MissionId();
    static int32_t ActValue();
    static engine::DateTime MissionEndTimestamp();
    static std::array<int32_t, 3> Tresholds();
    // Each threshold's rewards: the set its missionRewardsSets id names (empty when none does).
    static std::array<Rewards, 3> ActualMissionRewards();
    static std::array<Rewards, 3> GetActualMissionRewards();
    // Starts the next mission in id order (after the last, the first again).
    static void TriggerMission();
    // Adds a won level's gain by the mission's kind; true when the progress changed.
    static bool ProcessPassedLevel(int levelNumber, bool firstPass, int collectedStars,
                                   int oldStars, const std::array<int32_t, 6>& collectedAnimals,
                                   int firedSuperAnimals, int firedRainbows);
    // The progress the player would lose by giving up now, or -1 when nothing is at stake.
    static int ShowLossAversionOnLevelFailed(int levelNumber,
                                             const std::array<int32_t, 6>& collectedAnimals,
                                             int firedSuperAnimals, int firedRainbows);
    // -1 when the level can advance the mission, else the caution code 0, 1 or 2.
    static int CanLevelIncreaseMissionProgress(int levelNumber,
                                               const LevelDefinition* levelDefinition);
    static bool LevelHaveChip(int chipId, const LevelDefinition& levelDefinition);
    // A state from the cloud over the seven profile fields; no report, no save.
    static void SetMissionFromDatabase(int32_t missionType, int32_t missionId,
                                       const std::array<int32_t, 3>& missionRewardsSets,
                                       const std::array<int32_t, 3>& missionTresholds,
                                       int32_t actMissionValue,
                                       engine::DateTime missionEndTimestamp, bool missionSuccess);
    static void ForceUpdateActValue(int32_t value);
    static bool RewardSetExist(int32_t setId);

    static inline MissionsList missionsList;
    static inline RewardsSetsList rewardsList;

    // A mission runs when it has an id and a kind, is not completed, and its end time on the
    // local wall clock is not earlier than now (a mission ending this very moment still runs).
    static bool IsMissionActive();
    // The profile's missionType: the MISSION_TYPE of the running or last mission, 0 before the
    // first.
    static int32_t MissionType();
    // A level was lost or given up: a running FIRE_SUPER_GEMS mission goes back to 0 (and is
    // reported even when it was 0 already); other kinds keep their progress. The caller saves
    // the profile.
    static void ProcessLevelFailed();

private:
    // The seven mission fields of the profile as they stand, to the sync queue.
    static void SendMissionSnapshot();
};
