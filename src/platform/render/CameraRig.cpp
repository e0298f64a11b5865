/*
 * Moves the output camera to follow a target within bounds. On an update, CameraBrain picks the
 * active virtual camera with the highest priority, has it compute a damped position, lets a
 * CameraConfiner2D on the same object pull that position into its polygon, and writes the result
 * to the real camera. The damping continues from the unconfined position, so the confiner's
 * correction does not feed back into it. The polygon helpers rely on convex, counter-clockwise
 * input, which convexHull provides.
 */
#include "platform/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace engine {

namespace {
std::uint64_t g_activationSerial = 0;

// Exponential catch-up: after `damping` seconds about 99 % of the gap is closed.
float damp(float delta, float damping, float dt) {
    if (damping <= 0) return delta;
    if (dt <= 0) return 0;
    // The share closed depends on dt / damping, so two half steps close as much as one full step.
    // With damping 1, dt 0.5 and a gap of 10, a tenth of the gap is left and the move is 9.
    return delta * (1.0f - std::exp(-4.60517f * dt / damping));
}

// Positive when b lies left of the line from o to a, negative on the right, 0 when the three are
// in line: (0, 0), (1, 0), (0, 1) gives 1.
float cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull, counter-clockwise (Andrew's monotone chain).
std::vector<Vector2> convexHull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The upper chain runs back to the first point; t stops it from popping points of the finished
    // lower chain.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped. Points all
    // in one line leave two, which centreRegion turns away.
    h.resize(k - 1);
    return h;
}

// Keeps the part of a convex polygon where n . x >= d.
std::vector<Vector2> clipHalfPlane(const std::vector<Vector2>& poly, Vector2 n, float d) {
    std::vector<Vector2> out;
    const std::size_t m = poly.size();
    for (std::size_t i = 0; i < m; ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % m];
        const float da = Vector2::Dot(n, a) - d, db = Vector2::Dot(n, b) - d;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The signs of da and db differ here, so the divisor is not zero. With da 1 and db -3
            // the crossing is at t 0.25.
            const float t = da / (da - db);
            out.push_back(Vector2::LerpUnclamped(a, b, t));
        }
    }
    return out;
}

// Centres where a rectangle of half extents (hw, hh) fits inside the convex polygon.
std::vector<Vector2> feasibleCentres(const std::vector<Vector2>& hull, float hw, float hh) {
    float x0 = hull[0].x, x1 = x0, y0 = hull[0].y, y1 = y0;
    for (auto p : hull)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    std::vector<Vector2> region{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (std::size_t i = 0; i < hull.size() && !region.empty(); ++i) {
        const Vector2 a = hull[i], b = hull[(i + 1) % hull.size()];
        const Vector2 e = b - a;
        const float len = e.magnitude();
        if (len < 1e-9f) continue;
        const Vector2 n{-e.y / len, e.x / len};  // inward for a counter-clockwise hull
        // How far the rectangle reaches along the normal; the edge moves inward by this much. For
        // bounds 20 by 10 with a corner at (0, 0), hw 4 and hh 3 leave centres x 4..16, y 3..7.
        const float support = hw * std::fabs(n.x) + hh * std::fabs(n.y);
        region = clipHalfPlane(region, n, Vector2::Dot(n, a) + support);
    }
    return region;
}

Vector2 closestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float l2 = ab.sqrMagnitude();
    // Clipping can leave equal neighbouring points; such a segment has no length to divide by, so
    // its start is the answer.
    if (l2 < 1e-12f) return a;
    const float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / l2);
    return a + ab * t;
}

Vector2 closestInConvex(const std::vector<Vector2>& poly, Vector2 p) {
    if (poly.empty()) return p;
    if (poly.size() == 1) return poly[0];
    // Fewer than three points have no interior, so the nearest point is then sought on the segment
    // between them.
    bool inside = poly.size() >= 3;
    for (std::size_t i = 0; i < poly.size() && inside; ++i)
        if (cross(poly[i], poly[(i + 1) % poly.size()], p) < -1e-6f) inside = false;
    if (inside) return p;
    Vector2 best = poly[0];
    float bestD = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2 q = closestOnSegment(p, poly[i], poly[(i + 1) % poly.size()]);
        const float d = (q - p).sqrMagnitude();
        if (d < bestD) bestD = d, best = q;
    }
    return best;
}
}  // namespace

// ---------------- VirtualCamera ----------------

