/*
 * Checks date and time values held as a count of 100-nanosecond ticks since the start of year 1,
 * along with the kind that says which clock they belong to. The tests go from calendar parts to
 * ticks and back, through arithmetic, the stored 64-bit form, Unix milliseconds and time zones.
 * Results that would leave the range are held at its ends and do not wrap round. TimeSpan, the
 * difference of two dates, follows the same approach.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/headless/ScopedEnv.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

TEST(DateTimeTest, CalendarPartsOfKnownDates) {
    struct Case {
        int y, mo, d, h, mi, s;
        DayOfWeek dayOfWeek;
        int dayOfYear;
    };
    // Chosen around the leap rules: 2000 has 366 days and 2023 has 365, while 29 February 2024 is
    // day 31 + 29 = 60 and the next day is 61. The first and last rows are the ends of the
    // supported years.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, DayOfWeek::Thursday, 1},
        {2000, 12, 31, 23, 59, 59, DayOfWeek::Sunday, 366},
        {2023, 12, 31, 8, 0, 0, DayOfWeek::Sunday, 365},
        {2024, 2, 29, 12, 34, 56, DayOfWeek::Thursday, 60},
        {2024, 3, 1, 0, 0, 1, DayOfWeek::Friday, 61},
        {9999, 12, 31, 23, 59, 59, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(t.ToString());
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    }
    // The stored ticks must be the ones other writers of the same files use.
    EXPECT_EQ(DateTime(2024, 1, 1).Ticks(), 638'396'640'000'000'000);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    // The text stops at whole seconds; the fraction is cut off, not rounded up into year 10000.
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
}

TEST(DateTimeTest, AddingCrossesMonthYearAndLeapDayEnds) {
    struct Case {
        DateTime start;
        DateTime result;
        const char* expected;
    };
    const DateTime newYearsEve(2023, 12, 31, 23, 30, 0);
    // Century years decide two rows: 1900 is no leap year, 2000 is one. From 29 February 2024, 365
    // days lead to 28 February 2025, since the leap day itself is already behind. Fractions count
    // as well, so -0.5 hours is half an hour back.
    const Case cases[] = {
        {newYearsEve, newYearsEve.AddHours(1), "2024-01-01 00:30:00"},
        {newYearsEve, newYearsEve.AddMinutes(90), "2024-01-01 01:00:00"},
        {DateTime(2024, 2, 28, 10), DateTime(2024, 2, 28, 10).AddDays(1), "2024-02-29 10:00:00"},
        {DateTime(2023, 2, 28, 10), DateTime(2023, 2, 28, 10).AddDays(1), "2023-03-01 10:00:00"},
        {DateTime(1900, 2, 28), DateTime(1900, 2, 28).AddDays(1), "1900-03-01 00:00:00"},
        {DateTime(2000, 2, 28), DateTime(2000, 2, 28).AddDays(1), "2000-02-29 00:00:00"},
        {DateTime(2024, 2, 29), DateTime(2024, 2, 29).AddDays(365), "2025-02-28 00:00:00"},
        {DateTime(2024, 3, 1), DateTime(2024, 3, 1).AddSeconds(-1), "2024-02-29 23:59:59"},
        {DateTime(2024, 1, 31), DateTime(2024, 1, 31).AddDays(-31), "2023-12-31 00:00:00"},
        {DateTime(2024, 5, 5), DateTime(2024, 5, 5).AddHours(-0.5), "2024-05-04 23:30:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.ToString(), c.expected) << "from " << c.start.ToString();
    }
    const DateTime a(2024, 3, 10, 8, 0, 0);
    // The difference of two dates is a TimeSpan; 2.5 days are exactly 60 hours.
    EXPECT_EQ((a.AddDays(2.5) - a).TotalHours(), 60.0);
    EXPECT_EQ(a + TimeSpan::FromMinutes(15), a.AddMinutes(15));
}

TEST(DateTimeTest, MidnightAndTimeOfDayKeepTheKind) {
    const DateTime t(2024, 7, 14, 18, 45, 30, DateTimeKind::Local);
    EXPECT_EQ(t.Date().ToString(), "2024-07-14 00:00:00");
    // Cutting off the time must not turn a local date into an unspecified one.
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 18, 45, 30));
    // Taking the date of a midnight changes nothing.
    EXPECT_EQ(t.Date().Date(), t.Date());
}

TEST(DateTimeTest, ArithmeticClampsAtTheEndsOfTheRange) {
    const DateTime max = DateTime::MaxValue();
    const DateTime min = DateTime::MinValue();
    EXPECT_EQ(max.AddDays(1), max);
    // A plain addition would overflow the 64-bit count here, so the limit has to be applied
    // without first forming the sum.
    EXPECT_EQ(max.AddTicks(std::numeric_limits<int64_t>::max()), max);
    EXPECT_EQ(min.AddTicks(-1), min);
    EXPECT_EQ(min.AddTicks(std::numeric_limits<int64_t>::min()), min);
    // Far beyond what a 64-bit integer can hold, so the amount must be limited before it is
    // converted from floating point. The same goes for the infinity below.
    EXPECT_EQ(min.AddDays(1e300), max);
    EXPECT_EQ(max.AddSeconds(-std::numeric_limits<double>::infinity()), min);
    // An amount that is not a number leaves the date as it was.
    EXPECT_EQ(DateTime(2024, 1, 1).AddHours(std::nan("")), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(-5), min);
    // The earliest date is tick 0, so the whole range equals the largest tick count.
    EXPECT_EQ((max - min).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(max.AddDays(1).Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, PartsThatAreNoDateAreRefusedOrClamped) {
    EXPECT_FALSE(DateTime::TryMake(2023, 2, 29));
    EXPECT_FALSE(DateTime::TryMake(2024, 4, 31));
    EXPECT_FALSE(DateTime::TryMake(2024, 13, 1));
    EXPECT_FALSE(DateTime::TryMake(0, 1, 1));
    // Hours end at 23; 24 is not taken as midnight of the next day.
    EXPECT_FALSE(DateTime::TryMake(2024, 1, 1, 24));
    EXPECT_TRUE(DateTime::TryMake(2024, 2, 29, 23, 59, 59, 999));
    // Where TryMake refuses, the constructor moves each part to its nearest valid value: day 31
    // becomes 28, the last of that February.
    EXPECT_EQ(DateTime(2023, 2, 31).ToString(), "2023-02-28 00:00:00");
    // Month 0 and day 0 become 1, hour 99 becomes 23, minute -1 becomes 0 and second 61 becomes
    // 59. Nothing carries over into the next part.
    EXPECT_EQ(DateTime(2024, 0, 0, 99, -1, 61).ToString(), "2024-01-01 23:00:59");
}

TEST(DateTimeTest, StoredFormKeepsTicksAndKindBitForBit) {
    // The top two bits hold the kind and the lower 62 the ticks. Of the four patterns 0 is
    // unspecified, 1 is UTC, and both 2 and 3 read as local.
    const uint64_t kLocalBit = uint64_t{2} << 62;
    const uint64_t kAmbiguousBits = uint64_t{3} << 62;
    const int64_t ticks = DateTime(2024, 1, 1).Ticks();
    struct Case {
        uint64_t raw;
        DateTimeKind kind;
    };
    const Case cases[] = {
        {static_cast<uint64_t>(ticks), DateTimeKind::Unspecified},
        {static_cast<uint64_t>(ticks) | (uint64_t{1} << 62), DateTimeKind::Utc},
        {static_cast<uint64_t>(ticks) | kLocalBit, DateTimeKind::Local},
        {static_cast<uint64_t>(ticks) | kAmbiguousBits, DateTimeKind::Local},
        {kLocalBit, DateTimeKind::Local},  // the minimum date as a local time
        {static_cast<uint64_t>(DateTime::kMaxTicks) | kLocalBit, DateTimeKind::Local},
    };
    for (const Case& c : cases) {
        const auto raw = static_cast<int64_t>(c.raw);
        const DateTime t = DateTime::FromBinaryRaw(raw);
        // The raw value must come back unchanged even for pattern 3, so the value has to remember
        // more than the kind it reports.
        EXPECT_EQ(t.ToBinaryRaw(), raw);
        EXPECT_EQ(t.Kind(), c.kind);
        // kAmbiguousBits has both kind bits set, so its complement masks out just the ticks.
        EXPECT_EQ(static_cast<uint64_t>(t.Ticks()), c.raw & ~kAmbiguousBits);
    }
    // A local time made from its parts is written with pattern 2, not 3.
    EXPECT_EQ(
        static_cast<uint64_t>(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Local).ToBinaryRaw()),
        static_cast<uint64_t>(ticks) | kLocalBit);
    // Tick bits past the last date read as the last date.
    EXPECT_EQ(DateTime::FromBinaryRaw(static_cast<int64_t>((uint64_t{1} << 62) - 1)),
              DateTime::MaxValue());
}

TEST(DateTimeTest, UnixMillisecondsBothWays) {
    const DateTime newYear(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(newYear.ToUnixMilliseconds(), 1'704'067'200'000);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'704'067'200'000), newYear);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'704'067'200'000).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Ticks(), DateTime::kUnixEpochTicks);
    // Before 1970 the count rounds down, not toward zero.
    EXPECT_EQ(DateTime(DateTime::kUnixEpochTicks - 1).ToUnixMilliseconds(), -1);
    // Turning this many milliseconds into ticks would overflow, so the result is held at the first
    // date; the largest count likewise gives the last.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<int64_t>::min()),
              DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<int64_t>::max()),
              DateTime::MaxValue());
}

TEST(DateTimeTest, ZoneConversionFollowsTheSystemZone) {
    // Central European time with its daylight-saving rule, spelled out so no zone files are
    // needed.
    engine::ScopedEnv zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // In this notation the sign counts westward, so CET-1 is one hour ahead of UTC. Summer time
    // adds one more, from the last Sunday of March to the last of October. Noon is therefore 10:00
    // UTC in July and 11:00 in January.
    const DateTime summer(2024, 7, 1, 12, 0, 0, DateTimeKind::Local);
    const DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(summer.ToUniversalTime().ToString(), "2024-07-01 10:00:00");
    EXPECT_EQ(summer.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(winter.ToUniversalTime().ToString(), "2024-01-15 11:00:00");
    EXPECT_EQ(summer.ToUniversalTime().ToLocalTime(), summer);
    EXPECT_EQ(summer.ToUniversalTime().ToLocalTime().Kind(), DateTimeKind::Local);
    // Takes a moment in UTC and returns what has to be added to get local time, here two hours.
    EXPECT_EQ(DateTime::SystemUtcOffsetAtUtc(DateTime(2024, 7, 1, 0, 0, 0, DateTimeKind::Utc)),
              TimeSpan(0, 2, 0, 0));
    // A value already on the asked-for clock is left alone.
    EXPECT_EQ(summer.ToLocalTime(), summer);
}

TEST(DateTimeTest, ConversionWithAGivenOffsetIsPlainArithmetic) {
    // Both parts carry the minus sign: the offset is five and a half hours behind UTC. UTC is
    // local time minus the offset, so 01:00 becomes 06:30 on the same day.
    const TimeSpan offset = TimeSpan(0, -5, -30, 0);
    const DateTime local(2024, 3, 1, 1, 0, 0, DateTimeKind::Local);
    const DateTime utc = local.ToUniversalTime(offset);
    EXPECT_EQ(utc.ToString(), "2024-03-01 06:30:00");
    EXPECT_EQ(utc.ToLocalTime(offset), local);
    // Three hours past the last date stay at the last date.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(TimeSpan(0, 3, 0, 0)), DateTime::MaxValue());
}

TEST(TimeSpanTest, ComponentsTotalsAndSaturation) {
    // The arguments are days, hours, minutes and seconds.
    const TimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 24 * 60 + 2 * 60 + 3 + 4.0 / 60);
    // The parts of a negative span are negative too, while its text has a single minus sign in
    // front.
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_EQ(span.ToString(), "1.02:03:04");
    EXPECT_EQ((-span).ToString(), "-1.02:03:04");
    // 899.9 s is 14 minutes and 59.9 seconds; the fraction is dropped, not rounded up to 15
    // minutes.
    EXPECT_EQ(TimeSpan::FromSeconds(899.9).ToString(), "00:14:59");

    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    // This is 0.4 of a tick, which comes to none.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromHours(-1e300), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::FromMinutes(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    // Negating the smallest span gives the largest instead of wrapping round.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    // Guards the text form at the extreme, where taking the magnitude of the count is delicate;
    // the exact text is left open.
    EXPECT_FALSE(TimeSpan::MinValue().ToString().empty());
}

}  // namespace
