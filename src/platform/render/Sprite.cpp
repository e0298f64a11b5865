/*
 * Turns sprite ids into Sprite records. Find answers from a cache; on a miss it builds the sprite
 * from its JSON entry, and the first miss also loads the index file. The pixel size comes from the
 * image header, else from the entry, else it is 100. Sprites are held by unique_ptr, so the raw
 * pointers handed out stay valid while the map grows, and Add overwrites in place for the same
 * reason.
 */
#include "platform/render/Sprite.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/render/Renderer.h"

namespace engine {

Vector2 Sprite::uvMin() const {
    // An unknown texture size gives the whole image, 0..1 together with uvMax, instead of a
    // division by zero.
    if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0};
    return {rect.x / textureSize.x, rect.y / textureSize.y};
}
Vector2 Sprite::uvMax() const {
    if (textureSize.x <= 0 || textureSize.y <= 0) return {1, 1};
    // A rect at x 64 with width 64 in an image 256 wide runs from u 0.25 to 0.5.
    return {(rect.x + rect.width) / textureSize.x, (rect.y + rect.height) / textureSize.y};
}

SpriteIndex::SpriteIndex(std::string spritesDir) : dir_(std::move(spritesDir)) {}

namespace {
// A number attribute of the root element ("width", "height"), units other than px ignored.
bool svgAttr(const std::string& tag, const char* name, float& out) {
    // The leading space keeps "width" from matching inside "stroke-width". It relies on the caller
    // having turned line breaks and tabs in the tag into spaces.
    const std::string key = std::string(" ") + name + "=\"";
    const auto at = tag.find(key);
    if (at == std::string::npos) return false;
    char* end = nullptr;
    const char* p = tag.c_str() + at + key.size();
    out = std::strtof(p, &end);
    // strtof stops at the unit, so "24px" gives 24; end equals p when there was no number at all.
    return end != p && out > 0;
}

// The size of an SVG source: its width and height, else its view box.
bool readSvgSize(std::ifstream& f, int& w, int& h) {
    // The root tag has to start within the first 4096 bytes. If its closing bracket lies beyond
    // them, the tag is taken up to the end of what was read.
    std::string head(4096, '\0');
    f.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(f.gcount()));
    const auto open = head.find("<svg");
    if (open == std::string::npos) return false;
    const auto close = head.find('>', open);
    std::string tag = head.substr(open, close == std::string::npos ? std::string::npos : close - open);
    for (char& c : tag)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    float fw = 0, fh = 0;
    // Width and height count as a pair: if one is missing, both come from the view box, whose
    // third and fourth numbers are the size. The 10 below is the length of the searched text, so
    // parsing starts right after the quote.
    if (!(svgAttr(tag, "width", fw) && svgAttr(tag, "height", fh))) {
        const auto vb = tag.find(" viewBox=\"");
        float x = 0, y = 0;
        if (vb == std::string::npos ||
            std::sscanf(tag.c_str() + vb + 10, "%f %f %f %f", &x, &y, &fw, &fh) != 4 || !(fw > 0 && fh > 0))
            return false;
    }
    w = static_cast<int>(std::lround(fw));
    h = static_cast<int>(std::lround(fh));
    // Checked again after rounding, since 0.4 is positive but rounds to 0.
    return w > 0 && h > 0;
}
}  // namespace

bool SpriteIndex::ReadImageSize(const std::string& path, int& w, int& h) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0) return readSvgSize(f, w, h);
    unsigned char b[32] = {};
    f.read(reinterpret_cast<char*>(b), sizeof b);
    // The furthest byte read below is 25, the last of the BMP height.
    if (f.gcount() < 26) return false;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::equal(png, png + 8, b)) {
        // PNG stores numbers with the high byte first; the header chunk puts the width at byte 16
        // and the height at 20. A value too large for int turns negative and fails the test below.
        auto be = [&](int o) {
            return (std::uint32_t(b[o]) << 24) | (std::uint32_t(b[o + 1]) << 16) |
                   (std::uint32_t(b[o + 2]) << 8) | b[o + 3];
        };
        w = static_cast<int>(be(16));
        h = static_cast<int>(be(20));
        return w > 0 && h > 0;
    }
    if (b[0] == 'B' && b[1] == 'M') {
        // BMP stores numbers with the low byte first, and its height is signed.
        auto le = [&](int o) {
            return std::int32_t(std::uint32_t(b[o]) | (std::uint32_t(b[o + 1]) << 8) |
                                (std::uint32_t(b[o + 2]) << 16) | (std::uint32_t(b[o + 3]) << 24));
        };
        w = le(18);
        h = le(22);
        if (h < 0) h = -h;  // top-down bitmap
        return w > 0 && h > 0;
    }
    return false;
}

void SpriteIndex::load() {
    // Set before reading, so a missing or broken index is tried once and not again at each new id.
    loaded_ = true;
    const std::string file = dir_ + "/sprites.json";
    if (!std::filesystem::exists(file)) {
        Log::Infof("Sprites: no sprite index at {}", file);
        return;
    }
    auto j = SceneLoader::ReadJsonFile(file, "Sprites");
    if (!j) return;  // logged by the reader
    auto it = j->find("sprites");
    if (it == j->end() || !it->is_object()) {
        Log::Errorf("Sprites: {} has no \"sprites\" object", file);
        return;
    }
    // Entries stay raw JSON here; Find parses one when its id is first asked for.
    for (auto& [id, e] : it->items()) entries_[id] = e;
}

