#pragma once
// CameraCollider: owns the camera's bounds polygon. The finish line moves it onto the finish
// area; the river lock narrows it to the lock chamber and later hands the camera back,
// gliding the framing offset home before the player gets control again.
#include "platform/Platform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class VirtualCamera;
class Camera;
struct FramingTransposer;
}  // namespace engine

namespace rivertow {

class CMSwipeCam;

class CameraCollider : public engine::Component {
  public:
    engine::Ref<CMSwipeCam> _CMSwipeCam;
    engine::Ref<engine::Component> _GateWayCameraCollider;  // the lock area's polygon
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    engine::Ref<engine::Camera> m_MainCamera;
    engine::Ease _easyAnim = engine::Ease::Flash;

    engine::Ref<engine::Component> _cameraBorders;  // the bounds polygon on this object
    engine::FramingTransposer* _framingTransposer = nullptr;
    bool isInit = false;

    // Finish line: the bounds take that polygon's outline and move onto it.
    void setCameraCollider(engine::Component* collider, float time, bool isFramingMove);
    // River lock: a non-zero value narrows to the lock area, zero hands the camera back.
    void setCameraCollider(engine::Vector2 value, bool isOffset, bool isNoChangeOrto, float time,
                           bool isFramingMove);
    // Length of the hand-back glide for a framing offset x.
    static float HandBackDuration(float offsetX);
    bool isHandingBack() const { return handBack_.IsActive(); }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

  private:
    engine::Tween move_;
    engine::Tween handBack_;
};

}  // namespace rivertow
