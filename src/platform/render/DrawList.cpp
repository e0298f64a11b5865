/*
 * Puts a frame's draw items in draw order, builds the common rectangles, maps world points to
 * design pixels and writes a JSON summary of a frame. WriteDrawReport maps world items through the
 * camera stored in the list, so the bounds match the frame as it was recorded. The SortingLayers
 * functions share one state that Set replaces as a whole, bumping the generation; a value got from
 * ValueOf therefore holds only until the next Set.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <unordered_map>

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/render/Renderer.h"

namespace engine {

// The result points into items_, so a later Add or Clear can leave the pointers dangling: sort
// after the last submission and use the result before the list changes.
std::vector<const DrawItem*> DrawList::Sorted() const {
    std::vector<const DrawItem*> out;
    out.reserve(items_.size());
    for (const auto& it : items_) out.push_back(&it);
    // Add gives each item its own sequence, so two items never tie and the order is fixed although
    // std::sort is not stable.
    std::sort(out.begin(), out.end(), [](const DrawItem* a, const DrawItem* b) {
        if (a->screenSpace != b->screenSpace) return !a->screenSpace;  // world first
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->order != b->order) return a->order < b->order;
        if (!a->screenSpace && a->depth != b->depth) return a->depth > b->depth;  // far first
        return a->sequence < b->sequence;
    });
    return out;
}

DrawItem DrawList::Quad(Vector2 center, Vector2 size, float angleDeg, const std::string& texture,
                        Color color) {
    DrawItem item;
    item.texture = texture;
    item.color = color;
    const float r = angleDeg * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    // The corners are laid out around the origin, turned, then moved to the centre. With size (2,
    // 4) and 90 degrees, the corner (-1, -2) lands at centre + (2, -1).
    const Vector2 h = size * 0.5f;
    // Bottom-left, bottom-right, top-right, top-left; v runs down the image.
    const Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    item.vertices.resize(4);
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = corners[i];
        item.vertices[i] = {{center.x + p.x * c - p.y * s, center.y + p.x * s + p.y * c}, uvs[i], color};
    }
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

DrawItem DrawList::ScreenRect(Rect r, const std::string& texture, Color color) {
    DrawItem item = Quad(r.center(), r.size(), 0, texture, color);
    item.screenSpace = true;
    return item;
}

Vector2 FrameCamera::WorldToScreen(Vector2 w) const {
    // The world turns against the camera, hence the negated angle.
    const float r = -angle * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    const Vector2 d{w.x - position.x, w.y - position.y};
    const Vector2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    const float vw = 2.0f * orthographicSize * aspect, vh = 2.0f * orthographicSize;
    // A view without width or height maps to its middle instead of dividing by zero. With size 5,
    // aspect 0.5625, the camera at the origin and a full 1080 x 1920 viewport, the view is 5.625 x
    // 10 units, so (0, 2.5) gives vx 0.5, vy 0.75 and the pixel (540, 1440).
    const float vx = vw > 0 ? local.x / vw + 0.5f : 0.5f, vy = vh > 0 ? local.y / vh + 0.5f : 0.5f;
    return {(viewport.x + vx * viewport.width) * screenWidth,
            (viewport.y + vy * viewport.height) * screenHeight};
}

bool WriteDrawReport(const DrawList& frame, std::int64_t frameNumber, const std::string& path) {
    const FrameCamera& cam = frame.camera;
    Json items = Json::array();
    // Placeholders are counted apart: a picture whose file is missing is easy to miss among
    // hundreds of draws, and a shipped screen should have none.
    int placeholders = 0;
    for (const DrawItem& it : frame.items()) {
        // Skipped world items are left out of the placeholder count too.
        if (!it.screenSpace && !cam.valid) continue;
        // The box starts inside out so that the first point sets all four sides; an item without
        // vertices leaves x0 > x1 and is dropped below.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        auto grow = [&](Vector2 p) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        };
        // A text is measured by its layout box, not by its glyphs.
        if (it.kind == DrawItem::Kind::Text) {
            const Rect r = it.textRect;
            if (it.screenSpace) {
                grow({r.x, r.y});
                grow({r.xMax(), r.yMax()});
            } else {
                grow(cam.WorldToScreen({r.x, r.y}));
                grow(cam.WorldToScreen({r.xMax(), r.yMax()}));
            }
        } else {
            for (const DrawVertex& v : it.vertices) grow(it.screenSpace ? v.pos : cam.WorldToScreen(v.pos));
        }
        if (x0 > x1) continue;
        Json j;
        j["source"] = it.source;
        j["world"] = !it.screenSpace;
        j["text"] = it.kind == DrawItem::Kind::Text ? it.text : "";
        j["bounds"] = {x0, y0, x1, y1};
        if (it.placeholder) {
            j["placeholder"] = true;
            ++placeholders;
        }
        items.push_back(std::move(j));
    }
    Json out;
    out["frame"] = frameNumber;
    out["screen"] = {cam.screenWidth, cam.screenHeight};
    out["camera"] = {{"valid", cam.valid},
                     {"viewport", {cam.viewport.x, cam.viewport.y, cam.viewport.width, cam.viewport.height}},
                     {"position", {cam.position.x, cam.position.y}},
                     {"orthographicSize", cam.orthographicSize}};
    out["placeholders"] = placeholders;
    out["items"] = std::move(items);
    std::ofstream f(path);
    if (!f) return false;
    f << out.dump(1) << "\n";
    return static_cast<bool>(f);
}

namespace SortingLayers {
namespace {
struct State {
    std::vector<std::string> names{"Default"};
    std::unordered_map<std::string, int> values{{"Default", 0}};
    std::set<std::string> warned;
    int generation = 1;
};
State& state() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static State s;
    return s;
}
}  // namespace

int ValueOf(const std::string& name) {
    // The running engine's renderer reads the layers from its data when it starts.
    Renderer::Get();
    State& s = state();
    auto it = s.values.find(name);
    if (it != s.values.end()) return it->second;
    // An empty name means Default and is not worth a warning.
    if (name.empty()) return 0;
    // insert reports true only for a name not yet in the set, which keeps a drawable that asks
    // every frame from flooding the log.
    if (s.warned.insert(name).second)
        Log::Warningf("SortingLayers: unknown sorting layer \"{}\", drawn as Default", name);
    return 0;
}

void Set(const std::vector<std::string>& namesInOrder) {
    State& s = state();
    s.names = namesInOrder;
    if (std::find(s.names.begin(), s.names.end(), "Default") == s.names.end())
        s.names.insert(s.names.begin(), "Default");
    // Values are positions relative to "Default": {"Back", "Default", "Front"} gives -1, 0 and 1.
    const int def = static_cast<int>(std::find(s.names.begin(), s.names.end(), "Default") - s.names.begin());
    s.values.clear();
    // emplace keeps the first entry, so a name listed twice has the value of its first place.
    for (std::size_t i = 0; i < s.names.size(); ++i) s.values.emplace(s.names[i], static_cast<int>(i) - def);
    // A name that is still unknown under the new list is logged once more.
    s.warned.clear();
    ++s.generation;
}

const std::vector<std::string>& Names() {
    return state().names;
}
int Generation() {
    return state().generation;
}

}  // namespace SortingLayers

}  // namespace engine
