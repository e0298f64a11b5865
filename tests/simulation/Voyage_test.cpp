// A tug from the shipped data on the voyage water: it floats level, drives under throttle,
// rides over waves, and a scripted run is the same trace twice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/ShippedVoyageRig.h"

using namespace rivertow;

namespace {

// Frames are shorter than the rig's fixed step of 0.02 s, so the two do not line up one to one: 6
// frames cover 5 physics steps.
constexpr float kFrame = 1.0f / 60;

struct VoyageTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        engine::Log::SetConsole(true);
    }
};

TEST_F(VoyageTest, EveryShipOfTheDataSetFloatsLevelOnCalmWater) {
    std::string error;
    std::vector<int> ids;
    {
        // The id -1 keeps the ship the data already selects; this voyage only supplies the list of
        // ids.
        simtest::Voyage probe;
        ASSERT_TRUE(probe.Build(5, 3000, -1, &error)) << error;
        for (const auto& s : probe.data->ships) ids.push_back(s.id);
    }
    // An empty list would let the loop below pass without testing a ship.
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        // Each ship gets a new engine with the same seed, so no ship meets water disturbed by the
        // one before.
        simtest::Voyage v;
        ASSERT_TRUE(v.Build(5, 3000, id, &error)) << "ship " << id << ": " << error;
        v.Frames(8 * 60, kFrame);  // before the first waves
        engine::Rigidbody2D* main = v.main();
        const float target = v.ship->offsetWater - 1.5f;
        SCOPED_TRACE(testing::Message() << "ship " << id);
        EXPECT_NEAR(v.ship->getGeneralRB()->Depth, target, 0.35f);
        // Depth alone could be right for a hull just passing through the target while bobbing; a
        // small vertical speed shows it has settled.
        EXPECT_LT(std::fabs(main->velocity().y), 0.2f);
        for (const auto& b : v.ship->Bodys) EXPECT_NEAR(b->Depth, target, 0.4f) << "level hull";
        // DeltaAngle wraps the angle, so a rotation of 359 degrees counts as 1 degree off level.
        EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(0, main->rotation())), 3.0f);
        EXPECT_GE(v.ship->Bodys.size(), 5u);
    }
    // The shipped data, prefabs and fixture scene build without a warning or an error.
    for (const auto& line : engine::Log::Captured())
        EXPECT_LT(static_cast<int>(line.level), static_cast<int>(engine::LogLevel::Warning)) << line.text;
}

TEST_F(VoyageTest, TheTugDrivesForwardUnderThrottleAndStopsWhenReleased) {
    simtest::Voyage v;
    std::string error;
    ASSERT_TRUE(v.Build(9, 3000, -1, &error)) << error;
    // One second afloat before the starting values are read, so the drop onto the water is not
    // part of the measured drive.
    v.Frames(60, kFrame);
    const float x0 = v.ship->GeneralX();
    const float fuel0 = v.ship->Fuel();
    v.ui->SetSpeed(1);
    v.Frames(20 * 60, kFrame);
    const float x1 = v.ship->GeneralX();
    EXPECT_GT(x1 - x0, 40);
    EXPECT_GT(v.ship->currentSpeed, 0.5f * v.phys->maxSpeed);
    // The speed may exceed maxSpeed by up to 15% and still pass.
    EXPECT_LE(v.ship->currentSpeed, v.phys->maxSpeed * 1.15f);
    EXPECT_LT(v.ship->Fuel(), fuel0) << "the shipped rates burn fuel";
    EXPECT_FALSE(v.ship->isBroken());
    EXPECT_GT(v.ship->Temperature(), v.ship->minTemp) << "a driven engine is warm";
    // This depends on the rig's CoolingPilot, which turns full cooling on above the midpoint of
    // minTemp and maxTemp; nothing else in the test works the slider.
    EXPECT_LT(v.ship->Temperature(), v.ship->maxTemp) << "and the cooling holds it";
    v.ui->SetSpeed(0);
    int stops = 0;
    // Added before the first frame with the throttle at 0, so no stop is missed. A count of
    // exactly 1 shows the event fires on coming to rest, not on each frame at rest.
    v.phys->onShipStop.Add(engine::Delegate<>([&] { ++stops; }));
    v.Frames(40 * 60, kFrame);
    EXPECT_LT(std::fabs(v.ship->currentSpeed), 0.6f);
    EXPECT_EQ(stops, 1);
}

