#pragma once
// The frame's draw state. Every drawable (sprites, lines, particles, water and terrain
// shapes, interface graphics and texts) submits items here during the draw phase; the
// headless renderer keeps the list for tests, the SDL2 renderer draws it. Submitting never
// changes game state.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

struct DrawVertex {
    Vector2 pos;      // world units for world items, screen pixels for screen items
    Vector2 uv;       // 0..1 across the sprite / texture
    Color color = Color::white();
};

struct DrawItem {
    enum class Kind { Mesh, Text };
    Kind kind = Kind::Mesh;
    bool screenSpace = false;  // interface items: pixels, origin bottom-left, y up
    int sortingLayer = 0;      // value of the sorting layer (see SortingLayers)
    int order = 0;             // order in layer
    float depth = 0;           // tie-break: larger z draws first (further away)
    std::uint64_t sequence = 0;  // submission order, last tie-break
    std::string texture;       // sprite or texture id ("" = untextured)
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    // Text items
    std::string text;   // UTF-8
    float fontSize = 0;
    Vector2 textPos;    // anchor of the text box (pixels for screen items)
    Rect textRect;      // box the text is laid out in
    int alignment = 0;  // TextAlignment value
    Color color = Color::white();
    // Clipping rectangle for screen items (scroll views); empty = none.
    Rect clip{};
    std::string source;  // path of the object that submitted it, for tests and debugging
};

class DrawList {
public:
    void Clear() {
        items_.clear();
        next_ = 0;
    }
    DrawItem& Add(DrawItem item) {
        item.sequence = next_++;
        items_.push_back(std::move(item));
        return items_.back();
    }
    const std::vector<DrawItem>& items() const { return items_; }
    // Items in draw order: world items (by sorting layer, order, depth, sequence), then
    // screen items (by sorting layer, order, sequence).
    std::vector<const DrawItem*> Sorted() const;

    // Helpers to make common shapes.
    static DrawItem Quad(Vector2 center, Vector2 size, float angleDeg, const std::string& texture, Color color);
    static DrawItem ScreenRect(Rect r, const std::string& texture, Color color);

private:
    std::vector<DrawItem> items_;
    std::uint64_t next_ = 0;
};

// Named sorting layers mapped to values (data/sorting_layers.json; "Default" is 0).
namespace SortingLayers {
int ValueOf(const std::string& name);
void Set(const std::vector<std::string>& namesInOrder);
}  // namespace SortingLayers

}  // namespace engine
