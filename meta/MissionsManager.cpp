/*
 * Runs the timed mission stored in the player profile: loads the definitions, starts the next
 * mission, counts won and lost levels towards it and answers what a level could add or cost. The
 * loaded lists supply definitions and rewards, while progress is read from and written to the
 * current profile on each call. TriggerMission copies a definition into the profile, and
 * ProcessPassedLevel then raises the count until it meets the third threshold and marks success.
 * Both change the profile first, then send the snapshot, then save. The lists must be loaded
 * before a mission can start or its rewards can be looked up.
 */
#include "meta/MissionsManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "app/AnalyticsManager.h"
#include "app/LevelStats.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "common/ChipId.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/platform/Log.h"
#include "level/LevelDefinition.h"
#include "meta/MissionsFiles.h"

namespace {

constexpr std::string_view kMissionsPath = "Missions/missions";
constexpr std::string_view kRewardsPath = "Missions/rewards";

// A level with this many stars has nothing more to give the kinds that count only unfinished
// levels.
constexpr int kFullStars = 3;
// Cells of the level's chip grid at or above this are no chip of a colour (mushrooms,
// thieves); below it the hundreds say plain, liner or bomb and the rest is the colour.
constexpr int32_t kFirstNonColourChip = 400;
constexpr int32_t kColourModulus = 100;

// A reference to the live profile, so assignments through it change the player's state at once,
// but reach storage only with a Save.
Profile& CurrentProfile() {
    return ProfileManager::instance().profile;
}

engine::DateTime Now() {
    return engine::Engine::Get().wallClock().Now();
}

// What the player has done on a level; a number outside the profile's table has nothing yet.
LevelStats StatsOf(int levelNumber) {
    const auto& stats = CurrentProfile().levelStats;
    if (levelNumber < 0 || static_cast<size_t>(levelNumber) >= stats.size()) {
        return {};
    }
    return stats[static_cast<size_t>(levelNumber)];
}

// The chip colour a gem-collecting kind counts, or nothing for the other kinds.
std::optional<CHIP_ID> CollectedColour(int32_t missionType) {
    switch (static_cast<MISSION_TYPE>(missionType)) {
        case MISSION_TYPE::COLLECT_RED_GEMS:
            return CHIP_ID::CHIP_RED;
        case MISSION_TYPE::COLLECT_BLUE_GEMS:
            return CHIP_ID::CHIP_BLUE;
        case MISSION_TYPE::COLLECT_YELLOW_GEMS:
            return CHIP_ID::CHIP_YELLOW;
        case MISSION_TYPE::COLLECT_ORANGE_GEMS:
            return CHIP_ID::CHIP_ORANGE;
        default:
            return std::nullopt;
    }
}

// The destroyed count of a colour among the six per-colour counts (colour 1 first).
int32_t DestroyedOf(CHIP_ID colour, const std::array<int32_t, 6>& collectedAnimals) {
    // Colours count from 1 and the array from 0, so `colour` must be 1 to 6; a 0 would wrap to a
    // huge index.
    return collectedAnimals[static_cast<size_t>(colour) - 1];
}

// What a won level adds to a mission of `missionType`; 0 or less adds nothing.
int64_t PassedLevelGain(int32_t missionType, const LevelStats& stats, bool firstPass,
                        int collectedStars, int oldStars,
                        const std::array<int32_t, 6>& collectedAnimals, int firedSuperAnimals,
                        int firedRainbows) {
    // Judged by the stars held before this win, so the very win that brings the third star still
    // counts.
    const bool unfinished = oldStars < kFullStars;
    switch (static_cast<MISSION_TYPE>(missionType)) {
        case MISSION_TYPE::PASS_LEVELS:
            return firstPass ? 1 : 0;
        case MISSION_TYPE::PASS_LEVELS_FIRSTTIME:
            // `attempts` is whatever the profile holds at the time of the call. If the finished
            // try were added to it before ProcessPassedLevel runs, a first-try win would count
            // nothing.
            return firstPass && stats.attempts <= 0 ? 1 : 0;
        case MISSION_TYPE::COLLECT_STARS:
            // Only newly earned stars count: 3 now against 1 before gives 2, and a replay with
            // fewer stars gives a negative number that the caller ignores.
            return static_cast<int64_t>(collectedStars) - oldStars;
        case MISSION_TYPE::FIRE_SUPER_GEMS:
            return unfinished ? firedSuperAnimals : 0;
        case MISSION_TYPE::FIRE_RAINBOWS:
            return unfinished ? firedRainbows : 0;
        default:
            break;
    }
    if (const std::optional<CHIP_ID> colour = CollectedColour(missionType)) {
        return unfinished ? DestroyedOf(*colour, collectedAnimals) : 0;
    }
    return 0;
}

}  // namespace

