/*
 * Merges downloaded data into the profile in memory and records which groups moved. Apply takes
 * counts, ad removal, monster, calendar, mission and levels in turn, and the helpers leave the
 * device's value alone where the server's can't be read. The order matters most for levels: the
 * records are copied, emptied on an account switch, raised from the server and compared with the
 * copy. Only then are the last played level and the tutorial locks worked out from them.
 */
#include "app/sync/ProfileMerge.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "app/AnalyticsManager.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/DaylyRewardStateText.h"
#include "app/sync/MissionStateDictionary.h"
#include "app/sync/SyncLog.h"
#include "common/Constans.h"
#include "common/Enums.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "meta/MissionsManager.h"
#include "meta/daily/DaylyRewardsSetsManager.h"

namespace {

using nlohmann::json;
using DM = DatabaseManager;

// Levels count from 1 and index levelStats directly, so the last index is also the highest level
// and the loops below leave entry 0 alone.
constexpr int kHighestLevel = static_cast<int>(Profile::kLevelStatsCount) - 1;
constexpr int32_t kMostStars = 3;

// The server's value plus the device's, in 64 bits so that no sum wraps round, never below 0
// and held at the int range.
int32_t Counted(int32_t server, int64_t device) {
    // A server count of 5 with a device delta of -8 gives 0, not -3.
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{server} + device, 0, std::numeric_limits<int32_t>::max()));
}

// `value` takes the server's count plus the device's, when the server's reads; true when that
// changed it.
bool MergeCount(int32_t& value, const json& profileData, const std::string& key, int64_t device) {
    const std::optional<int32_t> server = DM::DictionaryObjectToInt(profileData, key);
    if (!server) {
        return false;
    }
    const int32_t before = value;
    // Built from the server's count and the delta, not from the old `value`: a device showing 120,
    // with a server count of 100 and a delta of 15, ends at 115.
    value = Counted(*server, device);
    return value != before;
}

bool MergeDaylyRewardState(Profile& profile, const json& profileData) {
    const std::optional<std::string> text =
        DM::DictionaryObjectToString(profileData, "daylyRewardState");
    if (!text) {
        return false;
    }
    const std::optional<DaylyRewardState> state =
        DaylyRewardStateText::Read(*text, DaylyRewardsSetsManager::SetsCount());
    if (!state) {
        return false;
    }
    // Has to be worked out before the assignments below overwrite the old values. Times are
    // compared by ticks, so a difference in clock kind alone is no change.
    const bool changed = profile.daylyRewardDay != state->day ||
                         profile.daylyRewardSet != state->set ||
                         profile.daylyRewardTimestamp.Ticks() != state->timestamp ||
                         profile.callendarResetTimestamp.Ticks() != state->resetTimestamp;
    profile.daylyRewardDay = state->day;
    profile.daylyRewardSet = state->set;
    // Times read from the local clock carry that clock's kind in the profile.
    profile.daylyRewardTimestamp = engine::DateTime(state->timestamp, engine::DateTimeKind::Local);
    profile.callendarResetTimestamp =
        engine::DateTime(state->resetTimestamp, engine::DateTimeKind::Local);
    return changed;
}

bool MergeMission(const json& profileData) {
    const json* dictionary = DM::DictionaryObjectToDictionary(profileData, "missionState");
    if (dictionary == nullptr) {
        return false;
    }
    const std::optional<MissionStateDictionary::Valid> server =
        MissionStateDictionary::Read(*dictionary);
    if (!server) {
        return false;
    }
    // A running mission is only moved along, never replaced: a server mission with another id is
    // ignored, whatever its progress.
    if (MissionsManager::IsMissionActive()) {
        if (MissionsManager::MissionId() != server->missionId) {
            return false;
        }
        // Levels passed are counted anew on each device, so the server's count stands even
        // when it is lower; the other kinds only ever grow.
        if (MissionsManager::MissionType() == static_cast<int32_t>(MISSION_TYPE::PASS_LEVELS) ||
            server->actMissionValue > MissionsManager::ActValue()) {
            // With the device at 7 and the server at 4, a PASS_LEVELS mission is set to 4, while
            // another kind stays at 7.
            MissionsManager::ForceUpdateActValue(server->actMissionValue);
            return true;
        }
        return false;
    }
    constexpr int64_t kLatestMilliseconds =
        (engine::DateTime::kMaxTicks - engine::DateTime::kUnixEpochTicks) /
        engine::TimeSpan::kTicksPerMillisecond;
    // Must come before the multiplication below, which a huge count could overflow. The limit is
    // rounded down, so a count that passes can't end beyond kMaxTicks, and Read has already
    // refused negative ones.
    if (server->missionEndTimestamp > kLatestMilliseconds) {
        SyncLog::Error("the server's mission ends after the last date there is: " +
                       std::to_string(server->missionEndTimestamp) + " ms");
        return false;
    }
    const engine::DateTime end(
        engine::DateTime::kUnixEpochTicks +
            server->missionEndTimestamp * engine::TimeSpan::kTicksPerMillisecond,
        engine::DateTimeKind::Local);
    MissionsManager::SetMissionFromDatabase(server->missionType, server->missionId,
                                            server->missionRewardsSets, server->missionTresholds,
                                            server->actMissionValue, end, server->missionSuccess);
    return true;
}

