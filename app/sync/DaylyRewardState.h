#pragma once

#include <cstdint>

// What the daily-reward calendar looked like when it last changed, for the server. A snapshot
// is never changed once made, only replaced by a newer one, so the pending values and the
// request in flight may hold the same one. Made as DaylyRewardState{day, set, timestamp,
// resetTimestamp}.
struct DaylyRewardState {
    // The profile's daylyRewardDay (1..28) and daylyRewardSet.
    int32_t day = 0;
    int32_t set = 0;
    // The profile's daylyRewardTimestamp and callendarResetTimestamp, as date-time ticks.
    int64_t timestamp = 0;
    int64_t resetTimestamp = 0;

    bool operator==(const DaylyRewardState&) const = default;
};
