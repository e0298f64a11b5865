/*
 * Pans and zooms a virtual camera by writing its framing offset and its orthographic size. Awake
 * finds that camera, corrects the zoom limit and sets isInit, at once or when the ship is handed
 * over; until then Update does nothing. Each frame applies player input, gyroscope, wave zoom and
 * shake, in that order. Pans go through MoveCamera, and the zoom requests of these steps go
 * through SetOrtograpicSize, which starts a glide and records its target. The bounds methods
 * reshape the confiner's polygon, and ChangeCameraCollider can also lower OrtoMax until
 * DisableCameraCollider restores it.
 */
#include "voyage/CMSwipeCam.h"

#include <cmath>

#include "core/SceneConteiner.h"
#include "core/Utils.h"
#include "platform/input/Input.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Mesh.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "simulation/ShipController.h"
#include "simulation/WaveGenerator.h"
#include "voyage/VoyageMath.h"

namespace rivertow {

using namespace engine;

// ---- bounds polygon access

bool BoundsPolygon::Is(const Component* c) {
    return dynamic_cast<const PolygonCollider2D*>(c) || dynamic_cast<const PolygonShape*>(c);
}

// Null and components of other kinds give an empty list, so callers need no check of their own.
std::vector<Vector2> BoundsPolygon::Points(const Component* c) {
    if (auto* p = dynamic_cast<const PolygonCollider2D*>(c)) return p->points();
    if (auto* s = dynamic_cast<const PolygonShape*>(c)) return s->points();
    return {};
}

void BoundsPolygon::SetPoints(Component* c, const std::vector<Vector2>& pts) {
    if (auto* p = dynamic_cast<PolygonCollider2D*>(c))
        p->set_points(pts);
    else if (auto* s = dynamic_cast<PolygonShape*>(c))
        s->SetPoints(pts);
}

// ---- settings

void CMSwipeCam::Reflect(FieldVisitor& v) {
    v.field("DistanceMoveLeft", DistanceMoveLeft)
        .field("DistanceMoveRight", DistanceMoveRight)
        .field("OrtoMin", OrtoMin)
        .field("OrtoMax", OrtoMax)
        .field("StandertOrtoPercent", StandertOrtoPercent)
        .field("isSetShipOrto", isSetShipOrto)
        .field("Speed", Speed)
        .field("CMcamera", CMcamera)
        .field("isZoom", isZoom)
        .field("isReturnInCenter", isReturnInCenter)
        .field("isReturnInOrthoStart", isReturnInOrthoStart)
        .field("ReturnAfterTime", ReturnAfterTime)
        .field("TimeReturn", TimeReturn)
        .field("ReturnEasy", ReturnEasy)
        .field("isWaveOrtoUse", isWaveOrtoUse)
        .field("mulOrtoOnWave", mulOrtoOnWave)
        .field("isShakeUse", isShakeUse)
        .field("ShakeMaxOffset", ShakeMaxOffset)
        .field("ShakeTimeChange", ShakeTimeChange)
        .field("ShakeEasy", ShakeEasy)
        .field("Confiner", Confiner)
        .field("MainCamera", MainCamera)
        .field("isAccelerometrUse", isAccelerometrUse)
        .field("isNoCalcOrtho", isNoCalcOrtho);
}

// An aspect of zero or less counts as 1. A limit of 10 becomes 20 at aspect 0.5; at aspect 0.25 it
// would be 40 and is held at 27.5.
float CMSwipeCam::CorrectedOrtoMax(float ortoMax, float ortoMin, float aspect) {
    const float a = aspect > 0 ? aspect : 1.0f;
    return VoyageMath::Clamp(ortoMax / a, ortoMin, kOrtoCeiling, "CMSwipeCam OrtoMin .. 27.5");
}

bool CMSwipeCam::InPinchArea(float y, float screenHeight) {
    return y > screenHeight / 2.5f;
}

float CMSwipeCam::clampZoom(float v) const {
    return VoyageMath::Clamp(v, OrtoMin, OrtoMax, "CMSwipeCam OrtoMin .. OrtoMax");
}

Camera* CMSwipeCam::renderingCamera() const {
    return MainCamera ? MainCamera.get() : Camera::main();
}

// Without a virtual camera this answers with the zoom target, so a comparison of the two finds no
// difference.
float CMSwipeCam::orthographicSize() const {
    return vcam_ ? vcam_->lens.orthographicSize : newOrtoSize;
}

void CMSwipeCam::set_orthographicSize(float s) {
    if (vcam_) vcam_->lens.orthographicSize = s;
}

// ---- creation

void CMSwipeCam::Awake() {
    SceneRegistry::Of(this).Register<IGameplayCamera>(this);
    vcam_ = CMcamera ? CMcamera.get() : GetComponent<VirtualCamera>();
    // Returning here leaves isInit false, which keeps Update idle for good.
    if (!vcam_) {
        Log::Error("CMSwipeCam: no virtual camera (set CMcamera or add one to this object).");
        return;
    }
    CMcamera = vcam_;
    FramingTransposer = vcam_->GetFramingTransposer();
    StartOrtoSize = newOrtoSize = vcam_->lens.orthographicSize;

    if (!isNoCalcOrtho) {
        Camera* cam = renderingCamera();
        const float aspect = cam ? cam->aspect() : vcam_->lensAspect();
        const float before = OrtoMax;
        // Overwrites the scene's setting, so everything after this line, the ship's start zoom
        // included, works with the corrected limit.
        OrtoMax = CorrectedOrtoMax(OrtoMax, OrtoMin, aspect);
        if (Utils::isDebug)
            Utils::Log("CMSwipeCam: OrtoMax " + std::to_string(before) + " -> " + std::to_string(OrtoMax) +
                       " (aspect " + std::to_string(aspect) + ")");
    }
    // Taken after the correction: DisableCameraCollider puts this value back once a bounds change
    // has lowered OrtoMax.
    startOrtoMax = OrtoMax;
    oldOrtoAuto = newOrtoSize;

    if (!Confiner) Confiner = vcam_->GetComponent<CameraConfiner2D>();
    if (CameraConfiner2D* c = Confiner.get()) {
        Component* shape = c->boundingShape2D.get();
        CurrentCollider = BoundsPolygon::Is(shape) ? shape : nullptr;
    }

    if (SceneConteiner* sc = SceneConteiner::Conteiner()) sc->set_CMCamera(this);
    SceneRegistry::Of(this).Ask<WaveGenerator>(this, [this](WaveGenerator* w) { water = w; });

    if (isShakeUse && !hasShake_) {
        shake_.SetLoops(-1).SetEase(ShakeEasy);
        shake_.Start(ShakeTimeChange, ShakeMaxOffset, 0, 50, false);
        // The baseline for Shake, which adds only the change since the last step; without it the
        // first step would add the whole current offset.
        oldShakePos = shake_.offset();
        hasShake_ = true;
    }

    if (isSetShipOrto) {
        // isInit is set inside the callback, so Update stays idle until a ship is there; a null
        // ship leaves it idle. A percentage of 0.5 with limits 0 and 10 starts the view at size 5.
        SceneRegistry::Of(this).Ask<ShipController>(this, [this](ShipController* ship) {
            if (!ship) return;
            const float size = Utils::remap(0, 1, OrtoMin, OrtoMax, ship->StartCameraOrtoPercent);
            set_orthographicSize(size);
            newOrtoSize = size;
            StandertOrtoPercent = ship->StartCameraOrtoPercent;
            isInit = true;
            oldOrtoAuto = size;
        });
    } else {
        isInit = true;
    }
    Input::gyro().enabled = isAccelerometrUse;
}

void CMSwipeCam::Start() {
    // Again once the whole scene is awake, whatever the order of the registry and the rig in
    // the scene (the first registration stays).
    if (SceneConteiner* sc = SceneConteiner::Conteiner()) sc->set_CMCamera(this);
}

void CMSwipeCam::OnDestroy() {
    centerTween_.Kill();
    SmoothZoomTween.Kill();
}

// ---- each frame

void CMSwipeCam::Update() {
    if (!isInit || !vcam_) return;
    // Blocking control stops only touch and mouse; the gyroscope, the wave zoom and the shake
    // below carry on.
    if (isControl) {
        if (Camera* cam = renderingCamera()) {
            // World units covered by one screen pixel. It is measured again each frame because it
            // changes with the zoom, and it lets a drag move the view by the same share of the
            // screen at any size. Without a rendering camera the last value stays in use.
            k = cam->ScreenToWorldPoint({1, 1, 1}).x - cam->ScreenToWorldPoint({0, 0, 0}).x;
        }
        _Speed = Speed * k;
        if (Input::isEditorPath())
            Mouse();
        else
            Touch();
    }
    if (isAccelerometrUse) AccelerometrMove();
    WaveOrto();
    // A paused game skips the shake, so the offset holds still.
    if (Time::timeScale() > 0 && isApplyShake) Shake();
}

bool CMSwipeCam::CursorOverUI(int pointerId) const {
    EventSystem* es = EventSystem::current();
    return es && es->IsPointerOverGameObject(pointerId);
}

// Adds a drag in pixels, scaled by _Speed, to the sideways offset and holds the sum within the pan
// range: with a right limit of 10, an offset of 9.5 plus 1 gives 10. The gyroscope's share is
// added after that clamp and is zero while the gyroscope is unused.
void CMSwipeCam::MoveCamera(float DeltaX) {
    if (vcam_ && FramingTransposer) {
        Vector3& off = FramingTransposer->trackedObjectOffset;
        off.x =
            DeltaAccel.y + VoyageMath::Clamp(off.x + _Speed * DeltaX, -DistanceMoveLeft, DistanceMoveRight,
                                             "CMSwipeCam -DistanceMoveLeft .. DistanceMoveRight");
    }
    // Marks the view as taken over by the player, which makes WaveOrto leave the zoom alone until
    // the wave has gone.
    isWaveZoomCancel = true;
    centerTween_.Kill();
    if (isReturnInCenter) {
        // Touch and Mouse call this on every frame of a drag, even with no movement, so the
        // countdown keeps restarting and in effect runs from the release.
        stop(DelayCor);
        DelayCor = StartCoroutine(Delay(ReturnAfterTime, [this] { SmoothToCenter(TimeReturn, 0); }));
    }
}

void CMSwipeCam::releaseDrag() {
    startClick = false;
    // Zero means that no pinch has been measured yet, so the next pinch starts from its own finger
    // distance.
    zoomOldDistance = 0;
    Camera* cam = renderingCamera();
    if (vcam_ && FramingTransposer && cam)
        FramingTransposer->trackedObjectOffset.x -=
            vcam_->transform()->position().x - cam->transform()->position().x;
}

void CMSwipeCam::Touch() {
    const int count = Input::touchCount();
    if (count > 0) {
        midlleDelta = {0, 0};
        for (int i = 0; i < count; ++i) {
            const engine::Touch t = Input::GetTouch(i);
            // Subtracted, because the view has to move against the finger for the scene to follow
            // it.
            if (startClick && t.phase == TouchPhase::Moved) midlleDelta -= t.deltaPosition;
            // A drag begins only if the first finger is off the UI, and it then lasts until every
            // finger is lifted.
            if (t.phase == TouchPhase::Began && !startClick && !CursorOverUI(Input::GetTouch(0).fingerId))
                startClick = true;
        }
        // The average over all fingers: one moving 10 pixels right beside a resting one pans by
        // -5, so a symmetric pinch hardly pans at all.
        midlleDelta = midlleDelta / static_cast<float>(count);
        MoveCamera(midlleDelta.x);

        if (startClick && count >= 2 && isZoom) {
            const engine::Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
            const float h = static_cast<float>(Screen::height());
            if (InPinchArea(t0.position.y, h) && InPinchArea(t1.position.y, h)) {
                zoomCurDistance = (t0.position - t1.position).magnitude();
                // The first frame of a pinch compares the distance with itself, so the zoom does
                // not jump when the second finger lands.
                if (zoomOldDistance == 0) zoomOldDistance = zoomCurDistance;
                // Spreading the fingers shrinks the size and so zooms in: 100 pixels further apart
                // at k 0.01 takes 1 off the target.
                newOrtoSize = clampZoom(newOrtoSize - (zoomCurDistance - zoomOldDistance) * k);
                if (Utils::isDebug)
                    Utils::Log("Camera: " + std::to_string(zoomOldDistance) + " " +
                               std::to_string(zoomCurDistance) + " " +
                               std::to_string(zoomCurDistance - zoomOldDistance));
                // Compared with the size on screen, not the previous target, so an unfinished
                // glide is renewed and a settled one is left alone.
                if (newOrtoSize != orthographicSize()) {
                    SetOrtograpicSize(newOrtoSize, 0.2f);
                    isWaveZoomCancel = true;
                }
                zoomOldDistance = zoomCurDistance;
            }
        }
    } else if (startClick) {
        releaseDrag();
    }
}

void CMSwipeCam::Mouse() {
    if (Input::GetMouseButtonDown(0) && !CursorOverUI(-1)) {
        startClick = true;
        startPos = Input::mousePosition();
    }
    if (Input::GetMouseButton(0) && startClick) {
        newPos = Input::mousePosition();
        MoveCamera(startPos.x - newPos.x);
        // Moving the start along makes the next frame's difference cover that frame only;
        // otherwise the whole drag would be added again each time.
        startPos = newPos;
    }
    if (Input::GetMouseButtonUp(0) && startClick) releaseDrag();
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0 && isZoom) {
        // One wheel unit changes the size by 1 whatever the current zoom, and no drag needs to be
        // under way.
        newOrtoSize = clampZoom(newOrtoSize - wheel);
        SetOrtograpicSize(newOrtoSize, 0.2f);
        isWaveZoomCancel = true;
    }
}

