/*
 * Checks the clock that tells the date to the game in its two modes: following the system, perhaps
 * with a shift, or set to a fixed moment. Frames do not move a set clock; it changes through
 * Advance or another SetNow.
 */
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/ScopedEnv.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::WallClock;

TEST(WallClockTest, SetClockStandsStillUntilAdvanced) {
    // With the zone fixed to UTC, local and universal time read the same, whatever zone the
    // machine is in.
    engine::ScopedEnv zone("TZ", "UTC0");
    WallClock clock;
    clock.SetNow(DateTime(2024, 12, 31, 23, 59, 0));
    EXPECT_TRUE(clock.isSet());
    EXPECT_EQ(clock.Now().ToString(), "2024-12-31 23:59:00");
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.UtcNow().ToString(), "2024-12-31 23:59:00");

    clock.Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(clock.Now().ToString(), "2025-01-01 00:00:30");
}

TEST(WallClockTest, SystemClockCanBeShiftedAndRestored) {
    WallClock clock;
    // Two readings of a running clock are never quite simultaneous, so five seconds either way
    // count as equal.
    const auto near = [](DateTime a, DateTime b) {
        const double apart = (a - b).TotalSeconds();
        return apart > -5.0 && apart < 5.0;
    };
    EXPECT_TRUE(near(clock.UtcNow(), WallClock::SystemUtcNow()));
    EXPECT_TRUE(near(clock.Now(), WallClock::SystemNow()));

    // On a clock that has not been set, this shifts it by a day while it goes on following the
    // system.
    clock.Advance(TimeSpan(1, 0, 0, 0));
    EXPECT_TRUE(near(clock.UtcNow(), WallClock::SystemUtcNow().AddDays(1)));

    clock.SetNow(DateTime(2020, 1, 1));
    // Drops the set time and also the one-day shift made earlier, as the last check shows.
    clock.UseSystemClock();
    EXPECT_FALSE(clock.isSet());
    EXPECT_TRUE(near(clock.UtcNow(), WallClock::SystemUtcNow()));
}

TEST(WallClockTest, RunnerSetsTheEnginesClock) {
    engine::HeadlessRunner runner;
    runner.SetWallClock(DateTime(2024, 6, 1, 9, 0, 0));
    runner.Step(600);  // ten seconds of frames do not move a set clock
    EXPECT_EQ(runner.engine().wallClock().Now().ToString(), "2024-06-01 09:00:00");
    runner.AdvanceWallClock(TimeSpan::FromMinutes(15));
    EXPECT_EQ(runner.engine().wallClock().Now().ToString(), "2024-06-01 09:15:00");
}

}  // namespace
