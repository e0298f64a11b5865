/*
 * Checks the clamp helper on normal and inverted ranges, along with its count and its log of
 * inverted ones. Both tests silence the console and capture the log before clamping, then undo
 * both so later tests log as usual.
 */
#include "voyage/VoyageMath.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

using rivertow::VoyageMath;

namespace {

TEST(VoyageMath, ClampTableIncludingInvertedRanges) {
    engine::Log::SetConsole(false);
    engine::Log::StartCapture();
    struct Case {
        float v, lo, hi, want;
    } cases[] = {
        {5, 0, 10, 5},  {-1, 0, 10, 0},   {11, 0, 10, 10}, {0, 0, 0, 0},
        {5, 10, 0, 10}, {-50, 10, 0, 10}, {50, 10, 0, 10},  // low above high: the low bound
    };
    // The counter is shared by the whole process, so only its growth is compared. The three rows
    // with low 10 and high 0 add 3.
    const int before = VoyageMath::invertedRanges();
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(VoyageMath::Clamp(c.v, c.lo, c.hi, "test range"), c.want) << c.v;
    EXPECT_EQ(VoyageMath::invertedRanges() - before, 3);
    EXPECT_TRUE(engine::Log::CapturedContains("VoyageMath: test range: low bound 10 is above high bound 0",
                                              engine::LogLevel::Error));
    engine::Log::StopCapture();
    engine::Log::SetConsole(true);
}

TEST(VoyageMath, AnInvertedRangeIsReportedOncePerSettingAndValues) {
    engine::Log::SetConsole(false);
    engine::Log::StartCapture();
    // The clamped number differs on each pass, but the name and the bounds 3 and 1 do not, so 100
    // calls leave one line.
    for (int i = 0; i < 100; ++i) VoyageMath::Clamp(static_cast<float>(i), 3, 1, "per-frame range");
    int lines = 0;
    for (const auto& l : engine::Log::Captured())
        if (l.text.find("per-frame range") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    engine::Log::StopCapture();
    engine::Log::SetConsole(true);
}

}  // namespace
