#pragma once
// Sprites: images by id from data/sprites/sprites.json
//   {"sprites": {"tug": {"file": "tug.png", "pixelsPerUnit": 100, "size": [256, 128],
//                        "pivot": [0.5, 0.5], "rect": [0, 0, 256, 128], "border": [l, b, r, t],
//                        "placeholderColor": "#c04040"}}}
// "pressed" and "disabled" name the pictures of a button drawn with this one in those states
// (shown under the button's colour tint).
// "size" (pixels) may be left out when the file exists: it is read from the PNG or BMP header,
// or from an SVG source's width and height (else its view box). SVG sources are drawn at the
// size they take on the screen; headless runs only record them.
// A sprite whose image file is missing keeps its size and draws as a coloured placeholder; an
// id that is not in the index gives a 100 x 100 pixel placeholder. Both log once.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Fields.h"
#include "platform/Math.h"

namespace engine {

struct Sprite {
    std::string id;
    std::string texture;  // image file relative to data/sprites ("" for a placeholder)
    Rect rect;            // pixels in the image, origin top-left
    Vector2 textureSize;  // pixels of the whole image
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};  // fraction of the rect, from bottom-left
    Vector4 border;             // left, bottom, right, top, pixels (sliced drawing)
    bool missing = false;       // no image: draws as a placeholder
    Color placeholderColor{1, 0, 1, 1};
    std::string pressedSprite, disabledSprite;  // ids of the state pictures ("" for none)

    const std::string& name() const { return id; }
    // Size in world units at scale 1.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Texture coordinates of the rect's corners (u right, v down, 0..1 across the image).
    Vector2 uvMin() const;
    Vector2 uvMax() const;
};

class SpriteIndex {
  public:
    explicit SpriteIndex(std::string spritesDir);
    // The sprite of an id (loaded on first use); null only for an empty id.
    const Sprite* Find(const std::string& id);
    // Adds or replaces a sprite (tests, sprites made by code).
    const Sprite* Add(Sprite s);
    const std::string& directory() const { return dir_; }
    // Reads the width and height of a PNG, BMP or SVG file; false when unreadable.
    static bool ReadImageSize(const std::string& path, int& w, int& h);

  private:
    void load();
    bool loaded_ = false;
    std::string dir_;
    std::unordered_map<std::string, Json> entries_;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
};

// The sprites of the running engine.
namespace Sprites {
const Sprite* Find(const std::string& id);
}

// Scene data names a sprite by id: "sprite": "tug".
template <>
struct FieldIO<const Sprite*> {
    static void read(const Json& j, const Sprite*& v, LoadContext& c, const char* n);
    static Json write(const Sprite* const& v, LoadContext&) { return v ? Json(v->id) : Json(""); }
};
// A copy takes the same sprite, the one its id names, as its JSON form would give back: the
// index holds one sprite per id and keeps its address when it is replaced.
template <>
struct FieldCopy<const Sprite*> {
    static constexpr bool elementwise = true;
    static void apply(const Sprite* const& from, const Sprite*& to, CopyContext&, const char*) {
        to = from && !from->id.empty() ? from : nullptr;
    }
};

}  // namespace engine
