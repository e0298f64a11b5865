#include "platform/physics/ConvexDecomposer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace engine::physics {
namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float Area(const Vector2* v, int n) {
    float a = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) a += Cross(v[j], v[i]);
    return 0.5f * a;
}

bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

// The sand outline: 128 column heights over a flat bottom, as the sand surface builds it.
std::vector<Vector2> SandOutline(float phase, float amplitude = 0.3f, float ripple = 0.02f) {
    std::vector<Vector2> pts;
    for (int k = 0; k < 128; ++k) {
        float x = -2.048f + 4.096f * k / 127.0f;
        float h = 0.4f + amplitude * std::sin(k * 0.31f + phase) * std::sin(k * 0.07f) +
                  ripple * std::sin(k * 2.3f);
        pts.push_back({x, -2.048f + 4.096f * h});
    }
    pts.push_back({2.048f, -2.2f});
    pts.push_back({-2.048f, -2.2f});
    return pts;
}

struct Outline {
    std::string name;
    std::vector<Vector2> pts;
    friend void PrintTo(const Outline& o, std::ostream* os) { *os << o.name; }
};

class DecomposeTable : public ::testing::TestWithParam<Outline> {};

// Every piece is convex, counter-clockwise, at most eight points, inside the outline, and
// together they cover exactly its area.
TEST_P(DecomposeTable, PiecesAreConvexAndCoverTheOutline) {
    const Outline& o = GetParam();
    ConvexDecomposer dec;
    std::vector<ConvexPiece> pieces;
    ASSERT_TRUE(dec.Decompose(o.pts.data(), static_cast<int>(o.pts.size()), pieces));
    ASSERT_FALSE(pieces.empty());
    float total = 0;
    for (const ConvexPiece& p : pieces) {
        ASSERT_GE(p.count, 3);
        ASSERT_LE(p.count, ConvexPiece::kMaxVertices);
        for (int i = 0; i < p.count; ++i) {
            Vector2 a = p.v[(i + p.count - 1) % p.count], b = p.v[i], c = p.v[(i + 1) % p.count];
            EXPECT_GE(Cross(b - a, c - b), -1e-5f) << o.name << ": piece turns right";
        }
        const float area = Area(p.v, p.count);
        EXPECT_GT(area, 0) << o.name;
        total += area;
        Vector2 centroid{};
        for (int i = 0; i < p.count; ++i) centroid += p.v[i];
        centroid = centroid / static_cast<float>(p.count);
        EXPECT_TRUE(Inside(o.pts, centroid)) << o.name << ": a piece lies outside";
    }
    const float expected = std::fabs(Area(o.pts.data(), static_cast<int>(o.pts.size())));
    EXPECT_NEAR(total, expected, expected * 1e-4f) << o.name;
}

std::vector<Vector2> Reversed(std::vector<Vector2> v) {
    return {v.rbegin(), v.rend()};
}

