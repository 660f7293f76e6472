/*
 * Turns a tick count from 0001-01-01 into calendar fields and back, with range-clamped arithmetic,
 * a packed 64-bit form and zone conversion. Dates pass through a day number: TryMake builds ticks
 * from one, and the year, month and day getters split one up again, while times of day need only
 * division and remainder. The adders all end in AddTicks, which holds results inside the range.
 * Zone conversion looks up the system offset, shifts the ticks by it and then restamps the kind.
 */
#include "engine/time/DateTime.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = DateTime::kUnixEpochTicks / kTicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-day algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. For 2000-02-29 that gives y = 1999, era 4, yoe 399, doy 365 and doe 146096,
    // hence day 11016.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months count from March = 0 here; (153 * month + 2) / 5 gives the days before each: 0, 31,
    // 61 and so on.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On an era's last day, doe = 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year too far.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// C++ division truncates toward zero, which would round moments before 1970 up. Here -1 over 10
// gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int Clamp(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

int64_t DateTime::ClampTicks(int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks);
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind)
    : ticks_(ClampTicks(ticks)), kindBits_(static_cast<uint8_t>(kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind) {
    // Year and month are clamped first because DaysInMonth returns 0 for a bad one. 2023-02-31
    // becomes 2023-02-28. With every part in range TryMake returns a value, so it can be
    // dereferenced.
    year = Clamp(year, 1, 9999);
    month = Clamp(month, 1, 12);
    day = Clamp(day, 1, DaysInMonth(year, month));
    *this = *TryMake(year, month, day, Clamp(hour, 0, 23), Clamp(minute, 0, 59),
                     Clamp(second, 0, 59), 0, kind);
}

std::optional<DateTime> DateTime::TryMake(int year, int month, int day, int hour, int minute,
                                          int second, int millisecond, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        return std::nullopt;
    }
    // Moves the count from 1970 to 0001-01-01, which becomes day 0, so ticks are never negative.
    const int64_t days = DaysFromCivil(year, month, day) + kEpochDays;
    const int64_t ticks = days * kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                          minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
                          millisecond * TimeSpan::kTicksPerMillisecond;
    return DateTime(ticks, kind);
}

int64_t DateTime::ToBinaryRaw() const {
    // kMaxTicks is below 2^62, so ticks and kind never overlap. A Local kind sets the sign bit,
    // making the stored number negative.
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) |
                                (static_cast<uint64_t>(kindBits_) << 62));
}

DateTime DateTime::FromBinaryRaw(int64_t raw) {
    const auto bits = static_cast<uint64_t>(raw);
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    // Keeps the raw two bits instead of a DateTimeKind, so a stored 3 survives; the unsigned shift
    // brings in no sign bits.
    return DateTime(ClampTicks(ticks), static_cast<uint8_t>(bits >> 62), Raw{});
}

DateTimeKind DateTime::Kind() const {
    return kindBits_ >= 2 ? DateTimeKind::Local : static_cast<DateTimeKind>(kindBits_);
}

// --- Calendar ---------------------------------------------------------------------------------

