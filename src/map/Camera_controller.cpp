/*
 * Pans, zooms and flies the map camera by moving target_cam and changing the orthographic size.
 * Start fits the size bounds to the screen, then Update passes each frame's input to mouseControl
 * or touchControl once the store has arrived and the tutorial is over. Flights requested through
 * LookToCircles or LookToRiver run as one tween sequence, m_CamOrthoSeq, which a new flight, a
 * return to the full view or disabling the component kills. The size lives both in RCam and in the
 * Cm_cam lens, so code that changes one has to consider the other.
 */
#include "map/Camera_controller.h"

#include <cmath>

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "ui/WindowManager.h"

namespace rivertow {

using engine::Mathf::Clamp;

void Camera_controller::Reflect(engine::FieldVisitor& v) {
    v.field("MinMaxOrtographicSize", MinMaxOrtographicSize)
        .field("SideMinMaxOrtographicSize", SideMinMaxOrtographicSize)
        .field("Mouse_scroll_sensitive", Mouse_scroll_sensitive)
        .field("SpeedAnim", SpeedAnim)
        .field("RCam", RCam)
        .field("Cm_cam", Cm_cam)
        .field("Confiner", Confiner)
        .field("target_cam", target_cam)
        .field("canvas", canvas)
        .field("SideMenu", SideMenu);
}

// Exact comparison works because scaleCamera writes a literal 1 for the full view.
bool Camera_controller::IsNormalView() const {
    if (!RCam) return true;
    return RCam->rect.width == 1 && RCam->rect.height == 1;
}

float Camera_controller::lensSize() const {
    return Cm_cam ? Cm_cam->lens.orthographicSize : (RCam ? RCam->orthographicSize : 0);
}

// Unlike lensSize, this has no fallback to RCam, so callers set that camera's own size separately.
void Camera_controller::setLensSize(float s) {
    if (Cm_cam) Cm_cam->lens.orthographicSize = s;
}

void Camera_controller::invalidateConfiner() {
    if (Confiner) Confiner->InvalidateCache();
}

engine::Vector3 Camera_controller::worldAt(engine::Vector2 screen) const {
    if (!RCam) return {};
    return RCam->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void Camera_controller::moveTarget(engine::Vector3 d) {
    if (!target_cam) return;
    engine::Transform* t = target_cam->transform();
    const engine::Vector3 p = t->position();
    t->set_position({p.x + d.x, p.y + d.y, p.z});
}

// Divides the bounds in place, so a second run would scale them twice; started_ in Start prevents
// that. An aspect of 2 changes nothing, while 1.6 gives h = 0.8 and turns 4 .. 8 into 5 .. 10.
void Camera_controller::ScaleBoundsForAspect(float aspect) {
    const float h = aspect * 0.5f;
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(h > 0) || !std::isfinite(h)) {
        engine::Log::Warningf("Camera_controller: camera aspect {} cannot scale the size bounds; kept as set",
                              aspect);
        return;
    }
    MinMaxOrtographicSize = {MinMaxOrtographicSize.x / h, MinMaxOrtographicSize.y / h};
    if (MinMaxOrtographicSize.x > MinMaxOrtographicSize.y)
        engine::Log::Warningf(
            "Camera_controller: MinMaxOrtographicSize {} .. {} has its minimum above its maximum; "
            "the minimum holds",
            MinMaxOrtographicSize.x, MinMaxOrtographicSize.y);
    const float oldSideMax = SideMinMaxOrtographicSize.y;
    const float sideMin = SideMinMaxOrtographicSize.x / h;
    // The side maximum never grows; when the scaled minimum lies above the configured maximum
    // the range is empty, and the view keeps the scaled minimum.
    if (sideMin > oldSideMax)
        engine::Log::Warningf(
            "Camera_controller: the side view's scaled minimum size {} exceeds its maximum {} on "
            "this screen; the side view keeps size {}",
            sideMin, oldSideMax, sideMin);
    // With h = 0.8, a side range of 4 .. 6 becomes 5 .. 6: the maximum would be 7.5 but is held at
    // its old value.
    SideMinMaxOrtographicSize = {sideMin, Clamp(SideMinMaxOrtographicSize.y / h, sideMin, oldSideMax)};
}

void Camera_controller::Start() {
    if (started_) return;
    started_ = true;
    // The bounds must be scaled first, because the next two calls clamp the size to them.
    ScaleBoundsForAspect(RCam ? RCam->aspect() : 2.0f);
    zoom(0, {0, 0});
    scaleCamera(false);
    engine::Ref<Camera_controller> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (!self) return;
        self->data = d;
        self->isInit = true;
    });
}

