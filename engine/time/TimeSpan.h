#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// A length of time in 100-nanosecond ticks, the unit the game's stored files use. Arithmetic
// saturates at the ends of the range instead of overflowing, so a corrupt timestamp in a
// file gives a huge span, never undefined behaviour.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Whole parts; out-of-range sums saturate.
    TimeSpan(int64_t days, int64_t hours, int64_t minutes, int64_t seconds);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick; saturate past the range, and NaN is zero.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return ticks_; }

    double TotalMilliseconds() const;
    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHours() const;
    double TotalDays() const;

    // Components, each with the sign of the span: 1 day 2:03:04 has Hours() 2, Minutes() 3.
    int Days() const;
    int Hours() const;
    int Minutes() const;
    int Seconds() const;
    int Milliseconds() const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss" for logs.
    std::string ToString() const;

    // Ticks for `value` units of `ticksPerUnit`, rounded, saturated, NaN as zero.
    static int64_t ScaleToTicks(double value, int64_t ticksPerUnit);

private:
    int64_t ticks_ = 0;
};

}  // namespace engine