std::vector<Vector2> Star() {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        float r = (i % 2) ? 0.4f : 1.0f, a = i * 0.6283185f;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

std::vector<Vector2> Circle(int n) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) pts.push_back({std::cos(i * 6.2831853f / n), std::sin(i * 6.2831853f / n)});
    return pts;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecomposeTable,
    ::testing::Values(Outline{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      Outline{"square_clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                      Outline{"circle_40", Circle(40)},
                      Outline{"l_shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
                      Outline{"u_shape", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
                      Outline{"star", Star()}, Outline{"sand", SandOutline(0)},
                      Outline{"sand_clockwise", Reversed(SandOutline(1.3f))},
                      Outline{"sand_flat", SandOutline(0, 0)},
                      Outline{"duplicates_and_straight_runs",
                              {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {0, 1}}},
                      Outline{"comb",
                              {{0, 0},
                               {5, 0},
                               {5, 3},
                               {4, 3},
                               {4, 1},
                               {3, 1},
                               {3, 3},
                               {2, 3},
                               {2, 1},
                               {1, 1},
                               {1, 3},
                               {0, 3}}}),
    [](const auto& info) { return info.param.name; });

TEST(ConvexDecomposer, DegenerateOutlinesGiveNothing) {
    ConvexDecomposer dec;
    std::vector<ConvexPiece> pieces;
    const std::vector<Vector2> line{{0, 0}, {1, 0}, {2, 0}};
    EXPECT_FALSE(dec.Decompose(line.data(), 3, pieces));
    EXPECT_TRUE(pieces.empty());
    const std::vector<Vector2> two{{0, 0}, {1, 1}};
    EXPECT_FALSE(dec.Decompose(two.data(), 2, pieces));
    const std::vector<Vector2> same{{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    EXPECT_FALSE(dec.Decompose(same.data(), 4, pieces));
    const std::vector<Vector2> nan{{0, 0}, {1, 0}, {NAN, 1}};
    EXPECT_FALSE(dec.Decompose(nan.data(), 3, pieces));
    EXPECT_FALSE(dec.Decompose(nullptr, 0, pieces));
    // An empty sand field (all columns at the bottom) has no area left.
    std::vector<Vector2> empty;
    for (int k = 0; k < 128; ++k) empty.push_back({-2.048f + 4.096f * k / 127.0f, -2.048f});
    empty.push_back({2.048f, -2.048f});
    empty.push_back({-2.048f, -2.048f});
    EXPECT_FALSE(dec.Decompose(empty.data(), static_cast<int>(empty.size()), pieces));
}

TEST(ConvexDecomposer, SelfCrossingOutlineIsReported) {
    ConvexDecomposer dec;
    std::vector<ConvexPiece> pieces;
    const std::vector<Vector2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}};
    EXPECT_FALSE(dec.Decompose(bowtie.data(), static_cast<int>(bowtie.size()), pieces));
    EXPECT_TRUE(dec.crossesItself());
    const std::vector<Vector2> line{{0, 0}, {1, 0}, {2, 0}};
    EXPECT_FALSE(dec.Decompose(line.data(), 3, pieces));
    EXPECT_FALSE(dec.crossesItself());
}

TEST(ConvexDecomposer, SandPiecesFollowItsConvexRuns) {
    // The strip pass merges columns while the surface stays convex: a rippled surface needs
    // a piece per column in its valleys and few on its crests, a flat one a single box.
    ConvexDecomposer dec;
    std::vector<ConvexPiece> pieces;
    const auto rippled = SandOutline(0.7f);
    ASSERT_TRUE(dec.Decompose(rippled.data(), static_cast<int>(rippled.size()), pieces));
    EXPECT_LT(pieces.size(), 80u);
    const auto smooth = SandOutline(0.7f, 0.3f, 0);
    ASSERT_TRUE(dec.Decompose(smooth.data(), static_cast<int>(smooth.size()), pieces));
    EXPECT_LT(pieces.size(), 80u);  // a valley needs a piece per column: the region under it is not convex
    const auto flat = SandOutline(0, 0, 0);
    ASSERT_TRUE(dec.Decompose(flat.data(), static_cast<int>(flat.size()), pieces));
    EXPECT_EQ(pieces.size(), 1u);
}

// Every piece strictly inside the rules the solver needs (convex, counter-clockwise, at most
// eight points) and together exactly the outline's area, each piece's centre inside it.
void ExpectCovers(const std::vector<ConvexPiece>& pieces, const std::vector<Vector2>& outline,
                  const std::string& what) {
    ASSERT_FALSE(pieces.empty()) << what;
    float total = 0;
    for (const ConvexPiece& p : pieces) {
        ASSERT_GE(p.count, 3) << what;
        ASSERT_LE(p.count, ConvexPiece::kMaxVertices) << what;
        for (int i = 0; i < p.count; ++i) {
            Vector2 a = p.v[(i + p.count - 1) % p.count], b = p.v[i], c = p.v[(i + 1) % p.count];
            ASSERT_GE(Cross(b - a, c - b), -1e-5f) << what << ": piece turns right";
        }
        total += Area(p.v, p.count);
        Vector2 centroid{};
        for (int i = 0; i < p.count; ++i) centroid += p.v[i];
        ASSERT_TRUE(Inside(outline, centroid / static_cast<float>(p.count)))
            << what << ": a piece lies outside";
    }
    const float expected = std::fabs(Area(outline.data(), static_cast<int>(outline.size())));
    ASSERT_NEAR(total, expected, expected * 1e-4f) << what;
}

// A surface that moves every step keeps its pieces, moved with it; the pieces that turn
// concave, and the ones over points that leave a straight run, are cut again. Whatever the mix
// of kept and re-cut pieces, they cover the outline exactly at every step.
TEST(ConvexDecomposer, RefitPiecesKeepCoveringAMovingSurface) {
    struct Motion {
        const char* name;
        float amplitude, ripple, speed;
    };
    for (const Motion& m : {Motion{"waves", 0.3f, 0.02f, 0.03f}, Motion{"smooth_swell", 0.3f, 0, 0.05f},
                            Motion{"from_flat", 0.0f, 0, 0}}) {
        ConvexDecomposer dec;
        DecompositionPlan plan;
        std::vector<ConvexPiece> pieces;
        // The "flat" field starts to pile up, as poured sand does.
        auto outline = [&m](int step) {
            const float t = static_cast<float>(step);
            return m.speed > 0 ? SandOutline(m.speed * t, m.amplitude, m.ripple)
                               : SandOutline(0, 0.001f * (t + 1), 0);
        };
        auto pts = outline(0);
        ASSERT_TRUE(dec.Decompose(pts.data(), static_cast<int>(pts.size()), pieces, &plan)) << m.name;
        ASSERT_EQ(plan.inputCount, static_cast<int>(pts.size())) << m.name << ": a strip cut leaves a plan";
        int refits = 0;
        for (int step = 1; step <= 300; ++step) {
            pts = outline(step);
            const std::string what = std::string(m.name) + " step " + std::to_string(step);
            if (dec.Refit(pts.data(), static_cast<int>(pts.size()), plan, pieces)) {
                ++refits;
            } else {
                ASSERT_TRUE(dec.Decompose(pts.data(), static_cast<int>(pts.size()), pieces, &plan)) << what;
            }
            ExpectCovers(pieces, pts, what);
            if (::testing::Test::HasFatalFailure()) return;
        }
        // The point of the plan: most steps are not cut afresh.
        EXPECT_GT(refits, 150) << m.name;
    }
}

// What the plan cannot follow is left to a fresh cut: another point count, a chain that turns
// back, chains that cross, and outlines whose cut left no plan.
TEST(ConvexDecomposer, RefitRefusesWhatThePlanCannotFollow) {
    ConvexDecomposer dec;
    std::vector<ConvexPiece> pieces;
    const auto sand = SandOutline(0.4f);
    const int n = static_cast<int>(sand.size());
    auto planned = [&] {
        DecompositionPlan plan;
        EXPECT_TRUE(dec.Decompose(sand.data(), n, pieces, &plan));
        return plan;
    };
    {
        DecompositionPlan plan = planned();
        auto fewer = sand;
        fewer.erase(fewer.begin() + 40);
        EXPECT_FALSE(dec.Refit(fewer.data(), n - 1, plan, pieces)) << "point count";
    }
    {
        DecompositionPlan plan = planned();
        auto back = sand;
        back[60].x = back[58].x - 0.01f;  // the surface folds back over itself
        EXPECT_FALSE(dec.Refit(back.data(), n, plan, pieces)) << "chain turns back";
    }
    {
        DecompositionPlan plan = planned();
        auto through = sand;
        through[70].y = -3.0f;  // a column pushed through the bottom
        EXPECT_FALSE(dec.Refit(through.data(), n, plan, pieces)) << "chains cross";
    }
    {
        DecompositionPlan plan;
        const auto star = Star();
        ASSERT_TRUE(dec.Decompose(star.data(), static_cast<int>(star.size()), pieces, &plan));
        EXPECT_EQ(plan.inputCount, 0) << "an ear-clipped outline leaves no plan";
        EXPECT_FALSE(dec.Refit(star.data(), static_cast<int>(star.size()), plan, pieces));
    }
    // The same points again: the same pieces.
    DecompositionPlan plan = planned();
    const std::vector<ConvexPiece> fresh = pieces;
    ASSERT_TRUE(dec.Refit(sand.data(), n, plan, pieces));
    ASSERT_EQ(pieces.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        ASSERT_EQ(pieces[i].count, fresh[i].count);
        for (int k = 0; k < fresh[i].count; ++k) {
            EXPECT_NEAR(pieces[i].v[k].x, fresh[i].v[k].x, 1e-5f);
            EXPECT_NEAR(pieces[i].v[k].y, fresh[i].v[k].y, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace engine::physics
