/*
 * Computes replies and the next state of a profile without changing the `stored` value passed in,
 * so a replacement or an update takes effect only when the caller saves the result. Both get their
 * stamp from NextSaveTimestamp. Updating and downloading need an existing record and go through
 * RequireRecord; the validity check and the replacement also accept none.
 */
#include "server/ProfileRules.h"

#include <algorithm>

#include "server/FunctionError.h"
#include "server/ProfileArithmetic.h"
#include "server/ProfilePayloads.h"

namespace server {

namespace {

// The reference points into the caller's optional and lives no longer than it does.
const StoredProfile& RequireRecord(const std::optional<StoredProfile>& stored) {
    if (!stored) {
        throw FunctionError(FailureKind::NotFound, "no profile is stored for this user");
    }
    return *stored;
}

// Fields are compared separately, so the result can mix both: (true, 3, 900, 1) and (false, 5,
// 700, 2) give (true, 5, 900, 2). Merging the same result twice changes nothing.
LevelResult HigherOf(const LevelResult& a, const LevelResult& b) {
    LevelResult out;
    out.passed = a.passed || b.passed;
    out.attempts = std::max(a.attempts, b.attempts);
    out.bestScore = std::max(a.bestScore, b.bestScore);
    out.stars = std::max(a.stars, b.stars);
    return out;
}

}  // namespace

nlohmann::ordered_json IsValidProfileReply(const std::optional<StoredProfile>& stored) {
    nlohmann::ordered_json out;
    out["isValidProfile"] = stored.has_value();
    out["saveTimestamp"] = stored ? stored->saveTimestamp : int64_t{0};
    return out;
}

StoredProfile ReplaceProfile(const std::optional<StoredProfile>& stored, ProfileRecord record,
                             int64_t nowMs) {
    StoredProfile out;
    // Without a stored profile the previous stamp counts as 0.
    out.saveTimestamp = NextSaveTimestamp(stored ? stored->saveTimestamp : 0, nowMs);
    out.record = std::move(record);
    return out;
}

StoredProfile ApplyUpdate(const std::optional<StoredProfile>& stored, const ProfileUpdate& update,
                          int64_t nowMs) {
    StoredProfile out = RequireRecord(stored);
    ProfileRecord& record = out.record;
    // Unlike the maximums below, these are sums: applying the same update twice counts its deltas
    // twice.
    record.coins = AddDelta(record.coins, update.coins);
    record.mana = AddDelta(record.mana, update.mana);
    for (size_t k = 0; k < record.powerups.size(); ++k) {
        record.powerups[k] = AddDelta(record.powerups[k], update.powerups[k]);
    }
    // A purchase reports +1; nothing a device sends takes ad removal away again.
    if (update.removeAds > 0) {
        record.removeAds = true;
    }
    record.monster = std::max(record.monster, update.monster);
    // Only an absent snapshot keeps the stored one; an empty string that was sent replaces it.
    if (update.daylyRewardState) {
        record.daylyRewardState = *update.daylyRewardState;
    }
    if (update.missionState) {
        record.missionState = *update.missionState;
    }
    for (const auto& [number, level] : update.levels) {
        // try_emplace leaves an existing entry alone, so it can be merged. A level listed twice in
        // one update is merged with its own first entry in the same way.
        auto [it, inserted] = record.levels.try_emplace(number, level);
        if (!inserted) {
            it->second = HigherOf(it->second, level);
        }
    }
    record.maxLevel = std::max(record.maxLevel, update.maxLevel);
    // `out` still carries the stored stamp here, which the new one is derived from.
    out.saveTimestamp = NextSaveTimestamp(out.saveTimestamp, nowMs);
    return out;
}

nlohmann::ordered_json DownloadProfileReply(const std::optional<StoredProfile>& stored) {
    const StoredProfile& profile = RequireRecord(stored);
    nlohmann::ordered_json out;
    out["saveTimestamp"] = profile.saveTimestamp;
    out["profileData"] = WholeProfileData(profile.record);
    out["levelsData"] = WholeLevelsData(profile.record);
    return out;
}

nlohmann::ordered_json SaveTimestampReply(const StoredProfile& stored) {
    nlohmann::ordered_json out;
    out["saveTimestamp"] = stored.saveTimestamp;
    return out;
}

// `stored` already has the new stamp, so the caller must keep the old one from before the update.
nlohmann::ordered_json UpdateProfileReply(const StoredProfile& stored,
                                          int64_t previousSaveTimestamp) {
    nlohmann::ordered_json out = SaveTimestampReply(stored);
    out["previousSaveTimestamp"] = previousSaveTimestamp;
    return out;
}

}  // namespace server
