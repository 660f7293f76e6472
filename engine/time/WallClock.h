#pragma once

#include <optional>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

// The date and time of day the game sees: lives, daily rewards, missions and offers count
// against it. It follows the system clock unless a test (or a developer cheat) sets it; a set
// clock stands still until it is advanced or set again, so a test decides exactly how much
// time passes.
class WallClock {
public:
    // Local time, kind Local.
    DateTime Now() const;
    // The same moment in UTC, kind Utc.
    DateTime UtcNow() const;

    // Freezes the clock at `local` (read as local time whatever its kind).
    void SetNow(DateTime local);
    // Moves a set clock on; on the system clock, shifts every later reading by `span`.
    void Advance(TimeSpan span);
    // Back to the system clock, dropping any shift.
    void UseSystemClock();
    bool isSet() const { return frozen_.has_value(); }

    // The system clock itself, for code that must not be fooled by a set clock (log stamps).
    static DateTime SystemUtcNow();
    static DateTime SystemNow();

private:
    std::optional<DateTime> frozen_;  // local
    TimeSpan shift_;
};

}  // namespace engine
