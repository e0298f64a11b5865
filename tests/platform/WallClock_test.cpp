/*
 * Checks the static WallClock in its two modes: fixed, where time and offset are whatever was set,
 * and system, where both come from the machine. Times are microseconds since 1970 in UTC and
 * offsets are minutes east of it. The fixture returns to the system clock after each test, since
 * the mode outlives it.
 */
#include "platform/WallClock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Log.h"

using engine::WallClock;

namespace {

class WallClockTest : public ::testing::Test {
  protected:
    void TearDown() override { WallClock::UseSystem(); }
};

TEST_F(WallClockTest, FixedClockMovesOnlyWhenTold) {
    const std::int64_t t = 1'700'000'000'000'000;  // 2023-11-14 22:13:20 UTC
    WallClock::SetFixed(t, 180);
    EXPECT_TRUE(WallClock::IsFixed());
    EXPECT_EQ(WallClock::UtcNowMicros(), t);
    EXPECT_EQ(WallClock::UtcNowMicros(), t);
    EXPECT_EQ(WallClock::LocalOffsetMinutes(), 180);
    WallClock::Advance(1'500'000);
    EXPECT_EQ(WallClock::UtcNowMicros(), t + 1'500'000);
    // Advance is relative and may go backwards: 1.5 s forward and then 2 s back leaves t minus 0.5
    // s.
    WallClock::Advance(-2'000'000);
    EXPECT_EQ(WallClock::UtcNowMicros(), t - 500'000);
    WallClock::SetOffsetMinutes(-300);
    EXPECT_EQ(WallClock::LocalOffsetMinutes(), -300);
    // Dates before 1970 are negative.
    WallClock::SetFixed(-86'400'000'000, 0);
    EXPECT_EQ(WallClock::UtcNowMicros(), -86'400'000'000);
}

TEST_F(WallClockTest, SystemClockReadsTheMachine) {
    WallClock::SetFixed(0, 60);
    WallClock::UseSystem();
    EXPECT_FALSE(WallClock::IsFixed());
    const auto sys = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The two clocks are read at different moments, so up to 5 s between them is accepted.
    EXPECT_NEAR(static_cast<double>(WallClock::UtcNowMicros()), static_cast<double>(sys), 5e6);

    engine::Log::StartCapture();
    const std::int64_t before = WallClock::UtcNowMicros();
    // An hour's advance must be ignored here, so the difference stays below a minute and a warning
    // is logged.
    WallClock::Advance(3'600'000'000);
    EXPECT_LT(WallClock::UtcNowMicros() - before, 60'000'000);
    EXPECT_TRUE(engine::Log::CapturedContains("ignored", engine::LogLevel::Warning));
    engine::Log::StopCapture();
}

TEST_F(WallClockTest, SystemOffsetFollowsTheTimeZone) {
    // Kept as a copy, because setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> old;
    if (const char* tz = std::getenv("TZ")) old = tz;
    struct Case {
        const char* tz;
        int minutes;
    };
    // POSIX zone strings count hours west of UTC.
    for (const Case c : {Case{"UTC0", 0}, Case{"MSK-3", 180}, Case{"EST5", -300}, Case{"IST-5:30", 330}}) {
        setenv("TZ", c.tz, 1);
        // The sign flips: "EST5" is five hours west, so -300, and "IST-5:30" gives 330.
        EXPECT_EQ(WallClock::LocalOffsetMinutes(), c.minutes) << c.tz;
    }
    if (old)
        setenv("TZ", old->c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library reread the restored zone, so later tests do not run in the last case's
    // zone.
    tzset();
}

}  // namespace
