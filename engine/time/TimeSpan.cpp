/*
 * Converts between tick counts and days, hours, minutes, seconds and milliseconds, clamping
 * results to the int64 range. Construction from whole parts and the arithmetic operators use
 * compiler overflow checks, while fractional values pass through one scaling routine that rounds
 * before it clamps. Component getters and text formatting work from the same tick count, using
 * truncating division.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // Addition overflows only when both operands have the same sign, so the sign of b alone
        // tells which end was passed.
        return b > 0 ? INT64_MAX : INT64_MIN;
    }
    return sum;
}

int64_t SaturatingMul(int64_t a, int64_t b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        // An overflowing product has no zero factor, so equal signs mean it ran past the positive
        // end.
        return (a < 0) == (b < 0) ? INT64_MAX : INT64_MIN;
    }
    return product;
}

}  // namespace

int64_t TimeSpan::ScaleToTicks(double value, int64_t ticksPerUnit) {
    if (std::isnan(value)) {
        return 0;
    }
    // Halves round away from zero. Infinities pass through here unchanged and are caught by the
    // range checks below.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or past it would be UB to convert.
    constexpr double kLimit = 9223372036854775808.0;
    if (ticks >= kLimit) {
        return INT64_MAX;
    }
    // The comparison is strict because -2^63 is itself a valid int64, unlike +2^63.
    if (ticks < -kLimit) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(ticks);
}

TimeSpan::TimeSpan(int64_t days, int64_t hours, int64_t minutes, int64_t seconds) {
    int64_t total = SaturatingMul(days, kTicksPerDay);
    // Each step clamps separately, so once a sum has hit an end, a later part of opposite sign
    // moves it back from that end, not from the true total.
    total = SaturatingAdd(total, SaturatingMul(hours, kTicksPerHour));
    total = SaturatingAdd(total, SaturatingMul(minutes, kTicksPerMinute));
    ticks_ = SaturatingAdd(total, SaturatingMul(seconds, kTicksPerSecond));
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return TimeSpan(ScaleToTicks(value, kTicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return TimeSpan(ScaleToTicks(value, kTicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return TimeSpan(ScaleToTicks(value, kTicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double value) {
    return TimeSpan(ScaleToTicks(value, kTicksPerHour));
}
TimeSpan TimeSpan::FromDays(double value) {
    return TimeSpan(ScaleToTicks(value, kTicksPerDay));
}

double TimeSpan::TotalMilliseconds() const {
    return static_cast<double>(ticks_) / kTicksPerMillisecond;
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) / kTicksPerSecond;
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks_) / kTicksPerMinute;
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks_) / kTicksPerHour;
}
double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks_) / kTicksPerDay;
}

int TimeSpan::Days() const {
    // Even the full int64 range holds only about 10.7 million days, so the narrowing to int cannot
    // overflow.
    return static_cast<int>(ticks_ / kTicksPerDay);
}
int TimeSpan::Hours() const {
    // Division truncates towards zero and the remainder keeps the sign: minus 90 minutes gives -1
    // here and -30 from Minutes().
    return static_cast<int>(ticks_ / kTicksPerHour % 24);
}
int TimeSpan::Minutes() const {
    return static_cast<int>(ticks_ / kTicksPerMinute % 60);
}
int TimeSpan::Seconds() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
int TimeSpan::Milliseconds() const {
    return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(SaturatingAdd(ticks_, other.ticks_));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) {
        // Subtraction overflows only with operands of opposite sign; taking away a negative one
        // runs past the top.
        return other.ticks_ < 0 ? MaxValue() : MinValue();
    }
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
    // INT64_MIN has no positive counterpart, so its negation saturates one tick short.
    return ticks_ == INT64_MIN ? MaxValue() : TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so that MinValue has a printable negation.
    const bool negative = ticks_ < 0;
    const uint64_t magnitude =
        negative ? 0u - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    // Fractions of a second are dropped, yet the sign remains: minus half a second prints as
    // -00:00:00.
    const uint64_t totalSeconds = magnitude / kTicksPerSecond;
    const uint64_t days = totalSeconds / 86400;
    const auto hours = static_cast<unsigned>(totalSeconds / 3600 % 24);
    const auto minutes = static_cast<unsigned>(totalSeconds / 60 % 60);
    const auto seconds = static_cast<unsigned>(totalSeconds % 60);
    char buffer[48];
    if (days > 0) {
        std::snprintf(buffer, sizeof buffer, "%s%llu.%02u:%02u:%02u", negative ? "-" : "",
                      static_cast<unsigned long long>(days), hours, minutes, seconds);
    } else {
        std::snprintf(buffer, sizeof buffer, "%s%02u:%02u:%02u", negative ? "-" : "", hours,
                      minutes, seconds);
    }
    return buffer;
}

}  // namespace engine