void CMSwipeCam::AccelerometrMove() {
    DeltaAccel = Input::gyro().rotationRateUnbiased / 50.0f;
    if (DeltaAccel.magnitude() > 0) {
        // A zero drag still applies DeltaAccel.y to the offset inside MoveCamera; DeltaAccel.x
        // drives the zoom below. It also counts as player input, so it cancels the wave zoom.
        MoveCamera(0);
        SetOrtograpicSize(clampZoom(newOrtoSize + DeltaAccel.x), 0.2f);
    }
}

// Zooms out once as a wave comes within 30 and back once the distance is above 30 again. isNewWave
// and isWaveZoom flip together, so each change happens on one frame; a distance of exactly 30
// changes nothing.
void CMSwipeCam::WaveOrto() {
    if (!isWaveOrtoUse) return;
    WaveGenerator* w = water.get();
    if (!w) return;
    float d = w->distanceToWave;
    if (d > -999 && d < 30 && !isWaveZoom && isNewWave) {
        isNewWave = false;
        isWaveZoom = true;
        // Input since the last wave left is enough to skip this zoom. The flags above are set
        // regardless, so that the departure below still runs and clears the cancel mark.
        if (!isWaveZoomCancel) {
            const ShipController* ship = w->_shipController.get();
            const float speed = ship ? ship->currentSpeed : 0.0f;
            SetOrtograpicSize(clampZoom(oldOrtoAuto * mulOrtoOnWave), (speed / 20 + 1) * 150);
            isAnimRun = true;
        }
    }
    d = w->distanceToWave;
    if (d > 30 && isWaveZoom && !isNewWave) {
        isNewWave = true;
        isWaveZoom = false;
        if (isWaveZoomCancel) {
            isAnimRun = false;
            isWaveZoomCancel = false;
        } else {
            isWaveZoomCancel = false;
            if (isAnimRun) {
                // SetOrtograpicSize stored the widened size in oldOrtoAuto, so dividing undoes the
                // factor: 5 went to 6.5 at 1.3 and returns to 5, provided no limit cut it.
                SetOrtograpicSize(clampZoom(oldOrtoAuto / mulOrtoOnWave), 150);
                isAnimRun = false;
            }
        }
    }
}

