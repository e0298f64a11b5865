#include "platform/ui/UISystem.h"

#include <algorithm>
#include <deque>
#include <numeric>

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

// One batch for each of `roots`, root canvases all (as found this pass) that are still active.
std::deque<Batch> RootBatches(const std::vector<Canvas*>& roots) {
    std::deque<Batch> out;
    for (Canvas* c : roots) {
        if (!c->isActiveAndEnabled()) continue;
        Context ctx;
        const Transform* parent = c->transform()->parent();
        ctx.toScreen = c->worldToScreenAsRoot() * LocalToWorld(parent);
        const RectTransform* prt = c->rectTransform()->parentRect();
        ctx.parentSize = prt ? prt->rect().size() : Vector2{};
        out.push_back(MakeBatch(c, c, c->gameObject(), ctx, out.size()));
    }
    return out;
}

// Walks one object and its children in hierarchy order; visit(batch, rt, context, rect) runs
// for every object with a rectangle. Nested canvases with their own sorting become batches.
template <class Visit>
void Walk(std::deque<Batch>& batches, std::size_t bi, GameObject* go, const Context& ctx, Visit& visit) {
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
    const Transform* t = go->transform();
    const Vector3 lp = t->localPosition(), ls = t->localScale();
    Context c = ctx;
    c.toScreen = ctx.toScreen * Affine2::TRS({lp.x, lp.y}, t->localAngle(), {ls.x, ls.y});
    if (rt) {
        const RectTransform::Links& L = rt->links();
        if (const CanvasGroup* g = L.group; g && g->isActiveAndEnabled()) {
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
        const Rect r = rt->RectIn(ctx.parentSize);
        visit(batches[bi], rt, c, r);
        if (const RectMask2D* m = L.mask; m && m->isActiveAndEnabled()) {
            Rect b = ScreenBounds(c.toScreen, r);
            c.clip = c.clipped ? Intersect(c.clip, b) : b;
            c.clipped = true;
        }
        c.parentSize = r.size();
    } else {
        c.parentSize = {};
    }
    for (const auto& ch : go->children()) Walk(batches, bi, ch.get(), c, visit);
}

std::vector<std::size_t> SortedOrder(const std::deque<Batch>& batches) {
    std::vector<std::size_t> order(batches.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return BatchBefore(batches[a], batches[b]); });
    return order;
}

}  // namespace

UISystem::UISystem(Engine& e) : engine_(e) {}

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

std::vector<Canvas*> UISystem::rootCanvases() {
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
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        bool root = true;
        for (const GameObject* g = c->gameObject()->parentObject(); g && root; g = g->parentObject())
            root = !holds(g);
        if (root) roots.push_back(c);
    }
    return roots;
}

void UISystem::Update() {
    const std::int64_t frame = engine_.frameCount();
    // Hierarchy changes are not announced: cached rectangles start each pass afresh.
    RectTransform::InvalidateRects();
    std::vector<Canvas*> roots = rootCanvases();
    for (Canvas* c : roots) c->UpdateAsRoot();
    for (Canvas* c : roots)
        if (holdsLayoutController(c->gameObject())) RebuildLayout(c->rectTransform());

    std::deque<Batch> batches = RootBatches(roots);
    int nodes = 0;
    auto visit = [&](Batch& b, RectTransform* rt, const Context& c, const Rect& r) {
        ++nodes;
        rt->KeepRect(r);  // what graphics and texts ask for when they build below
        RectTransform::PassState& p = rt->pass;
        p.frame = frame;
        p.toScreen = c.toScreen;
        p.alpha = c.alpha;
        p.interactable = c.interactable;
        p.blocksRaycasts = c.blocks;
        p.clipped = c.clipped;
        p.clip = c.clip;
        p.canvas = b.canvas;
        const auto& L = rt->links();
        const auto* mask = dynamic_cast<const Mask*>(L.mask);
        p.hideGraphic = mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic;
        if (L.graphic && L.graphic->isActiveAndEnabled()) b.graphics.push_back(L.graphic);
    };
    for (std::size_t i = 0; i < batches.size(); ++i) {
        Context ctx = batches[i].ctx;
        Walk(batches, i, batches[i].root, ctx, visit);
    }
    int rank = 0;
    std::vector<Graphic*> drawn;
    for (std::size_t bi : SortedOrder(batches))
        for (Graphic* g : batches[bi].graphics) {
            g->rectTransform()->pass.rank = rank++;
            drawn.push_back(g);
        }
    lastNodes_ = nodes;
    // Meshes and text layouts are brought up to date here, so drawing only reads them.
    for (Graphic* g : drawn)
        if (!g->isDestroyPending()) g->PrepareDraw();
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> out;
    if (!IsFinite(p)) return out;
    std::deque<Batch> batches = RootBatches(rootCanvases());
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
    std::vector<std::size_t> order = SortedOrder(batches);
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
