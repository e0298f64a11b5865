// The window's glyphs: what rendering a screen's worth of glyphs met for the first time costs the
// frame that draws them (fonts opened, glyphs rendered and turned into textures), on SDL's software
// renderer so that the figure is the glyph cache's own work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/desktop/GlyphCache.h"

namespace {

const std::string kFont = std::string(RIVERTOW_DATA_DIR) + "/fonts/DejaVuSans.ttf";
const std::string kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A menu's texts: about sixty glyphs over three sizes.
const char* const kTexts[] = {"Play", "Shop 1250", "Captains", "Settings", "Daily reward: 300", "Level 7"};

void BM_GlyphsMetFirst(benchmark::State& state) {
    const std::string font = std::filesystem::exists(kFont) ? kFont : kSystemFont;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) {
        state.SkipWithError("no software renderer");
        return;
    }
    int glyphs = 0;
    for (auto _ : state) {
        engine::desktop::GlyphCache cache(r, font);
        for (int px : {18, 24, 30})
            for (const char* t : kTexts)
                for (const char* c = t; *c; ++c)
                    benchmark::DoNotOptimize(cache.glyph(px, static_cast<unsigned char>(*c)));
        glyphs = cache.rendered();
    }
    state.counters["glyphs"] = glyphs;
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_GlyphsMetFirst)->Unit(benchmark::kMillisecond);

}  // namespace
