/*
 * Drives a Box2D revolute joint from motor and limit settings held in degrees, converting to
 * radians on the way in and back to degrees on the way out. createJoint hands over all settings at
 * once; afterwards the setters drop unchanged values, store the rest and call applyMotor or
 * applyLimits, which return at once while no joint exists. Stored settings then wait for the next
 * build.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
inline b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}
}  // namespace

void HingeJoint2D::Reflect(FieldVisitor& v) {
    Joint2D::Reflect(v);
    v.field("useMotor", useMotor_)
        .field("motor", motor_)
        .field("useLimits", useLimits_)
        .field("limits", limits_);
    if (v.reading()) {
        if (!std::isfinite(motor_.motorSpeed)) motor_.motorSpeed = 0;
        if (!std::isfinite(motor_.maxMotorTorque) || motor_.maxMotorTorque < 0) motor_.maxMotorTorque = 0;
        // One bad bound resets both, since a minimum and a maximum only make sense as a pair.
        if (!std::isfinite(limits_.min) || !std::isfinite(limits_.max) || limits_.min > limits_.max)
            limits_ = {};
    }
}

b2Joint* HingeJoint2D::createJoint(b2Body* connected, b2Body* own) {
    b2RevoluteJointDef d;
    d.bodyA = connected;
    d.bodyB = own;
    d.localAnchorA = B(connectedAnchor());
    d.localAnchorB = B(anchor());
    // This makes the joint angle 0 in the pose at build time. Each rebuild takes a new zero, so
    // the limits then count from the pose of that moment: built at a difference of 60 degrees, a
    // maximum of 45 stops the body at 105.
    d.referenceAngle = own->GetAngle() - connected->GetAngle();
    d.collideConnected = enableCollision();
    d.enableLimit = useLimits_;
    d.lowerAngle = limits_.min * Mathf::Deg2Rad;
    d.upperAngle = limits_.max * Mathf::Deg2Rad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * Mathf::Deg2Rad;
    d.maxMotorTorque = motor_.maxMotorTorque;
    referenceAngle_ = d.referenceAngle * Mathf::Rad2Deg;
    return world()->solver()->CreateJoint(&d);
}

// There is no wakeBodies call here or in applyLimits because Box2D's revolute joint setters wake
// both bodies themselves when a value changes.
void HingeJoint2D::applyMotor() {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * Mathf::Deg2Rad);
    j->SetMaxMotorTorque(motor_.maxMotorTorque);
}

void HingeJoint2D::applyLimits() {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    if (!j) return;
    j->EnableLimit(useLimits_);
    j->SetLimits(limits_.min * Mathf::Deg2Rad, limits_.max * Mathf::Deg2Rad);
}

void HingeJoint2D::set_useMotor(bool on) {
    if (on == useMotor_) return;
    useMotor_ = on;
    applyMotor();
}

void HingeJoint2D::set_motor(const JointMotor2D& m) {
    if (refuse(std::isfinite(m.motorSpeed) && std::isfinite(m.maxMotorTorque), "motor")) return;
    // Clamping comes before the comparison, so a torque of -5 equals a stored 0 and causes no
    // needless update.
    JointMotor2D v{m.motorSpeed, std::max(0.0f, m.maxMotorTorque)};
    if (v == motor_) return;
    motor_ = v;
    applyMotor();
}

void HingeJoint2D::set_useLimits(bool on) {
    if (on == useLimits_) return;
    useLimits_ = on;
    applyLimits();
}

void HingeJoint2D::set_limits(const JointAngleLimits2D& l) {
    if (refuse(std::isfinite(l.min) && std::isfinite(l.max), "limit")) return;
    // Box2D requires lower <= upper, so a reversed pair must not reach SetLimits. Equal bounds
    // pass and lock the angle.
    if (l.min > l.max) {
        Log::Errorf("HingeJoint2D: refused limits {}..{} (minimum above maximum) on {}", l.min, l.max,
                    gameObject() ? gameObject()->path() : "?");
        return;
    }
    if (l == limits_) return;
    limits_ = l;
    applyLimits();
}

// Without a solver joint this gives 0, the same as a joint at its reference angle; isBuilt tells
// the two apart.
float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint2D::GetMotorTorque(float timeStep) const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    // Box2D wants the inverse step, turning the impulse of the last step into a torque: 0.02 s is
    // passed as 50. The check on timeStep prevents a division by zero.
    return j && timeStep > 0 ? j->GetMotorTorque(1.0f / timeStep) : 0.0f;
}

REGISTER_COMPONENT(HingeJoint2D) {}

}  // namespace engine