void CMSwipeCam::Shake() {
    if (!isShakeUse || !hasShake_ || !vcam_ || !FramingTransposer) return;
    const Vector3 pos = shake_.Advance(Time::deltaTime());
    // Only the difference is added, which keeps the player's pan: a shake going from 0.2 to 0.5
    // adds 0.3.
    FramingTransposer->trackedObjectOffset += pos - oldShakePos;
    oldShakePos = pos;
}

// ---- zoom

void CMSwipeCam::stop(Coroutine& c) {
    if (c) StopCoroutine(c);
    c = {};
}

// The size is not clamped here; callers pass one that already suits the limits. A new call
// replaces the running glide and, if the return is on, restarts its countdown.
void CMSwipeCam::SetOrtograpicSize(float newOrto, float t) {
    newOrtoSize = newOrto;
    stop(OrtoLerperCor);
    OrtoLerperCor = StartCoroutine(OrtoLerper(t));
    oldOrtoAuto = newOrtoSize;
    if (isReturnInOrthoStart) {
        stop(DelayCorZoom);
        DelayCorZoom = StartCoroutine(Delay(ReturnAfterTime, [this] { SmoothZoomToStart(TimeReturn); }));
    }
}

// Each frame closes a growing fraction of the remaining gap, so the view arrives well before t:
// with t 150 at 60 frames a second, about a third of the gap is left after some two seconds. The
// coroutine still runs for the full time.
Routine CMSwipeCam::OrtoLerper(float t) {
    TimeLerp = 0;
    while (TimeLerp <= 1) {
        co_await WaitForEndOfFrame();
        // A duration of zero or less steps past 1 at once, which avoids the division and lands on
        // the target at the first frame end.
        TimeLerp += t > 0 ? Time::deltaTime() / t : 2.0f;
        const float size = orthographicSize();
        const float next =
            TimeLerp >= 1 ? newOrtoSize : size + Mathf::Clamp01(TimeLerp) * (newOrtoSize - size);
        set_orthographicSize(next);
        onChangeOrto.Invoke(next);
    }
    // Clearing the handle makes isZoomGliding report false.
    OrtoLerperCor = {};
}

