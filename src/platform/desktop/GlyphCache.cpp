/*
 * Splits rich text into coloured code points, keeps a font per pixel size with the glyph textures
 * rendered from it, and lays out and draws text items with them. Fonts and glyphs are fetched
 * through size(), which opens fonts on demand and stamps each use with a running clock; at a
 * bound, the size with the oldest stamp is closed. Foresee lists glyphs that coming texts lack,
 * and MakeAhead renders them through the same glyph() that drawing uses. drawText measures and
 * breaks the lines first, then draws them.
 */
#include "platform/desktop/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/Log.h"
#include "platform/desktop/FrameDrawer.h"

namespace engine::desktop {

namespace {

Uint8 byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Next code point of a UTF-8 text; malformed bytes read as U+FFFD.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC, n is 2: E2 & 0F gives 2, then 82
    // makes it 0x82 and AC makes it 0x20AC, the euro sign.
    std::uint32_t cp = n == 0 ? c : (c & (0x3F >> n));
    ++i;
    for (int k = 0; k < n; ++k, ++i) {
        // i stays on the byte that broke the sequence, so the next call decodes it as a start of
        // its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return cp;
}

bool parseHexColor(const std::string& v, Color& out) {
    std::string s = v;
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (s.size() == 6 && std::sscanf(s.c_str(), "%02x%02x%02x", &r, &g, &b) == 3) {
    } else if (s.size() == 8 && std::sscanf(s.c_str(), "%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
    } else {
        // Six-letter names get here too: "yellow" has the length of a hex colour, but the scan
        // stops at its first letter.
        static const std::pair<const char*, Color> named[] = {
            {"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},
            {"green", Color::green()}, {"blue", Color::blue()},   {"yellow", Color::yellow()}};
        for (const auto& [n, c] : named)
            if (s == n) {
                out = c;
                return true;
            }
        return false;
    }
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, Color base) {
    std::vector<TextRun> out;
    std::vector<Color> stack{base};
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const auto close = text.find('>', i);
            // A '<' with no '>' in the next 39 bytes is plain text, as is an unknown tag or
            // colour: these fall through to the push below.
            if (close != std::string::npos && close - i < 40) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag.rfind("color=", 0) == 0 && parseHexColor(tag.substr(6), c)) {
                    // Alpha is scaled by the base colour's, so a faded text fades its tagged parts
                    // too: 0.8 in the tag under a base of 0.5 gives 0.4.
                    stack.push_back(c.withAlpha(c.a * base.a));
                    i = close + 1;
                    continue;
                }
                if (tag == "/color") {
                    if (stack.size() > 1) stack.pop_back();
                    i = close + 1;
                    continue;
                }
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                    tag.rfind("size=", 0) == 0) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back({nextCodePoint(text, i), stack.back()});
    }
    return out;
}

SDL_Color SdlColor(Color c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

GlyphCache::GlyphCache(SDL_Renderer* r, std::string fontPath) : r_(r), fontPath_(std::move(fontPath)) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Errorf("Desktop: SDL_ttf failed to start: {}", TTF_GetError());
}

// Runs before the members go, so the fonts are closed while fontData_, which they read from, still
// exists. The renderer must still exist too, as the textures belong to it.
GlyphCache::~GlyphCache() {
    for (auto& [px, size] : sizes_) close(size);
}

// Pointers that glyph() returned for this size dangle afterwards. The count is lowered by the
// map's size, so that has to happen before the clear.
void GlyphCache::dropGlyphs(Size& size) {
    for (auto& [cp, g] : size.glyphs)
        if (g.tex) SDL_DestroyTexture(g.tex);
    glyphCount_ -= size.glyphs.size();
    size.glyphs.clear();
}

void GlyphCache::close(Size& size) {
    dropGlyphs(size);
    if (size.font) TTF_CloseFont(size.font);
    size.font = nullptr;
}

bool GlyphCache::holds(int px) const {
    return sizes_.count(std::clamp(px, kMinPx, kMaxPx)) != 0;
}

bool GlyphCache::holds(int px, std::uint32_t cp) const {
    auto it = sizes_.find(std::clamp(px, kMinPx, kMaxPx));
    return it != sizes_.end() && it->second.glyphs.count(cp) != 0;
}

void GlyphCache::Foresee(const std::vector<ForeseenText>& texts, float scale) {
    for (const ForeseenText& t : texts) {
        // The size FrameDrawer::drawText gives the text on this output.
        const int px = std::max(1, static_cast<int>(std::lround(t.fontSize * scale)));
        // A new size that would take the font cache near its bound (where the sizes used least
        // lately make room) is left to the drawing, and so is what would take the glyph cache past
        // a half of its own.
        if (!holds(px) && sizes_.size() + 4 >= static_cast<std::size_t>(kMaxFontSizes)) continue;
        for (const TextRun& run : ParseRichText(t.text, Color::white())) {
            // Waiting glyphs count as if already kept; at 3000 together the whole call ends,
            // leaving the remaining texts to the drawing.
            if (glyphCount_ + queue_.size() >= kMaxGlyphs / 2) return;
            if (run.cp == ' ' || run.cp == '\n' || run.cp == '\t') continue;
            // Size in the high half, code point in the low: 24 px and 'A' (0x41) make
            // 0x1800000041.
            const std::uint64_t key = (static_cast<std::uint64_t>(px) << 32) | run.cp;
            if (holds(px, run.cp) || !queued_.insert(key).second) continue;
            queue_.push_back(key);
        }
    }
}

void GlyphCache::MakeAhead(double ms) {
    const Uint64 began = SDL_GetPerformanceCounter();
    const auto budget = static_cast<Uint64>(ms * static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0);
    while (!queue_.empty()) {
        const std::uint64_t key = queue_.front();
        queue_.pop_front();
        queued_.erase(key);
        glyph(static_cast<int>(key >> 32), static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
        // Tested after the glyph, so even a budget of 0 handles one key, and the last may overrun.
        if (SDL_GetPerformanceCounter() - began >= budget) return;
    }
}

// The pointer stays valid while other sizes are added, since unordered_map keeps its elements in
// place; it ends when this size is evicted.
GlyphCache::Size* GlyphCache::size(int px) {
    px = std::clamp(px, kMinPx, kMaxPx);
    if (auto it = sizes_.find(px); it != sizes_.end()) {
        it->second.used = ++clock_;
        return &it->second;
    }
    // One failure is final for the cache's life: no later call retries, though sizes already open
    // are still served above.
    if (fontFailed_) return nullptr;
    if (fontData_.empty()) {
        // The font file is read once: every size opens from memory, and FreeType reads a glyph's
        // outline without a file seek and read.
        std::size_t bytes = 0;
        SDL_RWops* file = SDL_RWFromFile(fontPath_.c_str(), "rb");
        void* data = file ? SDL_LoadFile_RW(file, &bytes, 1) : nullptr;
        if (!data || bytes == 0 || bytes > static_cast<std::size_t>(INT32_MAX)) {
            SDL_free(data);
            fontFailed_ = true;
            Log::Errorf("Desktop: cannot read the font {} ({}); texts are not drawn", fontPath_,
                        data ? "empty or too large" : SDL_GetError());
            return nullptr;
        }
        fontData_.assign(static_cast<const char*>(data), static_cast<const char*>(data) + bytes);
        SDL_free(data);
    }
    TTF_Font* f =
        TTF_OpenFontRW(SDL_RWFromConstMem(fontData_.data(), static_cast<int>(fontData_.size())), 1, px);
    if (!f) {
        fontFailed_ = true;
        Log::Errorf("Desktop: cannot open the font {} ({}); texts are not drawn", fontPath_, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // Sizes change with window size and text effects: the one used least lately makes room.
    if (sizes_.size() >= static_cast<std::size_t>(kMaxFontSizes)) evictLeastUsed(nullptr);
    Size& made = sizes_[px];
    made.font = f;
    made.used = ++clock_;
    return &made;
}

bool GlyphCache::evictLeastUsed(const Size* keep) {
    auto oldest = sizes_.end();
    for (auto it = sizes_.begin(); it != sizes_.end(); ++it)
        if (&it->second != keep && (oldest == sizes_.end() || it->second.used < oldest->second.used))
            oldest = it;
    if (oldest == sizes_.end()) return false;
    close(oldest->second);
    sizes_.erase(oldest);
    return true;
}

// drawText holds this font across its glyph() calls at the same size, which never evict the size
// they are asked for.
TTF_Font* GlyphCache::font(int px) {
    Size* s = size(px);
    return s ? s->font : nullptr;
}

// The result is good until a later call evicts or empties its size, so callers use it at once and
// do not store it.
const GlyphCache::Glyph* GlyphCache::glyph(int px, std::uint32_t cp) {
    Size* s = size(px);
    if (!s) return nullptr;
    if (auto it = s->glyphs.find(cp); it != s->glyphs.end()) return &it->second;
    // Past the bound the sizes used least lately go first, then this size's own glyphs.
    while (glyphCount_ >= kMaxGlyphs && evictLeastUsed(s)) {
    }
    // Still full here means this size alone holds all 6000. Its font stays open, so it can go on
    // rendering.
    if (glyphCount_ >= kMaxGlyphs) dropGlyphs(*s);
    TTF_Font* f = s->font;
    Glyph g;
    int maxx = 0, miny = 0;
    std::uint32_t shown = cp;
    // A character the font lacks is drawn as U+FFFD but stored under its own code point, so the
    // next lookup finds it directly.
    if (!TTF_GlyphIsProvided32(f, shown)) shown = 0xFFFD;
    TTF_GlyphMetrics32(f, shown, &g.minx, &maxx, &miny, &g.maxy, &g.advance);
    if (shown != ' ' && shown != '\t') {
        // Rendered white, so that the colour modulation in drawText yields the wanted colour and
        // one texture serves every colour.
        SDL_Surface* sf = TTF_RenderGlyph32_Blended(f, shown, SDL_Color{255, 255, 255, 255});
        if (sf) {
            ++rendered_;
            g.tex = SDL_CreateTextureFromSurface(r_, sf);
            g.w = sf->w;
            g.h = sf->h;
            SDL_FreeSurface(sf);
            if (g.tex) SDL_SetTextureBlendMode(g.tex, SDL_BLENDMODE_BLEND);
        }
    }
    ++glyphCount_;
    // Stored even when no texture came of it, so a failed rendering is not tried again while the
    // entry is kept; its advance still counts.
    return &(s->glyphs[cp] = g);
}

void FrameDrawer::drawText(const DrawItem& item, const FrameCamera& cam) {
    if (item.text.empty() || item.fontSize <= 0) return;
    // Size and box in design pixels.
    float sizePx = item.fontSize;
    Rect box = item.textRect;
    Vector2 anchor = item.textPos;
    if (!item.screenSpace) {
        const float ppu = cam.pixelsPerUnit();
        sizePx *= ppu;
        const Vector2 lo = cam.WorldToScreen({box.x, box.y});
        box = {lo.x, lo.y, box.width * ppu, box.height * ppu};
        anchor = cam.WorldToScreen(anchor);
    }
    const int px = std::max(1, static_cast<int>(std::lround(sizePx * box_.scale)));
    TTF_Font* f = glyphs_.font(px);
    if (!f) return;
    const std::vector<TextRun> runs = ParseRichText(item.text, item.color);

    // Lines, wrapped at spaces to the box width (output pixels).
    const float maxW = box.width > 0 ? box.width * box_.scale : 0;
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    auto advance = [&](std::uint32_t cp) {
        const GlyphCache::Glyph* g = glyphs_.glyph(px, cp);
        return g ? static_cast<float>(g->advance) : 0.0f;
    };
    std::size_t start = 0;
    float w = 0;
    std::size_t lastSpace = std::string::npos;
    float widthAtSpace = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::uint32_t cp = runs[i].cp;
        if (cp == '\n') {
            lines.push_back({start, i, w});
            start = i + 1, w = 0, lastSpace = std::string::npos;
            continue;
        }
        const float a = advance(cp);
        // i > start leaves at least one character on a line, so a box narrower than a glyph still
        // moves on.
        if (maxW > 0 && w + a > maxW && i > start) {
            // With advances of 10 and a limit of 45, "ab cd" overflows at d: the line ends before
            // the space with width 20, the space is dropped, and c is measured again for the next
            // line. A space that starts the line is no break, as it would leave an empty line.
            if (lastSpace != std::string::npos && lastSpace > start) {
                lines.push_back({start, lastSpace, widthAtSpace});
                start = lastSpace + 1;
                w = 0;
                for (std::size_t k = start; k < i; ++k) w += advance(runs[k].cp);
            } else {
                lines.push_back({start, i, w});
                start = i, w = 0;
            }
            lastSpace = std::string::npos;
        }
        if (cp == ' ') lastSpace = i, widthAtSpace = w;
        w += a;
    }
    // Pushed even when empty, so a text ending in a newline counts its last blank line in the
    // height.
    lines.push_back({start, runs.size(), w});

    const float lineH = static_cast<float>(TTF_FontLineSkip(f));
    const float totalH = lineH * static_cast<float>(lines.size());
    // Alignment as a 3 x 3 anchor: 0 upper-left ... 4 middle-centre ... 8 lower-right.
    const int a = std::clamp(item.alignment, 0, 8);
    const int col = a % 3, row = a / 3;
    float left, top, width, height;
    if (box.width > 0 || box.height > 0) {
        const SDL_FPoint tl = box_.ToOutput({box.x, box.yMax()});
        left = tl.x, top = tl.y, width = box.width * box_.scale, height = box.height * box_.scale;
    } else {
        // Without a box the anchor acts as a box of size zero, so the formulas below start lines
        // at it, centre them on it or end them at it.
        const SDL_FPoint p = box_.ToOutput(anchor);
        left = p.x, top = p.y, width = 0, height = 0;
    }
    // In a box 100 high, 40 of text starts 30 below the top when centred and 60 below it when at
    // the bottom.
    float y = row == 0 ? top : row == 1 ? top + (height - totalH) * 0.5f : top + height - totalH;
    for (const Line& ln : lines) {
        float x = col == 0 ? left : col == 1 ? left + (width - ln.width) * 0.5f : left + width - ln.width;
        // Advances only, no kerning: the interface lays its lines out the same way.
        for (std::size_t i = ln.begin; i < ln.end; ++i) {
            const std::uint32_t cp = runs[i].cp;
            const GlyphCache::Glyph* g = glyphs_.glyph(px, cp);
            if (!g) continue;
            if (g->tex) {
                const SDL_Color c = SdlColor(runs[i].color);
                // Colour and alpha stay set on the shared texture, so each copy sets its own
                // first.
                SDL_SetTextureColorMod(g->tex, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(g->tex, c.a);
                // A rendered glyph surface spans the font's line from its ascent down.
                const SDL_FRect dst{x, y, static_cast<float>(g->w), static_cast<float>(g->h)};
                SDL_RenderCopyF(r_, g->tex, nullptr, &dst);
            }
            x += static_cast<float>(g->advance);
        }
        y += lineH;
    }
}

}  // namespace engine::desktop
