#pragma once
// The interface pass and the interface raycast.
//
// Once a frame, after every LateUpdate and the camera rigs (late-frame phase), the pass takes
// each enabled root canvas: places it on the screen, lays out its tree (see LayoutElement.h),
// then walks it in hierarchy order recording for every object its map to screen pixels, the
// canvas-group alpha and flags, the clip of the masks above it and, for graphics, the draw
// order. Graphics submit from that record in the draw phase. A graphic that the pass did not
// visit in this frame (not under an enabled canvas, inactive) does not draw.
//
// RaycastAll walks the same trees at the moment it is asked (so it sees objects moved in this
// frame) and returns every hit graphic, topmost first: canvases by descending (sorting layer,
// sorting order, enable order), within a canvas later in hierarchy order first. A graphic
// is hit when it is a raycast target, enabled and active, inside the clip of its masks, its
// canvas receives raycasts and every canvas group above it blocks raycasts.
#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // valid in the frame of the query
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas the graphic is drawn with
    Vector2 screenPosition;
    int depth = 0;  // draw order, higher on top
    int sortingOrder = 0;
    bool isValid() const { return gameObject != nullptr; }
};

class UISystem : public EngineModule {
  public:
    explicit UISystem(Engine& e);
    // The running engine's interface pass (created on first use); null without an engine.
    static UISystem* Current();

    void OnLateFrame() override { Update(); }
    // After the camera rigs (the renderer's late work).
    int order() const override { return 200; }
    void OnObjectDestroyed(Object* o) override;

    // The pass (also run by tests and benchmarks between frames).
    void Update();
    // Lays out the subtree of rt now.
    void RebuildLayout(RectTransform* rt);
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    std::uint64_t NextCanvasSequence() { return ++canvasSequence_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Objects visited by the last pass (for benchmarks and diagnostics).
    int lastPassNodes() const { return lastNodes_; }

    // Internal: one canvas tree being walked, and the state carried down a walk.
    struct Batch;
    struct Context;

  private:
    // The enabled root canvases, in the order of the canvas list.
    std::vector<Canvas*> rootCanvases();
    // Whether a layout walk from root would find any layout controller.
    static bool holdsLayoutController(const GameObject* root);

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::uint64_t canvasSequence_ = 0;
    std::vector<RectTransform*> nodes_;             // scratch: the tree being laid out, pre-order
    std::vector<const GameObject*> canvasHolders_;  // scratch: objects holding an enabled canvas
    int lastNodes_ = 0;
};

}  // namespace engine