TEST_F(VoyageTest, TheTugRidesOverTravellingWaves) {
    simtest::Voyage v;
    std::string error;
    ASSERT_TRUE(v.Build(11, 6000, -1, &error)) << error;
    v.ui->SetSpeed(1);
    float minY = 1e9f, maxY = -1e9f, minDepth = 1e9f, maxDepth = -1e9f;
    int wavesSeen = 0;
    for (int f = 0; f < 60 * 60; ++f) {
        v.eng->Frame(kFrame);
        // The first 20 s of settling and gathering speed are left out, so the extremes come from
        // the remaining 40 s, or 2400 frames.
        if (f < 20 * 60) continue;
        const float y = v.main()->position().y;
        const float d = v.ship->getGeneralRB()->Depth;
        // Must come before the extremes: std::min and std::max with these argument orders keep the
        // old value when the new one is NaN, which would hide it.
        ASSERT_TRUE(std::isfinite(y) && std::isfinite(d));
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        minDepth = std::min(minDepth, d);
        maxDepth = std::max(maxDepth, d);
        // The peak number of waves alive at once, not the number that passed.
        wavesSeen = std::max(wavesSeen, static_cast<int>(v.waves->wave.WaveParams().size()));
    }
    EXPECT_TRUE(v.waves->IsWavesStart);
    EXPECT_GE(wavesSeen, 2);
    EXPECT_GT(maxY - minY, 0.3f) << "the hull rises and falls with the waves";
    EXPECT_GT(minDepth, -2.5f) << "never swamped";
    EXPECT_LT(maxDepth, 1.5f) << "never thrown clear";
    EXPECT_GT(v.ship->GeneralX(), 100);
}

// The scripted run: throttle at 0.5 s, turbo at 30 s, the weather skip at 40 s, time stopped
// from 50 to 52 s. Returns a hash of the per-frame trace; flags any non-finite value.
std::uint64_t ScriptedRun(std::uint64_t seed, bool& finite, int& liveWavesMax) {
    simtest::Voyage v;
    std::string error;
    if (!v.Build(seed, 4000, -1, &error)) {
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded by hand and the 0 is only a filler.
        ADD_FAILURE() << error;
        return 0;
    }
    std::uint64_t h = 1469598103934665603ULL;
    // Folds a value into the hash byte by byte, xor then multiply in the FNV-1a manner, so order
    // matters as well as content. It works on the raw bits, so the smallest difference between two
    // runs shows. The flag is only ever cleared here, so the caller must start it as true.
    auto mix = [&](float value) {
        if (!std::isfinite(value)) finite = false;
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xff;
            h *= 1099511628211ULL;
        }
    };
    const int total = 60 * 60;
    for (int f = 0; f < total; ++f) {
        const float t = f * kFrame;
        if (f == static_cast<int>(0.5f * 60)) v.ui->SetSpeed(1);
        if (f == 30 * 60) v.ui->SetTurbo(true);
        if (f == 33 * 60) v.ui->SetTurbo(false);
        if (f == 40 * 60) engine::InputFeed::Key(engine::KeyCode::P, true);  // the weather skip key
        // The key is down for frame 2400 and released before frame 2401, which makes it a single
        // press.
        if (f == 40 * 60 + 1) engine::InputFeed::Key(engine::KeyCode::P, false);
        // The 120 stopped frames are still run and hashed, so a value that moves while time stands
        // still is part of the trace too.
        if (f == 50 * 60) v.eng->set_timeScale(0);
        if (f == 52 * 60) v.eng->set_timeScale(1);
        (void)t;
        v.eng->Frame(kFrame);
        mix(v.ship->GeneralX());
        mix(v.ship->currentSpeed);
        mix(v.ship->Temperature());
        mix(v.ship->Heals());
        mix(v.ship->Fuel());
        mix(v.ship->TurboCount);
        const auto& live = v.waves->wave.WaveParams();
        mix(static_cast<float>(live.size()));
        for (const auto& w : live) {
            mix(w.wavePosition);
            mix(w.waveHeight);
        }
        liveWavesMax = std::max(liveWavesMax, static_cast<int>(live.size()));
    }
    // Two runs in which the key did nothing would still hash alike, so its effect is checked
    // separately.
    if (v.weather->CurTrackPart < 1) ADD_FAILURE() << "the skip key advanced no weather part";
    return h;
}

TEST_F(VoyageTest, AScriptedRunGivesTheSameTraceTwiceAndNoNaN) {
    bool finiteA = true, finiteB = true, finiteC = true;
    int wavesA = 0, wavesB = 0, wavesC = 0;
    const std::uint64_t a = ScriptedRun(42, finiteA, wavesA);
    const std::uint64_t b = ScriptedRun(42, finiteB, wavesB);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(finiteA);
    EXPECT_TRUE(finiteB);
    EXPECT_GE(wavesA, 1) << "the trace covers live waves";
    const std::uint64_t c = ScriptedRun(43, finiteC, wavesC);
    // Guards the equality above: a trace that ignored the seed would match itself without proving
    // much.
    EXPECT_NE(a, c) << "the seed matters";
    EXPECT_TRUE(finiteC);
}

}  // namespace
