// The overlay's hole: where the material puts it, as large as it says, with a soft rim, and a
// frame around it that darkens every other pixel exactly once.
#include "tutorial/BlackoutShader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Random.h"

namespace {

namespace bs = rivertow::BlackoutShader;
using engine::DrawItem;
using engine::Vector2;

// The overlay's quad over `r`, half dark.
DrawItem Overlay(engine::Rect r) {
    DrawItem it = engine::DrawList::ScreenRect(r, "", {0, 0, 0, 0.54f});
    it.screenSpace = true;
    return it;
}

engine::Material Spot(float cx, float cy, float sx, float sy, float blur, float coefX = 0.5625f,
                      float coefY = 1920.0f / 1080.0f) {
    engine::Material m("Blackout", bs::kName);
    m.SetFloat("_CenterX", cx);
    m.SetFloat("_CenterY", cy);
    m.SetFloat("_SizeX", sx);
    m.SetFloat("_SizeY", sy);
    m.SetFloat("_Blur", blur);
    m.SetFloat("_CoefX", coefX);
    m.SetFloat("_CoefY", coefY);
    return m;
}

float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// The triangles whose inside (strictly) holds `p`, and the smallest alpha among their corners.
struct Cover {
    int count = 0;
    float alpha = 1;
};
Cover CoverAt(const DrawItem& it, Vector2 p) {
    Cover c;
    for (std::size_t i = 0; i + 2 < it.indices.size(); i += 3) {
        const auto& a = it.vertices[it.indices[i]];
        const auto& b = it.vertices[it.indices[i + 1]];
        const auto& d = it.vertices[it.indices[i + 2]];
        const float s1 = Cross(a.pos, b.pos, p), s2 = Cross(b.pos, d.pos, p), s3 = Cross(d.pos, a.pos, p);
        const bool in =
            (s1 > 1e-3f && s2 > 1e-3f && s3 > 1e-3f) || (s1 < -1e-3f && s2 < -1e-3f && s3 < -1e-3f);
        if (!in) continue;
        ++c.count;
        c.alpha = std::min({c.alpha, a.color.a, b.color.a, d.color.a});
    }
    return c;
}

float Area(const DrawItem& it) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < it.indices.size(); i += 3)
        sum += std::fabs(Cross(it.vertices[it.indices[i]].pos, it.vertices[it.indices[i + 1]].pos,
                               it.vertices[it.indices[i + 2]].pos)) /
               2;
    return sum;
}

