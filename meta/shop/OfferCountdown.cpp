/*
 * Turns an offer's end time into whole seconds and those into clock text.
 */
#include "meta/shop/OfferCountdown.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/time/TimeSpan.h"

namespace OfferCountdown {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

}  // namespace

int32_t SecondsLeft(engine::DateTime now, engine::DateTime end) {
    const int64_t seconds = (end - now).Ticks() / kTicksPerSecond;
    // Clamped while still 64 bits wide, so a far end cannot wrap negative in the cast.
    return static_cast<int32_t>(
        std::clamp<int64_t>(seconds, 0, std::numeric_limits<int32_t>::max()));
}

std::string Format(int32_t seconds) {
    const int32_t left = std::max(seconds, 0);
    char text[24];
    // 90061 seconds give 25:01:01.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
    return text;
}

}  // namespace OfferCountdown