// The glide ends at OrtoMax, the widest size currently allowed, not at StartOrtoSize.
void CMSwipeCam::SmoothZoomToStart(float T) {
    SmoothZoomTween.Kill();
    SmoothZoomTween = Tweens::To([this] { return orthographicSize(); },
                                 [this](float s) { set_orthographicSize(s); }, OrtoMax, T);
    SmoothZoomTween.SetLink(this);
}

void CMSwipeCam::SmoothToCenter(float T, float offset) {
    // DisableCameraModifiers clears this flag, so a countdown that ends during a hand-back cannot
    // start a second glide of the offset.
    if (!isReturnToCenter || !vcam_ || !FramingTransposer) return;
    centerTween_.Kill();
    // The tween runs on a copy and writes back x alone, leaving y and z to others such as the
    // shake.
    centerX_ = FramingTransposer->trackedObjectOffset.x;
    centerTween_ = Tweens::To([this] { return centerX_; }, [this](float x) { centerX_ = x; }, offset, T);
    centerTween_.SetEase(ReturnEasy)
        .OnUpdate([this] {
            if (vcam_ && FramingTransposer) FramingTransposer->trackedObjectOffset.x = centerX_;
        })
        .SetLink(this);
}

// The callback is taken by value because the coroutine outlives the call that started it; a
// reference would dangle after the wait.
Routine CMSwipeCam::Delay(float time, std::function<void()> callback) {
    co_await WaitForSeconds(time);
    if (callback) callback();
}

