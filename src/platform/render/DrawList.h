#pragma once
// The frame's draw state. Every drawable (sprites, lines, particles, water and terrain
// shapes, interface graphics and texts) submits items here during the draw phase; the
// headless renderer keeps the list for tests, the SDL2 renderer draws it. Submitting never
// changes game state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Material;

struct DrawVertex {
    Vector2 pos;  // world units for world items, screen pixels for screen items
    Vector2 uv;   // 0..1 across the sprite / texture
    Color color = Color::white();
};

struct DrawItem {
    enum class Kind { Mesh, Text };
    Kind kind = Kind::Mesh;
    bool screenSpace = false;    // interface items: pixels, origin bottom-left, y up
    int sortingLayer = 0;        // value of the sorting layer (see SortingLayers)
    int order = 0;               // order in layer
    float depth = 0;             // tie-break: larger z draws first (further away)
    std::uint64_t sequence = 0;  // submission order, last tie-break
    std::string texture;         // sprite or texture id ("" = untextured)
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    // Text items
    std::string text;  // UTF-8
    float fontSize = 0;
    Vector2 textPos;    // anchor of the text box (pixels for screen items)
    Rect textRect;      // box the text is laid out in
    int alignment = 0;  // TextAlignment value
    Color color = Color::white();
    // Clipping rectangle for screen items (scroll views); empty = none.
    Rect clip{};
    std::string source;  // path of the object that submitted it, for tests and debugging
    // The image of a sprite whose file is missing: drawn untextured in its vertex colours.
    bool placeholder = false;
    // Material the item was drawn with (null: the default sprite material), as it was at
    // submission: tests read its parameters.
    std::shared_ptr<const Material> material;
};

// The camera pose a frame was recorded with: world items are mapped through it at draw time.
struct FrameCamera {
    bool valid = false;  // false: no camera, world items are not drawn
    Vector3 position{0, 0, -10};
    float angle = 0;             // degrees about z
    float orthographicSize = 5;  // half the visible height, world units
    float aspect = 1080.0f / 1920.0f;
    Rect viewport{0, 0, 1, 1};  // normalised rectangle of the screen the camera draws into
    Color background{0.19f, 0.3f, 0.47f, 1};
    // A skybox on the camera replaces the background with a vertical gradient.
    bool hasSkybox = false;
    Color skyTop, skyBottom;
    // Design-pixel screen size of the frame.
    int screenWidth = 1080, screenHeight = 1920;

    // World point to design pixels (x right, y up, origin bottom-left).
    Vector2 WorldToScreen(Vector2 world) const;
    // Design pixels per world unit.
    float pixelsPerUnit() const { return screenHeight * viewport.height / (2.0f * orthographicSize); }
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
    static DrawItem Quad(Vector2 center, Vector2 size, float angleDeg, const std::string& texture,
                         Color color);
    static DrawItem ScreenRect(Rect r, const std::string& texture, Color color);

    // The camera pose and screen of this frame (set by the renderer before drawables submit).
    FrameCamera camera;

  private:
    std::vector<DrawItem> items_;
    std::uint64_t next_ = 0;
};

// A picture likely to be drawn soon that is not drawn yet (a scene built but not shown, a window
// not opened, objects further on), and the design pixels the whole picture would cover there.
struct ForeseenPicture {
    std::string texture;  // as a DrawItem's
    Vector2 size;
};

// A text likely to be drawn soon, and its font size in design pixels there.
struct ForeseenText {
    std::string text;  // as a DrawItem's
    float fontSize = 0;
};

// A summary of a recorded frame for tools and end-to-end tests that look at a run from the
// outside: the camera's viewport, and each item's source and bounds in design pixels (world
// items mapped through the frame's camera). Written as JSON; false when the file cannot be
// written.
bool WriteDrawReport(const DrawList& frame, std::int64_t frameNumber, const std::string& path);

// Named sorting layers mapped to values (data/sorting_layers.json; "Default" is 0).
// Layers listed before "Default" get negative values and draw behind it.
namespace SortingLayers {
// An unknown name logs once and draws as "Default".
int ValueOf(const std::string& name);
// "Default" is added first when the list lacks it.
void Set(const std::vector<std::string>& namesInOrder);
const std::vector<std::string>& Names();
// Bumped by every Set (renderers cache their layer value against it).
int Generation();
}  // namespace SortingLayers

}  // namespace engine