// Raises the device's level records to the server's; true for a level newly passed.
bool MergeLevel(LevelStats& stats, const json& entry) {
    bool newlyPassed = false;
    // A missing or unreadable "PS" counts as not passed and never takes a pass away. A level the
    // device had already passed isn't reported as new.
    if (DM::DictionaryObjectToBool(entry, "PS").value_or(false) && !stats.passed) {
        stats.passed = true;
        newlyPassed = true;
    }
    if (const std::optional<int32_t> stars = DM::DictionaryObjectToInt(entry, "ST")) {
        // Clamped before the comparison, so a server value of 7 counts as 3 and a negative one as
        // 0, which can't lower the record.
        stats.stars = std::max(stats.stars, std::clamp(*stars, 0, kMostStars));
    }
    if (const std::optional<int32_t> best = DM::DictionaryObjectToInt(entry, "BS")) {
        stats.bestScore = std::max(stats.bestScore, *best);
    }
    if (const std::optional<int32_t> attempts = DM::DictionaryObjectToInt(entry, "AT")) {
        stats.attempts = std::max(stats.attempts, *attempts);
    }
    return newlyPassed;
}

}  // namespace

ProfileMerge::Changes ProfileMerge::Apply(const json& profileData, const json& levelsData,
                                          const Device& device) {
    Profile& profile = ProfileManager::instance().profile;
    Changes changes;

    changes.coins = MergeCount(profile.coins, profileData, "coins", device.coins);
    changes.mana = MergeCount(profile.mana, profileData, "mana", device.mana);
    for (size_t k = 0; k < profile.powerups.size(); ++k) {
        const std::string key = "powerup" + std::to_string(k + 1);
        // MergeCount stands to the left of the || so that it runs for every powerup; the other way
        // round, the first change would short-circuit the rest and leave them unmerged. The keys
        // count from 1, so powerups[0] reads "powerup1".
        changes.powerups = MergeCount(profile.powerups[k], profileData, key, device.powerups[k]) ||
                           changes.powerups;
    }

    if (const std::optional<bool> server = DM::DictionaryObjectToBool(profileData, "removeAds")) {
        // Either side is enough to keep ads removed. When the device has no purchase of its own to
        // report, a server value of false takes the removal away.
        const bool removeAds = *server || device.removeAds;
        changes.removeAds = removeAds != profile.removeAds;
        profile.removeAds = removeAds;
    }

    if (const std::optional<int32_t> monster = DM::DictionaryObjectToInt(profileData, "monster");
        monster && *monster > profile.lastDestroyedMonsterId) {
        profile.lastDestroyedMonsterId = *monster;
        changes.monster = true;
    }

    if (!device.daylyRewardStateNewer) {
        changes.daylyRewards = MergeDaylyRewardState(profile, profileData);
    }
    if (!device.missionStateNewer) {
        changes.mission = MergeMission(profileData);
    }

    // A whole copy, because MergeLevel only tells of new passes: a better score on a level already
    // passed shows up only in the comparison with this.
    const std::array<LevelStats, Profile::kLevelStatsCount> levelsBefore = profile.levelStats;
    if (device.switchToAnotherProfile) {
        // Emptied before the merge because MergeLevel can only raise values: 3 stars from the old
        // account would otherwise outlive the new account's 1.
        for (int n = 1; n <= kHighestLevel; ++n) {
            profile.levelStats[static_cast<size_t>(n)] = LevelStats{};
        }
        SyncLog::Trace("!!! SWITCH TO ANOTHER PROFILE !!!");
    }
    bool anyNewlyPassed = false;
    for (int n = 1; n <= kHighestLevel; ++n) {
        const json* entry = DM::DictionaryObjectToDictionary(levelsData, "L_" + std::to_string(n));
        // A level without an entry stays as it is, which after a switch means empty. Since a
        // switch also clears `passed`, each level the new account has passed counts as newly
        // passed.
        if (entry != nullptr && MergeLevel(profile.levelStats[static_cast<size_t>(n)], *entry)) {
            anyNewlyPassed = true;
        }
    }
    // Progress taken away by an account switch is a change too: it must reach the file and
    // the scenes as much as progress gained.
    changes.levels = profile.levelStats != levelsBefore;

    if (anyNewlyPassed) {
        // Depends on the level records being merged already. The analytics call after it sends a
        // number one higher, together with the coins as merged at the top.
        profile.lastPlayedLevel = std::min(profile.GetMaxLevel(), Constans::maxLevel);
        AnalyticsManager::UpdateMaxLevel(profile.lastPlayedLevel + 1, profile.coins);
    }
    for (const int32_t level : Constans::powerupAvailableOnLevel) {
        std::vector<int32_t>& locked = profile.lockTutorialForLevels;
        // Runs on every merge, not only after a new pass, so the search is what keeps a level from
        // being added again each time. Each listed level indexes levelStats directly and must be
        // below kLevelStatsCount.
        if (profile.levelStats[static_cast<size_t>(level)].passed &&
            std::find(locked.begin(), locked.end(), level) == locked.end()) {
            locked.push_back(level);
        }
    }
    return changes;
}