void MissionsManager::LoadMissions() {
    const engine::Result<std::string> missions = engine::Resources::LoadText(kMissionsPath);
    const engine::Result<std::string> rewards = engine::Resources::LoadText(kRewardsPath);
    if (!missions || !rewards) {
        // Without either file there is nothing to run or nothing to pay: no missions at all,
        // and the map's start of one only logs that it finds none.
        for (const engine::Result<std::string>* file : {&missions, &rewards}) {
            if (!*file) {
                engine::Log::Error("MissionsManager: no missions: " + file->error());
            }
        }
        missionsList = MissionsList();
        rewardsList = RewardsSetsList();
        return;
    }
    LoadMissionsFromText(*missions, *rewards);
}

void MissionsManager::LoadMissionsFromText(std::string_view missions, std::string_view rewards) {
    // Rewards go first because the mission reader needs them to check set ids. Without them no
    // mission could be accepted, so both lists are emptied, replacing whatever an earlier load
    // left. The mission in the profile is not touched.
    std::optional<RewardsSetsList> sets = MissionsFiles::ReadRewards(rewards);
    if (!sets) {
        missionsList = MissionsList();
        rewardsList = RewardsSetsList();
        return;
    }
    missionsList = MissionsFiles::ReadMissions(missions, *sets).value_or(MissionsList());
    // Moved only now, since ReadMissions above still reads from `sets`. If the missions failed to
    // read, the reward sets are kept all the same, so the profile's current mission can still find
    // its rewards.
    rewardsList = std::move(*sets);
}

bool MissionsManager::IsMissionActive() {
    const Profile& p = CurrentProfile();
    return p.missionEndTimestamp >= Now() && p.missionId > 0 && p.missionType > 0 &&
           !p.missionSuccess;
}

int32_t MissionsManager::MissionType() {
    return CurrentProfile().missionType;
}

int32_t MissionsManager::MissionId() {
    return CurrentProfile().missionId;
}

int32_t MissionsManager::ActValue() {
    return CurrentProfile().actMissionValue;
}

engine::DateTime MissionsManager::MissionEndTimestamp() {
    return CurrentProfile().missionEndTimestamp;
}

std::array<int32_t, 3> MissionsManager::Tresholds() {
    return CurrentProfile().missionTresholds;
}

std::array<MissionsManager::Rewards, 3> MissionsManager::ActualMissionRewards() {
    return GetActualMissionRewards();
}

// The sets are looked up afresh each time: the profile keeps only their ids.
std::array<MissionsManager::Rewards, 3> MissionsManager::GetActualMissionRewards() {
    std::array<Rewards, 3> rewards;
    const std::array<int32_t, 3>& setIds = CurrentProfile().missionRewardsSets;
    for (size_t i = 0; i < setIds.size(); ++i) {
        const auto set = std::find_if(
            rewardsList.sets.begin(), rewardsList.sets.end(),
            [&](const MissionRewardsSet& candidate) { return candidate.id == setIds[i]; });
        if (set == rewardsList.sets.end()) {
            // Leaves this slot empty instead of closing the gap, so that index i in the result
            // stays the reward of threshold i.
            continue;
        }
        for (const MissionRewardDefinition& reward : set->rewards) {
            rewards[i].emplace_back(static_cast<MISSION_REWARD_TYPE>(reward.type), reward.value);
        }
    }
    return rewards;
}

void MissionsManager::TriggerMission() {
    Profile& p = CurrentProfile();
    // After the last mission the rotation starts over. Compared before adding, so that an id
    // past every mission (a profile from a longer rotation) wraps too instead of overflowing.
    const bool wraps =
        p.missionId > 0 && static_cast<size_t>(p.missionId) >= missionsList.missions.size();
    // With three missions, id 1 gives 2, id 3 wraps to 1, a leftover id 7 wraps to 1, and 0, no
    // mission yet, gives 1 without counting as a wrap.
    const int32_t nextId = p.missionId > 0 && !wraps ? p.missionId + 1 : 1;
    const auto mission = std::find_if(
        missionsList.missions.begin(), missionsList.missions.end(),
        [nextId](const MissionDeffinition& candidate) { return candidate.id == nextId; });
    if (mission == missionsList.missions.end()) {
        engine::Log::Error("Can't find mission with id " + std::to_string(nextId));
        // Also the way out when no missions are loaded: the profile keeps its old mission and
        // nothing is sent, saved or logged to analytics.
        return;
    }
    const engine::DateTime now = Now();
    if (wraps) {
        AnalyticsManager::LogAllMissionsFinished((now - p.firstRunEverTimestamp).Days());
    }
    // Replaces the old mission whether or not it was still running. Thresholds and set ids are
    // copied, so a running mission keeps its goals when the list is loaded again, while what a set
    // pays comes from the loaded sets.
    p.missionSuccess = false;
    p.actMissionValue = 0;
    p.missionId = nextId;
    p.missionType = mission->type;
    p.missionTresholds = mission->tresholds;
    p.missionRewardsSets = mission->rewardsSets;
    p.missionEndTimestamp = now.AddHours(mission->time);
    // Sent after the last field is written, because the snapshot reads the profile as it stands;
    // sent any earlier it would mix two missions.
    SendMissionSnapshot();
    ProfileManager::instance().Save();
    AnalyticsManager::LogMissionStarted(p.missionId);
}

