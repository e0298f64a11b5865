// The window's glyph cache: its bounds close the font sizes used least lately, and what it draws
// does not depend on what it closed before.
#ifdef RIVERTOW_HAS_DESKTOP
#include "platform/desktop/GlyphCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/desktop/FrameDrawer.h"
#include "platform/desktop/Offscreen.h"

namespace {
using engine::DrawList;
using engine::desktop::FrameDrawer;
using engine::desktop::GlyphCache;
using rt_test::Offscreen;

const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Uint32 rgbOf(SDL_Color c) {
    return (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
}

TEST(GlyphCache, AFullCacheClosesTheSizeUsedLeastLately) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu Sans";
    Offscreen out(16, 16);
    ASSERT_NE(out.r, nullptr) << SDL_GetError();
    GlyphCache cache(out.r, kFont);
    const int first = 10, last = first + GlyphCache::kMaxFontSizes - 1;
    for (int px = first; px <= last; ++px) ASSERT_NE(cache.glyph(px, 'A'), nullptr) << px;
    ASSERT_NE(cache.glyph(first, 'A'), nullptr);  // the first size is the latest used now
    ASSERT_NE(cache.font(last + 1), nullptr);
    EXPECT_TRUE(cache.holds(first));
    EXPECT_FALSE(cache.holds(first + 1)) << "the size used least lately is closed";
    for (int px = first + 2; px <= last + 1; ++px) EXPECT_TRUE(cache.holds(px)) << px;
    EXPECT_EQ(cache.glyphsKept(), static_cast<std::size_t>(GlyphCache::kMaxFontSizes - 1));
    EXPECT_TRUE(cache.holds(first, 'A'));
    // A closed size opens again and renders its glyph again, the same as before.
    const int before = cache.rendered();
    const GlyphCache::Glyph* again = cache.glyph(first + 1, 'A');
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(cache.rendered(), before + 1);
    EXPECT_NE(again->tex, nullptr);
    EXPECT_GT(again->advance, 0);
}

TEST(GlyphCache, TooManyGlyphsCloseOtherSizesBeforeTheOneInUse) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu Sans";
    Offscreen out(16, 16);
    ASSERT_NE(out.r, nullptr) << SDL_GetError();
    GlyphCache cache(out.r, kFont);
    const std::size_t half = GlyphCache::kMaxGlyphs / 2;
    // Code points of the Latin, Greek and Cyrillic blocks and beyond; those the font lacks are
    // drawn as its replacement glyph, each kept under its own code point.
    for (std::uint32_t k = 0; k < half; ++k) ASSERT_NE(cache.glyph(6, 0x21 + k), nullptr);
    for (std::uint32_t k = 0; k < half; ++k) ASSERT_NE(cache.glyph(7, 0x21 + k), nullptr);
    ASSERT_EQ(cache.glyphsKept(), GlyphCache::kMaxGlyphs);
    ASSERT_NE(cache.glyph(7, 0x21 + half), nullptr);
    EXPECT_FALSE(cache.holds(6)) << "the other size, used least lately, made room";
    EXPECT_TRUE(cache.holds(7, 0x21));
    EXPECT_EQ(cache.glyphsKept(), half + 1);
    // Alone in the cache, a full size starts its glyphs over rather than grow past the bound.
    for (std::uint32_t k = half + 1; k < GlyphCache::kMaxGlyphs; ++k) cache.glyph(7, 0x21 + k);
    ASSERT_EQ(cache.glyphsKept(), GlyphCache::kMaxGlyphs);
    ASSERT_NE(cache.glyph(7, 0x21 + GlyphCache::kMaxGlyphs), nullptr);
    EXPECT_EQ(cache.glyphsKept(), 1u);
}

TEST(GlyphCache, AMissingFontDrawsNoTextAndSaysSo) {
    Offscreen out(16, 16);
    ASSERT_NE(out.r, nullptr) << SDL_GetError();
    GlyphCache cache(out.r, "/nonexistent/font.ttf");
    EXPECT_EQ(cache.font(12), nullptr);
    EXPECT_EQ(cache.glyph(12, 'A'), nullptr);
    EXPECT_EQ(cache.rendered(), 0);
}

// Texts drawn at more sizes than the cache holds: a drawer whose cache closed and opened sizes
// along the way draws a text pixel for pixel as a fresh one does.
TEST(GlyphCache, TextsDrawTheSameAfterTheirSizeWasClosed) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu Sans";
    auto frameOf = [](float size, const char* text) {
        engine::DrawItem item;
        item.kind = engine::DrawItem::Kind::Text;
        item.text = text, item.fontSize = size, item.screenSpace = true;
        item.textRect = {10, 40, 180, 120};
        DrawList frame;
        frame.camera.valid = true;
        frame.camera.screenWidth = 200, frame.camera.screenHeight = 200;
        frame.Add(item);
        return frame;
    };
    Offscreen used(200, 200), fresh(200, 200);
    ASSERT_NE(used.r, nullptr) << SDL_GetError();
    ASSERT_NE(fresh.r, nullptr) << SDL_GetError();
    FrameDrawer worn(used.r, ".", kFont), clean(fresh.r, ".", kFont);
    const DrawList shown = frameOf(20, "Cargo <color=#ff8000>12 t</color> to the mill");
    worn.Draw(shown);
    for (int size = 8; size < 8 + 2 * GlyphCache::kMaxFontSizes; ++size)
        worn.Draw(frameOf(size, "Tug Barge"));
    worn.Draw(shown);
    clean.Draw(shown);
    SDL_RenderFlush(used.r);
    SDL_RenderFlush(fresh.r);
    int differing = 0, inked = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            if (rgbOf(used.at(x, y)) != rgbOf(fresh.at(x, y))) ++differing;
            if (rgbOf(fresh.at(x, y)) != rgbOf(fresh.at(0, 0))) ++inked;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 100) << "the text is drawn";
}

}  // namespace
#endif
