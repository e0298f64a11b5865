#include "voyage/CameraFollow.h"

#include "platform/render/Camera.h"

namespace rivertow {

using namespace engine;

void CameraFollow::Reflect(FieldVisitor& v) {
    v.field("_camera", _camera).field("Target", Target).field("pos", pos);
}

// LateUpdate: the target has finished its own moves for this frame.
void CameraFollow::LateUpdate() {
    Camera* cam = _camera.get();
    Transform* target = Target.get();
    if (!cam || !target) return;
    Transform* t = cam->transform();
    pos = t->position();
    pos.x = target->position().x;
    t->set_position(pos);
}

REGISTER_COMPONENT(CameraFollow) {}

}  // namespace rivertow
