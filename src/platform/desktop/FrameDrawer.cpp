#include "platform/desktop/FrameDrawer.h"

#ifdef RIVERTOW_HAS_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/Log.h"
#include "platform/render/Material.h"

namespace engine::desktop {

namespace {
constexpr int kMaxFontSizes = 24;
constexpr std::size_t kMaxGlyphs = 6000;

Uint8 byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
SDL_Color sdlColor(Color c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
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

struct Run {
    std::uint32_t cp;
    Color color;
};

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

// Code points with their colours; <color=...>...</color> tags change the colour, other
// formatting tags (<b>, <i>, <size=...>) are dropped.
std::vector<Run> parseRich(const std::string& text, Color base) {
    std::vector<Run> out;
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
}  // namespace

Letterbox Letterbox::Fit(int outW, int outH, int designW, int designH) {
    Letterbox b;
    b.designW = std::max(1, designW);
    b.designH = std::max(1, designH);
    b.scale = std::min(static_cast<float>(outW) / b.designW, static_cast<float>(outH) / b.designH);
    if (!(b.scale > 0)) b.scale = 1;
    b.offsetX = std::floor((static_cast<float>(outW) - b.designW * b.scale) * 0.5f);
    b.offsetY = std::floor((static_cast<float>(outH) - b.designH * b.scale) * 0.5f);
    return b;
}

std::array<SDL_Rect, 4> LetterboxBars(int outW, int outH, const SDL_Rect& design) {
    const int right = design.x + design.w, bottom = design.y + design.h;
    return {SDL_Rect{0, 0, outW, std::max(0, design.y)},
            SDL_Rect{0, bottom, outW, std::max(0, outH - bottom)},
            SDL_Rect{0, design.y, std::max(0, design.x), design.h},
            SDL_Rect{right, design.y, std::max(0, outW - right), design.h}};
}

FrameDrawer::FrameDrawer(SDL_Renderer* r, std::string spritesDir, std::string fontPath)
    : r_(r), spritesDir_(std::move(spritesDir)), fontPath_(std::move(fontPath)) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Errorf("Desktop: SDL_ttf failed to start: {}", TTF_GetError());
}

FrameDrawer::~FrameDrawer() {
    for (auto& [k, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [k, g] : glyphs_)
        if (g.tex) SDL_DestroyTexture(g.tex);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

SDL_Texture* FrameDrawer::makeDisc() {
    constexpr int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(a * a * 255);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    return t;
}

int FrameDrawer::SvgBucket(float needPx) {
    int w = 32;
    while (w < needPx && w < 2048) w *= 2;
    return w;
}

SDL_Texture* FrameDrawer::loadSvg(const std::string& path, int width) {
#ifdef RIVERTOW_HAS_SDL_IMAGE
    const Uint64 began = SDL_GetPerformanceCounter();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    // Height 0 keeps the picture's own aspect.
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    ++svgRasterised_;
    svgAspect_[path.substr(spritesDir_.size() + 1)] = s->h > 0 ? static_cast<float>(s->w) / s->h : 1.0f;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    svgMs_ += static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
              static_cast<double>(SDL_GetPerformanceFrequency());
    return t;
#else
    (void)path;
    (void)width;
    return nullptr;
#endif
}

SDL_Texture* FrameDrawer::texture(const std::string& key, float needPx) {
    if (key.empty()) return nullptr;
    const bool svg = key.size() > 4 && key.compare(key.size() - 4, 4, ".svg") == 0;
    const std::string cacheKey = svg ? key + "@" + std::to_string(SvgBucket(needPx)) : key;
    if (auto it = textures_.find(cacheKey); it != textures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (key == "@disc") {
        t = makeDisc();
    } else if (svg) {
        const std::string path = spritesDir_ + "/" + key;
        t = loadSvg(path, SvgBucket(needPx));
        if (!t && failed_.insert(key).second)
            Log::Warningf("Desktop: cannot rasterise the picture {} ({}); drawn untextured", path,
                          SDL_GetError());
    } else {
        const std::string path = spritesDir_ + "/" + key;
#ifdef RIVERTOW_HAS_SDL_IMAGE
        SDL_Surface* s = IMG_Load(path.c_str());
#else
        SDL_Surface* s = SDL_LoadBMP(path.c_str());
#endif
        if (s) {
            t = SDL_CreateTextureFromSurface(r_, s);
            SDL_FreeSurface(s);
        }
        if (!t && failed_.insert(key).second)
            Log::Warningf("Desktop: cannot load image {} ({}); drawn untextured", path, SDL_GetError());
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[cacheKey] = t;
    return t;
}

TTF_Font* FrameDrawer::font(int px) {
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

const FrameDrawer::Glyph* FrameDrawer::glyph(int px, std::uint32_t cp) {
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
            g.tex = SDL_CreateTextureFromSurface(r_, s);
            g.w = s->w;
            g.h = s->h;
            SDL_FreeSurface(s);
            if (g.tex) SDL_SetTextureBlendMode(g.tex, SDL_BLENDMODE_BLEND);
        }
    }
    return &(glyphs_[key] = g);
}

void FrameDrawer::setClip(const DrawItem& item) {
    if (item.screenSpace && item.clip.width > 0 && item.clip.height > 0) {
        const SDL_FPoint a = box_.ToOutput({item.clip.x, item.clip.yMax()});
        const SDL_FPoint b = box_.ToOutput({item.clip.xMax(), item.clip.y});
        SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                   static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&r, &designRect_, &clipped)) clipped = {0, 0, 0, 0};
        SDL_RenderSetClipRect(r_, &clipped);
    } else if (!item.screenSpace) {
        // World items stay inside their camera's viewport (the voyage's view ends at the top of
        // its control panel).
        const SDL_FPoint a = box_.ToOutput({cam_.viewport.x * cam_.screenWidth,
                                            (cam_.viewport.y + cam_.viewport.height) * cam_.screenHeight});
        const SDL_FPoint b = box_.ToOutput({(cam_.viewport.x + cam_.viewport.width) * cam_.screenWidth,
                                            cam_.viewport.y * cam_.screenHeight});
        SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                   static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&r, &designRect_, &clipped)) clipped = {0, 0, 0, 0};
        SDL_RenderSetClipRect(r_, &clipped);
    } else {
        SDL_RenderSetClipRect(r_, &designRect_);
    }
}

float FrameDrawer::outputWidthOf(const DrawItem& item, const SDL_Vertex* out) const {
    // The output width the whole image would take at this item's scale.
    if (item.texture.empty() || item.vertices.empty()) return 0;
    float x0 = out[0].position.x, x1 = x0, y0 = out[0].position.y, y1 = y0;
    float u0 = item.vertices[0].uv.x, u1 = u0, v0 = item.vertices[0].uv.y, v1 = v0;
    for (std::size_t i = 1; i < item.vertices.size(); ++i) {
        x0 = std::min(x0, out[i].position.x), x1 = std::max(x1, out[i].position.x);
        y0 = std::min(y0, out[i].position.y), y1 = std::max(y1, out[i].position.y);
        u0 = std::min(u0, item.vertices[i].uv.x), u1 = std::max(u1, item.vertices[i].uv.x);
        v0 = std::min(v0, item.vertices[i].uv.y), v1 = std::max(v1, item.vertices[i].uv.y);
    }
    // Rotated items: the longer side bounds the need.
    const float du = std::max(u1 - u0, 1e-3f), dv = std::max(v1 - v0, 1e-3f);
    const auto a = svgAspect_.find(item.texture);
    const float wPerH = a != svgAspect_.end() && a->second > 0 ? a->second : 1.0f;
    return std::max((x1 - x0) / du, (y1 - y0) / dv * wPerH);
}

void FrameDrawer::rasteriseAhead(const std::vector<const DrawItem*>& items, const FrameCamera& cam) {
#ifdef RIVERTOW_HAS_SDL_IMAGE
    // Two rounds: the first learns the shapes of pictures never seen, whose sizes then settle.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::pair<std::string, int>> wanted;  // picture, width
        std::set<std::string> keys;
        for (const DrawItem* item : items) {
            if (item->kind != DrawItem::Kind::Mesh || item->placeholder || item->vertices.empty()) continue;
            if (!item->screenSpace && !cam.valid) continue;
            const std::string& key = item->texture;
            if (key.size() <= 4 || key.compare(key.size() - 4, 4, ".svg") != 0 || failed_.count(key))
                continue;
            verts_.resize(item->vertices.size());
            for (std::size_t i = 0; i < item->vertices.size(); ++i)
                verts_[i].position = box_.ToOutput(
                    item->screenSpace ? item->vertices[i].pos : cam.WorldToScreen(item->vertices[i].pos));
            const int width = SvgBucket(outputWidthOf(*item, verts_.data()));
            std::string cacheKey = key + "@" + std::to_string(width);
            if (textures_.count(cacheKey) || !keys.insert(std::move(cacheKey)).second) continue;
            wanted.emplace_back(key, width);
        }
        // One picture is rasterised where it is drawn; several at once share the cores.
        if (wanted.size() < 2) return;
        const Uint64 began = SDL_GetPerformanceCounter();
        std::vector<SDL_Surface*> surfaces(wanted.size(), nullptr);
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < wanted.size();) {
                SDL_RWops* rw = SDL_RWFromFile((spritesDir_ + "/" + wanted[i].first).c_str(), "rb");
                if (!rw) continue;
                surfaces[i] = IMG_LoadSizedSVG_RW(rw, wanted[i].second, 0);
                SDL_RWclose(rw);
            }
        };
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        std::vector<std::thread> workers;
        for (std::size_t k = 1; k < std::min<std::size_t>(wanted.size(), std::min(cores, 8u)); ++k)
            workers.emplace_back([&work] {
                work();
                // SDL keeps an error text per thread once a call fails on it (a missing file);
                // a thread SDL did not start must free it itself before it ends.
                SDL_TLSCleanup();
            });
        work();
        for (std::thread& t : workers) t.join();
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            SDL_Surface* sf = surfaces[i];
            // A picture that did not rasterise is tried again where it is drawn, which logs why.
            if (!sf) continue;
            ++svgRasterised_;
            svgAspect_[wanted[i].first] = sf->h > 0 ? static_cast<float>(sf->w) / sf->h : 1.0f;
            SDL_Texture* t = SDL_CreateTextureFromSurface(r_, sf);
            SDL_FreeSurface(sf);
            if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures_[wanted[i].first + "@" + std::to_string(wanted[i].second)] = t;
        }
        svgMs_ += static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
                  static_cast<double>(SDL_GetPerformanceFrequency());
    }
