#include "platform/ui/UISystem.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "platform/Log.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"

namespace engine {

struct UISystem::Context {
    Affine2 toScreen;  // parent space -> screen pixels
    Vector2 parentSize;
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

struct UISystem::Batch {
    Canvas* canvas = nullptr;
    GameObject* root = nullptr;
    Context ctx;
    int layer = 0;
    int order = 0;
    std::uint64_t seq = 0;
    std::size_t discovery = 0;
    bool raycasts = true;
    std::vector<Graphic*> graphics;  // pass: in hierarchy order
    struct Hit {
        GameObject* go;
        Graphic* graphic;
        int local;  // index among the batch's graphics
    };
    std::vector<Hit> hits;
    int graphicCount = 0;
};

// One object of a kept walk, in hierarchy order.
struct UISystem::Node {
    Transform* t = nullptr;
    RectTransform* rt = nullptr;  // null: an object without a rectangle
    const GameObject* parentObject = nullptr;
    Graphic* graphic = nullptr;          // active and enabled
    const CanvasGroup* group = nullptr;  // active and enabled
    const RectMask2D* mask = nullptr;    // active and enabled
    const Mask* shownMask = nullptr;     // the mask, when it may hide its own graphic
    int parent = -1;                     // the parent's node in the batch; -1 for the root
};

struct UISystem::KeptBatch {
    Canvas* canvas = nullptr;
    Canvas* rootCanvas = nullptr;
    GameObject* root = nullptr;
    // A nested canvas sorting on its own starts from its parent's node in an earlier batch.
    std::size_t fromBatch = 0;
    int fromNode = -1;  // -1: a root canvas
    std::vector<Node> nodes;
    std::vector<Context> contexts;  // per pass: what each node passes to its children
};

// What a walk recorded for one object (the walk check compares these).
struct UISystem::Seen {
    RectTransform* rt;
    RectTransform::PassState pass;
};

namespace {

using Batch = UISystem::Batch;
using Context = UISystem::Context;

Rect ScreenBounds(const Affine2& m, const Rect& r) {
    Vector2 p[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
                    m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p)
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool BatchBefore(const Batch& a, const Batch& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.seq != b.seq) return a.seq < b.seq;
    return a.discovery < b.discovery;
}

Batch MakeBatch(Canvas* c, const Canvas* rootCanvas, GameObject* root, const Context& ctx,
                std::size_t discovery) {
    Batch b;
    b.canvas = c;
    b.root = root;
    b.ctx = ctx;
    b.layer = SortingLayers::ValueOf(c->sortingLayerName);
    b.order = c->sortingOrder;
    b.seq = c->sequence();
    b.discovery = discovery;
    b.raycasts = rootCanvas->receivesRaycasts;
    return b;
}

// Asks for a kept node's Transform and rectangle, whole, ahead of their use.
void Prefetch(const UISystem::Node& n) {
    for (std::size_t off = 0; off < sizeof(Transform); off += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(n.t) + off);
    if (n.rt)
        for (std::size_t off = 0; off < sizeof(RectTransform); off += 64)
            __builtin_prefetch(reinterpret_cast<const char*>(n.rt) + off);
}

// What a root canvas passes down to its own object.
Context RootContext(Canvas* c) {
    Context ctx;
    const Transform* parent = c->transform()->parent();
    ctx.toScreen = c->worldToScreenAsRoot() * LocalToWorld(parent);
    const RectTransform* prt = c->rectTransform()->parentRect();
    ctx.parentSize = prt ? prt->rect().size() : Vector2{};
    return ctx;
}

// One batch for each of `roots`, root canvases all (as found this pass) that are still active.
std::vector<Batch> RootBatches(const std::vector<Canvas*>& roots) {
    std::vector<Batch> out;
    for (Canvas* c : roots) {
        if (!c->isActiveAndEnabled()) continue;
        out.push_back(MakeBatch(c, c, c->gameObject(), RootContext(c), out.size()));
    }
    return out;
}

// The group's values folded into what the parent passes down.
void ApplyGroup(Context& c, const CanvasGroup* g) {
    if (g->ignoreParentGroups()) {
        c.alpha = g->alpha();
        c.interactable = g->interactable();
        c.blocks = g->blocksRaycasts();
    } else {
        c.alpha *= g->alpha();
        c.interactable = c.interactable && g->interactable();
        c.blocks = c.blocks && g->blocksRaycasts();
    }
}

// The mask's rectangle on the screen clips what is below it.
void ApplyMask(Context& c, const Rect& r) {
    Rect b = ScreenBounds(c.toScreen, r);
    c.clip = c.clipped ? Intersect(c.clip, b) : b;
    c.clipped = true;
}

Affine2 LocalMap(const Transform* t) {
    const Vector3 lp = t->localPosition(), ls = t->localScale();
    return Affine2::TRS({lp.x, lp.y}, t->localAngle(), {ls.x, ls.y});
}

// What the pass records for an object, as graphics, texts and raycasts read it.
void Record(RectTransform::PassState& p, std::int64_t frame, const Context& c, Canvas* canvas,
            bool hideGraphic) {
    p.frame = frame;
    p.toScreen = c.toScreen;
    p.alpha = c.alpha;
    p.interactable = c.interactable;
    p.blocksRaycasts = c.blocks;
    p.clipped = c.clipped;
    p.clip = c.clip;
    p.canvas = canvas;
    p.hideGraphic = hideGraphic;
}

// Walks one object and its children in hierarchy order; visit(batch, rt, context, rect) runs
// for every object with a rectangle. Nested canvases with their own sorting become batches.
template <class Visit>
void Walk(std::vector<Batch>& batches, std::size_t bi, GameObject* go, const Context& ctx, Visit& visit) {
    if (!go->activeInHierarchy()) return;
    // The walk waits on memory more than it computes: the children's objects are asked for
    // while this one is worked out, so they are on their way when the walk gets to them.
    for (const auto& ch : go->children()) __builtin_prefetch(ch.get());
    RectTransform* rt = RectTransform::Find(go);
    if (rt) {
        rt->EnsureInit();
        Canvas* own = rt->links().canvas;
        if (own && go != batches[bi].root) {
            if (!own->isActiveAndEnabled()) return;
            if (own->overrideSorting) {
                batches.push_back(MakeBatch(own, own->rootCanvas(), go, ctx, batches.size()));
                return;
            }
        }
    }
    Context c = ctx;
    c.toScreen = ctx.toScreen * LocalMap(go->transform());
    if (rt) {
        const RectTransform::Links& L = rt->links();
        if (const CanvasGroup* g = L.group; g && g->isActiveAndEnabled()) ApplyGroup(c, g);
        const Rect r = rt->RectIn(ctx.parentSize);
        visit(batches[bi], rt, c, r);
        if (const RectMask2D* m = L.mask; m && m->isActiveAndEnabled()) ApplyMask(c, r);
        c.parentSize = r.size();
    } else {
        c.parentSize = {};
    }
    for (const auto& ch : go->children()) Walk(batches, bi, ch.get(), c, visit);
}

void SortedOrder(const std::vector<Batch>& batches, std::size_t n, std::vector<std::size_t>& order) {
    order.resize(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return BatchBefore(batches[a], batches[b]); });
}

// Whether the mask hides the graphic on its own object.
bool HidesGraphic(const RectMask2D* m) {
    const auto* mask = dynamic_cast<const Mask*>(m);
    return mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic;
}

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SamePass(const RectTransform::PassState& a, const RectTransform::PassState& b) {
    const float fa[] = {a.toScreen.a, a.toScreen.b, a.toScreen.c, a.toScreen.d, a.toScreen.tx, a.toScreen.ty,
                        a.alpha,      a.clip.x,     a.clip.y,     a.clip.width, a.clip.height};
    const float fb[] = {b.toScreen.a, b.toScreen.b, b.toScreen.c, b.toScreen.d, b.toScreen.tx, b.toScreen.ty,
                        b.alpha,      b.clip.x,     b.clip.y,     b.clip.width, b.clip.height};
    for (std::size_t i = 0; i < std::size(fa); ++i)
        if (!SameBits(fa[i], fb[i])) return false;
    return a.frame == b.frame && a.interactable == b.interactable && a.blocksRaycasts == b.blocksRaycasts &&
           a.clipped == b.clipped && a.canvas == b.canvas && a.hideGraphic == b.hideGraphic;
}

struct WalkCheck {
    bool on = false;
    bool strict = false;
    std::uint64_t mismatches = 0;
    WalkCheck() {
        if (const char* v = std::getenv("RIVERTOW_CHECK_UI_WALK"); v && v[0]) {
            on = true;
            strict = std::strcmp(v, "strict") == 0;
        }
    }
};
WalkCheck& TheWalkCheck() {
    static WalkCheck check;
    return check;
}

}  // namespace

UISystem::UISystem(Engine& e) : engine_(e) {}
UISystem::~UISystem() = default;

UISystem* UISystem::Current() {
    Engine* e = Engine::TryGet();
    return e ? e->GetModule<UISystem>() : nullptr;
}

void UISystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UISystem::RemoveCanvas(Canvas* c) {
    std::erase(canvases_, c);
}

void UISystem::OnObjectDestroyed(Object* o) {
    std::erase_if(canvases_, [o](Canvas* c) { return static_cast<Object*>(c) == o; });
}

// ---------------- layout ----------------

namespace {
void Collect(GameObject* go, std::vector<RectTransform*>& out, bool& anyController) {
    if (!go->activeInHierarchy()) return;
    if (RectTransform* rt = RectTransform::Find(go)) {
        rt->EnsureInit();
        out.push_back(rt);
        if (!rt->links().layoutControllers.empty()) anyController = true;
    }
    for (const auto& ch : go->children()) Collect(ch.get(), out, anyController);
}
}  // namespace

void UISystem::RebuildLayout(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    std::vector<RectTransform*> nodes;
    nodes.swap(nodes_);  // reuse the scratch; a nested rebuild gets a fresh one
    nodes.clear();
    bool any = false;
    Collect(root->gameObject(), nodes, any);
    if (any) {
        // By index: a layout step may add or remove components (the lists are re-read).
        auto calculate = [&](bool horizontal) {
            for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
                const auto& es = (*it)->links().layoutElements;
                for (std::size_t k = 0; k < es.size(); ++k) {
                    ILayoutElement* e = es[k];
                    if (!e->IsLayoutActive()) continue;
                    if (horizontal)
                        e->CalculateLayoutInputHorizontal();
                    else
                        e->CalculateLayoutInputVertical();
                }
            }
        };
        auto control = [&](bool horizontal) {
            for (RectTransform* rt : nodes) {
                const auto& cs = rt->links().layoutControllers;
                for (int pass = 0; pass < 2; ++pass)
                    for (std::size_t k = 0; k < cs.size(); ++k) {
                        ILayoutController* c = cs[k];
                        if (c->isSelfController() != (pass == 0) || !c->IsLayoutActive()) continue;
                        if (horizontal)
                            c->SetLayoutHorizontal();
                        else
                            c->SetLayoutVertical();
                    }
            }
        };
        calculate(true);
        control(true);
        calculate(false);
        control(false);
    }
    if (nodes_.empty()) nodes_.swap(nodes);
}

