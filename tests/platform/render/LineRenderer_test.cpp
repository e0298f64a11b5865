// Lines and trails: the strip's geometry, widths, colours and tiled texture coordinates, and
// a trail's points over time.
#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace rendertest {

TEST_F(RenderTest, LineStripWidthsColoursAndSpace) {
    GameObject* go = GameObject::Create("Line");
    go->transform()->set_position({100, 0, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {4, 0, 0}});
    line->startWidth = 2;
    line->endWidth = 1;
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 1);
    line->sortingLayerName = "Front";
    eng->Frame(1.0f / 60);
    const DrawItem& it = frame().items()[0];
    ASSERT_EQ(it.vertices.size(), 4u);
    EXPECT_EQ(it.sortingLayer, 2);
    // World space: the transform does not move the points; width 2 at the start, 1 at the end.
    EXPECT_NEAR(it.vertices[0].pos.y, 1, 1e-5f);
    EXPECT_NEAR(it.vertices[1].pos.y, -1, 1e-5f);
    EXPECT_NEAR(it.vertices[2].pos.x, 4, 1e-5f);
    EXPECT_NEAR(it.vertices[2].pos.y, -0.5f, 1e-5f);
    EXPECT_EQ(it.vertices[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(it.vertices[2].color, Color(0, 0, 1, 1));

    line->useWorldSpace = false;
    eng->Frame(1.0f / 60);
    EXPECT_NEAR(frame().items()[0].vertices[0].pos.x, 100, 1e-4f);

    // Fewer than two points draw nothing.
    line->set_positionCount(1);
    eng->Frame(1.0f / 60);
    EXPECT_TRUE(frame().items().empty());
}

TEST_F(RenderTest, TiledLineCutsWhereTheTextureRepeats) {
    auto* line = GameObject::Create("Rope")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1.5f, 0, 0}, {1.5f, 1, 0}});  // 2.5 units long, one bend
    line->texture = "box";
    line->textureMode = LineTextureMode::Tile;
    line->textureScale = 1;  // one repeat per unit
    eng->Frame(1.0f / 60);
    const DrawItem& it = frame().items()[0];
    EXPECT_EQ(it.texture, "box.png");
    // Pieces: [0,1] [1,1.5] on the first segment, [1.5,2] [2,2.5] on the second.
    ASSERT_EQ(it.vertices.size(), 16u);
    for (const auto& v : it.vertices) {
        EXPECT_GE(v.uv.x, -1e-5f);
        EXPECT_LE(v.uv.x, 1 + 1e-5f);
    }
    EXPECT_NEAR(it.vertices[4].uv.x, 0, 1e-5f);  // second piece starts a new repeat
    EXPECT_NEAR(it.vertices[6].uv.x, 0.5f, 1e-5f);
    EXPECT_NEAR(it.vertices[8].uv.x, 0.5f, 1e-5f);  // continues across the bend

    line->textureMode = LineTextureMode::Stretch;
    eng->Frame(1.0f / 60);
    const DrawItem& s = frame().items()[0];
    ASSERT_EQ(s.vertices.size(), 8u);
    EXPECT_NEAR(s.vertices[2].uv.x, 0.6f, 1e-5f);  // 1.5 of 2.5
}

TEST_F(RenderTest, TrailKeepsRecentPointsForItsTime) {
    GameObject* go = GameObject::Create("Trail");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 1; i <= 30; ++i) {
        go->transform()->set_position({i * 0.2f, 0, 0});
        eng->Frame(1.0f / 60);
    }
    // Half a second at 60 frames a second: about 30 points, none older than the time.
    EXPECT_GE(trail->positionCount(), 29);
    EXPECT_LE(trail->positionCount(), 31);
    EXPECT_FALSE(frame().items().empty());

    // Standing still adds nothing; old points expire.
    for (int i = 0; i < 20; ++i) eng->Frame(1.0f / 60);
    EXPECT_LE(trail->positionCount(), 12);
    trail->emitting = false;
    for (int i = 0; i < 40; ++i) eng->Frame(1.0f / 60);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(frame().items().empty());

    trail->emitting = true;
    eng->Frame(1.0f / 60);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace rendertest
