#include "platform/desktop/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Log.h"
#include "platform/desktop/FrameDrawer.h"

namespace engine::desktop {

namespace {
constexpr int kMaxFontSizes = 24;
constexpr std::size_t kMaxGlyphs = 6000;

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
    std::uint32_t cp = n == 0 ? c : (c & (0x3F >> n));
    ++i;
    for (int k = 0; k < n; ++k, ++i) {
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
            if (close != std::string::npos && close - i < 40) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag.rfind("color=", 0) == 0 && parseHexColor(tag.substr(6), c)) {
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

GlyphCache::~GlyphCache() {
    for (auto& [k, g] : glyphs_)
        if (g.tex) SDL_DestroyTexture(g.tex);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void GlyphCache::Foresee(const std::vector<ForeseenText>& texts, float scale) {
    for (const ForeseenText& t : texts) {
        // The size FrameDrawer::drawText gives the text on this output.
        const int px = std::max(1, static_cast<int>(std::lround(t.fontSize * scale)));
        // A new size that would take the font cache past its bound (which empties it) is left to
        // the drawing, and so is what would take the glyph cache past a half of its own.
        if (!fonts_.count(std::clamp(px, 4, 400)) &&
            fonts_.size() + 4 >= static_cast<std::size_t>(kMaxFontSizes))
            continue;
        for (const TextRun& run : ParseRichText(t.text, Color::white())) {
            if (glyphs_.size() + queue_.size() >= kMaxGlyphs / 2) return;
            if (run.cp == ' ' || run.cp == '\n' || run.cp == '\t') continue;
            const std::uint64_t key = (static_cast<std::uint64_t>(px) << 32) | run.cp;
            if (glyphs_.count(key) || !queued_.insert(key).second) continue;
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
        if (SDL_GetPerformanceCounter() - began >= budget) return;
    }
}

TTF_Font* GlyphCache::font(int px) {
    px = std::clamp(px, 4, 400);
    if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
    if (fontFailed_) return nullptr;
    if (fonts_.size() >= kMaxFontSizes) {
        // Sizes change with window size and text effects; drop the cache rather than grow.
        for (auto& [k, g] : glyphs_)
            if (g.tex) SDL_DestroyTexture(g.tex);
        glyphs_.clear();
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), px);
    if (!f) {
        fontFailed_ = true;
        Log::Errorf("Desktop: cannot open the font {} ({}); texts are not drawn", fontPath_, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[px] = f;
    return f;
}

const GlyphCache::Glyph* GlyphCache::glyph(int px, std::uint32_t cp) {
    const std::uint64_t key = (static_cast<std::uint64_t>(px) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* f = font(px);
    if (!f) return nullptr;
    if (glyphs_.size() >= kMaxGlyphs) {
        for (auto& [k, g] : glyphs_)
            if (g.tex) SDL_DestroyTexture(g.tex);
        glyphs_.clear();
    }
    Glyph g;
    int maxx = 0, miny = 0;
    if (!TTF_GlyphIsProvided32(f, cp)) cp = 0xFFFD;
    TTF_GlyphMetrics32(f, cp, &g.minx, &maxx, &miny, &g.maxy, &g.advance);
    if (cp != ' ' && cp != '\t') {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
        if (s) {
            ++rendered_;
            g.tex = SDL_CreateTextureFromSurface(r_, s);
            g.w = s->w;
            g.h = s->h;
            SDL_FreeSurface(s);
            if (g.tex) SDL_SetTextureBlendMode(g.tex, SDL_BLENDMODE_BLEND);
        }
    }
    return &(glyphs_[key] = g);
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
        if (maxW > 0 && w + a > maxW && i > start) {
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
        const SDL_FPoint p = box_.ToOutput(anchor);
        left = p.x, top = p.y, width = 0, height = 0;
    }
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