// ---------------- the pass ----------------

bool UISystem::holdsLayoutController(const GameObject* root) {
    // What a layout walk of the tree would find: an active object at or below the root whose
    // rectangle holds a controller. Controllers are few; the trees are large.
    for (const RectTransform* rt : RectTransform::LayoutControllerHolders()) {
        const GameObject* go = rt->gameObject();
        if (!go || !go->activeInHierarchy() || RectTransform::Find(go) != rt) continue;
        for (const GameObject* g = go; g; g = g->parentObject())
            if (g == root) return true;
    }
    return false;
}

void UISystem::rootCanvases(std::vector<Canvas*>& roots) {
    // A canvas is a root when no object above it holds an enabled canvas. Every enabled canvas
    // is in the list, so only the objects that hold one are asked (as Canvas::isRootCanvas
    // asks), instead of searching the components of every object above every canvas.
    std::vector<const GameObject*>& holders = canvasHolders_;
    holders.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled()) holders.push_back(c->gameObject());
    std::sort(holders.begin(), holders.end());
    auto holds = [&](const GameObject* g) {
        if (!std::binary_search(holders.begin(), holders.end(), g)) return false;
        const Canvas* k = g->GetComponent<Canvas>();
        return k && k->isActiveAndEnabled();
    };
    roots.clear();
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        bool root = true;
        for (const GameObject* g = c->gameObject()->parentObject(); g && root; g = g->parentObject())
            root = !holds(g);
        if (root) roots.push_back(c);
    }
}

