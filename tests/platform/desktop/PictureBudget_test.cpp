// The window's pictures and what they cost: a picture of one colour is held in a few texels and
// draws what its full size would.
#ifdef RIVERTOW_HAS_DESKTOP
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The drawer, its offscreen output and the pictures a test writes.
#include "platform/desktop/PictureFiles.h"

namespace {

using namespace rt_test;
using engine::DrawList;
using engine::desktop::FrameDrawer;

SDL_Surface* filled(int w, int h, Uint32 rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, rgba);
    return s;
}

Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

// Only a surface every pixel of which is the same is made small, keeping that pixel.
TEST(FramePictures, OnlyAPictureOfOneColourIsMadeSmall) {
    const struct {
        const char* name;
        int w, h;
        int oddX, oddY;  // a pixel of another colour, or -1
        bool small;
    } cases[] = {
        {"opaque, square", 2048, 2048, -1, -1, true},
        {"tall", 512, 1400, -1, -1, true},
        {"the last pixel differs", 2048, 2048, 2047, 2047, false},
        {"a pixel of the first row differs", 1024, 512, 700, 0, false},
        {"small already", 20, 20, -1, -1, false},
    };
    for (const Uint32 colour : {0xff336699u, 0x80ffffffu, 0x00000000u})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SDL_Surface* s = filled(c.w, c.h, colour);
            ASSERT_NE(s, nullptr) << SDL_GetError();
            if (c.oddX >= 0) {
                const SDL_Rect odd{c.oddX, c.oddY, 1, 1};
                SDL_FillRect(s, &odd, colour ^ 0x01000000u);
            }
            SDL_Surface* out = FrameDrawer::ShrinkIfFlat(s);
            ASSERT_NE(out, nullptr);
            if (c.small) {
                EXPECT_LE(out->w, FrameDrawer::kFlatWidth);
                EXPECT_LE(out->h, FrameDrawer::kFlatWidth);
                EXPECT_EQ(out->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
                for (int y = 0; y < out->h; ++y)
                    for (int x = 0; x < out->w; ++x) ASSERT_EQ(pixel(out, x, y), colour);
            } else {
                EXPECT_EQ(out, s) << "kept as it is";
                EXPECT_EQ(out->w, c.w);
            }
            SDL_FreeSurface(out);
        }
}

// A flat SVG picture drawn wide (held in a few texels) draws the pixels of the same picture held at
// its full size (a bitmap file, which is never made small), tinted or not, drawn opaque or
// see-through over a sky of other colours.
TEST(FramePictures, AFlatPictureDrawsWhatItsFullSizeDraws) {
    const struct {
        const char* name;
        Uint32 rgba;  // the picture's colour
        const char* fill;
    } colours[] = {
        {"white", 0xffffffffu, "#ffffff"},
        {"blue", 0xffff6633u, "#3366ff"},
    };
    for (const auto& colour : colours) {
        SCOPED_TRACE(colour.name);
        const std::string svg =
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)") +
            R"(<rect width="20" height="20" fill=")" + colour.fill + R"("/></svg>)";
        const Pictures pictures("flat", {{"flat.svg", svg.c_str()}});
        SDL_Surface* full = filled(1024, 1024, colour.rgba);
        ASSERT_NE(full, nullptr);
        ASSERT_EQ(SDL_SaveBMP(full, (pictures.dir / "flat.bmp").string().c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(full);
        DrawList frame;
        frame.camera.valid = true;
        frame.camera.screenWidth = 200, frame.camera.screenHeight = 200;
        frame.camera.hasSkybox = true;
        frame.camera.skyTop = engine::Color(0.9f, 0.2f, 0.1f, 1),
        frame.camera.skyBottom = engine::Color(0.1f, 0.3f, 0.8f, 1);
        frame.camera.viewport = {0, 0, 1, 1};
        DrawList flat = frame, bitmap = frame;
        const struct {
            engine::Rect r;
            engine::Color tint;
        } rects[] = {{{-300, 10, 800, 60}, engine::Color::white()},  // held 2048 wide
                     {{20, 90, 37.3f, 51.7f}, engine::Color(0.5f, 1, 0.25f, 1)},
                     {{120.4f, 40.6f, 60, 140}, engine::Color(1, 1, 1, 0.6f)}};
        for (const auto& r : rects) {
            flat.Add(DrawList::ScreenRect(r.r, "flat.svg", r.tint));
            bitmap.Add(DrawList::ScreenRect(r.r, "flat.bmp", r.tint));
        }
        Offscreen a(300, 300), b(300, 300);
        ASSERT_NE(a.r, nullptr) << SDL_GetError();
        ASSERT_NE(b.r, nullptr) << SDL_GetError();
        FrameDrawer small(a.r, pictures.dir.string(), ""), whole(b.r, pictures.dir.string(), "");
        small.Draw(flat);
        if (small.svgRasterised() == 0) GTEST_SKIP() << "built without SVG pictures";
        whole.Draw(bitmap);
        SDL_RenderFlush(a.r);
        SDL_RenderFlush(b.r);
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                if (rgb(a.at(x, y)) != rgb(b.at(x, y))) ++differing;
        EXPECT_EQ(differing, 0);
        EXPECT_NE(rgb(a.at(150, 150)), rgb(a.at(5, 5))) << "the pictures are drawn";
    }
}

}  // namespace
#endif
