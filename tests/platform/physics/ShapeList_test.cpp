#include "platform/physics/ShapeList.h"

#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/physics/ConvexDecomposer.h"

namespace engine::physics {
namespace {

// The polygons the list makes from an outline, in the collider's frame `xf`.
std::vector<ShapeData> Pieces(const std::vector<Vector2>& outline, Affine2 xf = {}) {
    ConvexDecomposer dec;
    ShapeList list;
    list.xf = xf;
    std::vector<ConvexPiece> pieces;
    dec.Decompose(outline.data(), static_cast<int>(outline.size()), pieces);
    for (const ConvexPiece& p : pieces) list.AddPolygon(p.v, p.count);
    return list.shapes;
}

bool Same(const b2Vec2& a, const b2Vec2& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Rewriting a polygon in place must leave the solver the very shape its own setter would make
// (vertex order, normals, centroid, to the bit): the solver's contacts name vertices by index.
TEST(ShapeList, WritePolygonMatchesTheSolversOwnSetter) {
    std::vector<std::vector<Vector2>> outlines;
    for (int t = 0; t < 20; ++t) {  // heightfields over a flat bottom, as the sand surface
        std::vector<Vector2> sand;
        for (int k = 0; k < 128; ++k) {
            const float x = -2.048f + 4.096f * static_cast<float>(k) / 127.0f;
            const float h = 0.5f + 0.05f * std::sin(static_cast<float>(k) * 0.2f + static_cast<float>(t)) +
                            0.01f * std::sin(static_cast<float>(k) * 1.3f - 0.7f * static_cast<float>(t));
            sand.push_back({x, -2.048f + 4.096f * h});
        }
        sand.push_back({2.048f, -2.2f});
        sand.push_back({-2.048f, -2.2f});
        outlines.push_back(sand);
    }
    outlines.push_back({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});         // a box: ties on the right
    outlines.push_back({{0, 0}, {3, 0}, {3, 1}, {1.5f, 2}, {0, 1}});  // a house
    outlines.push_back({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}});  // concave
    Affine2 mirrored;
    mirrored.c0 = {-0.6f, 0.1f};
    mirrored.c1 = {0.05f, 0.3f};
    mirrored.t = {1.2f, 2.6f};
    int compared = 0;
    for (const Affine2& xf : {Affine2{}, mirrored})
        for (const auto& outline : outlines)
            for (const ShapeData& s : Pieces(outline, xf)) {
                b2Vec2 pts[b2_maxPolygonVertices];
                for (int i = 0; i < s.count; ++i) pts[i].Set(s.v[i].x, s.v[i].y);
                b2PolygonShape expected, written;
                expected.Set(pts, s.count);
                WritePolygon(written, s);
                ASSERT_EQ(written.m_count, expected.m_count);
                for (int i = 0; i < s.count; ++i) {
                    EXPECT_TRUE(Same(written.m_vertices[i], expected.m_vertices[i])) << "vertex " << i;
                    EXPECT_TRUE(Same(written.m_normals[i], expected.m_normals[i])) << "normal " << i;
                }
                EXPECT_TRUE(Same(written.m_centroid, expected.m_centroid));
                EXPECT_EQ(written.m_radius, expected.m_radius);
                ++compared;
            }
    EXPECT_GT(compared, 40);
}

}  // namespace
}  // namespace engine::physics
