#pragma once
// ManipulatorCart: the crane's cart, a body on a rail slider joint whose motor the crane drives
// from the joystick's horizontal component; its wheels turn with the distance travelled.
#include <vector>

#include "platform/Platform.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"

namespace rivertow {

class ManipulatorCart : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody2D> Body;
    std::vector<engine::Ref<engine::Transform>> Wheels;
    float wheels_radius = 0.25f;
    engine::Ref<engine::SliderJoint2D> Railsjoint;
    float SpeedMultiplay = 1;
    engine::JointMotor2D motor{};
    engine::Vector3 m_StartPos{};
    engine::Vector3 oldPos{};
    engine::Vector3 rot{};

    // One physics step of the cart: rail motor speed = SpeedMultiplay * -velocity, wheels
    // turned by the distance travelled since the last step.
    void manualUpdate(float _velocity);
    // Back to the local start position, at rest.
    void ResetPosition();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow
