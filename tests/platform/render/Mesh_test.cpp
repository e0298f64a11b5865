// Meshes and polygon shapes built from code.
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace rendertest {

namespace {
// Triangulates outlines and hand-made meshes and checks the result by total area, index counts and
// the recorded draw item. The area helper adds absolute triangle areas, so winding does not matter
// and overlapping triangles push the sum up. The engine tests set up components, run a frame, then
// read the first item of that frame's record.
float triangleArea(const std::vector<Vector2>& p, const std::vector<int>& t) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 A = p[t[i]], B = p[t[i + 1]], C = p[t[i + 2]];
        a += std::fabs((B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y)) * 0.5f;
    }
    return a;
}
}  // namespace

TEST(TriangulatePolygon, CoversConcaveOutlinesInEitherWinding) {
    // An L shape of area 3, clockwise and counter-clockwise.
    std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_NEAR(triangleArea(l, TriangulatePolygon(l)), 3, 1e-5f);
    std::vector<Vector2> r(l.rbegin(), l.rend());
    // Reversed, the outline starts at (0, 2); a plain fan from there would sum to 0.5 + 0.5 + 1 +
    // 2 = 4, so getting 3 needs the notch to be handled.
    EXPECT_NEAR(triangleArea(r, TriangulatePolygon(r)), 3, 1e-5f);
    EXPECT_EQ(TriangulatePolygon(l).size(), 12u);  // n - 2 triangles
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
}

TEST_F(RenderTest, PolygonShapeFillsItsOutlineAtTheTransform) {
    GameObject* go = GameObject::Create("Bank");
    go->transform()->set_position({10, 0, 0});
    auto* shape = go->AddComponent<PolygonShape>();
    shape->color = Color(0, 1, 0, 1);
    shape->SetPoints({{0, 0}, {4, 0}, {4, 1}, {2, 3}, {0, 1}});
    eng->Frame(1.0f / 60);
    const DrawItem& it = frame().items()[0];
    ASSERT_EQ(it.vertices.size(), 5u);
    EXPECT_EQ(it.indices.size(), 9u);
    // The outline point (2, 3) moved by the object's (10, 0).
    EXPECT_EQ(it.vertices[3].pos, Vector2(12, 3));
    EXPECT_EQ(it.vertices[3].color, Color(0, 1, 0, 1));
    EXPECT_EQ(it.texture, "");

    // A new outline is picked up by the next frame.
    shape->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    eng->Frame(1.0f / 60);
    EXPECT_EQ(frame().items()[0].indices.size(), 3u);
}

TEST_F(RenderTest, MeshRendererSkipsBadTriangles) {
    GameObject* go = GameObject::Create("Water");
    auto* filter = go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    filter->mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    filter->mesh->SetColors({Color::red(), Color::green(), Color::blue()});
    filter->mesh->SetTriangles({0, 1, 2, 0, 2, 7});  // the second triangle names a missing vertex
    eng->Frame(1.0f / 60);
    const DrawItem& it = frame().items()[0];
    // Index 7 is past the three vertices, so its whole triangle goes, the valid 0 and 2 included,
    // and the good one stays.
    EXPECT_EQ(it.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(it.vertices[1].color, Color::green());
}

}  // namespace rendertest
