#pragma once
// CameraFollow: keeps a camera level with a target along the river. Each frame, after the
// target has moved, the camera takes the target's x and keeps its own y and z, so a side
// view (a background layer's camera, for one) scrolls with the tug without bobbing on the
// waves.
#include "platform/Platform.h"

namespace engine {
class Camera;
}

namespace rivertow {

class CameraFollow : public engine::Component {
  public:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> Target;
    engine::Vector3 pos;  // the camera's position as last placed

    void Reflect(engine::FieldVisitor& v) override;
    void LateUpdate() override;
};

}  // namespace rivertow
