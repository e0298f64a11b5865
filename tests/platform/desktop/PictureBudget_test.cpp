// The window's pictures and what they cost: a picture of one colour is held in a few texels and
// draws what its full size would, and the pictures made ahead give their room back to newer
// ones once they have not been listed for a while.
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

// Square pictures of 16 MB each at 2048 px: four fill what the pictures made ahead may hold. A
// picture listed after them finds room only once the others have not been listed for a while;
// then the one listed least lately is let go (its drawing makes it again) and the others stay
// made, and every drawing draws what a drawer that made its pictures there draws.
TEST(FramePictures, PicturesMadeAheadGiveTheirRoomBackLeastLatelyListedFirst) {
    const char* shape = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                        R"(<circle cx="50" cy="50" r="40" fill="#%s"/></svg>)";
    std::vector<std::string> texts;
    for (const char* c : {"c84", "48c", "8c4", "c48", "4c8"}) {
        std::string t(shape);
        t.replace(t.find("%s"), 2, c);
        texts.push_back(t);
    }
    const Pictures pictures("budget", {{"a.svg", texts[0].c_str()},
                                       {"b.svg", texts[1].c_str()},
                                       {"c.svg", texts[2].c_str()},
                                       {"d.svg", texts[3].c_str()},
                                       {"e.svg", texts[4].c_str()}});
    DrawList empty;
    empty.camera.valid = true;
    empty.camera.screenWidth = 200, empty.camera.screenHeight = 200;
    auto drawnAt2048 = [&](const char* picture) {
        DrawList frame;
        frame.camera = empty.camera;
        frame.Add(DrawList::ScreenRect({-300, -300, 800, 800}, picture, engine::Color::white()));
        return frame;
    };
    Offscreen out(300, 300), fresh(300, 300);
    ASSERT_NE(out.r, nullptr) << SDL_GetError();
    ASSERT_NE(fresh.r, nullptr) << SDL_GetError();
    FrameDrawer drawer(out.r, pictures.dir.string(), ""), atDraw(fresh.r, pictures.dir.string(), "");
    drawer.Draw(empty);
    const engine::Vector2 size{2000, 2000};
    for (const char* p : {"a.svg", "b.svg", "c.svg", "d.svg"}) {
        drawer.MakeAhead({{p, size}});
        drawer.Draw(empty);
    }
    ASSERT_EQ(drawer.foreseenBytes(), FrameDrawer::kForeseenBytes) << "four of 2048 x 2048 x 4 bytes";
    drawer.FinishRasterisingAhead();
    if (drawer.svgRasterisedAhead() == 0) GTEST_SKIP() << "built without SVG pictures";
    drawer.MakeAhead({{"e.svg", size}});
    EXPECT_EQ(drawer.picturesForeseen(), 4) << "no room while the others are listed lately";
    for (unsigned i = 0; i < FrameDrawer::kForeseenHold / 2; ++i) drawer.Draw(empty);
    drawer.MakeAhead({{"a.svg", size}});  // listed again: a is held longest now
    for (unsigned i = 0; i < FrameDrawer::kForeseenHold / 2 + 10; ++i) drawer.Draw(empty);
    drawer.MakeAhead({{"e.svg", size}});
    EXPECT_EQ(drawer.picturesForeseen(), 5);
    EXPECT_EQ(drawer.foreseenBytes(), FrameDrawer::kForeseenBytes) << "b let go for e";
    drawer.FinishRasterisingAhead();
    EXPECT_EQ(drawer.svgRasterisedAhead(), 5);
    const int before = drawer.svgRasterised();
    for (const char* p : {"e.svg", "a.svg", "c.svg", "d.svg"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(drawnDifferently(drawer, out, atDraw, fresh, drawnAt2048(p)), 0);
        EXPECT_EQ(drawer.svgRasterised(), before) << "made ahead and kept";
    }
    EXPECT_EQ(drawnDifferently(drawer, out, atDraw, fresh, drawnAt2048("b.svg")), 0);
    EXPECT_EQ(drawer.svgRasterised(), before + 1) << "b was let go, and is made for its drawing";
    EXPECT_EQ(drawer.foreseenBytes(), 0u) << "all drawn";
}

}  // namespace
#endif
