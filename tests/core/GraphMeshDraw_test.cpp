#include "core/GraphMeshDraw.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace {

using rivertow::GraphMeshDraw;

TEST(GraphMeshDraw, OneBandOfSixVerticesPerSegment) {
    engine::Engine eng;
    auto* g = engine::GameObject::Create("Links")->AddComponent<GraphMeshDraw>();
    engine::VertexHelper vh;
    g->setGraph({{0, 0}}, 2);
    g->OnPopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);
    g->setGraph({{0, 0}, {0, 10}, {10, 10}}, 2);
    g->OnPopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 12);
    EXPECT_EQ(vh.currentIndexCount(), 24);
}

TEST(GraphMeshDraw, VerticalSegmentIsOffsetSideways) {
    engine::Engine eng;
    auto* g = engine::GameObject::Create("Links")->AddComponent<GraphMeshDraw>();
    engine::VertexHelper vh;
    // d = pos1 - pos2 = (0, -10): 180 degrees from up, so N = (-t, 0) and, at beta 90, M = (0, t).
    g->DrawLine({0, 0}, {0, 10}, 2, vh);
    ASSERT_EQ(vh.currentVertCount(), 6);
    const auto& v = vh.vertices();
    EXPECT_NEAR(v[0].position.x, -2, 1e-4f);  // A = pos1 + N
    EXPECT_NEAR(v[1].position.x, 2, 1e-4f);   // B = pos1 - N
    EXPECT_NEAR(v[2].position.y, 10, 1e-4f);  // C
    EXPECT_NEAR(v[4].position.y, 12, 1e-4f);  // E = pos2 + M
    // A zero-length segment uses the fixed angles.
    engine::VertexHelper z;
    g->DrawLine({5, 5}, {5, 5}, 1, z);
    EXPECT_NEAR(z.vertices()[0].position.x, 6, 1e-4f);  // N = (1, 0)
    EXPECT_NEAR(z.vertices()[4].position.y, 4, 1e-4f);  // M at 270 degrees = (0, -1)
}

}  // namespace
