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

}  // namespace
}  // namespace engine::physics
