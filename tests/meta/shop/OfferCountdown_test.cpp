/*
 * Checks one table of end times against a fixed noon, passing what SecondsLeft returns straight to
 * Format, so the text is tested on the computed count.
 */
#include "meta/shop/OfferCountdown.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::DateTime;

TEST(OfferCountdownTest, CountsWholeSecondsToTheEndAndShowsEveryHour) {
    const DateTime now(2026, 3, 1, 12, 0, 0);
    struct Case {
        const char* name;
        DateTime end;
        int32_t seconds;
        const char* shown;
    };
    // Hours never roll over into days: 90061 is 25 * 3600 + 61, hence 25:01:01. A past end gives 0
    // rather than a negative count, and one too far off stops at 2147483647 seconds, which is
    // 596523:14:07.
    const Case cases[] = {
        {"a day, an hour, a minute and a second", DateTime(2026, 3, 2, 13, 1, 1), 90061,
         "25:01:01"},
        {"the fraction dropped", now.AddMilliseconds(1999.0), 1, "00:00:01"},
        {"ended a moment ago", now.AddSeconds(-0.5), 0, "00:00:00"},
        {"ended yesterday", DateTime(2026, 2, 28, 12, 0, 0), 0, "00:00:00"},
        {"over 99 hours", now.AddHours(125.0), 450000, "125:00:00"},
        {"beyond the largest int", DateTime::MaxValue(), std::numeric_limits<int32_t>::max(),
         "596523:14:07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t seconds = OfferCountdown::SecondsLeft(now, c.end);
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_EQ(OfferCountdown::Format(seconds), c.shown);
    }
}

}  // namespace