// ---- bounds

void CMSwipeCam::UpdateCache() {
    if (CameraConfiner2D* c = Confiner.get()) c->InvalidateCache();
}

void CMSwipeCam::setCameraCollider(const std::vector<Vector2>& points, float t) {
    Component* poly = CurrentCollider.get();
    // The immediate path enables the confiner itself; for a glide the callers enable it
    // beforehand.
    if (t <= 0) {
        if (poly) BoundsPolygon::SetPoints(poly, points);
        UpdateCache();
        if (Confiner) Confiner->set_enabled(true);
        return;
    }
    stop(ColliderLerperCor);
    ColliderLerperCor = StartCoroutine(ColliderLerper(points, t));
}

// The points are a copy for the same reason as in Delay: the caller's vector may be gone before
// the glide ends.
Routine CMSwipeCam::ColliderLerper(std::vector<Vector2> points, float t) {
    TimeLerp = 0;
    std::vector<Vector2> old = BoundsPolygon::Points(CurrentCollider.get());
    // A polygon of another size glides from the new outline's own points where it has none.
    for (std::size_t i = old.size(); i < points.size(); ++i) old.push_back(points[i]);
    // Sized by the new outline, so going from six points to four drops the last two on the first
    // step.
    std::vector<Vector2> cur(points.size());
    while (TimeLerp <= 1) {
        co_await WaitForEndOfFrame();
        TimeLerp += Time::deltaTime() / t;
        const float f = Mathf::Clamp01(TimeLerp);
        for (std::size_t i = 0; i < points.size(); ++i) cur[i] = Vector2::Lerp(old[i], points[i], f);
        if (Component* poly = CurrentCollider.get()) BoundsPolygon::SetPoints(poly, cur);
        UpdateCache();
    }
    ColliderLerperCor = {};
}