// Not asked whether the mission still runs: the level was started while it ran, so a win
// that ends after its end time still counts.
bool MissionsManager::ProcessPassedLevel(int levelNumber, bool firstPass, int collectedStars,
                                         int oldStars,
                                         const std::array<int32_t, 6>& collectedAnimals,
                                         int firedSuperAnimals, int firedRainbows) {
    Profile& p = CurrentProfile();
    const int64_t gain =
        PassedLevelGain(p.missionType, StatsOf(levelNumber), firstPass, collectedStars, oldStars,
                        collectedAnimals, firedSuperAnimals, firedRainbows);
    const int32_t goal = p.missionTresholds[2];
    // A completed mission stops here, so it is not reported or saved again for each further win. A
    // profile without a mission has kind 0, whose gain is 0, and leaves here too.
    if (gain <= 0 || p.actMissionValue == goal) {
        return false;
    }
    // Added in 64 bits and capped at the goal: with a goal of 30, 28 plus 5 is stored as 30. The
    // cap is what lets the equality test below recognise completion.
    p.actMissionValue = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(p.actMissionValue) + gain, goal));
    if (p.actMissionValue == goal) {
        p.missionSuccess = true;
    }
    SendMissionSnapshot();
    ProfileManager::instance().Save();
    return true;
}

void MissionsManager::ProcessLevelFailed() {
    // Unlike a win, a loss asks whether the mission still runs: once it is completed or past its
    // end time, its count stays as it is.
    if (!IsMissionActive() ||
        MissionType() != static_cast<int32_t>(MISSION_TYPE::FIRE_SUPER_GEMS)) {
        return;
    }
    CurrentProfile().actMissionValue = 0;
    SendMissionSnapshot();
}

