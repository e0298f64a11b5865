/*
 * Works out interface rectangles from anchors, pivot and size, and keeps each Transform's local
 * position at the anchor reference point plus the anchored position. Sizes are pulled: rect() asks
 * the parent's rect() up the chain and caches the answer under a shared epoch that changes make
 * stale. Positions are pushed: a changed rectangle tells its initialised children, which move
 * their Transforms to keep their anchored positions. The anchored position itself is derived from
 * the Transform on demand, so checkParent has to bring the reference point up to date first.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"

namespace engine {

bool Affine2::Inverse(Affine2& out) const {
    float det = a * d - b * c;
    // A map flattened by a zero scale has no inverse; out is then left untouched, so callers must
    // test the result.
    if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return false;
    float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // The inverse shift is the inverted linear part applied to the negated translation. With scale
    // 2 and tx 10, out.a is 0.5 and out.tx is -5, so x = 10 maps back to 0.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

Affine2 Affine2::TRS(Vector2 t, float degrees, Vector2 s) {
    Affine2 m;
    // Skipping the trigonometry leaves b and c exactly zero for unrotated objects.
    if (degrees == 0) {
        m.a = s.x;
        m.d = s.y;
    } else {
        float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        m.a = cs * s.x;
        m.b = sn * s.x;
        m.c = -sn * s.y;
        m.d = cs * s.y;
    }
    m.tx = t.x;
    m.ty = t.y;
    return m;
}

Affine2 LocalToWorld(const Transform* t) {
    Affine2 m;
    for (; t; t = t->parent()) {
        Vector3 lp = t->localPosition(), ls = t->localScale();
        // Each ancestor multiplies from the left, so a point passes through the child's map first.
        // A child at x = 10 under a parent at x = 5 with scale 2 lands at 2 * 10 + 5 = 25.
        m = Affine2::TRS({lp.x, lp.y}, t->localAngle(), {ls.x, ls.y}) * m;
    }
    return m;
}

// ---------------- RectTransform ----------------

namespace {
// Bumped by every change of any rectangle's anchors, pivot, size or parent: cached rects of
// an older epoch are recomputed.
std::uint64_t g_rectEpoch = 1;
}  // namespace

void RectTransform::InvalidateRects() {
    ++g_rectEpoch;
}
void RectTransform::changed() {
    ++g_rectEpoch;
}
RectTransform::RectTransform() {
    // Adding a rectangle to an object can give its children a parent size they did not have, so
    // their cached rects must go stale.
    ++g_rectEpoch;
}

namespace {
std::vector<RectTransform*>& controllerHolders() {
    static std::vector<RectTransform*> holders;
    return holders;
}
}  // namespace

RectTransform::~RectTransform() {
    // Components go while their object (and its Transform, the first and last of them) stands.
    if (GameObject* g = gameObject())
        if (Transform* t = g->transform(); t && t->rect_ == this) t->rect_ = nullptr;
    if (!links_.layoutControllers.empty()) std::erase(controllerHolders(), this);
}

void RectTransform::AddLayoutController(ILayoutController* c) {
    // A rectangle enters the shared list with its first controller and leaves with its last, so it
    // is listed once however many controllers it holds.
    if (links_.layoutControllers.empty()) controllerHolders().push_back(this);
    links_.layoutControllers.push_back(c);
}

void RectTransform::RemoveLayoutController(ILayoutController* c) {
    if (links_.layoutControllers.empty()) return;
    std::erase(links_.layoutControllers, c);
    if (links_.layoutControllers.empty()) std::erase(controllerHolders(), this);
}

const std::vector<RectTransform*>& RectTransform::LayoutControllerHolders() {
    return controllerHolders();
}

RectTransform* RectTransform::Find(const GameObject* go) {
    if (!go) return nullptr;
    // The type is final and its type information has one home in the program, so the name
    // pointers compare (a full type_info comparison would compare strings for every other
    // component).
    static const char* const kName = typeid(RectTransform).name();
    // The one found last time stays the first live one: components are only ever appended.
    Transform* t = go->transform();
    if (t)
        if (RectTransform* k = t->rect_; k && !k->isDestroyPending()) return k;
    for (const auto& c : go->components()) {
        const Component& comp = *c;
        if (typeid(comp).name() == kName && !comp.isDestroyPending()) {
            auto* rt = static_cast<RectTransform*>(c.get());
            if (t) t->rect_ = rt;
            return rt;
        }
    }
    return nullptr;
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (RectTransform* rt = Find(go)) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* g = gameObject();
    if (!g) return nullptr;
    GameObject* p = g->parentObject();
    if (!p) return nullptr;
    RectTransform* cached = parentRt_.get();
    // A cached null is never a hit: a parent object without a rectangle is searched again on each
    // call, so one added later is found.
    if (p == parentGo_ && cached && !cached->isDestroyPending()) return cached;
    RectTransform* found = Find(p);
    // A new parent: sizes below may differ. A rectangle that has never given its size finds
    // its first parent without making anyone else's size stale (nothing below it has read
    // its size yet), so waking many new rectangles does not recompute every parent chain.
    if ((p != parentGo_ || found != cached) && (parentGo_ || cachedEpoch_ != 0)) ++g_rectEpoch;
    parentGo_ = p;
    parentRt_ = found;
    return found;
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::RectIn(Vector2 ps) const {
    // In a 400 x 300 parent, anchors (0,0) to (1,1) with sizeDelta (-20,-10) give 380 x 290; a
    // centred pivot puts the lower-left corner at (-190,-145).
    Vector2 size{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::KeepRect(const Rect& r, const GameObject* parent) const {
    cachedRect_ = r;
    cachedEpoch_ = g_rectEpoch;
    cachedParentGo_ = parent;
}

Rect RectTransform::rect() const {
    const GameObject* g = gameObject();
    const GameObject* p = g ? g->parentObject() : nullptr;
    // The parent object is compared as well as the epoch, so a move under another parent is
    // noticed even if nothing has bumped the epoch.
    if (cachedEpoch_ == g_rectEpoch && cachedParentGo_ == p) return cachedRect_;
    Rect r = RectIn(parentSize());
    cachedRect_ = r;
    // The epoch is read after parentSize(), because looking up a new parent may bump it; a value
    // taken earlier would make this entry stale at once.
    cachedEpoch_ = g_rectEpoch;
    cachedParentGo_ = p;
    return r;
}

Vector2 RectTransform::anchorReference(const RectTransform* parent) const {
    if (!parent) return {};
    Rect pr = parent->rect();
    // Stretched anchors are interpolated by the pivot. In a parent 400 wide with a centred pivot,
    // anchors 0 to 1 and pivot 0.25 give x = -200 + 0.25 * 400 = -100.
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

void RectTransform::setLocalXY(Vector2 p) const {
    Transform* t = transform();
    if (!t || !IsFinite(p)) return;
    Vector3 lp = t->localPosition();
    // Writes only on a real difference and keeps z, which the anchors do not govern.
    if (lp.x != p.x || lp.y != p.y) t->set_localPosition({p.x, p.y, lp.z});
}

void RectTransform::EnsureInit() const {
    if (init_) return;
    // Set before the work below, so a nested call returns at once.
    init_ = true;
    refParent_ = parentRect();
    ref_ = anchorReference(refParent_);
    // Without a finite scene position the Transform stays where it is, and the anchored position
    // is read from it.
    if (IsFinite(sceneAnchored_)) setLocalXY(ref_ + sceneAnchored_);
}

void RectTransform::checkParent() const {
    EnsureInit();
    const RectTransform* p = parentRect();
    if (p != refParent_) {
        // Reparented: the Transform kept its place; the anchored position follows from it.
        refParent_ = p;
        ref_ = anchorReference(p);
    }
}

Vector2 RectTransform::anchoredPosition() const {
    checkParent();
    Transform* t = transform();
    Vector2 lp = t ? Vector2(t->localPosition()) : Vector2{};
    return lp - ref_;
}

void RectTransform::set_anchoredPosition(Vector2 v) {
    if (!IsFinite(v)) return;
    checkParent();
    setLocalXY(ref_ + v);
}

void RectTransform::set_sizeDelta(Vector2 v) {
    if (!IsFinite(v)) return;
    checkParent();
    // The anchor reference depends on the parent's rectangle, the anchors and the pivot, not on
    // this size, so the Transform need not move; only the children need telling.
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    changed();
    childrenRectChanged();
}

void RectTransform::set_anchorMin(Vector2 v) {
    if (!IsFinite(v) || v == anchorMin_) return;
    // The anchored position is read under the old anchors and kept, so the Transform moves. In a
    // centred parent 400 wide, lowering anchorMin.x from 0.5 to 0 with pivot 0.5 shifts the
    // reference from 0 to -100, and an anchored x of 10 goes from local 10 to -90.
    Set(v, anchorMax_, pivot_, anchoredPosition(), sizeDelta_);
}
void RectTransform::set_anchorMax(Vector2 v) {
    if (!IsFinite(v) || v == anchorMax_) return;
    Set(anchorMin_, v, pivot_, anchoredPosition(), sizeDelta_);
}
void RectTransform::set_pivot(Vector2 v) {
    if (!IsFinite(v) || v == pivot_) return;
    Set(anchorMin_, anchorMax_, v, anchoredPosition(), sizeDelta_);
}

void RectTransform::Set(Vector2 amin, Vector2 amax, Vector2 piv, Vector2 anchored, Vector2 size) {
    if (!IsFinite(amin) || !IsFinite(amax) || !IsFinite(piv) || !IsFinite(anchored) || !IsFinite(size))
        return;
    checkParent();
    // Must be taken before the fields change, as the comparison at the end decides whether the
    // children move. It covers x and y too: a new pivot shifts the children's reference points
    // without altering the size.
    Rect before = rect();
    if (amin != anchorMin_ || amax != anchorMax_ || piv != pivot_ || size != sizeDelta_) changed();
    anchorMin_ = amin;
    anchorMax_ = amax;
    pivot_ = piv;
    sizeDelta_ = size;
    ref_ = anchorReference(refParent_);
    setLocalXY(ref_ + anchored);
    Rect after = rect();
    if (before.x != after.x || before.y != after.y || before.width != after.width ||
        before.height != after.height)
        childrenRectChanged();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::set_offsetMin(Vector2 v) {
    Vector2 off = v - offsetMin();
    Vector2 ap = anchoredPosition();
    // Moves the lower-left corner while the upper-right stays. With size 100, pivot 0.5 and
    // position 0, raising offsetMin from -50 to -30 gives position 10 and size 80, so offsetMax is
    // still 10 + 40 = 50.
    Set(anchorMin_, anchorMax_, pivot_, {ap.x + off.x * (1 - pivot_.x), ap.y + off.y * (1 - pivot_.y)},
        sizeDelta_ - off);
}
void RectTransform::set_offsetMax(Vector2 v) {
    Vector2 off = v - offsetMax();
    Vector2 ap = anchoredPosition();
    // The mirror case: position shifts by the pivot's share of the move, which leaves offsetMin
    // unchanged.
    Set(anchorMin_, anchorMax_, pivot_, {ap.x + off.x * pivot_.x, ap.y + off.y * pivot_.y}, sizeDelta_ + off);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size)) return;
    // Solves the size formula for sizeDelta. For a width of 300 with anchors spanning half of a
    // 400 wide parent, sizeDelta.x becomes 300 - 200 = 100.
    Vector2 ps = parentSize();
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition();
    // Both anchors collapse onto the edge, so sizeDelta is the size itself; the other axis keeps
    // its values. For Right with inset 10, size 100 and pivot 0.5, the position is -10 - 50 = -60,
    // spanning -110 to -10 from the edge.
    if (axis == 0) {
        amin.x = amax.x = anchor;
        sd.x = size;
        ap.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        amin.y = amax.y = anchor;
        sd.y = size;
        ap.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Set(amin, amax, pivot_, ap, sd);
}

void RectTransform::childrenRectChanged() {
    GameObject* g = gameObject();
    if (!g) return;
    for (const auto& ch : g->children())
        if (RectTransform* c = Find(ch.get()); c && c->init_) c->parentRectChanged();
}

void RectTransform::parentRectChanged() {
    const RectTransform* p = parentRect();
    if (p != refParent_) {
        refParent_ = p;
        ref_ = anchorReference(p);
        return;
    }
    Transform* t = transform();
    // The anchored position must be recovered with the old reference before ref_ is replaced. With
    // local x 30 and the reference moving from 20 to 50, the anchored 10 is kept and local x
    // becomes 60.
    Vector2 anchored = (t ? Vector2(t->localPosition()) : Vector2{}) - ref_;
    Vector2 nr = anchorReference(p);
    if (nr != ref_) {
        ref_ = nr;
        setLocalXY(nr + anchored);
    }
    if (anchorMin_ != anchorMax_) childrenRectChanged();  // our size follows the parent's
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    Transform* t = transform();
    if (!t) return;
    for (int i = 0; i < 4; ++i) out[i] = t->TransformPoint(out[i]);
}

Rect RectTransform::screenRect() const {
    Vector3 w[4];
    GetWorldCorners(w);
    Canvas* cv = canvas();
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = cv ? cv->WorldToScreen(w[i]) : Vector2(w[i]);
    // Rotation can put any corner at an extreme, so the result is the axis-aligned box around all
    // four.
    float x0 = s[0].x, x1 = s[0].x, y0 = s[0].y, y1 = s[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, s[i].x);
        x1 = std::max(x1, s[i].x);
        y0 = std::min(y0, s[i].y);
        y1 = std::max(y1, s[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Canvas* RectTransform::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parentObject()) {
        RectTransform* rt = Find(g);
        if (rt && rt->links_.canvas && rt->links_.canvas->isActiveAndEnabled()) return rt->links_.canvas;
        // Only objects without a rectangle need the component search; elsewhere the link answers.
        // A disabled canvas is passed over and the walk goes on upwards.
        if (!rt)
            if (auto* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

void RectTransform::Reflect(FieldVisitor& v) {
    // The stored scene value may be out of date after moves, so the live position is taken before
    // saving.
    if (v.writing()) sceneAnchored_ = anchoredPosition();
    v.field("anchorMin", anchorMin_)
        .field("anchorMax", anchorMax_)
        .field("pivot", pivot_)
        .field("anchoredPosition", sceneAnchored_)
        .field("sizeDelta", sizeDelta_);
    if (v.reading()) {
        // Makes the next use apply the loaded anchored position to the Transform again.
        init_ = false;
        changed();
    }
}

void RectTransform::Awake() {
    EnsureInit();
}

void RectTransform::OnDestroy() {
    changed();
    // Behaviours that outlive this rectangle must lose their pointer to it; their own OnDestroy
    // then skips unlinking.
    for (UILinked* b : links_.behaviours) b->linkedRt_ = nullptr;
    // Has to come before links_ is reset, since the test reads the controller list.
    if (!links_.layoutControllers.empty()) std::erase(controllerHolders(), this);
    links_ = Links{};
}

REGISTER_COMPONENT(RectTransform) {
    t.method("SetAsLastSibling", MethodInvoker([](Object* o, const CallArg&) {
                 auto* rt = dynamic_cast<RectTransform*>(o);
                 // An object of another type makes the call return false with nothing moved.
                 if (!rt) return false;
                 rt->transform()->SetAsLastSibling();
                 return true;
             }));
}

}  // namespace engine
