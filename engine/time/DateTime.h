#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/time/TimeSpan.h"

namespace engine {

// Which clock a DateTime is on. The values are the ones kept in the top two bits of a stored
// date-time.
enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day: 100-nanosecond ticks from 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, up to 9999-12-31 23:59:59.9999999, with the clock it was
// read on. The profile keeps its timestamps in exactly this form, so it round-trips through
// the files bit for bit. Comparisons look at the ticks only, whatever the kind.
//
// Nothing here fails loudly: arithmetic clamps to MinValue / MaxValue, and date parts that
// do not form a date are refused by TryMake or clamped by the constructor.
class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // Ticks at 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside the range are clamped into it.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Parts out of range are clamped to the nearest valid value (day to the month's length).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // The same, or nothing when the parts are not a real date and time.
    static std::optional<DateTime> TryMake(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }

    // --- Stored form -----------------------------------------------------------------------
    // Ticks in the low 62 bits and the kind in the top two, as the game's files keep them.
    int64_t ToBinaryRaw() const;
    // Reads the stored form back; ticks past MaxValue are clamped. A stored kind of 3 (a
    // local time in a repeated daylight-saving hour) reads as Local and is written back as 3.
    static DateTime FromBinaryRaw(int64_t raw);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const;

    // --- Calendar ----------------------------------------------------------------------------
    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  // 1..366
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    static bool IsLeapYear(int year);
    // 0 for a month or year out of range.
    static int DaysInMonth(int year, int month);

    // --- Arithmetic (clamped to the range, kind kept) -------------------------------------
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const {
        return ticks_ <=> other.ticks_;
    }

    // --- Clocks --------------------------------------------------------------------------------
    // Through the system time zone (TZ, else the system's zone). A Utc value is returned as
    // is by ToUniversalTime and a Local one by ToLocalTime; Unspecified counts as the other.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // The same with a fixed offset of local time from UTC (local = utc + offset).
    DateTime ToUniversalTime(TimeSpan utcOffset) const;
    DateTime ToLocalTime(TimeSpan utcOffset) const;
    // Offset of the system zone from UTC at a UTC instant, and at a local wall-clock time
    // (for a local time that falls twice or never in a daylight-saving change, the system's
    // own pick).
    static TimeSpan SystemUtcOffsetAtUtc(DateTime utc);
    static TimeSpan SystemUtcOffsetAtLocal(DateTime local);

    // Milliseconds from 1970-01-01 00:00:00 of this value's own clock, rounded down. No zone
    // conversion is made: call ToUniversalTime() first for Unix time proper.
    int64_t ToUnixMilliseconds() const;
    // Clamped to the range.
    static DateTime FromUnixMilliseconds(int64_t milliseconds,
                                         DateTimeKind kind = DateTimeKind::Utc);

    // "yyyy-MM-dd HH:mm:ss", for logs.
    std::string ToString() const;

private:
    struct Raw {};
    DateTime(int64_t ticks, uint8_t kindBits, Raw) : ticks_(ticks), kindBits_(kindBits) {}
    static int64_t ClampTicks(int64_t ticks);
    DateTime WithTicks(int64_t ticks) const { return DateTime(ticks, kindBits_, Raw{}); }

    int64_t ticks_ = 0;
    uint8_t kindBits_ = 0;
};

}  // namespace engine