void UISystem::SetWalkCheck(bool on, bool strict) {
    TheWalkCheck().on = on;
    TheWalkCheck().strict = strict;
}
bool UISystem::walkCheck() {
    return TheWalkCheck().on;
}
std::uint64_t UISystem::walkMismatches() {
    return TheWalkCheck().mismatches;
}

// ---------------- the kept walk ----------------

bool UISystem::keptFresh(const std::vector<Canvas*>& roots) const {
    // The epoch first: while it holds, every object the kept walk points at is alive.
    if (!keptValid_ || keptEpoch_ != GameObject::treeEpoch() || roots != keptRoots_) return false;
    for (const Canvas* c : keptNested_)
        if (c->overrideSorting) return false;
    for (std::size_t i = 0; i < keptCount_; ++i)
        if (kept_[i].fromNode >= 0 && !kept_[i].canvas->overrideSorting) return false;
    return true;
}

std::size_t UISystem::addKept() {
    if (keptCount_ == kept_.size()) kept_.emplace_back();
    KeptBatch& k = kept_[keptCount_];
    k.nodes.clear();
    return keptCount_++;
}

void UISystem::keep(const std::vector<Canvas*>& roots) {
    ++walkBuilds_;
    keptEpoch_ = GameObject::treeEpoch();
    keptRoots_ = roots;
    keptNested_.clear();
    keptCount_ = 0;
    for (Canvas* c : roots) {
        if (!c->isActiveAndEnabled()) continue;
        KeptBatch& k = kept_[addKept()];
        k.canvas = k.rootCanvas = c;
        k.root = c->gameObject();
        k.fromNode = -1;
    }
    // Nested canvases that sort on their own are added as they are found, as the walk does.
    for (std::size_t i = 0; i < keptCount_; ++i) keepTree(i, kept_[i].root, -1);
    keptValid_ = true;
}

