/*
 * Steps a shake by hand with fixed frame times and checks the offset each Advance returns: its
 * bounds, its return to zero at the end, and how loops and seeds repeat it. The path depends on
 * the global Random state, so the tests that bound or compare whole paths seed it first.
 */
#include "platform/tween/ManualShake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Random.h"

namespace engine {
namespace {

std::vector<Vector3> Frames(ManualShake& s, int frames, float dt) {
    std::vector<Vector3> out;
    for (int i = 0; i < frames; ++i) out.push_back(s.Advance(dt));
    return out;
}

TEST(ManualShake, StaysWithinItsStrengthAndEndsAtRest) {
    Random::InitState(11);
    ManualShake s;
    s.Start(1, Vector3{2, 1, 0}, 10, 90, true);
    EXPECT_TRUE(s.isPlaying());
    // 1/32 is exact in binary, so 32 frames add up to exactly the duration and the last one lands
    // on the end.
    std::vector<Vector3> v = Frames(s, 32, 1.0f / 32);
    float biggest = 0;
    for (const Vector3& o : v) {
        EXPECT_LE(std::fabs(o.x), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(o.y), 1.0f + 1e-4f);
        EXPECT_EQ(o.z, 0.0f);
        biggest = std::max(biggest, o.magnitude());
    }
    EXPECT_GT(biggest, 0.5f);
    EXPECT_EQ(v.back(), (Vector3{}));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.Advance(0.1f), (Vector3{}));
}

TEST(ManualShake, EndlessLoopsReplayTheSamePath) {
    Random::InitState(11);
    ManualShake s;
    s.SetLoops(-1).SetEase(Ease::InOutSine);
    s.Start(1, 0.5f, 0, 50, false);
    std::vector<Vector3> v = Frames(s, 48, 0.125f);
    // Eight frames make one loop, so i + 8 is the second pass and i + 40 the sixth; points drawn
    // anew for each loop would differ.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i + 8)]);
        EXPECT_EQ(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i + 40)]);
    }
    EXPECT_TRUE(s.isPlaying());
    // Vibrato 0 still gives two swings: out to the first point at mid-time and back.
    EXPECT_GT(v[3].magnitude(), 0.45f);  // 0.5 s, InOutSine(0.5) = 0.5: at the first point
    EXPECT_EQ(v[7], (Vector3{}));        // 1 s: back at rest
}

TEST(ManualShake, TheSameSeedGivesTheSameShake) {
    auto make = [](std::uint64_t seed) {
        Random::InitState(seed);
        ManualShake s;
        s.SetEase(Ease::Linear);
        s.Start(0.5f, 1.0f, 20, 90, true);
        return Frames(s, 20, 1.0f / 40);
    };
    EXPECT_EQ(make(5), make(5));
    EXPECT_NE(make(5), make(6));
}

TEST(ManualShake, StopAndBadInput) {
    ManualShake s;
    EXPECT_EQ(s.Advance(0.1f), (Vector3{}));  // never started
    s.Start(1, 1.0f);
    s.Advance(0.05f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.offset(), (Vector3{}));
    s.Start(std::nanf(""), 1.0f);
    EXPECT_FALSE(s.isPlaying());
    s.Start(1, 1.0f);
    Vector3 before = s.Advance(0.05f);
    // A NaN or negative frame time must not move the shake; it returns the offset it had.
    EXPECT_EQ(s.Advance(std::nanf("")), before);
    EXPECT_EQ(s.Advance(-1), before);
}

}  // namespace
}  // namespace engine
