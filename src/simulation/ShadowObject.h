#pragma once
// ShadowObject: base of the tug and the barge. Two points bound the shadow the hull casts on
// the water; the water drawing reads them.
#include "platform/Platform.h"

namespace rivertow {

class ShadowObject : public engine::Component {
  public:
    engine::Ref<engine::Transform> _leftShadowPoint;   // scene
    engine::Ref<engine::Transform> _rightShadowPoint;  // scene
    engine::Vector4 result;
    engine::Vector2 delta;  // not read

    // (left x, left y, right x, right y) in world units, kept in `result`; all zeros when
    // either point is missing.
    engine::Vector4 getShadow();

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
