/*
 * Keeps a slider joint's settings in fields and mirrors them onto a Box2D prismatic joint.
 * createJoint reads the fields at build time, so values set while no joint exists are not lost.
 * Once one exists, the motor and limit setters push their change into it through applyMotor and
 * applyLimits, while a new angle needs a rebuild. The getters ask the live joint and give 0
 * without one.
 */
#include "platform/physics/SliderJoint2D.h"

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

void SliderJoint2D::Reflect(FieldVisitor& v) {
    Joint2D::Reflect(v);
    v.field("angle", angle_)
        .field("autoConfigureAngle", autoAngle_)
        .field("useMotor", useMotor_)
        .field("motor", motor_)
        .field("useLimits", useLimits_)
        .field("limits", limits_);
    // Loaded values do not pass through the setters, so they are checked here: limits of 5..2, or
    // with a NaN end, fall back to the defaults as a pair.
    if (v.reading()) {
        if (!std::isfinite(angle_)) angle_ = 0;
        if (!std::isfinite(motor_.motorSpeed)) motor_.motorSpeed = 0;
        if (!std::isfinite(motor_.maxMotorTorque) || motor_.maxMotorTorque < 0) motor_.maxMotorTorque = 0;
        if (!std::isfinite(limits_.min) || !std::isfinite(limits_.max) || limits_.min > limits_.max)
            limits_ = {};
    }
}

b2Joint* SliderJoint2D::createJoint(b2Body* connected, b2Body* own) {
    b2PrismaticJointDef d;
    d.bodyA = connected;
    d.bodyB = own;
    d.localAnchorA = B(connectedAnchor());
    d.localAnchorB = B(anchor());
    // The measured direction replaces angle_, so angle() then reports the axis in use. Anchors
    // within the slop of each other give no dependable direction and leave angle_ as it was.
    if (autoAngle_) {
        const b2Vec2 dir = own->GetWorldPoint(d.localAnchorB) - connected->GetWorldPoint(d.localAnchorA);
        if (dir.LengthSquared() > b2_linearSlop * b2_linearSlop)
            angle_ = std::atan2(dir.y, dir.x) * Mathf::Rad2Deg;
    }
    const float a = angle_ * Mathf::Deg2Rad;
    // The solver wants the axis in the connected body's frame, while angle_ is in world degrees.
    // With angle_ 90 and that body turned by 90, the world axis (0, 1) becomes (1, 0).
    d.localAxisA = connected->GetLocalVector(b2Vec2(std::cos(a), std::sin(a)));
    d.localAxisA.Normalize();
    // Taking the present relative angle as the reference makes the joint hold the bodies as they
    // stand instead of turning them into line.
    d.referenceAngle = own->GetAngle() - connected->GetAngle();
    d.collideConnected = enableCollision();
    d.enableLimit = useLimits_;
    d.lowerTranslation = limits_.min;
    d.upperTranslation = limits_.max;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed;
    d.maxMotorForce = motor_.maxMotorTorque;
    return world()->solver()->CreateJoint(&d);
}

void SliderJoint2D::applyMotor() {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed);
    j->SetMaxMotorForce(motor_.maxMotorTorque);
}

void SliderJoint2D::applyLimits() {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    if (!j) return;
    j->EnableLimit(useLimits_);
    j->SetLimits(limits_.min, limits_.max);
}

void SliderJoint2D::set_angle(float deg) {
    if (refuse(std::isfinite(deg), "angle")) return;
    if (std::fabs(deg - angle_) < 1e-5f) return;
    angle_ = deg;
    // The solver fixes the axis when the joint is made: rebuild on the same anchors.
    rebuild(false);
}

void SliderJoint2D::set_useMotor(bool on) {
    if (on == useMotor_) return;
    useMotor_ = on;
    applyMotor();
}

void SliderJoint2D::set_motor(const JointMotor2D& m) {
    if (refuse(std::isfinite(m.motorSpeed) && std::isfinite(m.maxMotorTorque), "motor")) return;
    // A negative force limit becomes 0 before the comparison, so repeating the same negative value
    // does not apply the motor again.
    JointMotor2D v{m.motorSpeed, std::max(0.0f, m.maxMotorTorque)};
    if (v == motor_) return;
    motor_ = v;
    applyMotor();
}

void SliderJoint2D::set_useLimits(bool on) {
    if (on == useLimits_) return;
    useLimits_ = on;
    applyLimits();
}

void SliderJoint2D::set_limits(const JointTranslationLimits2D& l) {
    if (refuse(std::isfinite(l.min) && std::isfinite(l.max), "limit")) return;
    if (l.min > l.max) {
        Log::Errorf("SliderJoint2D: refused limits {}..{} (minimum above maximum) on {}", l.min, l.max,
                    gameObject() ? gameObject()->path() : "?");
        return;
    }
    if (l == limits_) return;
    limits_ = l;
    applyLimits();
}

float SliderJoint2D::jointTranslation() const {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    return j ? j->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::jointSpeed() const {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    return j ? j->GetJointSpeed() : 0.0f;
}

float SliderJoint2D::GetMotorForce(float timeStep) const {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    // Box2D takes the inverse time step: 0.02 s is passed as 50. A zero or negative step gives 0.
    return j && timeStep > 0 ? j->GetMotorForce(1.0f / timeStep) : 0.0f;
}

REGISTER_COMPONENT(SliderJoint2D) {}

}  // namespace engine
