#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace server {

// The stamp a stored change gets: above every stamp before it, and the time in ms when the
// clock is ahead, so that stamps stay increasing across a clock stepped back and across a
// record replaced.
inline int64_t NextSaveTimestamp(int64_t previous, int64_t nowMs) {
    const int64_t next = previous == std::numeric_limits<int64_t>::max() ? previous : previous + 1;
    return std::max(next, nowMs);
}

// A 64-bit sum as the devices can hold it.
inline int32_t HeldToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A delta added to a 64-bit sum, with no floor; saturates instead of wrapping at the ends.
inline int64_t AddDelta(int64_t sum, int64_t delta) {
    int64_t out = 0;
    if (__builtin_add_overflow(sum, delta, &out)) {
        return delta > 0 ? std::numeric_limits<int64_t>::max()
                         : std::numeric_limits<int64_t>::min();
    }
    return out;
}

}  // namespace server
