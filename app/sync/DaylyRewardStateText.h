#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/sync/DaylyRewardState.h"

// The daily-reward calendar as the server keeps it: day, set, the time of the next reward and
// the calendar's reset time (date-time ticks), in decimal joined by "|" ("3|1|638...|638...").
struct DaylyRewardStateText {
    static std::string Write(const DaylyRewardState& state);

    // A state from the server, only when every part makes sense on the device: four parts, a
    // day of 1..28, a set below both 4 and `setsCount` (the calendar's lookup needs one of its
    // sets) and both times within the date-time range. Nothing otherwise.
    static std::optional<DaylyRewardState> Read(std::string_view text, int setsCount);
};