#else
    (void)items;
    (void)cam;
#endif
}

void FrameDrawer::drawMesh(const DrawItem& item, const FrameCamera& cam) {
    if (item.vertices.empty() || item.indices.size() < 3) return;
    verts_.resize(item.vertices.size());
    for (std::size_t i = 0; i < item.vertices.size(); ++i) {
        const DrawVertex& v = item.vertices[i];
        const Vector2 design = item.screenSpace ? v.pos : cam.WorldToScreen(v.pos);
        verts_[i].position = box_.ToOutput(design);
        verts_[i].color = sdlColor(v.color);
        verts_[i].tex_coord = {v.uv.x, v.uv.y};
    }
    indices_.clear();
    indices_.reserve(item.indices.size());
    const auto n = static_cast<std::uint32_t>(item.vertices.size());
    for (std::size_t i = 0; i + 2 < item.indices.size(); i += 3) {
        if (item.indices[i] >= n || item.indices[i + 1] >= n || item.indices[i + 2] >= n) continue;
        indices_.insert(indices_.end(),
                        {static_cast<int>(item.indices[i]), static_cast<int>(item.indices[i + 1]),
                         static_cast<int>(item.indices[i + 2])});
    }
    const float needPx = item.placeholder ? 0 : outputWidthOf(item, verts_.data());
    SDL_Texture* tex = item.placeholder ? nullptr : texture(item.texture, needPx);
    // A material with "_Additive" set adds its colour onto what is under it (a glint that
    // brightens only where its picture is opaque) instead of blending by alpha.
    const bool add = item.material && item.material->GetFloat("_Additive") > 0;
    if (add) {
        // Textures are shared between items: the mode is set for this draw and put back.
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_ADD);
    }
    SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    if (add) {
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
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
    TTF_Font* f = font(px);
    if (!f) return;
    const std::vector<Run> runs = parseRich(item.text, item.color);

    // Lines, wrapped at spaces to the box width (output pixels).
    const float maxW = box.width > 0 ? box.width * box_.scale : 0;
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    auto advance = [&](std::uint32_t cp) {
        const Glyph* g = glyph(px, cp);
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
            const Glyph* g = glyph(px, cp);
            if (!g) continue;
            if (g->tex) {
                const SDL_Color c = sdlColor(runs[i].color);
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

void FrameDrawer::Draw(const DrawList& frame) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    const FrameCamera& cam = frame.camera;
    cam_ = cam;
    box_ = Letterbox::Fit(ow, oh, cam.screenWidth, cam.screenHeight);
    designRect_ = {static_cast<int>(box_.offsetX), static_cast<int>(box_.offsetY),
                   static_cast<int>(std::lround(box_.designW * box_.scale)),
                   static_cast<int>(std::lround(box_.designH * box_.scale))};

    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    // The whole output is cleared to the background and only the letterbox bars are filled
    // black: a clear costs next to nothing, while a filled rectangle is a full layer of pixels
    // for a software rasteriser.
    const SDL_Color bg = cam.valid ? sdlColor(cam.background) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : LetterboxBars(ow, oh, designRect_))
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r_, &bar);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    if (cam.valid && cam.hasSkybox) {
        // The camera's viewport, top colour above, bottom colour below.
        const Rect v = cam.viewport;
        const float w = static_cast<float>(cam.screenWidth), h = static_cast<float>(cam.screenHeight);
        const SDL_FPoint tl = box_.ToOutput({v.x * w, (v.y + v.height) * h}),
                         br = box_.ToOutput({(v.x + v.width) * w, v.y * h});
        const SDL_Color top = sdlColor(cam.skyTop), bottom = sdlColor(cam.skyBottom);
        const SDL_Vertex quad[4] = {{{tl.x, tl.y}, top, {0, 0}},
                                    {{br.x, tl.y}, top, {0, 0}},
                                    {{br.x, br.y}, bottom, {0, 0}},
                                    {{tl.x, br.y}, bottom, {0, 0}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderSetClipRect(r_, &designRect_);
        SDL_RenderGeometry(r_, nullptr, quad, 4, idx, 6);
    }

    itemsDrawn_ = 0;
    const std::vector<const DrawItem*> sorted = frame.Sorted();
    rasteriseAhead(sorted, cam);
    for (const DrawItem* item : sorted) {
        if (!item->screenSpace && !cam.valid) continue;
        setClip(*item);
        if (item->kind == DrawItem::Kind::Text)
            drawText(*item, cam);
        else
            drawMesh(*item, cam);
        ++itemsDrawn_;
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

}  // namespace engine::desktop