void CMSwipeCam::ChangeCameraCollider(const std::vector<Vector2>& points, float offset, bool isNoChangeOrto,
                                      float time) {
    if (time > 0 && Confiner) Confiner->set_enabled(true);
    if (!isNoChangeOrto && points.size() >= 2) {
        Camera* cam = renderingCamera();
        if (cam) {
            const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
            const float top = cam->ScreenToWorldPoint({w, h, 0}).y;
            const float bottom = cam->ScreenToWorldPoint({w, 0, 0}).y;
            if (bottom != top) {
                // Fits the zoom limit to the edge between the first two points, with a 5 percent
                // margin: an edge 10 high in a view 20 high at size 10 gives 10 / 20 * 10 * 0.95 =
                // 4.75.
                OrtoMax = std::fabs((points[0].y - points[1].y + offset) / (bottom - top)) *
                          cam->orthographicSize * 0.95f;
                // The view is only ever pulled in here; a size already under the new limit stays.
                if (orthographicSize() > OrtoMax) SetOrtograpicSize(OrtoMax, std::fabs(time));
            }
        }
    }
    setCameraCollider(points, time);
}

void CMSwipeCam::ChangeCameraColliderWithoutOrtographic(Component* collider, float time) {
    if (Confiner) Confiner->set_enabled(true);
    setCameraCollider(BoundsPolygon::Points(collider), time);
}

// Restores the zoom limit and glides to the standard share of it; the confiner and its outline are
// not touched.
void CMSwipeCam::DisableCameraCollider() {
    if (isInit) OrtoMax = startOrtoMax;
    SetOrtograpicSize(Utils::remap(0, 1, OrtoMin, OrtoMax, StandertOrtoPercent), 10);
}

void CMSwipeCam::DisableCameraModifiers() {
    centerTween_.Kill();
    isReturnToCenter = false;
    isApplyShake = false;
    // ResetTweens lifts the two flags but leaves the confiner off; the next bounds change enables
    // it.
    if (Confiner) Confiner->set_enabled(false);
}

void CMSwipeCam::ResetTweens() {
    try {
        centerTween_.Kill();
        // The shake keeps running; its next step starts from where it is now, so the offset
        // takes no jump.
        if (hasShake_) oldShakePos = shake_.offset();
    } catch (const std::exception& e) {
        if (Utils::isDebug)
            Utils::LogError(std::string("GateWayError: ") + e.what() + " || " +
                            (centerTween_.empty() ? "True" : "False") + " " + (hasShake_ ? "False" : "True") +
                            " " + (hasShake_ ? "False" : "True"));
    }
    isReturnToCenter = true;
    isApplyShake = true;
}

REGISTER_COMPONENT(CMSwipeCam) {
    t.method("setBlockControl", &CMSwipeCam::setBlockControl)
        .method("SmoothZoomToStart", &CMSwipeCam::SmoothZoomToStart)
        .method("DisableCameraCollider", &CMSwipeCam::DisableCameraCollider)
        .method("DisableCameraModifiers", &CMSwipeCam::DisableCameraModifiers)
        .method("ResetTweens", &CMSwipeCam::ResetTweens)
        .method("UpdateCache", &CMSwipeCam::UpdateCache);
}

}  // namespace rivertow
