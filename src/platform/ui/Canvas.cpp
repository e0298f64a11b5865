/*
 * Sizes and places root canvases and converts points between world, screen and rectangle space. A
 * root derives scaleFactor_ from its pixel area, then sets its size and transform so that one
 * canvas unit covers scaleFactor_ pixels. Nested canvases are not placed here and use the camera
 * of the topmost enabled canvas above them. The rectangle helpers at the end invert the same
 * mapping.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"

namespace engine {

// A zero, negative or non-finite factor is ignored. In other scale modes the value is only
// remembered, and scaleFactor_ stays as computed.
void Canvas::set_scaleFactor(float s) {
    if (!std::isfinite(s) || s <= 0) return;
    constantScale_ = s;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) scaleFactor_ = s;
}

// The search starts at the parent and skips disabled canvases, so disabling an outer canvas can
// turn an inner one into a root.
bool Canvas::isRootCanvas() const {
    const GameObject* g = gameObject();
    for (g = g ? g->parentObject() : nullptr; g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

// Does not stop at the first match: the last one found is the topmost.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* g = gameObject() ? gameObject()->parentObject() : nullptr; g;
         g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

namespace {
Camera* CameraOfRoot(const Canvas* root) {
    // No camera means overlay, where world units are taken as pixels.
    if (root->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.get()) return c;
    return Camera::main();
}

// Projects the origin and both unit points; the differences form the matrix. With the origin at
// (400, 300) and 100 pixels per unit it is {100, 0, 0, 100, 400, 300}, so world (2, 1) lands on
// (600, 400).
Affine2 ScreenMap(Camera* cam) {
    if (!cam) return {};
    Vector3 o = cam->WorldToScreenPoint({0, 0, 0});
    Vector3 x = cam->WorldToScreenPoint({1, 0, 0});
    Vector3 y = cam->WorldToScreenPoint({0, 1, 0});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}
}  // namespace

Camera* Canvas::renderCamera() const {
    return CameraOfRoot(rootCanvas());  // this canvas itself when it is a root
}

Affine2 Canvas::worldToScreen() const {
    return ScreenMap(renderCamera());
}

// Skips the walk up the parents, so it is right only for a canvas known to be a root.
Affine2 Canvas::worldToScreenAsRoot() const {
    return ScreenMap(CameraOfRoot(this));
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    return worldToScreen().Apply({world.x, world.y});
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    Affine2 inv;
    // If the mapping cannot be inverted, the screen point is returned as the world point.
    Vector2 w = worldToScreen().Inverse(inv) ? inv.Apply(screen) : screen;
    const Transform* t = transform();
    return {w.x, w.y, t ? t->position().z : 0.0f};
}

void Canvas::UpdateRoot() {
    if (!isRootCanvas()) return;
    UpdateAsRoot();
}

float Canvas::ScaleFactorFor(Vector2 pixels) const {
    float k = constantScale_;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0 && pixels.x > 0 && pixels.y > 0) {
        // Blending logarithms treats doubling and halving alike. For 1600x600 against 800x600, lw
        // is 1 and lh is 0: match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
        float lw = std::log2(pixels.x / referenceResolution.x),
              lh = std::log2(pixels.y / referenceResolution.y);
        float m = Mathf::Clamp01(matchWidthOrHeight);
        k = std::exp2(lw + (lh - lw) * m);
    }
    // Callers divide by this, so a bad result becomes 1.
    return k > 0 && std::isfinite(k) ? k : 1.0f;
}

void Canvas::UpdateAsRoot() {
    if (!gameObject()) return;
    Camera* cam = CameraOfRoot(this);
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Rect pixels{0, 0, screen.x, screen.y};
    if (cam && renderMode == RenderMode::ScreenSpaceCamera) pixels = cam->pixelRect();
    if (renderMode == RenderMode::WorldSpace) return;  // placed and sized by its own transform

    scaleFactor_ = ScaleFactorFor({pixels.width, pixels.height});

    RectTransform* rt = rectTransform();
    rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, rt->anchoredPosition(),
            {pixels.width / scaleFactor_, pixels.height / scaleFactor_});
    Transform* t = transform();
    float worldPerPixel = 1;
    Vector3 center{pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0};
    float angle = 0;
    if (cam && renderMode == RenderMode::ScreenSpaceCamera) {
        // orthographicSize is half the view height: size 5 over 1000 pixels gives 0.01 world units
        // per pixel.
        worldPerPixel = pixels.height > 0 ? 2 * cam->orthographicSize / pixels.height : 1;
        center = cam->ViewportToWorldPoint({0.5f, 0.5f, planeDistance});
        angle = cam->transform()->angle();
    }
    Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    float s = scaleFactor_ * worldPerPixel;
    // Dividing by the parent's scale cancels it: s = 2 under a parent scaled by 4 needs 0.5. A
    // zero parent scale leaves s undivided.
    Vector3 want{div(s, parentScale.x), div(s, parentScale.y), 1};
    // Writing only on a difference leaves the transform untouched while nothing changes.
    if (t->localScale() != want) t->set_localScale(want);
    if (t->angle() != angle) t->set_angle(angle);
    if (t->position() != center) t->set_position(center);
}

void Canvas::Reflect(FieldVisitor& v) {
    float sf = constantScale_;
    v.field("renderMode", renderMode)
        .field("sortingOrder", sortingOrder)
        .field("sortingLayerName", sortingLayerName)
        .field("overrideSorting", overrideSorting)
        .field("planeDistance", planeDistance)
        .field("worldCamera", worldCamera)
        .field("uiScaleMode", uiScaleMode)
        .field("referenceResolution", referenceResolution)
        .field("matchWidthOrHeight", matchWidthOrHeight)
        .field("scaleFactor", sf)
        .field("receivesRaycasts", receivesRaycasts);
    // Applied after all fields are read, because the setter looks at uiScaleMode.
    if (v.reading()) set_scaleFactor(sf);
}

void Canvas::Awake() {
    UIBehaviour::Awake();
    UISystem::Current();
    EventSystem::current();
    UpdateRoot();
}

void Canvas::OnEnable() {
    UIBehaviour::OnEnable();
    if (UISystem* ui = UISystem::Current()) {
        // Taken anew on each enable, and before AddCanvas so the number is set when the canvas is
        // added.
        sequence_ = ui->NextCanvasSequence();
        ui->AddCanvas(this);
    }
    UpdateRoot();
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Current()) ui->RemoveCanvas(this);
}

void Canvas::OnLinked(RectTransform& rt) {
    rt.links().canvas = this;
}
void Canvas::OnUnlinked(RectTransform& rt) {
    // Another canvas may have taken the link meanwhile, and it must keep it.
    if (rt.links().canvas == this) rt.links().canvas = nullptr;
    if (UISystem* ui = UISystem::Current()) ui->RemoveCanvas(this);
}

REGISTER_COMPONENT(Canvas) {
    // A wrong object type or an argument that does not convert returns false and leaves
    // sortingOrder unchanged.
    t.method("set_sortingOrder", MethodInvoker([](Object* o, const CallArg& a) {
                 auto* c = dynamic_cast<Canvas*>(o);
                 int v = 0;
                 if (!c || !detail::ConvertArg(a, v)) return false;
                 c->sortingOrder = v;
                 return true;
             }));
}

// ---------------- RectTransformUtility ----------------

namespace RectTransformUtility {

namespace {
bool LocalToScreen(const RectTransform* rt, Affine2& m) {
    if (!rt) return false;
    Canvas* cv = rt->canvas();
    // The right factor applies first: local to world, then world to screen.
    m = (cv ? cv->worldToScreen() : Affine2{}) * LocalToWorld(rt->transform());
    return true;
}
}  // namespace

// On failure, from a null rectangle or a mapping without an inverse such as zero scale, local is
// left unchanged.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, Vector2& local) {
    Affine2 m, inv;
    if (!LocalToScreen(rt, m) || !m.Inverse(inv)) return false;
    local = inv.Apply(screen);
    return true;
}

bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 screen, Vector3& world) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screen, local)) return false;
    world = rt->transform()->TransformPoint({local.x, local.y, 0});
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rt, screen, local) && rt->rect().Contains(local);
}

Vector2 WorldToScreenPoint(const Canvas* canvas, Vector3 world) {
    return canvas ? canvas->WorldToScreen(world) : Vector2{world.x, world.y};
}

}  // namespace RectTransformUtility

}  // namespace engine
