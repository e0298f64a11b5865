#pragma once
// Fonts by pixel size and their rendered glyphs for the window's texts (SDL2_ttf), and the
// layout of a text item's runs of coloured characters.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/DrawList.h"

namespace engine::desktop {

SDL_Color SdlColor(Color c);

// A character of a text and the colour it is drawn in.
struct TextRun {
    std::uint32_t cp;
    Color color;
};
// Code points with their colours; <color=...>...</color> tags change the colour, other
// formatting tags (<b>, <i>, <size=...>) are dropped. Malformed UTF-8 reads as U+FFFD.
std::vector<TextRun> ParseRichText(const std::string& text, Color base);

class GlyphCache {
  public:
    GlyphCache(SDL_Renderer* r, std::string fontPath);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    struct Glyph {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0, minx = 0, maxy = 0, advance = 0;
    };
    // The font at a pixel size (clamped to 4..400); null when the font cannot be opened.
    TTF_Font* font(int px);
    // The glyph of a code point at a pixel size, rendered on first use; null without a font.
    const Glyph* glyph(int px, std::uint32_t cp);
    // At most kMaxFontSizes sizes are open and kMaxGlyphs glyphs kept: past either bound the
    // size used least lately is closed with its glyphs.
    static constexpr int kMaxFontSizes = 24;
    static constexpr std::size_t kMaxGlyphs = 6000;
    bool holds(int px) const;
    bool holds(int px, std::uint32_t cp) const;
    std::size_t glyphsKept() const { return glyphCount_; }

    // Texts likely drawn soon at `scale` output pixels a design pixel: the glyphs they lack are
    // listed to be rendered a few each frame (MakeAhead), as their first drawing would render them.
    void Foresee(const std::vector<ForeseenText>& texts, float scale);
    // Renders glyphs listed so for about `ms` milliseconds (at least one when any wait).
    void MakeAhead(double ms);
    std::size_t waiting() const { return queue_.size(); }
    // Glyph textures rendered so far.
    int rendered() const { return rendered_; }

  private:
    static constexpr int kMinPx = 4, kMaxPx = 400;
    struct Size {
        TTF_Font* font = nullptr;
        std::unordered_map<std::uint32_t, Glyph> glyphs;
        std::uint64_t used = 0;  // clock_ at its last use
    };
    // The open size of px, opened on first use (a least used one closed to make room); null
    // without a font.
    Size* size(int px);
    // Closes the size used least lately other than `keep`; false when there is none.
    bool evictLeastUsed(const Size* keep);
    // Destroys a size's glyphs, leaving its font open.
    void dropGlyphs(Size& size);
    // Destroys a size's glyphs and closes its font.
    void close(Size& size);

    SDL_Renderer* r_;
    std::string fontPath_;
    std::vector<char> fontData_;  // the font file, which every open size reads from
    std::unordered_map<int, Size> sizes_;
    std::size_t glyphCount_ = 0;
    std::uint64_t clock_ = 0;
    bool fontFailed_ = false;
    int rendered_ = 0;
    std::deque<std::uint64_t> queue_;           // glyph keys (size, code point) to render ahead
    std::unordered_set<std::uint64_t> queued_;  // the same, to list each once
};

}  // namespace engine::desktop
