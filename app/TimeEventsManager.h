#pragma once

#include <cstdint>

#include "engine/time/TimeSpan.h"

// The game's clocks that run on the wall clock against what the profiles keep: lives refill,
// the daily reward comes due, and the play-time milestones go to the analytics. No state of
// its own, so all three carry on across scenes, pauses and restarts; the application object
// runs it at the start of every frame in every scene. Main thread only.
class TimeEventsManager {
public:
    TimeEventsManager() = delete;

    // Lives are refilled up to this.
    static constexpr int32_t kMaxLives = 5;
    // The daily reward is offered once this level is passed.
    static constexpr int32_t kDaylyRewardLevel = 6;

    // UpdateLives, UpdateDaylyRewards, UpdateAnalyticsEvents, in this order.
    static void Update();
    // One life per Constans::secondsForNextLife since the profile's loseLiveTimestamp, up to
    // kMaxLives; the part of a period already run counts toward the next life. A clock set
    // back behind the stamp starts the period again from now.
    static void UpdateLives();
    // The daily reward becomes available once level 6 is passed and its time has come.
    static void UpdateDaylyRewards();
    // The 5, 10 and 15 minutes of play, each reported once per installation; an installation
    // older than a day reports none.
    static void UpdateAnalyticsEvents();

    // Whole seconds of a span, truncated toward zero.
    static int64_t WholeSeconds(engine::TimeSpan span);
};