VirtualCamera::VirtualCamera() {
    if (Renderer* r = Renderer::Get()) {
        renderer_ = r;
        r->Register(this);
    }
}
VirtualCamera::~VirtualCamera() {
    if (renderer_) renderer_->Unregister(this);
}

void VirtualCamera::Reflect(FieldVisitor& v) {
    v.field("Follow", Follow).field("priority", priority).field("orthographicSize", lens.orthographicSize);
    v.field("trackedObjectOffset", framing.trackedObjectOffset).field("xDamping", framing.xDamping);
    v.field("yDamping", framing.yDamping)
        .field("zDamping", framing.zDamping)
        .field("cameraDistance", framing.cameraDistance)
        .field("screenX", framing.screenX);
}

void VirtualCamera::OnEnable() {
    // The newer serial wins between equal priorities. Clearing valid makes the next UpdateState
    // jump to the target rather than glide from an old position.
    activation_ = ++g_activationSerial;
    state_.valid = false;
}

float VirtualCamera::lensAspect() const {
    if (Camera* c = Camera::main()) return c->aspect();
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                : 1.0f;
}

void VirtualCamera::UpdateState(float dt) {
    Vector3 target;
    if (Transform* f = Follow.get()) {
        const Vector3 fp = f->position();
        target = {fp.x + framing.trackedObjectOffset.x, fp.y + framing.trackedObjectOffset.y,
                  fp.z + framing.trackedObjectOffset.z - framing.cameraDistance};
        // screenX places the target across the view, 0.5 being the middle. With 0.25, size 5 and
        // aspect 2 the camera moves 5 to the right, which puts the target a quarter of the way
        // across the 20 wide view.
        target.x -= (framing.screenX - 0.5f) * 2.0f * lens.orthographicSize * lensAspect();
        if (state_.valid) {
            const Vector3 prev = state_.rawPosition;
            target = {prev.x + damp(target.x - prev.x, framing.xDamping, dt),
                      prev.y + damp(target.y - prev.y, framing.yDamping, dt),
                      prev.z + damp(target.z - prev.z, framing.zDamping, dt)};
        }
        transform()->set_position(target);
    } else {
        target = transform()->position();
    }
    state_.rawPosition = target;
    state_.correctedPosition = target;
    state_.orthographicSize = lens.orthographicSize;
    state_.valid = true;
}

// ---------------- CameraConfiner2D ----------------

void CameraConfiner2D::Reflect(FieldVisitor& v) {
    v.field("boundingShape2D", boundingShape2D).field("points", points);
    if (v.reading()) cacheValid_ = false;
}

// Copies the outline in the shape's own space, offset included, and falls back to the points field
// when there is no shape. Later edits to the shape's points show only once cacheValid_ has been
// cleared; movement needs no new bake.
void CameraConfiner2D::bake() {
    cached_.clear();
    if (Component* c = boundingShape2D.get()) {
        if (const auto* poly = dynamic_cast<const IPolygon2D*>(c)) {
            const Vector2 off = poly->polygonOffset();
            for (const auto& p : poly->polygonPoints()) cached_.push_back(p + off);
        } else if (const auto* col = dynamic_cast<const PolygonCollider2D*>(c)) {
            const Vector2 off = col->offset();
            for (const auto& p : col->points()) cached_.push_back(p + off);
        }
    } else {
        cached_ = points;
    }
    cacheValid_ = true;
}

std::vector<Vector2> CameraConfiner2D::WorldPolygon() {
    std::vector<Vector2> out;
    worldPolygonInto(out);
    return out;
}

void CameraConfiner2D::worldPolygonInto(std::vector<Vector2>& out) {
    if (!cacheValid_) bake();
    // Shapes live in their own object's space and follow it as it moves.
    Component* c = boundingShape2D.get();
    // The cast is repeated only when the life token changes, so a replaced shape does not keep
    // using the pointer taken from the one before.
    if (c && boundingShape2D.lifeToken() != shapeLife_) {
        shapeLife_ = boundingShape2D.lifeToken();
        shapePoly_ = dynamic_cast<const IPolygon2D*>(c);
    }
    const IPolygon2D* poly = c ? shapePoly_ : nullptr;
    Transform* t = poly ? poly->polygonTransform() : (c ? c->transform() : nullptr);
    if (!t) {
        out = cached_;
        return;
    }
    out.clear();
    for (const auto& p : cached_) out.push_back(Vector2(t->TransformPoint(p)));
}

