/*
 * Builds a rigid rod or a rope from a Box2D distance joint and pushes later changes into the live
 * joint. createJoint reads the stored fields when the base class builds the joint, while the
 * setters store a value and call applyLimits, which does nothing until a joint exists. Both paths
 * raise the length to at least b2_linearSlop, so a stored distance of 0 stays 0 here but is never
 * given to the solver.
 */
#include "platform/physics/DistanceJoint2D.h"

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

void DistanceJoint2D::Reflect(FieldVisitor& v) {
    Joint2D::Reflect(v);
    v.field("distance", distance_)
        .field("maxDistanceOnly", maxDistanceOnly_)
        .field("autoConfigureDistance", autoDistance_);
    if (v.reading() && (!std::isfinite(distance_) || distance_ < 0)) distance_ = 1;
}

b2Joint* DistanceJoint2D::createJoint(b2Body* connected, b2Body* own) {
    b2DistanceJointDef d;
    d.bodyA = connected;
    d.bodyB = own;
    d.localAnchorA = B(connectedAnchor());
    d.localAnchorB = B(anchor());
    d.collideConnected = enableCollision();
    // Measuring overwrites the stored distance, so a value set earlier is lost at the next build.
    // World anchors at (0, 0) and (3, 4) give 5.
    if (autoDistance_)
        distance_ = (connected->GetWorldPoint(d.localAnchorA) - own->GetWorldPoint(d.localAnchorB)).Length();
    const float len = std::max(distance_, b2_linearSlop);
    // No spring: a rigid rod (min = max) or a rope (only the maximum).
    d.length = len;
    d.maxLength = len;
    d.minLength = maxDistanceOnly_ ? 0.0f : len;
    d.stiffness = 0;
    d.damping = 0;
    return world()->solver()->CreateJoint(&d);
}

void DistanceJoint2D::applyLimits() {
    auto* j = static_cast<b2DistanceJoint*>(joint());
    if (!j) return;
    const float len = std::max(distance_, b2_linearSlop);
    j->SetLength(len);
    // The solver clamps each bound against the other: widen before narrowing.
    if (maxDistanceOnly_) {
        j->SetMinLength(0.0f);
        j->SetMaxLength(len);
    } else if (len >= j->GetMaxLength()) {
        // Growing from 2 to 5 must raise the maximum first, or the new minimum would be held at 2.
        j->SetMaxLength(len);
        j->SetMinLength(len);
    } else {
        // Shrinking from 5 to 2 must lower the minimum first, or the maximum would stay at 5.
        j->SetMinLength(len);
        j->SetMaxLength(len);
    }
    // Sleeping bodies are not solved, so without this a new length would show no effect until
    // something else woke them.
    wakeBodies();
}

void DistanceJoint2D::set_distance(float d) {
    if (refuse(std::isfinite(d), "distance")) return;
    d = std::max(0.0f, d);
    if (d == distance_) return;  // the solver forgets its warm start on every change
    distance_ = d;
    applyLimits();
}

void DistanceJoint2D::set_maxDistanceOnly(bool on) {
    if (on == maxDistanceOnly_) return;
    maxDistanceOnly_ = on;
    applyLimits();
}

REGISTER_COMPONENT(DistanceJoint2D) {}

}  // namespace engine