// What Walk decides from the trees' shape, made once: the same objects in the same order.
void UISystem::keepTree(std::size_t bi, GameObject* go, int parent) {
    if (!go->activeInHierarchy()) return;
    Node n;
    n.t = go->transform();
    n.rt = RectTransform::Find(go);
    n.parentObject = go->parentObject();
    n.parent = parent;
    if (RectTransform* rt = n.rt) {
        rt->EnsureInit();
        const RectTransform::Links& L = rt->links();
        if (Canvas* own = L.canvas; own && go != kept_[bi].root) {
            if (!own->isActiveAndEnabled()) return;
            if (own->overrideSorting) {
                KeptBatch& k = kept_[addKept()];
                k.canvas = own;
                k.rootCanvas = own->rootCanvas();
                k.root = go;
                k.fromBatch = bi;
                k.fromNode = parent;
                return;
            }
            keptNested_.push_back(own);
        }
        if (L.graphic && L.graphic->isActiveAndEnabled()) n.graphic = L.graphic;
        if (L.group && L.group->isActiveAndEnabled()) n.group = L.group;
        if (L.mask && L.mask->isActiveAndEnabled()) n.mask = L.mask;
        n.shownMask = dynamic_cast<const Mask*>(n.mask);
    }
    std::vector<Node>& nodes = kept_[bi].nodes;
    const int me = static_cast<int>(nodes.size());
    nodes.push_back(n);
    for (const auto& ch : go->children()) keepTree(bi, ch.get(), me);
}