Vector3 CameraConfiner2D::Confine(Vector3 raw, float orthographicSize, float aspect) {
    worldPolygonInto(world_);
    if (world_.size() < 3) return raw;
    float hh = std::max(0.0f, orthographicSize), hw = hh * std::max(0.0f, aspect);
    // The bounds and the view mostly stand still between frames: the region they leave for
    // the centre is kept until either changes, and the bounds' hull until they change.
    const bool moved = world_ != regionFor_.world;
    if (moved || hw != regionFor_.hw || hh != regionFor_.hh) {
        if (moved) {
            // The swap stores the new outline and leaves the previous one in world_, which is
            // stale from here until the next call refills it.
            regionFor_.world.swap(world_);
            regionFor_.hull = convexHull(regionFor_.world);
        }
        regionFor_.hw = hw;
        regionFor_.hh = hh;
        region_ = centreRegion(regionFor_.hull, hw, hh);
    }
    if (region_.empty()) return raw;
    const Vector2 c = closestInConvex(region_, {raw.x, raw.y});
    return {c.x, c.y, raw.z};
}

std::vector<Vector2> CameraConfiner2D::centreRegion(const std::vector<Vector2>& hull, float hw, float hh) {
    if (hull.size() < 3) return {};
    std::vector<Vector2> region = feasibleCentres(hull, hw, hh);
    if (region.empty()) {
        // The view is larger than the bounds: find the largest view that fits and centre on it.
        float lo = 0, hi = 1;
        // Bisects the view's scale: lo holds a size that fits, starting from a bare point at 0.
        // For bounds 20 by 10 and half extents 16 by 9 it nears 5 / 9, leaving y close to 5 and x
        // about 8.9..11.1.
        for (int i = 0; i < 24; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (feasibleCentres(hull, hw * mid, hh * mid).empty())
                hi = mid;
            else
                lo = mid;
        }
        region = feasibleCentres(hull, hw * lo, hh * lo);
    }
    return region;
}

// ---------------- CameraBrain ----------------

CameraBrain::CameraBrain() {
    if (Renderer* r = Renderer::Get()) {
        renderer_ = r;
        r->Register(this);
    }
}
CameraBrain::~CameraBrain() {
    if (renderer_) renderer_->Unregister(this);
}

void CameraBrain::Reflect(FieldVisitor& v) {
    v.field("updateMethod", updateMethod);
}

Camera* CameraBrain::OutputCamera() const {
    return GetComponent<Camera>();
}

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
    if (!renderer_) return nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : renderer_->virtualCameras()) {
        if (!v || !v->isActiveAndEnabled() || v->isDestroyPending()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationSerial() > best->activationSerial()))
            best = v;
    }
    return best;
}

void CameraBrain::LateFrameUpdate() {
    if (updateMethod == UpdateMethod::ManualUpdate) return;
    Engine* e = Engine::TryGet();
    // A ManualUpdate call earlier in the frame has already done the work.
    if (e && lastFrame_ == e->frameCount()) return;
    ManualUpdate();
}

void CameraBrain::ManualUpdate() {
    Engine* e = Engine::TryGet();
    const std::int64_t frame = e ? e->frameCount() : 0;
    // A repeated call within a frame gets dt 0, so the damping does not advance twice. lastFrame_
    // must therefore be compared before it is set below.
    const float dt = (e && lastFrame_ != frame) ? e->deltaTime() : 0.0f;
    lastFrame_ = frame;
    VirtualCamera* v = ActiveVirtualCamera();
    Camera* cam = OutputCamera();
    if (!v) {
        if (cam) final_ = cam->transform()->position();
        return;
    }
    v->UpdateState(dt);
    const float ortho = v->lens.orthographicSize;
    const float aspect = cam ? cam->aspect() : v->lensAspect();
    Vector3 pos = v->State().rawPosition;
    auto* confiner = v->GetComponent<CameraConfiner2D>();
    if (confiner && confiner->isActiveAndEnabled()) pos = confiner->Confine(pos, ortho, aspect);
    // UpdateState resets the corrected position to the raw one, so this has to come after it.
    v->SetCorrectedPosition(pos);
    final_ = pos;
    if (cam) {
        cam->orthographicSize = ortho;
        cam->transform()->set_position(pos);
    }
}

REGISTER_COMPONENT(VirtualCamera) {}
REGISTER_COMPONENT(CameraConfiner2D) {
    t.method("InvalidateCache", &CameraConfiner2D::InvalidateCache);
}
REGISTER_COMPONENT(CameraBrain) {
    t.method("ManualUpdate", &CameraBrain::ManualUpdate);
}

}  // namespace engine
