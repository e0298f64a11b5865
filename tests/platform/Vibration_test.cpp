/*
 * Drives the static Vibration interface and checks what it records, refuses and passes on. Most
 * tests read back the recorded calls, while one installs a counting service to see what gets
 * through to it.
 */
#include "platform/Vibration.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Log.h"

using engine::Vibration;
using engine::VibrationCall;
using Kind = engine::VibrationCall::Kind;

namespace {

// A platform service double that counts what reaches it.
struct CountingService : engine::VibrationService {
    int* inits;
    int* calls;
    // The counters are the test's own locals, reached through pointers, because the test hands the
    // service over in a unique_ptr and keeps no handle to it.
    CountingService(int* i, int* c) : inits(i), calls(c) {}
    void Init() override { ++*inits; }
    void Vibrate(int, int) override { ++*calls; }
    void Tick() override { ++*calls; }
};

// Vibration's state is static and would leak from one test into the next, so the same reset runs
// before and after each test.
class VibrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Vibration::SetService(nullptr);
        Vibration::FailWith("");
        Vibration::ClearRecorded();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(VibrationTest, RecordsRequestsInOrder) {
    Vibration::Vibrate(10, 30);
    Vibration::Tick();
    Vibration::Vibrate(49, Vibration::kDefaultAmplitude);
    Vibration::Vibrate(1, 255);
    EXPECT_EQ(
        Vibration::Recorded(),
        (std::vector<VibrationCall>{
            {Kind::OneShot, 10, 30}, {Kind::Tick, 0, 0}, {Kind::OneShot, 49, -1}, {Kind::OneShot, 1, 255}}));
    Vibration::ClearRecorded();
    EXPECT_TRUE(Vibration::Recorded().empty());
}

// Each pair breaks one limit: a duration of zero or less, an amplitude of 0, 256 just above the
// top of 255, and -2 just below the default of -1.
TEST_F(VibrationTest, RefusesWhatTheDeviceWouldReject) {
    engine::Log::StartCapture();
    for (auto [ms, amp] : {std::pair{0, 30}, {-5, 30}, {10, 0}, {10, 256}, {10, -2}}) {
        Vibration::Vibrate(ms, amp);
    }
    EXPECT_TRUE(Vibration::Recorded().empty());
    EXPECT_TRUE(engine::Log::CapturedContains("refused", engine::LogLevel::Warning));
    engine::Log::StopCapture();
}

TEST_F(VibrationTest, ServiceIsInitialisedOnceOnFirstUse) {
    int inits = 0, calls = 0;
    Vibration::SetService(std::make_unique<CountingService>(&inits, &calls));
    EXPECT_FALSE(Vibration::IsInitialised());
    Vibration::Vibrate(10, 30);
    // Vibrate has already initialised the service, so this explicit call must leave inits at 1.
    Vibration::Init();
    Vibration::Tick();
    EXPECT_TRUE(Vibration::IsInitialised());
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(calls, 2);
}

TEST_F(VibrationTest, FailingServiceThrowsAndRecordsNothing) {
    Vibration::FailWith("no vibrator");
    try {
        Vibration::Vibrate(10, 30);
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no vibrator");
    }
    // The failure stays set after the first throw, so Tick fails too.
    EXPECT_THROW(Vibration::Tick(), std::runtime_error);
    EXPECT_TRUE(Vibration::Recorded().empty());
    Vibration::FailWith("");
    Vibration::Tick();
    EXPECT_EQ(Vibration::Recorded().size(), 1u);
}

}  // namespace
