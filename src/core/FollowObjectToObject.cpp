/*
 * Each update starts from the object's own position, so z and unflagged axes stay; without a
 * target nothing moves.
 */
#include "core/FollowObjectToObject.h"

namespace rivertow {

void FollowObjectToObject::Update() {
    engine::Transform* t = Target.get();
    if (!t) return;
    newPos = transform()->position();
    const engine::Vector3 p = t->position();
    if (FallowX) newPos.x = p.x;
    if (FallowY) newPos.y = p.y;
    transform()->set_position(newPos);
}

REGISTER_COMPONENT(FollowObjectToObject) {}

}  // namespace rivertow