int DateTime::Year() const {
    return CivilFromDays(ticks_ / kTicksPerDay - kEpochDays).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / kTicksPerDay - kEpochDays).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / kTicksPerDay - kEpochDays).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const int64_t days = ticks_ / kTicksPerDay - kEpochDays;
    // Counts from 1 January of the same year: 1 March 2024 is 60 days after it, so day 61.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return WithTicks(ticks_ - ticks_ % kTicksPerDay);
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % kTicksPerDay);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// --- Arithmetic ---------------------------------------------------------------------------------

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Both operands are in range, so the sum cannot overflow when the step is bounded first.
    if (ticks > kMaxTicks - ticks_) {
        return WithTicks(kMaxTicks);
    }
    // Negating ticks_ cannot overflow, as it is never negative. With ticks_ = 5, a step of -7 is
    // below -5 and stops at 0.
    if (ticks < -ticks_) {
        return WithTicks(0);
    }
    return WithTicks(ticks_ + ticks);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(TimeSpan::ScaleToTicks(value, TimeSpan::kTicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(TimeSpan::ScaleToTicks(value, TimeSpan::kTicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(TimeSpan::ScaleToTicks(value, TimeSpan::kTicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(TimeSpan::ScaleToTicks(value, TimeSpan::kTicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(TimeSpan::ScaleToTicks(value, kTicksPerDay));
}

// --- Clocks
// ---------------------------------------------------------------------------------------

TimeSpan DateTime::SystemUtcOffsetAtUtc(DateTime utc) {
    // Rounds down, so one tick before 1970 falls in second -1 rather than 0.
    const time_t seconds =
        static_cast<time_t>(FloorDiv(utc.ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerSecond));
    std::tm fields{};
    if (localtime_r(&seconds, &fields) == nullptr) {
        return TimeSpan::Zero();
    }
    return TimeSpan::FromSeconds(static_cast<double>(fields.tm_gmtoff));
}

TimeSpan DateTime::SystemUtcOffsetAtLocal(DateTime local) {
    std::tm fields{};
    fields.tm_year = local.Year() - 1900;
    fields.tm_mon = local.Month() - 1;
    fields.tm_mday = local.Day();
    fields.tm_hour = local.Hour();
    fields.tm_min = local.Minute();
    fields.tm_sec = local.Second();
    // Lets mktime decide whether daylight saving applies; the zeroed field would claim that it
    // does not.
    fields.tm_isdst = -1;
    // mktime also returns -1 for the valid second just before 1970 UTC, so only errno, cleared
    // beforehand, tells that from a failure.
    errno = 0;
    if (mktime(&fields) == static_cast<time_t>(-1) && errno != 0) {
        return TimeSpan::Zero();
    }
    return TimeSpan::FromSeconds(static_cast<double>(fields.tm_gmtoff));
}

DateTime DateTime::ToUniversalTime() const {
    if (Kind() == DateTimeKind::Utc) {
        return *this;
    }
    // Reached by Local and Unspecified values alike, so an Unspecified one is read as local time.
    return ToUniversalTime(SystemUtcOffsetAtLocal(*this));
}

DateTime DateTime::ToLocalTime() const {
    if (Kind() == DateTimeKind::Local) {
        return *this;
    }
    return ToLocalTime(SystemUtcOffsetAtUtc(*this));
}

DateTime DateTime::ToUniversalTime(TimeSpan utcOffset) const {
    if (Kind() == DateTimeKind::Utc) {
        return *this;
    }
    // Add clamps at the ends of the range and keeps the old kind, so the result is rebuilt with
    // the Utc bits. At offset +2 h, 12:00 local becomes 10:00.
    const DateTime shifted = Add(-utcOffset);
    return DateTime(shifted.ticks_, static_cast<uint8_t>(DateTimeKind::Utc), Raw{});
}

DateTime DateTime::ToLocalTime(TimeSpan utcOffset) const {
    if (Kind() == DateTimeKind::Local) {
        return *this;
    }
    const DateTime shifted = Add(utcOffset);
    return DateTime(shifted.ticks_, static_cast<uint8_t>(DateTimeKind::Local), Raw{});
}

int64_t DateTime::ToUnixMilliseconds() const {
    return FloorDiv(ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind) {
    // Limits are checked before the multiplication below, which could otherwise overflow. kMax is
    // rounded down, so kMax itself still fits and anything above it becomes the last tick.
    constexpr int64_t kMin = -kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
    constexpr int64_t kMax = (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
    if (milliseconds < kMin) {
        return DateTime(0, kind);
    }
    if (milliseconds > kMax) {
        return DateTime(kMaxTicks, kind);
    }
    return DateTime(kUnixEpochTicks + milliseconds * TimeSpan::kTicksPerMillisecond, kind);
}

std::string DateTime::ToString() const {
    // Splits the day number once for all three date fields. Neither the kind nor fractions of a
    // second are printed.
    const Civil civil = CivilFromDays(ticks_ / kTicksPerDay - kEpochDays);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", civil.year, civil.month,
                  civil.day, Hour(), Minute(), Second());
    return buffer;
}

}  // namespace engine
