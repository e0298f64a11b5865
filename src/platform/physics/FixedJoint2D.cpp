/*
 * Welds two bodies through a Box2D weld joint, rigid at frequency 0 and springy in angle above it.
 * createJoint fixes the relative angle and the spring at build time; the setters clamp and store
 * their value, then applySpring recomputes stiffness and damping on the live joint without a
 * rebuild, so the welded pose is kept.
 */
#include "platform/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
inline b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}
}  // namespace

void FixedJoint2D::Reflect(FieldVisitor& v) {
    Joint2D::Reflect(v);
    v.field("frequency", frequency_).field("dampingRatio", dampingRatio_);
    if (v.reading()) {
        if (!std::isfinite(frequency_) || frequency_ < 0) frequency_ = 0;
        if (!std::isfinite(dampingRatio_) || dampingRatio_ < 0) dampingRatio_ = 0;
    }
}

b2Joint* FixedJoint2D::createJoint(b2Body* connected, b2Body* own) {
    b2WeldJointDef d;
    d.bodyA = connected;
    d.bodyB = own;
    d.localAnchorA = B(connectedAnchor());
    d.localAnchorB = B(anchor());
    // The current angle difference becomes the rest angle: own body at 90 degrees and connected
    // body at 30 give 60. A rebuild therefore welds whatever pose the bodies have by then.
    d.referenceAngle = own->GetAngle() - connected->GetAngle();
    d.collideConnected = enableCollision();
    d.stiffness = 0;
    d.damping = 0;
    if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, connected, own);
    referenceAngle_ = d.referenceAngle * Mathf::Rad2Deg;
    return world()->solver()->CreateJoint(&d);
}

void FixedJoint2D::applySpring() {
    auto* j = static_cast<b2WeldJoint*>(joint());
    if (!j) return;
    float stiffness = 0, damping = 0;
    // Stiffness depends on the bodies' rotational inertia as well as on the frequency, so it is
    // worked out from the joint's own bodies. At frequency 0 both values stay 0, which removes an
    // earlier spring and leaves the damping ratio without effect.
    if (frequency_ > 0)
        b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    wakeBodies();
}

void FixedJoint2D::set_frequency(float hz) {
    if (refuse(std::isfinite(hz), "frequency")) return;
    frequency_ = std::max(0.0f, hz);
    applySpring();
}

void FixedJoint2D::set_dampingRatio(float r) {
    if (refuse(std::isfinite(r), "damping ratio")) return;
    dampingRatio_ = std::max(0.0f, r);
    applySpring();
}

REGISTER_COMPONENT(FixedJoint2D) {}

}  // namespace engine
