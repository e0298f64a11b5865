#pragma once
// FollowObjectToObject: copies another object's x and/or y to its own object every frame. The
// tug's camera target point is one: it follows the hull's main body sideways and keeps its own
// height, so the camera rides along the river without bobbing on every wave.
#include "platform/Platform.h"

namespace rivertow {

class FollowObjectToObject : public engine::Component {
  public:
    engine::Ref<engine::Transform> Target;  // scene
    bool FallowX = true;                    // scene
    bool FallowY = false;                   // scene
    engine::Vector3 newPos;

    void Reflect(engine::FieldVisitor& v) override {
        v.field("Target", Target).field("FallowX", FallowX).field("FallowY", FallowY);
    }
    void Update() override;
    // The first frame of a voyage must not see the point where the prefab left it.
    void LateUpdate() override { Update(); }
};

}  // namespace rivertow