void UISystem::walkKept(std::int64_t frame, std::vector<Seen>* seen) {
    if (batches_.size() < keptCount_) batches_.resize(keptCount_);
    int count = 0;
    for (std::size_t bi = 0; bi < keptCount_; ++bi) {
        KeptBatch& k = kept_[bi];
        const Context ctx = k.fromNode < 0 ? RootContext(k.canvas) : kept_[k.fromBatch].contexts[k.fromNode];
        std::vector<Graphic*> graphics = std::move(batches_[bi].graphics);
        graphics.clear();
        batches_[bi] = MakeBatch(k.canvas, k.rootCanvas, k.root, ctx, bi);
        Batch& b = batches_[bi];
        b.graphics = std::move(graphics);
        const std::size_t n = k.nodes.size();
        k.contexts.resize(n);
        // The walk waits on memory more than it computes: the objects a few nodes ahead are
        // asked for while this one is worked out.
        constexpr std::size_t kAhead = 4;
        for (std::size_t i = 0; i < std::min(n, kAhead); ++i) Prefetch(k.nodes[i]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) Prefetch(k.nodes[i + kAhead]);
            const Node& node = k.nodes[i];
            const Context& parent = node.parent < 0 ? ctx : k.contexts[node.parent];
            RectTransform* rt = node.rt;
            if (rt) rt->EnsureInit();
            Context c = parent;
            c.toScreen = parent.toScreen * LocalMap(node.t);
            if (rt) {
                if (node.group) ApplyGroup(c, node.group);
                const Rect r = rt->RectIn(parent.parentSize);
                ++count;
                rt->KeepRect(r, node.parentObject);  // what graphics and texts ask for below
                Record(rt->pass, frame, c, b.canvas, node.shownMask && !node.shownMask->showMaskGraphic);
                if (seen) seen->push_back({rt, rt->pass});
                if (node.graphic) b.graphics.push_back(node.graphic);
                if (node.mask) ApplyMask(c, r);
                c.parentSize = r.size();
            } else {
                c.parentSize = {};
            }
            k.contexts[i] = c;
        }
    }
    lastNodes_ = count;
}

bool UISystem::checkWalk(const std::vector<Canvas*>& roots, std::int64_t frame) {
    std::vector<Batch> fresh = RootBatches(roots);
    seenFresh_.clear();
    auto visit = [&](Batch& b, RectTransform* rt, const Context& c, const Rect&) {
        Seen s{rt, rt->pass};
        Record(s.pass, frame, c, b.canvas, HidesGraphic(rt->links().mask));
        seenFresh_.push_back(s);
        const auto& L = rt->links();
        if (L.graphic && L.graphic->isActiveAndEnabled()) b.graphics.push_back(L.graphic);
    };
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        Context ctx = fresh[i].ctx;
        Walk(fresh, i, fresh[i].root, ctx, visit);
    }
    auto differ = [&](const char* what, const RectTransform* rt) {
        const GameObject* go = rt ? rt->gameObject() : nullptr;
        Log::Errorf("UISystem: the kept interface walk differs from a fresh walk ({}{}{})", what,
                    go ? " at " : "", go ? go->path() : std::string());
        ++TheWalkCheck().mismatches;
        if (TheWalkCheck().strict) std::abort();
        return false;
    };
    if (fresh.size() != keptCount_) return differ("batches", nullptr);
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const Batch& a = batches_[i];
        const Batch& f = fresh[i];
        if (a.canvas != f.canvas || a.root != f.root || a.layer != f.layer || a.order != f.order ||
            a.seq != f.seq || a.raycasts != f.raycasts || a.graphics != f.graphics)
            return differ("batch", a.canvas ? a.canvas->rectTransform() : nullptr);
    }
    if (seenFresh_.size() != seenKept_.size()) return differ("objects", nullptr);
    for (std::size_t i = 0; i < seenFresh_.size(); ++i) {
        const Seen& a = seenKept_[i];
        const Seen& f = seenFresh_[i];
        if (a.rt != f.rt) return differ("order", f.rt);
        if (!SamePass(a.pass, f.pass)) return differ("state", f.rt);
    }
    return true;
}