// A positive increment shrinks the size and so zooms in. The world point under the cursor is read
// before and after the change, and the target moves by the difference to keep that point in place:
// a point 5 units right of the centre at size 10 is 4 units right at size 8, so the target moves 1
// unit right.
void Camera_controller::zoom(float increment, engine::Vector2 cursor_position) {
    if (!RCam) return;
    const engine::Vector2 b = GetOrthoSize();
    const engine::Vector3 w1 = worldAt(cursor_position);
    setLensSize(Clamp(lensSize() - increment, b.x, b.y));
    RCam->orthographicSize = Clamp(RCam->orthographicSize - increment, b.x, b.y);
    const engine::Vector3 w2 = worldAt(cursor_position);
    moveTarget({w1.x - w2.x, w1.y - w2.y, 0});
    // The size was changed on RCam to take the second reading; the increment is now added back,
    // while the lens keeps the new size.
    RCam->orthographicSize = Clamp(RCam->orthographicSize + increment, b.x, b.y);
    invalidateConfiner();
}

void Camera_controller::LookToCircles(engine::Vector2 lu, engine::Vector2 rd,
                                      std::function<void()> callback) {
    // The points are opposite ends of the area: (0, 0) and (6, 8) give a distance of 10 and a
    // centre of (3, 4).
    setRectCamera(engine::Vector2::Distance(lu, rd), (lu + rd) * 0.5f, std::move(callback));
}

void Camera_controller::LookToRiver(float _dist, engine::Vector2 _center, std::function<void()> callback) {
    setRectCamera(_dist, _center, std::move(callback));
}

void Camera_controller::setRectCamera(float _dist, engine::Vector2 _center, std::function<void()> callback) {
    if (!RCam || !target_cam) return;
    const engine::Vector2 b = GetOrthoSize();
    // Orthographic size is half the view's height, so half the distance plus a quarter as margin:
    // 10 gives 6.25. With bounds 4 .. 8 that is used as it is, while a distance of 20 gives 12.5
    // and is cut to 8.
    const float d = _dist * 0.5f * 1.25f;
    float size = b.x;
    if (d > 0 && d >= b.x) size = std::min(d, b.y);
    // The aim point is raised by a tenth of d, which places the area slightly below the middle of
    // the view.
    const engine::Vector3 target{_center.x, _center.y + d * 0.1f, 0};
    engine::Transform* t = target_cam->transform();
    // Size change and travel are added, so a longer or deeper flight takes more time within the
    // fixed limits.
    const float duration =
        Clamp((std::fabs(lensSize() - size) + engine::Vector3::Distance(t->position(), target)) * SpeedAnim,
              kFlightMin, kFlightMax);

    // Two running flights would both write the size and the target position, so the old one ends
    // first.
    if (m_CamOrthoSeq.IsActive()) m_CamOrthoSeq.Kill();
    engine::Ref<Camera_controller> self(this);
    engine::Camera* cam = RCam.get();
    engine::Tween sizeTween =
        engine::Tweens::To([cam] { return cam->orthographicSize; },
                           [cam](float v) { cam->orthographicSize = v; }, size, duration)
            .SetEase(engine::Ease::InOutCubic)
            .OnUpdate([self] {
                if (!self || !self->RCam) return;
                // The tween animates RCam's size; each step copies it to the lens and refreshes
                // the confiner to match.
                self->setLensSize(self->RCam->orthographicSize);
                self->invalidateConfiner();
            });
    engine::Tween moveTween =
        engine::Tweens::DOMove(t, target, duration).SetEase(engine::Ease::InOutCubic).OnComplete([callback] {
            if (callback) callback();
        });
    m_CamOrthoSeq = engine::Tweens::Sequence();
    // Join runs the move alongside the size change, and both share one duration, so the callback
    // on the move fires as the flight ends.
    m_CamOrthoSeq.Append(sizeTween).Join(moveTween).SetLink(this).SetRealtime(true);
}

void Camera_controller::scaleCamera(bool Side) {
    // While the Settings window is showing, the view is left as it is.
    if (WindowManager* wm = WindowManager::instance.get())
        if (WindowItem* settings = wm->FindWindow("Settings"))
            if (settings->WindowObject && settings->WindowObject->activeInHierarchy()) return;
    if (!RCam) return;
    // The full rectangle is restored first, so that pixelWidth below is read for the whole width
    // and not for an already narrowed view.
    RCam->rect = {0, 0, 1, 1};
    if (Side) {
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const float menu = SideMenu ? SideMenu->rect().width : 0.0f;
        const float px = static_cast<float>(std::max(1, RCam->pixelWidth()));
        // The menu's share of the width is cut off: 400 units at scale 1.5 on 2400 pixels is 0.25,
        // leaving 0.751. The extra 0.001 makes the view reach slightly under the menu's edge.
        RCam->rect.width = 1 - (menu * scale / px) + 0.001f;
        return;
    }
    if (m_CamOrthoSeq.IsActive()) m_CamOrthoSeq.Kill();
    const engine::Vector2 b = GetOrthoSize();
    setLensSize(Clamp(lensSize(), b.x, b.y));
    RCam->orthographicSize = Clamp(RCam->orthographicSize, b.x, b.y);
}

