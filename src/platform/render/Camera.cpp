/*
 * Converts points between world, viewport and screen space for an orthographic camera and finds
 * the main camera. Viewport space is the hub: the world and screen conversions go through it. The
 * visible height is twice orthographicSize and the width follows from aspect(), so both directions
 * use the same extents and undo each other while these are non-zero. Cameras register with the
 * renderer on construction, and main() searches the renderer's list.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace engine {

Camera::Camera() {
    if (Renderer* r = Renderer::Get()) {
        renderer_ = r;
        r->Register(this);
    }
}
Camera::~Camera() {
    if (renderer_) renderer_->Unregister(this);
}

void Camera::Reflect(FieldVisitor& v) {
    v.field("orthographic", orthographic).field("orthographicSize", orthographicSize);
    v.field("backgroundColor", backgroundColor).field("depth", depth);
    std::vector<float> r{rect.x, rect.y, rect.width, rect.height};
    v.field("rect", r);
    // Only a list of exactly four numbers is taken; another length leaves rect as it was.
    if (v.reading() && r.size() == 4) rect = {r[0], r[1], r[2], r[3]};
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}
int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}
float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Transform* t = transform();
    const Vector3 cp = t ? t->position() : Vector3{};
    // The angle is negated to turn the world offset back into the camera's axes. With size 5 and
    // no rotation, a point 2.5 above the camera gives 2.5 / 10 + 0.5 = 0.75.
    const float a = -(t ? t->angle() : 0.0f) * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    const float dx = w.x - cp.x, dy = w.y - cp.y;
    const float lx = dx * c - dy * s, ly = dx * s + dy * c;
    const float vh = 2.0f * orthographicSize, vw = vh * aspect();
    return {vw != 0 ? lx / vw + 0.5f : 0.5f, vh != 0 ? ly / vh + 0.5f : 0.5f, w.z - cp.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = transform();
    const Vector3 cp = t ? t->position() : Vector3{};
    const float a = (t ? t->angle() : 0.0f) * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    const float vh = 2.0f * orthographicSize, vw = vh * aspect();
    const float lx = (v.x - 0.5f) * vw, ly = (v.y - 0.5f) * vh;
    return {cp.x + lx * c - ly * s, cp.y + lx * s + ly * c, cp.z + v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    // A viewport without width or height maps to 0 on that axis instead of dividing by zero.
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Camera* Camera::main() {
    Renderer* r = Renderer::Get();
    if (!r) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : r->cameras()) {
        if (!c || !c->isActiveAndEnabled() || c->isDestroyPending()) continue;
        if (c->CompareTag("MainCamera")) return c;
        // The search goes on after the fallback is noted, because a tagged camera later in the
        // list still wins.
        if (!first) first = c;
    }
    return first;
}

REGISTER_COMPONENT(Camera) {}

}  // namespace engine