namespace {
// Larger than any picture a phone can hold; designer sizes beyond it are not taken.
constexpr float kMaxSpritePixels = 1 << 16;

// A stable, pleasant placeholder colour for an id.
Color hashedColor(const std::string& id) {
    const std::size_t h = std::hash<std::string>{}(id);
    // A hash giving 90 makes hue 1.5 and x 0.5, so the colour is (0.6, 0.9, 0.3). Channels stay
    // within 0.3 to 0.9.
    const float hue = static_cast<float>(h % 360) / 60.0f;
    const float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    const float c = 0.6f, m = 0.3f;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c;
            g = x * c;
            break;
        case 1:
            r = x * c;
            g = c;
            break;
        case 2:
            g = c;
            b = x * c;
            break;
        case 3:
            g = x * c;
            b = c;
            break;
        case 4:
            r = x * c;
            b = c;
            break;
        default:
            r = c;
            b = x * c;
            break;
    }
    return {r + m, g + m, b + m, 1};
}
}  // namespace

const Sprite* SpriteIndex::Find(const std::string& id) {
    if (id.empty()) return nullptr;
    // Placeholders are cached too, which is why the warnings below appear once per id.
    if (auto it = sprites_.find(id); it != sprites_.end()) return it->second.get();
    if (!loaded_) load();

    auto s = std::make_unique<Sprite>();
    s->id = id;
    // Set before the entry is read, so a "placeholderColor" there replaces it.
    s->placeholderColor = hashedColor(id);
    auto e = entries_.find(id);
    if (e == entries_.end()) {
        Log::Warningf("Sprites: unknown sprite \"{}\", drawn as a placeholder", id);
        s->missing = true;
        s->textureSize = {100, 100};
        s->rect = {0, 0, 100, 100};
    } else {
        const Json& j = e->second;
        LoadContext ctx;
        ctx.file = dir_ + "/sprites.json";
        ctx.objectPath = id;
        std::string fileName;
        Vector2 size{0, 0}, pivot{0.5f, 0.5f};
        std::vector<float> rect, border;
        // The visitor works on a copy, so the stored entry stays as it was loaded.
        Json copy = j;
        FieldVisitor v(true, copy, ctx);
        v.field("file", fileName)
            .field("pixelsPerUnit", s->pixelsPerUnit)
            .field("size", size)
            .field("pivot", pivot);
        v.field("rect", rect).field("border", border).field("placeholderColor", s->placeholderColor);
        v.field("pressed", s->pressedSprite).field("disabled", s->disabledSprite);
        v.reportUnknownKeys();
        for (auto& err : ctx.errors) Log::Error("Sprites: " + err);
        // Written as a negation so that NaN is caught along with zero and negatives; Sprite::size
        // divides by this value.
        if (!(s->pixelsPerUnit > 0)) {
            Log::Errorf("Sprites: \"{}\" has pixelsPerUnit {}, using 100", id, s->pixelsPerUnit);
            s->pixelsPerUnit = 100;
        }
        s->pivot = pivot;
        if (border.size() == 4) s->border = {border[0], border[1], border[2], border[3]};
        const std::string path = dir_ + "/" + fileName;
        int w = 0, h = 0;
        const bool exists = !fileName.empty() && std::filesystem::exists(path);
        // A designer size in whole pixels; 0 when it is not a usable one.
        auto pixels = [](float v) { return v >= 1 && v <= kMaxSpritePixels ? static_cast<int>(v) : 0; };
        if (exists) {
            s->texture = fileName;
            // The header of the file wins over the entry's "size", which steps in when the header
            // cannot be read.
            if (!ReadImageSize(path, w, h)) {
                w = pixels(size.x);
                h = pixels(size.y);
            }
        } else {
            Log::Warningf("Sprites: the image of \"{}\" ({}) is missing, drawn as a placeholder", id, path);
            s->missing = true;
        }
        // The fallback goes axis by axis: with no size from the file, a "size" of [0, 64] gives
        // 100 x 64.
        if (w <= 0 || h <= 0) {
            w = pixels(size.x) > 0 ? pixels(size.x) : 100;
            h = pixels(size.y) > 0 ? pixels(size.y) : 100;
        }
        s->textureSize = {static_cast<float>(w), static_cast<float>(h)};
        // A rect counts when it has exactly four numbers; otherwise "size" is used, and last the
        // full texture size.
        if (rect.size() == 4)
            s->rect = {rect[0], rect[1], rect[2], rect[3]};
        else if (size.x > 0 && size.y > 0)
            s->rect = {0, 0, size.x, size.y};
        else
            s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        // Without an image the texture is taken to be as large as the rect, so the uv range is the
        // full 0..1.
        if (s->missing && !(rect.size() == 4)) s->textureSize = s->rect.size();
    }
    // Taken before the move below, which leaves s empty; the object itself does not move.
    const Sprite* raw = s.get();
    sprites_[id] = std::move(s);
    return raw;
}

const Sprite* SpriteIndex::Add(Sprite s) {
    // Replacing keeps the address: renderers may hold the old sprite.
    if (auto it = sprites_.find(s.id); it != sprites_.end()) {
        *it->second = std::move(s);
        return it->second.get();
    }
    auto p = std::make_unique<Sprite>(std::move(s));
    const Sprite* raw = p.get();
    // The key is read through raw because s has already been moved from.
    sprites_[raw->id] = std::move(p);
    return raw;
}

namespace Sprites {
const Sprite* Find(const std::string& id) {
    // Without a renderer there is no index, and the lookup gives null.
    Renderer* r = Renderer::Get();
    return r ? r->sprites().Find(id) : nullptr;
}
}  // namespace Sprites

void FieldIO<const Sprite*>::read(const Json& j, const Sprite*& v, LoadContext&, const char*) {
    // An empty string passes and reads as null, which matches what write produces for a null
    // sprite.
    if (!j.is_string()) detail::ThrowType("a sprite id", j);
    v = Sprites::Find(j.get<std::string>());
}

}  // namespace engine
