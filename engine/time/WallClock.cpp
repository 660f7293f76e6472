/*
 * Readings come either from a frozen local time, which wins when present, or from the system clock
 * plus an accumulated shift.
 */
#include "engine/time/WallClock.h"

#include <chrono>

namespace engine {

DateTime WallClock::SystemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
            sinceEpoch)
            .count();
    return DateTime(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime WallClock::SystemNow() {
    return SystemUtcNow().ToLocalTime();
}

DateTime WallClock::Now() const {
    if (frozen_) {
        return *frozen_;
    }
    return (SystemUtcNow() + shift_).ToLocalTime();
}

DateTime WallClock::UtcNow() const {
    if (frozen_) {
        return frozen_->ToUniversalTime();
    }
    return SystemUtcNow() + shift_;
}

void WallClock::SetNow(DateTime local) {
    // Keeps the tick count and only relabels the kind; no time zone conversion happens.
    frozen_ = DateTime(local.Ticks(), DateTimeKind::Local);
}

void WallClock::Advance(TimeSpan span) {
    if (frozen_) {
        frozen_ = frozen_->Add(span);
    } else {
        // Successive shifts add up, and saturate as TimeSpan sums do.
        shift_ += span;
    }
}

void WallClock::UseSystemClock() {
    // Both must be cleared, since a shift made before SetNow survives the freeze.
    frozen_.reset();
    shift_ = TimeSpan::Zero();
}

}  // namespace engine
