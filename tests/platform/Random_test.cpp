/*
 * Checks a seeded random generator and a Perlin noise function by bounds, distribution and replay.
 * The generator is state shared behind static calls, so a test that relies on drawn values calls
 * InitState first, which also makes its statistical tolerances repeatable from run to run. Integer
 * ranges leave out the upper bound, while float ranges may return both ends. The noise depends on
 * its coordinates alone, so its tests need no seed, except where they show that reseeding changes
 * nothing.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

using engine::Random;

namespace {

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
    Random::InitState(1);
    struct Case {
        int min, max;
    };
    // The INT_MIN to INT_MAX case spans 4294967295 values, more than an int can count, so a width
    // worked out in int would overflow.
    for (const Case c :
         {Case{0, 1}, Case{0, 2}, Case{-3, 3}, Case{-10, -7}, Case{INT_MIN, INT_MAX}, Case{0, 6}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        // The extremes start inverted, so the first draw replaces both.
        int lo = INT_MAX, hi = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Small ranges are covered end to end: the last value below max does come up.
        if (static_cast<long long>(c.max) - c.min <= 6) {
            // The width is taken in long long because INT_MAX minus INT_MIN overflows an int. For
            // [-10, -7) the width is 3, so lo must reach -10 and hi must reach -8.
            EXPECT_EQ(lo, c.min);
            EXPECT_EQ(hi, c.max - 1);
        }
    }
}

TEST(RandomTest, EmptyIntRangeGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed int bounds count as empty and give the first argument, unlike reversed float
    // bounds, which still span a range.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, IntRangeIsEven) {
    Random::InitState(2);
    std::map<int, int> counts;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, 6)];
    // The loop below visits just the values that were drawn, so a face that never came up has to
    // be caught here.
    ASSERT_EQ(counts.size(), 6u);
    // Each value is expected 10000 times, give or take 500. The standard deviation is about 91, so
    // an even generator has ample room.
    for (const auto& [v, n] : counts) EXPECT_NEAR(n, draws / 6, draws / 6 / 20) << v;
}

TEST(RandomTest, FloatRangesIncludeTheirBoundsAndStayInside) {
    Random::InitState(3);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = Random::Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        // Float bounds given in the wrong order still produce a value between them.
        const float swapped = Random::Range(3.0f, -2.0f);
        ASSERT_GE(swapped, -2.0f);
        ASSERT_LE(swapped, 3.0f);
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
    // Mixed literals take the float range, as they would with a float bound.
    const float mixed = Random::Range(0, 0.5f);
    EXPECT_GE(mixed, 0.0f);
    EXPECT_LE(mixed, 0.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
    // Seeding inside the lambda makes a trace independent of earlier draws. Mixing the kinds of
    // draw also catches one that uses up a varying amount of generator state.
    auto trace = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::Range(0, 1000));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::value());
            const engine::Vector2 p = Random::insideUnitCircle();
            out.push_back(p.x);
            out.push_back(p.y);
        }
        return out;
    };
    EXPECT_EQ(trace(42), trace(42));
    EXPECT_NE(trace(42), trace(43));

    // The generator itself is pinned: a change here would change every seeded replay.
    Random::InitState(12345);
    EXPECT_EQ(Random::NextBits(), 0xbe6a36374160d49bULL);
    EXPECT_EQ(Random::NextBits(), 0x214aaa0637a688c6ULL);
    // These values pin the mapping from raw bits to an int range, which the NextBits checks would
    // not notice changing.
    Random::InitState(7);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{70, 27, 83, 98, 99}));
}

TEST(RandomTest, SavedStateReplays) {
    Random::InitState(9);
    // This draw moves the state away from the one the seed gives, so merely reseeding could not
    // pass for a restore.
    Random::Range(0, 10);
    const Random::State saved = Random::state();
    std::vector<int> first, second;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1 << 20));
    Random::set_state(saved);
    for (int i = 0; i < 20; ++i) second.push_back(Random::Range(0, 1 << 20));
    EXPECT_EQ(first, second);
}

// Picking the radius evenly would put 10% of points beyond 0.9 and 50% within 0.5, so the two ring
// counts tell an even disc from one crowded at its centre.
TEST(RandomTest, InsideUnitCircleFillsTheDisc) {
    Random::InitState(4);
    int outer = 0, inner = 0;
    double sx = 0, sy = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const engine::Vector2 p = Random::insideUnitCircle();
        const float r2 = p.sqrMagnitude();
        ASSERT_LE(r2, 1.0f);
        if (r2 > 0.81f) ++outer;  // r > 0.9: 19% of the area
        if (r2 < 0.25f) ++inner;  // r < 0.5: 25% of the area
        sx += p.x;
        sy += p.y;
    }
    EXPECT_NEAR(outer / double(n), 0.19, 0.02);
    EXPECT_NEAR(inner / double(n), 0.25, 0.02);
    EXPECT_NEAR(sx / n, 0, 0.02);
    EXPECT_NEAR(sy / n, 0, 0.02);
}

TEST(RandomTest, PerlinNoiseStaysInUnitRangeAndVaries) {
    float lo = 1, hi = 0;
    for (float y = -300.0f; y < 300.0f; y += 1.37f)
        for (float x = -300.0f; x < 300.0f; x += 1.91f) {
            const float v = Random::PerlinNoise(x, y);
            ASSERT_GE(v, 0.0f) << x << "," << y;
            ASSERT_LE(v, 1.0f) << x << "," << y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    // Whole-number points sit on the lattice, where gradient noise is zero (0.5 here).
    for (float p : {0.0f, 1.0f, -5.0f, 256.0f, 1000.0f}) EXPECT_FLOAT_EQ(Random::PerlinNoise(p, 3.0f), 0.5f);
    EXPECT_EQ(Random::PerlinNoise(NAN, 1.0f), 0.5f);
}

TEST(RandomTest, PerlinNoiseIsSmoothAndIgnoresTheSeed) {
    // Small steps give small changes everywhere, cell borders included.
    const float h = 1e-3f;
    for (float y = -20.3f; y < 20.0f; y += 0.77f)
        for (float x = -20.0f; x < 20.0f; x += 0.25f) {
            const float v = Random::PerlinNoise(x, y);
            // The limit allows a slope of up to 4 per unit, here 0.004. Stepping x by 0.25 from
            // -20 lands exactly on whole numbers, so cell borders are sampled too.
            ASSERT_LE(std::fabs(Random::PerlinNoise(x + h, y) - v), 4 * h) << x << "," << y;
            ASSERT_LE(std::fabs(Random::PerlinNoise(x, y + h) - v), 4 * h) << x << "," << y;
        }
    Random::InitState(1);
    const float a = Random::PerlinNoise(3.3f, 7.7f);
    Random::InitState(999);
    EXPECT_EQ(Random::PerlinNoise(3.3f, 7.7f), a);
}

}  // namespace