void UISystem::Update() {
    const std::int64_t frame = engine_.frameCount();
    // Hierarchy changes are not announced: cached rectangles start each pass afresh.
    RectTransform::InvalidateRects();
    rootCanvases(roots_);
    const std::vector<Canvas*>& roots = roots_;
    for (Canvas* c : roots) c->UpdateAsRoot();
    for (Canvas* c : roots)
        if (holdsLayoutController(c->gameObject())) RebuildLayout(c->rectTransform());

    if (!keptFresh(roots)) keep(roots);
    const bool check = TheWalkCheck().on;
    seenKept_.clear();
    walkKept(frame, check ? &seenKept_ : nullptr);
    if (check && !checkWalk(roots, frame)) {
        keep(roots);  // what the fresh walk found is what this pass draws
        walkKept(frame, nullptr);
    }
    SortedOrder(batches_, keptCount_, order_);
    int rank = 0;
    drawn_.clear();
    for (std::size_t bi : order_)
        for (Graphic* g : batches_[bi].graphics) {
            g->rectTransform()->pass.rank = rank++;
            drawn_.push_back(g);
        }
    // Meshes and text layouts are brought up to date here, so drawing only reads them. By
    // index: a graphic's build may ask for another pass.
    for (std::size_t i = 0; i < drawn_.size(); ++i)
        if (Graphic* g = drawn_[i]; !g->isDestroyPending()) g->PrepareDraw();
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> out;
    if (!IsFinite(p)) return out;
    std::vector<Canvas*> roots;
    rootCanvases(roots);
    std::vector<Batch> batches = RootBatches(roots);
    auto visit = [&](Batch& b, RectTransform* rt, const Context& c, const Rect&) {
        Graphic* g = rt->links().graphic;
        if (!g || !g->isActiveAndEnabled()) return;
        const int local = b.graphicCount++;
        if (!b.raycasts || !c.blocks || !g->raycastTarget) return;
        if (c.clipped && !c.clip.Contains(p)) return;
        Affine2 inv;
        if (!c.toScreen.Inverse(inv)) return;
        if (!g->Raycast(inv.Apply(p))) return;
        b.hits.push_back({rt->gameObject(), g, local});
    };
    for (std::size_t i = 0; i < batches.size(); ++i) {
        Context ctx = batches[i].ctx;
        Walk(batches, i, batches[i].root, ctx, visit);
    }
    std::vector<std::size_t> order;
    SortedOrder(batches, batches.size(), order);
    std::vector<int> offset(batches.size(), 0);
    int total = 0;
    for (std::size_t bi : order) {
        offset[bi] = total;
        total += batches[bi].graphicCount;
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Batch& b = batches[*it];
        for (auto h = b.hits.rbegin(); h != b.hits.rend(); ++h) {
            RaycastResult r;
            r.gameObject = h->go;
            r.graphic = h->graphic;
            r.canvas = b.canvas;
            r.screenPosition = p;
            r.depth = offset[*it] + h->local;
            r.sortingOrder = b.order;
            out.push_back(r);
        }
    }
    return out;
}

}  // namespace engine
