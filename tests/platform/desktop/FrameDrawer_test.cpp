// The frame drawer on an offscreen software renderer: the design frame is letterboxed into
// outputs of other shapes, the frame's background fills the design rectangle and the bars
// around it stay black.
#ifdef RIVERTOW_HAS_DESKTOP
#include "platform/desktop/FrameDrawer.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
#endif
