/*
 * Packs the world positions of two linked transforms into one vector on request, overwriting the
 * stored result with zeros when a link is missing so that an old shadow is not returned.
 */
#include "simulation/ShadowObject.h"

namespace rivertow {

engine::Vector4 ShadowObject::getShadow() {
    engine::Transform* l = _leftShadowPoint.get();
    engine::Transform* r = _rightShadowPoint.get();
    if (!l || !r) {
        result = engine::Vector4{};
        return result;
    }
    const engine::Vector3 lp = l->position();
    const engine::Vector3 rp = r->position();
    result = engine::Vector4(lp.x, lp.y, rp.x, rp.y);
    return result;
}

void ShadowObject::Reflect(engine::FieldVisitor& v) {
    v.field("_leftShadowPoint", _leftShadowPoint).field("_rightShadowPoint", _rightShadowPoint);
}

REGISTER_COMPONENT(ShadowObject) {}

}  // namespace rivertow
