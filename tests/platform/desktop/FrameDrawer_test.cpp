// The frame drawer on an offscreen software renderer: the design frame is letterboxed into
// outputs of other shapes, the frame's background fills the design rectangle and the bars
// around it stay black.
#ifdef RIVERTOW_HAS_DESKTOP
#include "platform/desktop/FrameDrawer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/Material.h"

namespace {
using engine::DrawList;
using engine::desktop::FrameDrawer;

struct Offscreen {
    SDL_Surface* target = nullptr;
    SDL_Renderer* r = nullptr;
    Offscreen(int w, int h) {
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (target) r = SDL_CreateSoftwareRenderer(target);
    }
    ~Offscreen() {
        if (r) SDL_DestroyRenderer(r);
        if (target) SDL_FreeSurface(target);
    }
    SDL_Color at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

std::string rgb(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A folder of pictures written for one test, removed after it.
struct Pictures {
    std::filesystem::path dir;
    Pictures(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> files)
        : dir(std::filesystem::temp_directory_path() /
              ("rivertow-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        for (const auto& [file, text] : files) std::ofstream(dir / file) << text;
    }
    ~Pictures() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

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

// A frame whose items hide one another in every way the drawer knows, and in ways it must not
// take for hiding: a sky above opaque water, pictures under the water, off the output, under an
// opaque panel and inside a picture's opaque middle; items under a see-through, an additive, a
// clipped, an empty-clipped and a holed cover, and ones that cross a cover's edge.
DrawList overlappingFrame() {
    using engine::Color;
    using engine::Rect;
    DrawList frame;
    engine::FrameCamera& cam = frame.camera;
    cam.valid = true;
    cam.screenWidth = 200, cam.screenHeight = 200;
    cam.aspect = 1;
    cam.orthographicSize = 5;
    cam.viewport = {0, 0.25f, 1, 0.75f};  // the world's view ends above the bottom panel
    cam.hasSkybox = true;
    cam.skyTop = {0.2f, 0.4f, 0.9f, 1}, cam.skyBottom = {0.9f, 0.8f, 0.6f, 1};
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
    const DrawList frame = overlappingFrame();
    const SDL_Point sizes[] = {{200, 200}, {150, 320}, {317, 211}};
    for (const SDL_Point size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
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
        // What is left out once the pictures are known: the two under the water, the one off
        // the output, the ones under the panel, the framed middle and the clipped strip, and
        // the empty-clipped rectangle; and the sky rows under the water.
        EXPECT_EQ(leaving.itemsHidden(), 7);
        const int viewRows =
            static_cast<int>(std::lround(0.75f * static_cast<float>(std::min(size.x, size.y))));
        EXPECT_GT(leaving.skyRows(), 0);
        EXPECT_LT(leaving.skyRows(), viewRows * 2 / 3);
        EXPECT_GT(drawingAll.skyRows(), viewRows - 2);
    }
}

}  // namespace
#endif