TEST(BlackoutShaderTest, TheHoleIsWhereAndAsLargeAsTheMaterialSays) {
    // A 1080 x 1920 screen: the short side is 1080 px.
    const engine::Rect screen{0, 0, 1080, 1920};
    struct Case {
        const char* name;
        float cx, cy, sx, sy, blur;
        Vector2 center;  // expected, pixels
        Vector2 radii;
    };
    const Case cases[] = {
        {"centred, round", 0, 0, 0.2f, 0.2f, 0, {540, 960}, {216, 216}},
        {"upper left, soft", -0.25f, 0.25f, 0.1f, 0.1f, 0.05f, {270, 1440}, {108, 108}},
        {"wide button", 0.1f, -0.4f, 0.3f, 0.08f, 0.02f, {648, 192}, {324, 86.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Material m = Spot(c.cx, c.cy, c.sx, c.sy, c.blur);
        const bs::Spot s = bs::SpotOf(m, screen);
        EXPECT_NEAR(s.center.x, c.center.x, 0.01f);
        EXPECT_NEAR(s.center.y, c.center.y, 0.01f);
        EXPECT_NEAR(s.radii.x, c.radii.x, 0.01f);
        EXPECT_NEAR(s.radii.y, c.radii.y, 0.01f);

        DrawItem it = Overlay(screen);
        bs::Shade(it, m);
        EXPECT_EQ(CoverAt(it, c.center).count, 0) << "the target is lit";
        for (Vector2 dir : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
            const Vector2 inside = c.center + Vector2{dir.x * c.radii.x, dir.y * c.radii.y} * 0.95f;
            EXPECT_EQ(CoverAt(it, inside).count, 0) << "lit just inside the rim";
            const float rim = c.blur * 1080;
            // A little off the axis: points on it lie on the edges between triangles.
            const Vector2 aside{-dir.y * 3.0f, dir.x * 3.0f};
            const Vector2 out =
                c.center + Vector2{dir.x * (c.radii.x + rim), dir.y * (c.radii.y + rim)} + dir * 6.0f + aside;
            const Cover cov = CoverAt(it, out);
            EXPECT_EQ(cov.count, 1) << "dark just outside";
            EXPECT_NEAR(cov.alpha, 0.54f, 1e-4f) << "at the overlay's own alpha";
        }
        if (c.blur > 0) {
            const Vector2 mid = c.center + Vector2{c.radii.x + c.blur * 540, 2};
            const Cover cov = CoverAt(it, mid);
            EXPECT_EQ(cov.count, 1);
            EXPECT_EQ(cov.alpha, 0) << "the rim fades from clear";
        }
        // The frame covers the screen less the hole: nothing overlaps (a pixel drawn twice
        // would be darker) and nothing is missing.
        const float hole = 3.14159265f * (c.radii.x + c.blur * 1080) * (c.radii.y + c.blur * 1080);
        const float ring = c.blur > 0
                               ? 3.14159265f * ((c.radii.x + c.blur * 1080) * (c.radii.y + c.blur * 1080) -
                                                c.radii.x * c.radii.y)
                               : 0;
        EXPECT_NEAR(Area(it), 1080.0f * 1920 - hole + ring, 0.01f * hole);
    }
}

TEST(BlackoutShaderTest, NoPixelIsDarkenedTwiceWhereverTheSpotSits) {
    // Spots at the edges and corners reach past the screen: their frame is clipped there.
    const engine::Rect screen{0, 0, 1080, 1920};
    const float spots[][5] = {
        {0.45f, 0.45f, 0.2f, 0.2f, 0.02f}, {-0.5f, -0.5f, 0.3f, 0.1f, 0}, {0.7f, 0, 0.1f, 0.1f, 0},
        {0, 0.49f, 0.6f, 0.05f, 0.01f},    {0, 0, 1.5f, 1.5f, 0},         {-0.3f, 0.2f, 0.02f, 0.4f, 0.1f}};
    engine::Random::InitState(7);
    for (const auto& sp : spots) {
        SCOPED_TRACE(testing::Message() << sp[0] << ", " << sp[1]);
        DrawItem it = Overlay(screen);
        bs::Shade(it, Spot(sp[0], sp[1], sp[2], sp[3], sp[4]));
        EXPECT_LE(Area(it), 1080.0f * 1920 + 1);
        for (int i = 0; i < 3000; ++i) {
            const Vector2 p{engine::Random::Range(0.0f, 1080.0f), engine::Random::Range(0.0f, 1920.0f)};
            ASSERT_LE(CoverAt(it, p).count, 1) << p.x << ", " << p.y;
        }
    }
}

TEST(BlackoutShaderTest, WithoutASpotTheOverlayStaysAPlainQuad) {
    // Before any step is lit (or after a fade called without one) the material has no size;
    // a broken value must not turn the whole screen clear either.
    const float nan = std::nanf("");
    const engine::Material cases[] = {Spot(0, 0, 0, 0, 0), Spot(nan, 0, 0.2f, 0.2f, 0),
                                      Spot(0, 0, 0.2f, std::numeric_limits<float>::infinity(), 0)};
    for (const auto& m : cases) {
        DrawItem it = Overlay({0, 0, 1080, 1920});
        bs::Shade(it, m);
        EXPECT_EQ(it.vertices.size(), 4u);
        EXPECT_EQ(CoverAt(it, {300, 500}).count, 1);
    }
}

}  // namespace
