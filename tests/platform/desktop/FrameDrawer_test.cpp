// The frame drawer on an offscreen software renderer: the design frame is letterboxed into
// outputs of other shapes, the frame's background fills the design rectangle and the bars
// around it stay black.
#ifdef RIVERTOW_HAS_DESKTOP
#include "platform/desktop/FrameDrawer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/Offscreen.h"
#include "platform/desktop/PictureFiles.h"
#include "platform/render/Material.h"

namespace {
using engine::DrawList;
using engine::desktop::FrameDrawer;
using rt_test::drawnDifferently;
using rt_test::Offscreen;
using rt_test::Pictures;
using rt_test::rgb;

TEST(FrameDrawer, BackgroundFillsTheDesignFrameAndTheBarsStayBlack) {
    // A 100 x 200 design frame in outputs that fit it exactly, are wider or are taller.
    struct Case {
        int w, h;
        SDL_Point inside, bar;  // a pixel of the design frame and one of a bar (x < 0: none)
    } cases[] = {
        {100, 200, {50, 100}, {-1, -1}},    {300, 200, {150, 100}, {20, 100}},
        {300, 200, {150, 100}, {280, 100}}, {100, 400, {50, 200}, {50, 20}},
        {100, 400, {50, 200}, {50, 380}},   {50, 100, {25, 50}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Offscreen out(c.w, c.h);
        ASSERT_NE(out.r, nullptr) << SDL_GetError();
        DrawList frame;
        frame.camera.valid = true;
        frame.camera.screenWidth = 100, frame.camera.screenHeight = 200;
        frame.camera.background = {0.8f, 0.4f, 0.2f, 1};
        {
            FrameDrawer drawer(out.r, ".", "");
            drawer.Draw(frame);
            SDL_RenderFlush(out.r);
        }
        EXPECT_EQ(rgb(out.at(c.inside.x, c.inside.y)), "204,102,51");
        // The frame's corners are inside it too.
        const auto box = engine::desktop::Letterbox::Fit(c.w, c.h, 100, 200);
        EXPECT_EQ(rgb(out.at(static_cast<int>(box.offsetX), static_cast<int>(box.offsetY))), "204,102,51");
        if (c.bar.x >= 0) {
            EXPECT_EQ(rgb(out.at(c.bar.x, c.bar.y)), "0,0,0");
        }
    }
}

// A scene's first frame rasterises the pictures it lacks together; what it draws is what
// drawing them one by one draws, and the next frame rasterises none again.
TEST(FrameDrawer, FirstFrameDrawsTheSamePicturesAsOneByOne) {
    const std::string sprites = std::string(RIVERTOW_DATA_DIR) + "/sprites";
    DrawList frame;
    frame.camera.valid = true;
    frame.camera.screenWidth = 200, frame.camera.screenHeight = 200;
    const char* pictures[] = {"ui/panel.svg", "ui/button.svg", "badge_red.svg", "ui/panel.svg",
                              "balloon_0.svg"};
    float x = 0;
    for (const char* p : pictures) {
        frame.Add(DrawList::ScreenRect({x, 20, 40, 30 + x / 2}, p, engine::Color::white()));
        x += 40;
    }
    // A picture that does not exist is drawn untextured, as alone.
    frame.Add(DrawList::ScreenRect({10, 150, 60, 40}, "no_such_picture.svg", engine::Color::white()));

    Offscreen together(200, 200), alone(200, 200);
    ASSERT_NE(together.r, nullptr) << SDL_GetError();
    ASSERT_NE(alone.r, nullptr) << SDL_GetError();
    {
        FrameDrawer drawer(together.r, sprites, "");
        drawer.Draw(frame);
        SDL_RenderFlush(together.r);
        const int rasterised = drawer.svgRasterised();
        if (rasterised == 0) GTEST_SKIP() << "built without SVG pictures";
        // The next frame finds every picture ready.
        drawer.Draw(frame);
        SDL_RenderFlush(together.r);
        EXPECT_EQ(drawer.svgRasterised(), rasterised);
    }
    {
        FrameDrawer drawer(alone.r, sprites, "");
        for (const engine::DrawItem& item : frame.items()) {
            DrawList one;
            one.camera = frame.camera;
            one.Add(item);
            drawer.Draw(one);
        }
        drawer.Draw(frame);
        SDL_RenderFlush(alone.r);
    }
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int px = 0; px < 200; ++px)
            if (rgb(together.at(px, y)) != rgb(alone.at(px, y))) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST(FrameDrawer, SvgHeaderAspectReadsTheRootElementsSize) {
    struct Case {
        const char* text;
        float aspect;  // 0: unknown
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="80" viewBox="0 0 240 80">)", 3.0f},
        {R"(<?xml version="1.0"?><svg width='50px' height='200px'>)", 0.25f},
        // Without a size the view box gives the shape; commas may separate its numbers.
        {R"(<svg viewBox="0,0,300,100" stroke-width="4">)", 3.0f},
        // "stroke-width" is not the width; a size in other units is left to the rasteriser.
        {R"(<svg stroke-width="10" height="5" viewBox="0 0 20 40">)", 0.5f},
        {R"(<svg width="10mm" height="20mm" viewBox="0 0 30 10">)", 3.0f},
        {R"(<svg width="0" height="10">)", 0},
        {R"(<svg viewBox="0 0 10">)", 0},
        {R"(<svg width="10" height="20")", 0},  // the tag never closes
        {"not a picture", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(FrameDrawer::SvgHeaderAspect(c.text), c.aspect);
    }
}

// A tall picture's first frame already knows its shape: it is rasterised once, at the size
// its width needs, and not first as if it were square.
TEST(FrameDrawer, TallPictureIsRasterisedOnceOnFirstUse) {
    const Pictures pictures("tall", {{"tall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" )"
                                                  R"(height="400"><rect width="100" height="400" )"
                                                  R"(fill="#3a6"/></svg>)"}});
    Offscreen out(200, 200);
    ASSERT_NE(out.r, nullptr) << SDL_GetError();
    DrawList frame;
    frame.camera.valid = true;
    frame.camera.screenWidth = 200, frame.camera.screenHeight = 200;
    frame.Add(DrawList::ScreenRect({10, 0, 50, 200}, "tall.svg", engine::Color::white()));
    FrameDrawer drawer(out.r, pictures.dir.string(), "");
    for (int i = 0; i < 3; ++i) drawer.Draw(frame);
    SDL_RenderFlush(out.r);
    if (drawer.svgRasterised() == 0) GTEST_SKIP() << "built without SVG pictures";
    EXPECT_EQ(drawer.svgRasterised(), 1);
    EXPECT_EQ(rgb(out.at(35, 100)), "51,170,102");
}

// A water surface as the water's shader makes it: `n` columns side by side from x0 to x1, each
// a stack of four quads from its wavy top down to the bottom, a little wider than its step, in
// the shader's index order; heights go through `top(x)`.
template <typename Top>
void addColumns(std::vector<engine::DrawVertex>& v, std::vector<std::uint32_t>& idx, float x0, float x1,
                float bottom, int n, Top top, float overlap = 0.3f) {
    constexpr int kRows = 5;
    const float step = (x1 - x0) / static_cast<float>(n);
    auto column = [&](int i, float shift) {
        const float x = x0 + step * static_cast<float>(i), t = top(x);
        for (int r = 0; r < kRows; ++r) {
            const float y = r == kRows - 1 ? bottom : t - (t - bottom) * 0.2f * static_cast<float>(r);
            v.push_back({{x + shift, y}, {0, 0}, engine::Color{0.1f, 0.3f + 0.1f * r, 0.5f, 1}});
        }
    };
    for (int i = 0; i < n; ++i) {
        const auto a = static_cast<std::uint32_t>(v.size()), b = a + kRows;
        column(i, 0);
        column(i + 1, i + 1 < n ? step * overlap : 0);
        for (std::uint32_t r = 0; r + 1 < kRows; ++r)
            idx.insert(idx.end(), {a + r, b + r, b + r + 1, a + r, b + r + 1, a + r + 1});
    }
}

// Whether point p lies in the triangle a, b, c, its edges included.
bool inTriangle(SDL_FPoint p, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    auto side = [](SDL_FPoint u, SDL_FPoint w, SDL_FPoint q) {
        return (w.x - u.x) * (q.y - u.y) - (w.y - u.y) * (q.x - u.x);
    };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// A mesh's cover holds only pixel centres its triangles hold, whatever its shape; and a water
// surface's columns cover every row under its deepest trough from side to side.
TEST(FrameDrawerCoverage, AMeshCoversOnlyWhatItsTrianglesCover) {
    struct Case {
        const char* name;
        std::vector<SDL_FPoint> pts;
        std::vector<std::uint32_t> idx;
        SDL_Rect clip;
        int fullFrom = -1;  // rows from here to fullTo are covered across the clip (-1: not checked)
        int fullTo = -1;
    };
    auto wave = [](float x) { return 40 + 12 * std::sin(x * 0.11f); };
    auto water = [&](float x0, float x1, int n, float overlap) {
        std::vector<engine::DrawVertex> v;
        Case c{"", {}, {}, {0, 0, 120, 100}};
        addColumns(v, c.idx, x0, x1, 95, n, wave, overlap);
        for (const engine::DrawVertex& d : v) c.pts.push_back({d.pos.x, d.pos.y});
        return c;
    };
    std::vector<Case> cases;
    // Under the deepest trough (40 + 12 = 52) every column reaches down to 95; rows 53-94.
    Case w = water(-30, 150, 60, 0.3f);
    w.name = "columns wider than the clip", w.fullFrom = 53, w.fullTo = 94;
    cases.push_back(w);
    Case touching = water(10, 100, 30, 0);
    touching.name = "columns that only touch", touching.clip = {10, 0, 90, 100};
    touching.fullFrom = 53, touching.fullTo = 94;
    cases.push_back(touching);
    Case apart = water(0, 120, 20, -0.4f);  // gaps between the columns: no row is whole
    apart.name = "columns with gaps between them";
    cases.push_back(apart);
    Case clipped = water(-30, 150, 60, 0.3f);
    // Under a clip whose deepest trough is higher than the surface's deepest (52).
    clipped.name = "columns under a narrow clip", clipped.clip = {35, 20, 25, 60};
    clipped.fullFrom = 49, clipped.fullTo = 79;
    cases.push_back(clipped);
    cases.push_back({"a quad split along its upright side's ends",
                     {{10, 10}, {60, 20}, {60, 80}, {10, 70}},
                     {0, 1, 2, 0, 2, 3},
                     {0, 0, 120, 100}});
    cases.push_back({"two triangles sharing an upright side, not a diagonal",
                     {{10, 10}, {10, 70}, {60, 20}, {60, 80}},
                     {0, 1, 2, 0, 1, 3},
                     {0, 0, 120, 100}});
    cases.push_back(
        {"a slanted quad", {{10, 10}, {60, 20}, {70, 80}, {5, 70}}, {0, 1, 2, 0, 2, 3}, {0, 0, 120, 100}});
    cases.push_back({"a quad whose sides cross",
                     {{10, 10}, {60, 80}, {60, 20}, {10, 70}},
                     {0, 1, 2, 0, 2, 3},
                     {0, 0, 120, 100}});
    cases.push_back({"a lone triangle and indices past the vertices",
                     {{10, 10}, {60, 20}, {30, 80}},
                     {0, 1, 2, 0, 1, 7, 2},
                     {0, 0, 120, 100}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDrawer::Coverage cover;
        cover.Reset(100);
        cover.AddMesh(c.pts.data(), c.pts.size(), c.idx, c.clip);
        int wrong = 0, covered = 0;
        for (int j = 0; j < 100; ++j) {
            const auto& row = cover.rows[static_cast<std::size_t>(j)];
            for (int x = 0; x < 120; ++x) {
                const SDL_FPoint p{static_cast<float>(x) + 0.5f, static_cast<float>(j) + 0.5f};
                if (!(row.l <= p.x && p.x <= row.r)) continue;
                ++covered;
                bool in =
                    p.x >= static_cast<float>(c.clip.x) && p.x <= static_cast<float>(c.clip.x + c.clip.w) &&
                    p.y >= static_cast<float>(c.clip.y) && p.y <= static_cast<float>(c.clip.y + c.clip.h);
                bool inAny = false;
                for (std::size_t t = 0; t + 2 < c.idx.size() && !inAny; t += 3)
                    if (c.idx[t] < c.pts.size() && c.idx[t + 1] < c.pts.size() && c.idx[t + 2] < c.pts.size())
                        inAny = inTriangle(p, c.pts[c.idx[t]], c.pts[c.idx[t + 1]], c.pts[c.idx[t + 2]]);
                if (!(in && inAny)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(covered, 0);
        for (int j = c.fullFrom; j >= 0 && j <= c.fullTo; ++j)
            EXPECT_TRUE(cover.RowCovers(j, c.clip.x, c.clip.x + c.clip.w - 1)) << "row " << j;
    }
}

// A 200 x 200 design frame whose camera sees 10 x 10 world units above a bottom panel's
// height, under a sky.
DrawList skyFrame() {
    DrawList frame;
    engine::FrameCamera& cam = frame.camera;
    cam.valid = true;
    cam.screenWidth = 200, cam.screenHeight = 200;
    cam.aspect = 1;
    cam.orthographicSize = 5;
    cam.viewport = {0, 0.25f, 1, 0.75f};  // the world's view ends above the bottom panel
    cam.hasSkybox = true;
    cam.skyTop = {0.2f, 0.4f, 0.9f, 1}, cam.skyBottom = {0.9f, 0.8f, 0.6f, 1};
    return frame;
}

// A frame whose items hide one another in every way the drawer knows, and in ways it must not
// take for hiding: a sky above opaque water, pictures under the water, off the output, under an
// opaque panel and inside a picture's opaque middle; items under a see-through, an additive, a
// clipped, an empty-clipped and a holed cover, and ones that cross a cover's edge.
DrawList overlappingFrame() {
    using engine::Color;
    using engine::Rect;
    DrawList frame = skyFrame();
    auto world = [&](engine::Vector2 at, engine::Vector2 size, float angle, const char* picture, Color c,
                     int order) -> engine::DrawItem& {
        engine::DrawItem item = DrawList::Quad(at, size, angle, picture, c);
        item.order = order;
        return frame.Add(std::move(item));
    };
    auto screen = [&](Rect r, const char* picture, Color c, int order) -> engine::DrawItem& {
        engine::DrawItem item = DrawList::ScreenRect(r, picture, c);
        item.order = order;
        return frame.Add(std::move(item));
    };
    // The water, wider than the view, shaded from its surface down.
    engine::DrawItem& water = world({0, -2.5f}, {20, 5}, 0, "", {0.1f, 0.3f, 0.5f, 1}, 10);
    water.vertices[2].color = water.vertices[3].color = {0.2f, 0.6f, 0.7f, 1};
    world({1, -3}, {2, 2}, 0, "opaque.svg", Color::white(), 0);   // under the water
    world({-2, -2}, {2, 1}, 30, "holed.svg", Color::white(), 0);  // under it, turned
    world({3, 0}, {2, 2}, 0, "opaque.svg", Color::white(), 0);    // across its surface
    world({40, 0}, {2, 2}, 0, "framed.svg", Color::white(), 0);   // off the output
    world({-3, -3}, {1, 1}, 0, "", Color::red(), 15);             // under a see-through one
    world({-3, -3}, {3, 3}, 0, "", {1, 1, 1, 0.5f}, 20);
    world({2.5f, -3}, {1, 1}, 0, "", Color::green(), 15);  // under an additive one
    auto glint = engine::Material::Create("glint");
    glint->SetFloat("_Additive", 1);
    world({2.5f, -3}, {3, 3}, 0, "", {0.3f, 0.2f, 0.1f, 1}, 25).material = glint;
    // The bottom panel and what it hides.
    screen({0, 0, 200, 50}, "opaque.svg", Color::white(), 10);
    screen({20, 10, 40, 20}, "holed.svg", Color::white(), 0);
    // A picture with a see-through border: what is under its middle is hidden, what crosses
    // its border is not.
    screen({110, 60, 80, 80}, "framed.svg", Color::white(), 10);
    screen({135, 85, 30, 30}, "opaque.svg", Color::red(), 0);
    screen({112, 62, 20, 20}, "", Color::yellow(), 0);
    // An opaque strip clipped to its left half (a scroll view).
    screen({0, 150, 200, 50}, "", {0.5f, 0.2f, 0.6f, 1}, 10).clip = Rect{0, 150, 100, 50};
    screen({20, 160, 30, 30}, "", Color::green(), 0);
    screen({120, 160, 30, 30}, "", Color::blue(), 0);
    // An opaque rectangle clipped to nothing hides nothing.
    screen({10, 60, 40, 30}, "", Color::black(), 10).clip = Rect{300, 300, 10, 10};
    screen({20, 65, 20, 20}, "", Color::yellow(), 0);
    // An opaque picture with a see-through hole in its middle.
    screen({50, 95, 50, 50}, "holed.svg", Color::white(), 10);
    screen({65, 110, 20, 20}, "", Color::red(), 0);
    return frame;
}

// A sky above a wavy water surface of many columns, wider than the view, with a picture deep
// under it, a rectangle under a crest but above the deepest trough, and a picture across the
// surface.
DrawList wavyWaterFrame() {
    using engine::Color;
    DrawList frame = skyFrame();
    engine::DrawItem water;
    water.order = 10;
    addColumns(water.vertices, water.indices, -12, 12, -5, 160,
               [](float x) { return -0.5f + 0.4f * std::sin(1.3f * x); });
    frame.Add(std::move(water));
    auto world = [&](engine::Vector2 at, engine::Vector2 size, const char* picture, Color c) {
        frame.Add(DrawList::Quad(at, size, 0, picture, c));
    };
    world({0, -3.5f}, {2, 2}, "opaque.svg", Color::white());
    // Under the crest at x = 1.2 (1.3 x = pi / 2), down to a trough's depth.
    world({1.2f, -0.7f}, {0.3f, 0.3f}, "", Color::red());
    world({-1.2f, -0.6f}, {1, 1}, "holed.svg", Color::white());  // across the trough at x = -1.2
    return frame;
}

// Items that change no pixel are left out of drawing, and the sky is cut to the rows that
// show: the same frame drawn with every item and the whole sky has the same pixels, on its
// first drawing and once the covers' pictures are known, at outputs of other shapes.
TEST(FrameDrawer, LeavingOutHiddenItemsChangesNoPixel) {
    const Pictures pictures(
        "hidden",
        {{"opaque.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" )"
          R"(fill="#c84"/></svg>)"},
         {"framed.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect x="8" y="8" width="48" )"
          R"(height="48" fill="#48c"/></svg>)"},
         {"holed.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><path )"
                       R"(fill="#6a4" fill-rule="evenodd" d="M0 0H64V64H0Z M24 24V40H40V24Z"/></svg>)"}});
    // What each frame leaves out once the pictures are known:
    //   overlapping  the two under the water, the one off the output, the ones under the panel,
    //                the framed middle and the clipped strip, and the empty-clipped rectangle
    //   wavy water   the picture deep under it (a row's cover is one span, so the rectangle
    //                under a crest, between two troughs, is drawn)
    // and the sky rows under the water.
    const struct {
        const char* name;
        DrawList frame;
        int hidden;
    } frames[] = {{"overlapping", overlappingFrame(), 7}, {"wavy water", wavyWaterFrame(), 1}};
    const SDL_Point sizes[] = {{200, 200}, {150, 320}, {317, 211}};
    for (const auto& [name, frame, hidden] : frames)
        for (const SDL_Point size : sizes) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(size.x) + " x " +
                         std::to_string(size.y));
            Offscreen planned(size.x, size.y), everything(size.x, size.y);
            ASSERT_NE(planned.r, nullptr) << SDL_GetError();
            ASSERT_NE(everything.r, nullptr) << SDL_GetError();
            FrameDrawer leaving(planned.r, pictures.dir.string(), ""),
                drawingAll(everything.r, pictures.dir.string(), "");
            drawingAll.setLeaveOutHidden(false);
            for (int drawing = 0; drawing < 2; ++drawing) {
                SCOPED_TRACE(drawing == 0 ? "first drawing" : "pictures known");
                leaving.Draw(frame);
                drawingAll.Draw(frame);
                SDL_RenderFlush(planned.r);
                SDL_RenderFlush(everything.r);
                int differing = 0;
                for (int y = 0; y < size.y; ++y)
                    for (int x = 0; x < size.x; ++x)
                        if (rgb(planned.at(x, y)) != rgb(everything.at(x, y))) ++differing;
                EXPECT_EQ(differing, 0);
                EXPECT_EQ(drawingAll.itemsHidden(), 0);
                leaving.FinishRasterisingAhead();
            }
            if (leaving.svgRasterised() == 0) GTEST_SKIP() << "built without SVG pictures";
            EXPECT_EQ(leaving.itemsHidden(), hidden);
            const int viewRows =
                static_cast<int>(std::lround(0.75f * static_cast<float>(std::min(size.x, size.y))));
            EXPECT_GT(leaving.skyRows(), 0);
            EXPECT_LT(leaving.skyRows(), viewRows * 2 / 3);
            EXPECT_GT(drawingAll.skyRows(), viewRows - 2);
        }
}

// A picture listed ahead of its drawing is made on the workers at the width that drawing takes:
// the drawing then rasterises nothing and draws what a drawer that made it there draws, pixel for
// pixel. One listed at a size it is not drawn at is not used; what the pictures made so and not
// drawn yet hold stays within the bound.
TEST(FrameDrawer, APictureMadeAheadIsTheOneItsDrawingWouldMake) {
    const std::string sprites = std::string(RIVERTOW_DATA_DIR) + "/sprites";
    DrawList frame;
    frame.camera.valid = true;
    frame.camera.screenWidth = 200, frame.camera.screenHeight = 200;
    frame.Add(DrawList::ScreenRect({10, 20, 120, 90}, "ui/panel.svg", engine::Color::white()));
    frame.Add(DrawList::ScreenRect({130, 120, 50, 70}, "badge_red.svg", engine::Color::white()));
    DrawList empty;
    empty.camera = frame.camera;
    Offscreen ahead(300, 300), atDraw(300, 300);
    ASSERT_NE(ahead.r, nullptr) << SDL_GetError();
    ASSERT_NE(atDraw.r, nullptr) << SDL_GetError();
    FrameDrawer made(ahead.r, sprites, ""), drawn(atDraw.r, sprites, "");
    made.Draw(empty);  // the output's letterbox
    made.MakeAhead({{"ui/panel.svg", {120, 90}},
                    {"badge_red.svg", {50, 70}},
                    {"balloon_0.svg", {900, 900}},  // never drawn at that size
                    {"ui/panel.svg", {121, 89}},    // the same picture at the same width
                    {"not_a_picture.png", {50, 50}}});
    EXPECT_EQ(made.picturesForeseen(), 3);
    made.FinishRasterisingAhead();
    if (made.svgRasterisedAhead() == 0) GTEST_SKIP() << "built without SVG pictures";
    EXPECT_EQ(made.svgRasterisedAhead(), 3);
    EXPECT_EQ(drawnDifferently(made, ahead, drawn, atDraw, frame), 0);
    EXPECT_EQ(made.svgRasterised(), 0) << "the drawing found its pictures made";
    EXPECT_EQ(drawn.svgRasterised(), 2);
    // Once drawn, only the balloon is held in waiting.
    made.Draw(frame);
    EXPECT_EQ(made.foreseenBytes(), std::size_t{2048} * 3072 * 4) << "the balloon (96 x 144) at 2048 wide";
    // Large pictures past the bound are left to their drawing.
    std::vector<engine::ForeseenPicture> large;
    for (const char* p : {"bg_cloud_0.svg", "bg_cloud_1.svg", "bg_cloud_2.svg", "bg_forest_far_0.svg",
                          "bg_forest_far_1.svg", "bg_forest_near_0.svg", "bg_forest_near_1.svg",
                          "bg_mountain_far_0.svg", "bg_mountain_far_1.svg", "bg_swamp_far_0.svg"})
        large.push_back({p, {2000, 2000}});
    made.MakeAhead(large);
    EXPECT_LE(made.foreseenBytes(), FrameDrawer::kForeseenBytes);
    EXPECT_LT(made.picturesForeseen(), 3 + 10);
}

// A picture drawn wider from frame to frame (a zoom) past a share of the width it is held at has
// its next width made ahead: the frame that draws it wider than that rasterises nothing itself,
// waits for the worker if it must, and draws what a drawer that rasterised it there draws. A
// picture that only moves, stays, shrinks, grows within the share or is held at the largest width
// has nothing more made.
TEST(FrameDrawer, APictureGrowingTowardItsNextWidthHasItMadeAhead) {
    const Pictures pictures(
        "growing",
        {{"wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100">)"
                      R"(<path d="M0 100 L0 60 Q100 20 200 55 T400 40 L400 100 Z" fill="#8fb8a0"/>)"
                      R"(<circle cx="300" cy="30" r="17" fill="#c84"/></svg>)"}});
    // The picture's output widths frame by frame (the output is 1.5 output pixels a design pixel),
    // and its left edge in design pixels.
    struct Step {
        float width, x = 0;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        int madeAhead;
    } cases[] = {
        {"growing past the share", {{450}, {700}, {1100}}, 1},
        {"growing past the share, slowly", {{640}, {645}, {1030}}, 1},
        {"moving only", {{700}, {700, 0.37f}, {700, 0.81f}}, 0},
        {"steady", {{700}, {700}, {700}}, 0},
        {"shrinking", {{1000}, {900}, {700}}, 0},
        {"growing within the share", {{520}, {560}, {600}}, 0},
        {"at the largest width", {{1300}, {1600}, {1900}}, 0},
    };
    auto frameOf = [](const Step& s) {
        DrawList frame;
        frame.camera.valid = true;
        frame.camera.screenWidth = 200, frame.camera.screenHeight = 200;
        const float w = s.width / 1.5f;
        frame.Add(DrawList::ScreenRect({s.x, 20, w, w / 4}, "wide.svg", engine::Color::white()));
        return frame;
    };
    // With what was made ahead taken in before the last frame, and with the last frame taking it
    // as it finds it (made, being made, or still queued).
    for (const bool takenIn : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (takenIn ? ", taken in" : ", as found"));
            Offscreen out(300, 300), fresh(300, 300);
            ASSERT_NE(out.r, nullptr) << SDL_GetError();
            ASSERT_NE(fresh.r, nullptr) << SDL_GetError();
            FrameDrawer zooming(out.r, pictures.dir.string(), ""), atDraw(fresh.r, pictures.dir.string(), "");
            for (std::size_t i = 0; i + 1 < c.steps.size(); ++i) zooming.Draw(frameOf(c.steps[i]));
            const int rasterised = zooming.svgRasterised();
            if (rasterised == 0) GTEST_SKIP() << "built without SVG pictures";
            if (takenIn) {
                zooming.FinishRasterisingAhead();
                EXPECT_EQ(zooming.svgRasterisedAhead(), c.madeAhead);
            }
            EXPECT_EQ(drawnDifferently(zooming, out, atDraw, fresh, frameOf(c.steps.back())), 0);
            if (takenIn && c.madeAhead > 0) {
                EXPECT_EQ(zooming.svgRasterised(), rasterised) << "the last frame rasterised";
            }
        }
}

// The glyphs of a text listed ahead are rendered a few at a time before it shows, at the size its
// drawing takes on this output: the drawing then renders none and draws what a drawer that
// rendered them there draws, pixel for pixel.
TEST(FrameDrawer, GlyphsMadeAheadAreTheOnesADrawingWouldRender) {
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "no DejaVu Sans";
    DrawList frame;
    frame.camera.valid = true;
    frame.camera.screenWidth = 200, frame.camera.screenHeight = 200;
    engine::DrawItem text;
    text.kind = engine::DrawItem::Kind::Text;
    text.screenSpace = true;
    text.text = "Ship <color=#ff8000>ahoy</color>, 12 km";
    text.fontSize = 24;
    text.textRect = {10, 80, 180, 60};
    frame.Add(text);
    DrawList empty;
    empty.camera = frame.camera;
    Offscreen ahead(300, 300), atDraw(300, 300);
    ASSERT_NE(ahead.r, nullptr) << SDL_GetError();
    ASSERT_NE(atDraw.r, nullptr) << SDL_GetError();
    FrameDrawer made(ahead.r, ".", font), drawn(atDraw.r, ".", font);
    made.Draw(empty);  // the output's letterbox
    made.ForeseeGlyphs({{text.text, 24}, {"hoy", 24}, {"", 24}});
    EXPECT_EQ(made.glyphsWaiting(), 12u)
        << "S h i p a o y , 1 2 k m: each once, the tag and the spaces left out";
    made.MakeGlyphsAhead(0);  // one a frame at the least
    EXPECT_EQ(made.glyphsRendered(), 1);
    while (made.glyphsWaiting() > 0) made.MakeGlyphsAhead(1000);
    EXPECT_EQ(made.glyphsRendered(), 12);
    EXPECT_EQ(drawnDifferently(made, ahead, drawn, atDraw, frame), 0);
    EXPECT_EQ(made.glyphsRendered(), 12) << "the drawing found every glyph";
    EXPECT_EQ(drawn.glyphsRendered(), 12);
    int inked = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (rgb(atDraw.at(x, y)) != rgb(atDraw.at(0, 0))) ++inked;
    EXPECT_GT(inked, 100) << "the text is drawn";
}

}  // namespace
#endif
