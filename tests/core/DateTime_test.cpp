/*
 * Checks DateTime and TimeSpan against a wall clock pinned to one instant, so expected texts and
 * tick relations can be written as constants. The fixture sets the clock and its UTC offset before
 * each DateTime test, and Now, UtcNow and Today read from it. From those readings the tests go
 * through the packed binary form, calendar fields, clamped arithmetic and conversion between local
 * and universal time. The TimeSpan test needs no clock and runs outside the fixture.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

#include "platform/WallClock.h"

using rivertow::DateTime;
using rivertow::DateTimeKind;
using rivertow::TimeSpan;

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

// 2026-03-14 15:30:00 UTC as microseconds since 1970.
constexpr std::int64_t kPiDayUtc = 1'773'502'200LL * kMicrosPerSecond;

// The clock is shared static state, so TearDown returns it to system time; otherwise the pinned
// instant would leak into later tests in the same process. The second argument of SetFixed is the
// UTC offset in minutes: 180 turns 15:30 UTC into 18:30 local.
struct DateTimeTest : ::testing::Test {
    void SetUp() override { engine::WallClock::SetFixed(kPiDayUtc, 180); }
    void TearDown() override { engine::WallClock::UseSystem(); }
};

TEST_F(DateTimeTest, NowIsLocalWallTimeAndUtcNowIsUniversal) {
    const DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToString(), "2026-03-14 15:30:00");
    const DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString(), "2026-03-14 18:30:00");
    // Subtraction works on the stored wall-clock ticks and ignores Kind: both values name the same
    // instant, yet 18:30 - 15:30 gives three hours, not zero.
    EXPECT_EQ((local - utc), TimeSpan::FromHours(3));
    EXPECT_EQ(DateTime::Today().ToString(), "2026-03-14 00:00:00");
}

TEST_F(DateTimeTest, BinaryFormCarriesKindInTopBitsAndLocalIsNegative) {
    const DateTime local = DateTime::Now();
    const std::int64_t bin = local.ToBinary();
    EXPECT_LT(bin, 0);
    EXPECT_GT(local.Ticks(), std::int64_t{1} << 53);  // beyond what a double carries exactly
    // Local is stored as 2 (binary 10) in the two top bits, which sets the sign bit, hence the
    // negative value above. Utc is 1 (binary 01) and stays positive. The mask on the next line
    // keeps the 62 tick bits.
    EXPECT_EQ(static_cast<std::uint64_t>(bin) >> 62, 2u);
    EXPECT_EQ(bin & 0x3FFF'FFFF'FFFF'FFFFLL, local.Ticks());
    EXPECT_TRUE(DateTime::FromBinary(bin).SameBinary(local));

    const DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(static_cast<std::uint64_t>(utc.ToBinary()) >> 62, 1u);
    EXPECT_GT(utc.ToBinary(), 0);

    // 0 is "not set".
    EXPECT_FALSE(DateTime().IsSet());
    EXPECT_FALSE(DateTime::FromBinary(0).IsSet());
    EXPECT_TRUE(local.IsSet());
}

TEST_F(DateTimeTest, FromBinaryKeepsAnyValue) {
    // Kind 3 and ticks past the calendar's end stay as they are; reading them is safe and
    // an add brings them back into the calendar.
    for (std::int64_t v : {std::int64_t{-1}, INT64_MIN, INT64_MAX, std::int64_t{0x4FFF'FFFF'FFFF'FFFFLL}}) {
        const DateTime d = DateTime::FromBinary(v);
        EXPECT_EQ(d.ToBinary(), v);
        EXPECT_GE(d.Year(), 1);
        EXPECT_FALSE(d.ToString().empty());
        EXPECT_LE(d.AddSeconds(1).Ticks(), DateTime::MaxTicks);
    }
    // All bits set gives kind bits 3, which Kind() reports as Local, while ToBinary still returns
    // the original -1.
    EXPECT_EQ(DateTime::FromBinary(-1).Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, CalendarFieldsAndConstruction) {
    const DateTime d(2024, 2, 29, 23, 59, 58, DateTimeKind::Local);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 23);
    EXPECT_EQ(d.Minute(), 59);
    EXPECT_EQ(d.Second(), 58);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(d.AddSeconds(2).ToString(), "2024-03-01 00:00:00");
    EXPECT_EQ(d.Date().ToString(), "2024-02-29 00:00:00");
    EXPECT_EQ(d.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddSeconds(10).Ticks(), DateTime::MaxTicks);  // clamped
    EXPECT_EQ(DateTime(2023, 2, 30).Day(), 28);  // an impossible day is clamped
}

TEST_F(DateTimeTest, AddsKeepKindAndSubtractionGivesSpans) {
    const DateTime start = DateTime::Now();
    const DateTime later = start.AddHours(4).AddMinutes(30).AddDays(1);
    EXPECT_EQ(later.Kind(), DateTimeKind::Local);
    // 4 h + 30 min + 24 h = 28.5 h; the reverse difference below is -28.5 * 60 = -1710 minutes.
    EXPECT_EQ((later - start).TotalHours(), 28.5);
    EXPECT_EQ((start - later).TotalMinutes(), -1710.0);
    EXPECT_EQ(start + TimeSpan::FromMinutes(5), start.AddMinutes(5));
    EXPECT_LT(start, later);
    EXPECT_EQ(DateTime().AddDays(-3).Ticks(), 0);  // clamped at the start of the calendar
}

TEST_F(DateTimeTest, InjectedClockMovesWithoutSleeping) {
    const DateTime before = DateTime::Now();
    engine::WallClock::Advance(90 * kMicrosPerSecond);
    // Take this difference before the offset changes: local ticks include the offset, so a later
    // reading would mix the shift into the 90 seconds.
    EXPECT_EQ((DateTime::Now() - before).TotalSeconds(), 90.0);
    engine::WallClock::SetOffsetMinutes(-300);
    // 15:30:00 UTC plus 90 s is 15:31:30, and minus 300 minutes is 10:31:30. The conversions below
    // use the new offset too.
    EXPECT_EQ(DateTime::Now().ToString(), "2026-03-14 10:31:30");
    EXPECT_EQ(DateTime::UtcNow().ToLocalTime().ToString(), "2026-03-14 10:31:30");
    EXPECT_EQ(DateTime::Now().ToUniversalTime().ToString(), "2026-03-14 15:31:30");
}

TEST(TimeSpanTest, ComponentsAndStandardText) {
    struct Case {
        double minutes;
        const char* text;
    };
    // 1500 minutes is one day and one hour, so a day part and a dot come first. 59.99 minutes is
    // 59 min 59.4 s, and the text drops the fraction instead of rounding up.
    for (const Case& c : {Case{120, "02:00:00"}, Case{1500, "1.01:00:00"}, Case{0, "00:00:00"},
                          Case{-90.5, "-01:30:30"}, Case{59.99, "00:59:59"}}) {
        EXPECT_EQ(TimeSpan::FromMinutes(c.minutes).ToString(), c.text) << c.minutes;
    }
    const TimeSpan s = TimeSpan::FromSeconds(93784.5);  // 1 d 2 h 3 min 4.5 s
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_EQ(s.Milliseconds(), 500);
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero());
}

}  // namespace
