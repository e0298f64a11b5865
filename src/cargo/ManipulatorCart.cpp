/*
 * Drives the crane's cart by writing a motor speed to its rail slider joint, then spins the wheels
 * from how far the cart moved, so a blocked cart's wheels stand still.
 */
#include "cargo/ManipulatorCart.h"

#include <cmath>

namespace rivertow {

void ManipulatorCart::Reflect(engine::FieldVisitor& v) {
    v.field("Body", Body);
    v.field("Wheels", Wheels);
    v.field("wheels_radius", wheels_radius);
    v.field("Railsjoint", Railsjoint);
    v.field("SpeedMultiplay", SpeedMultiplay);
}

void ManipulatorCart::Awake() {
    if (!Body) Body = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!Railsjoint) Railsjoint = gameObject()->GetComponent<engine::SliderJoint2D>();
    if (Railsjoint) motor = Railsjoint->motor();
    m_StartPos = transform()->localPosition();
}

void ManipulatorCart::manualUpdate(float _velocity) {
    if (Railsjoint) {
        // The motor is read back whole and only its speed replaced, so the joint's other motor
        // settings survive the write.
        motor = Railsjoint->motor();
        motor.motorSpeed = SpeedMultiplay * -_velocity;
        Railsjoint->set_motor(motor);
    }
    const engine::Vector3 p = transform()->position();
    // A zero oldPos means no previous position, so the first step counts no travel.
    if (oldPos == engine::Vector3{}) oldPos = p;
    const float dt = engine::Time::deltaTime();
    // Wheel turn of this step, from the cart's speed along the rail.
    if (dt > 0 && wheels_radius != 0)
        rot.z = ((p.x - oldPos.x) / dt) / (wheels_radius * -static_cast<float>(M_PI));
    oldPos = p;
    for (auto& w : Wheels)
        if (w) w->Rotate(rot.z);
}

void ManipulatorCart::ResetPosition() {
    transform()->set_localPosition(m_StartPos);
    if (Body) {
        Body->set_position(engine::Vector2(transform()->position().x, transform()->position().y));
        Body->set_velocity(engine::Vector2{});
    }
    // Without this the next step would count the jump home as travel and spin the wheels.
    oldPos = engine::Vector3{};
}

REGISTER_COMPONENT(ManipulatorCart) {}

}  // namespace rivertow
