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
// The pass keeps what a walk found about the trees' shape (which objects it visits, in which
// order, with which graphics, groups, masks and nested canvases) and walks that list while no
// tree changed (GameObject::treeEpoch), the root canvases are the same and no nested canvas
// changed its overrideSorting; poses, rectangles, group values and sorting are read afresh on
// every pass. With the walk check on, each pass also walks the trees afresh and compares.
//
// RaycastAll walks the same trees at the moment it is asked (so it sees objects moved in this
// frame) and returns every hit graphic, topmost first: canvases by descending (sorting layer,
// sorting order, enable order), within a canvas later in hierarchy order first. A graphic
// is hit when it is a raycast target, enabled and active, inside the clip of its masks, its
// canvas receives raycasts and every canvas group above it blocks raycasts.
#include <cstddef>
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
    // Out of line: the kept walk's types are complete only in UISystem.cpp.
    ~UISystem() override;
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

    // The walk check: every pass also walks the trees afresh and compares what both walks
    // found; a difference is logged, counted and mended by walking afresh (strict: aborts).
    // On from the start when RIVERTOW_CHECK_UI_WALK is set (strict when it is "strict").
    static void SetWalkCheck(bool on, bool strict = false);
    static bool walkCheck();
    static std::uint64_t walkMismatches();
    // How many times a pass found the kept walk stale and walked the trees' shape again.
    std::uint64_t walkBuilds() const { return walkBuilds_; }

    // Internal: one canvas tree being walked, the state carried down a walk, the kept walk.
    struct Batch;
    struct Context;
    struct Node;
    struct KeptBatch;
    struct Seen;

  private:
    // The enabled root canvases, in the order of the canvas list (into `out`).
    void rootCanvases(std::vector<Canvas*>& out);
    bool keptFresh(const std::vector<Canvas*>& roots) const;
    void keep(const std::vector<Canvas*>& roots);
    void keepTree(std::size_t bi, GameObject* go, int parent);
    std::size_t addKept();
    // Walks the kept list into batches_ (and, when `seen`, lists what it recorded).
    void walkKept(std::int64_t frame, std::vector<Seen>* seen);
    // Walks the trees afresh and compares with the kept walk; false when they differ.
    bool checkWalk(const std::vector<Canvas*>& roots, std::int64_t frame);
    // Whether a layout walk from root would find any layout controller.
    static bool holdsLayoutController(const GameObject* root);

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::uint64_t canvasSequence_ = 0;
    std::vector<RectTransform*> nodes_;             // scratch: the tree being laid out, pre-order
    std::vector<const GameObject*> canvasHolders_;  // scratch: objects holding an enabled canvas
    int lastNodes_ = 0;
    // The kept walk, and the tree epoch and root canvases it was made from.
    std::vector<KeptBatch> kept_;
    std::size_t keptCount_ = 0;
    std::vector<Canvas*> keptRoots_;
    std::vector<const Canvas*> keptNested_;  // nested canvases that sort with their tree
    std::uint64_t keptEpoch_ = 0;
    bool keptValid_ = false;
    std::uint64_t walkBuilds_ = 0;
    // Kept across passes: the batches, their order, the graphics drawn, the root canvases.
    std::vector<Batch> batches_;
    std::vector<std::size_t> order_;
    std::vector<Graphic*> drawn_;
    std::vector<Canvas*> roots_;
    std::vector<Seen> seenKept_, seenFresh_;  // the walk check's scratch
};

}  // namespace engine