// The answer is also kept in isUi, which mouseControl reads on later frames of a drag without
// casting again. The first touch takes precedence over the mouse position.
bool Camera_controller::IsPointerOverUIElement() {
    isUi = false;
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return false;
    const engine::Vector3 m = engine::Input::mousePosition();
    engine::Vector2 p{m.x, m.y};
    if (engine::Input::touchCount() > 0) p = engine::Input::GetTouch(0).position;
    static const int uiLayer = engine::LayerMask::NameToLayer("UI");
    for (const engine::RaycastResult& r : es->RaycastAll(p)) {
        if (!r.gameObject) continue;
        // World-space canvases (the stations' tap targets) sit in the map itself; the
        // interface proper is on the UI layer or on a screen-space canvas.
        const bool screenCanvas = r.canvas && r.canvas->renderMode != engine::Canvas::RenderMode::WorldSpace;
        if (r.gameObject->layer() == uiLayer || screenCanvas) {
            isUi = true;
            break;
        }
    }
    return isUi;
}

void Camera_controller::TouchUp() {
    // touchControl calls this on every frame without a touch; the flag limits the work to the
    // first one after a drag.
    if (!isOneUpTouch) return;
    if (target_cam && RCam) {
        engine::Transform* t = target_cam->transform();
        const engine::Vector3 c = RCam->transform()->position();
        // The target may have been dragged further than the camera followed. Bringing it back to
        // the camera lets the next drag respond at once.
        t->set_position({c.x, c.y, t->position().z});
    }
    touchStart = {0, 0, 0};
    isOneUpTouch = false;
}

void Camera_controller::Update() {
    if (!isInit || !data || data->Tutorial.isTutorial()) return;
    // Two or more touches go to touchControl even on the editor path, so pinching still works
    // there.
    if (engine::Input::isEditorPath() && engine::Input::touchCount() < 2)
        mouseControl();
    else
        touchControl();
}

void Camera_controller::touchControl() {
    const int n = engine::Input::touchCount();
    if (n >= 2 && RCam) {
        const engine::Touch t0 = engine::Input::GetTouch(0), t1 = engine::Input::GetTouch(1);
        const engine::Vector2 prev0 = t0.position - t0.deltaPosition, prev1 = t1.position - t1.deltaPosition;
        const float change =
            engine::Vector2::Distance(t0.position, t1.position) - engine::Vector2::Distance(prev0, prev1);
        // Scaling by the current size keeps the zoom step proportional: fingers moving from 200 to
        // 250 pixels apart at size 10 give 50 * 10 * 0.001 = 0.5, centred between them.
        zoom(change * RCam->orthographicSize * 0.001f, (t0.position + t1.position) * 0.5f);
    }
    if (n >= 1) {
        isOneUpTouch = true;
        IsPointerOverUIElement();
        if (!isUi) {
            const engine::Touch t = engine::Input::GetTouch(0);
            const engine::Vector3 a = worldAt(t.position - t.deltaPosition), b = worldAt(t.position);
            // Previous minus current world position moves the target against the finger, so the
            // map appears to stick to it. During a pinch this runs as well, following the first
            // finger.
            moveTarget({a.x - b.x, a.y - b.y, 0});
        }
        return;
    }
    TouchUp();
}

void Camera_controller::mouseControl() {
    const engine::Vector3 m = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        touchStart = m;
        // Whether the press hit the interface is decided here and holds for the whole drag, even
        // if the pointer later crosses a button.
        IsPointerOverUIElement();
        isOneUpTouch = true;
    } else if (engine::Input::GetMouseButton(0) && !isUi) {
        const engine::Vector3 a = worldAt({touchStart.x, touchStart.y}), b = worldAt({m.x, m.y});
        moveTarget({a.x - b.x, a.y - b.y, 0});
        // Moving the start along makes each frame add only its own step; otherwise the full drag
        // distance would be applied again every frame.
        touchStart = m;
    }
    if (engine::Input::GetMouseButtonUp(0) && !isUi) TouchUp();
    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    if (wheel != 0 && RCam) zoom(wheel * RCam->orthographicSize * Mouse_scroll_sensitive, {m.x, m.y});
}

void Camera_controller::OnDisable() {
    // Without this a running flight could go on moving the target while the component is disabled.
    if (m_CamOrthoSeq.IsActive()) m_CamOrthoSeq.Kill();
}

REGISTER_COMPONENT(Camera_controller) {
    t.method("scaleCamera", &Camera_controller::scaleCamera)
        .method("TargetCenterCamera", &Camera_controller::TargetCenterCamera);
}

}  // namespace rivertow
