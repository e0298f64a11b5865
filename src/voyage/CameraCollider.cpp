/*
 * Moves a camera bounds polygon and passes its new outline to CMSwipeCam. One setCameraCollider
 * copies the outline and position of a given polygon; the other narrows to the lock area or, for a
 * zero value, hands the view back. A hand-back blocks the player's control, glides the framing
 * offset to x 0 and only on completion restores the modifiers, the zoom and the control.
 */
#include "voyage/CameraCollider.h"

#include <cmath>

#include "core/SceneConteiner.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Mesh.h"
#include "platform/tween/Tweens.h"
#include "voyage/CMSwipeCam.h"
#include "voyage/VoyageMath.h"

namespace rivertow {

using namespace engine;

void CameraCollider::Reflect(FieldVisitor& v) {
    v.field("_CMSwipeCam", _CMSwipeCam)
        .field("_GateWayCameraCollider", _GateWayCameraCollider)
        .field("_virtualCamera", _virtualCamera)
        .field("m_MainCamera", m_MainCamera)
        .field("_easyAnim", _easyAnim);
}

void CameraCollider::Awake() {
    if (SceneConteiner* sc = SceneConteiner::Conteiner()) sc->set_MainCameraCollider(this);
    // A polygon collider wins over a drawn shape if the object has both.
    if (auto* p = GetComponent<PolygonCollider2D>())
        _cameraBorders = p;
    else if (auto* s = GetComponent<PolygonShape>())
        _cameraBorders = s;
    if (_virtualCamera) _framingTransposer = _virtualCamera->GetFramingTransposer();
    isInit = true;
}

void CameraCollider::Start() {
    // Again once the whole scene is awake (the first registration stays).
    if (SceneConteiner* sc = SceneConteiner::Conteiner()) sc->set_MainCameraCollider(this);
}

// A tenth of the distance, held between 0.5 and 1.5: an offset of 3 takes 0.5, 10 takes 1 and 40
// takes 1.5.
float CameraCollider::HandBackDuration(float offsetX) {
    return VoyageMath::Clamp(std::fabs(offsetX / 10), 0.5f, 1.5f, "CameraCollider hand-back time");
}

void CameraCollider::setCameraCollider(Component* collider, float time, bool isFramingMove) {
    if (!collider) return;
    if (CMSwipeCam* cam = _CMSwipeCam.get()) cam->ChangeCameraColliderWithoutOrtographic(collider, time);
    // An earlier move would otherwise keep pulling the transform towards its old target.
    move_.Kill();
    const Vector3 to = collider->transform()->position();
    if (time <= 0) {
        transform()->set_position(to);
        return;
    }
    move_ = Tweens::DOMove(transform(), to, time, isFramingMove);
    move_.SetLink(this);
}

void CameraCollider::setCameraCollider(Vector2 value, bool isOffset, bool isNoChangeOrto, float time, bool) {
    move_.Kill();
    CMSwipeCam* cam = _CMSwipeCam.get();
    if (value.x != 0 || value.y != 0) {
        // Narrow to the lock area.
        Component* lock = _GateWayCameraCollider.get();
        if (!lock) {
            Log::Error("CameraCollider: no lock area polygon is set.");
            return;
        }
        if (Component* b = _cameraBorders.get()) b->set_enabled(true);
        const Vector3 lp = lock->transform()->position();
        // With isOffset the polygon keeps its own height and only lines up sideways.
        const Vector3 target{lp.x, isOffset ? transform()->position().y : lp.y, 0};
        const float ownYBefore = transform()->position().y;
        if (time > 0) {
            // The move ends slightly before the outline's glide: 1.9 against 2.
            move_ = Tweens::DOMove(transform(), target, 0.95f * time);
            move_.SetLink(this);
        } else {
            transform()->set_position(target);
        }
        std::vector<Vector2> src = BoundsPolygon::Points(lock);
        // The points are local to the lock area, so its scale is applied here, while its position
        // is matched by moving this transform.
        const Vector3 s = lock->transform()->lossyScale();
        std::vector<Vector2> points;
        for (std::size_t i = 0; i < src.size() && i < 4; ++i)
            points.push_back({src[i].x * s.x, src[i].y * s.y});
        // Replaces the height with value.y on each side of the centre, so 6 makes a box 12 high.
        // Corners 0 and 3 become the top, 1 and 2 the bottom.
        if (value.y > 0 && points.size() == 4) {
            points[0].y = points[3].y = value.y;
            points[1].y = points[2].y = -value.y;
        }
        // Read after the placement: before the move when it is tweened.
        const float ownY = time > 0 ? ownYBefore : transform()->position().y;
        Camera* main = m_MainCamera ? m_MainCamera.get() : Camera::main();
        const float offset = (ownY - (main ? main->transform()->position().y : 0)) * 0.5f;
        if (cam) cam->ChangeCameraCollider(points, offset, isNoChangeOrto, time);
        return;
    }

    // Hand back: keep the view where it is, then glide the framing offset home.
    FramingTransposer* ft = _framingTransposer;
    if (!ft && cam) ft = cam->FramingTransposer;
    if (!ft) return;
    Camera* main = m_MainCamera ? m_MainCamera.get() : Camera::main();
    VirtualCamera* vc = _virtualCamera ? _virtualCamera.get() : (cam ? cam->virtualCamera() : nullptr);
    Transform* follow = vc ? vc->Follow.get() : nullptr;
    // Must come before the confiner is switched off: the offset takes over the confined position,
    // so the view does not jump. With the camera at x 30 and the followed object at 24 it becomes
    // 6, and the glide lasts 0.6.
    if (main && follow) ft->trackedObjectOffset.x = main->transform()->position().x - follow->position().x;
    if (cam) {
        // The glide writes the whole offset vector, so the centre return, the shake and the
        // player's pan have to be off meanwhile.
        cam->DisableCameraModifiers();
        cam->setBlockControl(true);
    }
    handBack_.Kill();
    const float duration = HandBackDuration(ft->trackedObjectOffset.x);
    const Vector3 home{0, ft->trackedObjectOffset.y, ft->trackedObjectOffset.z};
    Ref<CMSwipeCam> camRef = cam;
    handBack_ = Tweens::To([ft] { return ft->trackedObjectOffset; },
                           [ft](Vector3 o) { ft->trackedObjectOffset = o; }, home, duration);
    handBack_.SetEase(_easyAnim)
        .OnComplete([camRef] {
            if (CMSwipeCam* c = camRef.get()) {
                // Control comes back last, once the modifiers are on and the zoom limit is
                // restored.
                c->ResetTweens();
                c->DisableCameraCollider();
                c->setBlockControl(false);
            }
        })
        .SetLink(this);
    // The offset lives in the virtual camera: the glide stops if that camera goes.
    if (vc) handBack_.SetTarget(vc);
}

REGISTER_COMPONENT(CameraCollider) {}

}  // namespace rivertow
