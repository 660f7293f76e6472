#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/LevelResult.h"

namespace server {

// A player's profile as the server keeps it. Coins, mana and powerups are kept as 64-bit sums
// so that no run of deltas wraps; they are held to the 32-bit range only when sent.
struct ProfileRecord {
    int64_t coins = 0;
    int64_t mana = 0;
    std::array<int64_t, 5> powerups{};
    bool removeAds = false;
    int32_t monster = 0;
    std::string daylyRewardState;
    nlohmann::json missionState = nlohmann::json::object();
    std::map<int, LevelResult> levels;
    // From the whole upload's "userData" and the updates' "maxLevel"; kept, never sent back.
    std::string language;
    int32_t maxLevel = 0;

    bool operator==(const ProfileRecord&) const = default;
};

// A record with the stamp it was stored under.
struct StoredProfile {
    int64_t saveTimestamp = 0;
    ProfileRecord record;

    bool operator==(const StoredProfile&) const = default;
};

// The record's form in the database: one JSON text, the same for every database.
std::string EncodeProfileRecord(const ProfileRecord& record);
// Throws std::runtime_error for a text that is not a record this server wrote.
ProfileRecord DecodeProfileRecord(std::string_view text);

}  // namespace server