// Reads the mission's kind and count without asking whether it still runs. PASS_LEVELS and
// COLLECT_STARS have no case and reach the final -1.
int MissionsManager::ShowLossAversionOnLevelFailed(int levelNumber,
                                                   const std::array<int32_t, 6>& collectedAnimals,
                                                   int firedSuperAnimals, int firedRainbows) {
    const Profile& p = CurrentProfile();
    const LevelStats stats = StatsOf(levelNumber);
    const bool unfinished = stats.stars < kFullStars;
    switch (static_cast<MISSION_TYPE>(p.missionType)) {
        case MISSION_TYPE::PASS_LEVELS_FIRSTTIME:
            // Giving up spoils the first-try win.
            return !stats.passed && stats.attempts <= 0 ? 1 : -1;
        case MISSION_TYPE::FIRE_SUPER_GEMS:
            // A lost level takes the whole progress of this kind, whatever the level's stars.
            if (p.actMissionValue != 0) {
                // The earlier count and this try's count are both at stake: 12 stored and 3 fired
                // now gives 15. The sum is made in 64 bits and clamped so that it cannot overflow
                // int.
                return static_cast<int>(std::clamp<int64_t>(
                    static_cast<int64_t>(p.actMissionValue) + firedSuperAnimals,
                    std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            }
            // With nothing stored, only this try's count can be lost, and it would have counted
            // only on a level below full stars.
            return firedSuperAnimals != 0 && unfinished ? firedSuperAnimals : -1;
        case MISSION_TYPE::FIRE_RAINBOWS:
            // Only this try's count is at stake, not the stored one, because ProcessLevelFailed
            // resets no kind but FIRE_SUPER_GEMS. The colour kinds below follow the same rule.
            return firedRainbows != 0 && unfinished ? firedRainbows : -1;
        default:
            break;
    }
    if (const std::optional<CHIP_ID> colour = CollectedColour(p.missionType)) {
        const int32_t destroyed = DestroyedOf(*colour, collectedAnimals);
        return destroyed != 0 && unfinished ? destroyed : -1;
    }
    return -1;
}

int MissionsManager::CanLevelIncreaseMissionProgress(int levelNumber,
                                                     const LevelDefinition* levelDefinition) {
    // The "yes" answer is -1 and 0 is already a caution, so the result has to be compared with
    // these codes and not tested as true or false.
    constexpr int kCounts = -1;
    constexpr int kOnlyNewLevels = 0;
    constexpr int kOnlyUnfinishedLevels = 1;
    constexpr int kDoesNotCount = 2;
    const LevelStats stats = StatsOf(levelNumber);
    const bool fullStars = stats.stars >= kFullStars;
    const int32_t missionType = MissionType();
    switch (static_cast<MISSION_TYPE>(missionType)) {
        case MISSION_TYPE::PASS_LEVELS:
            return stats.passed ? kOnlyNewLevels : kCounts;
        case MISSION_TYPE::PASS_LEVELS_FIRSTTIME:
            // One earlier try is enough to rule a level out, even if it was never won, matching
            // the first-try test in PassedLevelGain.
            return stats.passed || stats.attempts > 0 ? kOnlyNewLevels : kCounts;
        case MISSION_TYPE::COLLECT_STARS:
        case MISSION_TYPE::FIRE_SUPER_GEMS:
        case MISSION_TYPE::FIRE_RAINBOWS:
            return fullStars ? kOnlyUnfinishedLevels : kCounts;
        default:
            break;
    }
    if (const std::optional<CHIP_ID> colour = CollectedColour(missionType)) {
        if (fullStars) {
            return kOnlyUnfinishedLevels;
        }
        // A level already won shows what it deals; one never won may still be worth a try.
        if (levelDefinition != nullptr && stats.passed &&
            !LevelHaveChip(static_cast<int>(*colour), *levelDefinition)) {
            return kDoesNotCount;
        }
    }
    // Also the answer for a kind outside the switch that collects no colour, such as 0 before the
    // first mission.
    return kCounts;
}

bool MissionsManager::LevelHaveChip(int chipId, const LevelDefinition& levelDefinition) {
    const std::vector<int32_t>& available = levelDefinition.availableChips;
    // The chips listed as available are checked first; the grid is searched for colours that are
    // placed on the board without being in that list.
    if (std::find(available.begin(), available.end(), chipId) != available.end()) {
        return true;
    }
    const Array2D<int32_t>& grid = levelDefinition.chipId;
    // Takes the smaller of board size and grid size, so a grid smaller than the board is not read
    // past its edge and cells beyond the board are ignored.
    const int rows = std::min(levelDefinition.boardDim, grid.rows());
    const int columns = std::min(levelDefinition.boardDim, grid.columns());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int32_t cell = grid(row, column);
            // The remainder strips the variant: 3, 103 and 203 all match colour 3, while 403 is
            // turned away by the first test although its remainder is 3 as well.
            if (cell < kFirstNonColourChip && cell % kColourModulus == chipId) {
                return true;
            }
        }
    }
    return false;
}

void MissionsManager::SetMissionFromDatabase(int32_t missionType, int32_t missionId,
                                             const std::array<int32_t, 3>& missionRewardsSets,
                                             const std::array<int32_t, 3>& missionTresholds,
                                             int32_t actMissionValue,
                                             engine::DateTime missionEndTimestamp,
                                             bool missionSuccess) {
    // The values go in unchecked. A set id that the loaded sets lack shows up later as an empty
    // reward slot in GetActualMissionRewards.
    Profile& p = CurrentProfile();
    p.missionType = missionType;
    p.missionId = missionId;
    p.missionRewardsSets = missionRewardsSets;
    p.missionTresholds = missionTresholds;
    p.actMissionValue = actMissionValue;
    p.missionEndTimestamp = missionEndTimestamp;
    p.missionSuccess = missionSuccess;
}

void MissionsManager::ForceUpdateActValue(int32_t value) {
    // Sets the number alone: it is not capped at the goal, missionSuccess stays as it was, and
    // nothing is sent or saved.
    CurrentProfile().actMissionValue = value;
}

bool MissionsManager::RewardSetExist(int32_t setId) {
    // Asks the sets that loading kept, so a set skipped as bad does not exist here, and before a
    // load every id is unknown.
    return std::any_of(rewardsList.sets.begin(), rewardsList.sets.end(),
                       [setId](const MissionRewardsSet& set) { return set.id == setId; });
}

void MissionsManager::SendMissionSnapshot() {
    const Profile& p = CurrentProfile();
    // The seven values go out in the same order in which SetMissionFromDatabase takes them; a new
    // mission field has to be added to both.
    DatabaseManager::instance().MissionStateEvent(p.missionType, p.missionId, p.missionRewardsSets,
                                                  p.missionTresholds, p.actMissionValue,
                                                  p.missionEndTimestamp, p.missionSuccess);
}
