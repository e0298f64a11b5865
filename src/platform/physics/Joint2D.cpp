/*
 * Keeps one solver joint in step with the component's fields by dropping it and building it anew.
 * Setters for values the solver fixes at creation store them and call rebuild, which checks the
 * world and both bodies, places the automatic connected anchor and then calls the subclass's
 * createJoint. When a check fails joint_ stays null and the fields wait for a later rebuild. Break
 * limits are only stored here, and reaction readings come from the live joint or, once broken_ is
 * set, from the values kept at the break.
 */
#include "platform/physics/Joint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

namespace {
inline b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 V(const b2Vec2& v) {
    return {v.x, v.y};
}
}  // namespace

Joint2D::~Joint2D() {
    if (registered_ && world_) world_->removeJoint(this);
}

void Joint2D::Reflect(FieldVisitor& v) {
    v.field("connectedBody", connectedBody_)
        .field("enableCollision", enableCollision_)
        .field("autoConfigureConnectedAnchor", autoConnectedAnchor_)
        .field("anchor", anchor_)
        .field("connectedAnchor", connectedAnchor_);
    // Scene data cannot spell infinity: a missing break force or torque means "never breaks".
    if (v.reading() || std::isfinite(breakForce_)) v.field("breakForce", breakForce_);
    if (v.reading() || std::isfinite(breakTorque_)) v.field("breakTorque", breakTorque_);
    if (v.reading()) {
        // Infinity passes this check on purpose, as it stands for a joint that never breaks; only
        // NaN and negative values become 0.
        if (std::isnan(breakForce_) || breakForce_ < 0) breakForce_ = 0;
        if (std::isnan(breakTorque_) || breakTorque_ < 0) breakTorque_ = 0;
        if (!IsFinite(anchor_)) anchor_ = {};
        if (!IsFinite(connectedAnchor_)) connectedAnchor_ = {};
    }
}

void Joint2D::Awake() {
    // A joint needs a body on its own object.
    if (gameObject() && !GetComponent<Rigidbody2D>()) gameObject()->AddComponent<Rigidbody2D>();
}

void Joint2D::OnEnable() {
    joinWorld().addJoint(this);
}

void Joint2D::OnDisable() {
    if (registered_ && world_) world_->removeJoint(this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::set_connectedBody(Rigidbody2D* rb) {
    // A reference to a destroyed body gives null from get() but still has a life token. Setting
    // null then has to go on, so that the reference is emptied and the joint is rebuilt against
    // the world; only a reference that was already empty may be skipped.
    const bool wasSet = connectedBody_.lifeToken() != nullptr;
    if (rb == connectedBody_.get() && (rb != nullptr || !wasSet)) return;
    connectedBody_ = rb ? Ref<Rigidbody2D>(rb) : Ref<Rigidbody2D>();
    rebuild(true);
}

void Joint2D::set_enableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    rebuild(false);
}

void Joint2D::set_autoConfigureConnectedAnchor(bool on) {
    // Nothing is rebuilt here; the flag is next read by a rebuild that reconfigures, such as one
    // from set_anchor.
    autoConnectedAnchor_ = on;
}

void Joint2D::set_anchor(Vector2 a) {
    if (refuse(IsFinite(a), "anchor")) return;
    if (a == anchor_) return;
    anchor_ = a;
    rebuild(true);
}

void Joint2D::set_connectedAnchor(Vector2 a) {
    if (refuse(IsFinite(a), "connected anchor")) return;
    if (a == connectedAnchor_) return;
    connectedAnchor_ = a;
    // Passing false keeps the value just given; a reconfiguring rebuild would overwrite it while
    // the automatic anchor is on.
    rebuild(false);
}

void Joint2D::set_breakForce(float f) {
    if (std::isnan(f)) {
        Log::Errorf("Joint2D: refused a NaN break force on {}", gameObject() ? gameObject()->path() : "?");
        return;
    }
    breakForce_ = f < 0 ? 0 : f;
}

void Joint2D::set_breakTorque(float t) {
    if (std::isnan(t)) {
        Log::Errorf("Joint2D: refused a NaN break torque on {}", gameObject() ? gameObject()->path() : "?");
        return;
    }
    breakTorque_ = t < 0 ? 0 : t;
}

Vector2 Joint2D::GetReactionForce(float timeStep) const {
    if (broken_) return brokenForce_;
    // Written as !(timeStep > 0) so that NaN is turned away along with zero and negative steps.
    if (!joint_ || !(timeStep > 0)) return {};
    // A joint not solved since it was made holds no impulse yet, but Box2D multiplies that zero by
    // a direction it has not worked out (a distance joint's axis): what it gives then may be NaN.
    const b2Vec2 f = joint_->GetReactionForce(1.0f / timeStep);
    if (!std::isfinite(f.x) || !std::isfinite(f.y)) return {};
    return V(f);
}

float Joint2D::GetReactionTorque(float timeStep) const {
    if (broken_) return brokenTorque_;
    if (!joint_ || !(timeStep > 0)) return 0;
    const float t = joint_->GetReactionTorque(1.0f / timeStep);
    return std::isfinite(t) ? t : 0;
}

Vector2 Joint2D::reactionForce() const {
    return GetReactionForce(world_ ? world_->lastStepDt() : 0.02f);
}
float Joint2D::reactionTorque() const {
    return GetReactionTorque(world_ ? world_->lastStepDt() : 0.02f);
}

void Joint2D::wakeBodies() const {
    if (!joint_) return;
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

void Joint2D::dropJoint() {
    if (joint_ && world_ && !world_->locked()) world_->solver()->DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::rebuild(bool reconfigure) {
    // The old joint goes before any check, so each early return below leaves no joint built from
    // outdated settings.
    dropJoint();
    if (!registered_ || broken_ || !world_ || world_->locked()) return;
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own || !own->body_) return;  // built when the body arrives
    b2Body* other = world_->ground();
    // The token, not get(), decides here: a destroyed body must not be mistaken for an empty
    // reference, which would pin this body to the world.
    if (connectedBody_.lifeToken()) {
        // Connected to a body: wait for it while it is disabled; do nothing once it is gone.
        Rigidbody2D* cb = connectedBody_.get();
        if (!cb || !cb->body_) return;
        other = cb->body_;
    }
    if (other == own->body_) {
        Log::Errorf("Joint2D: {} cannot be connected to its own body", gameObject()->path());
        return;
    }
    // This must come before createJoint, which reads connectedAnchor(). With no rotation, anchor
    // (1, 0) on a body at (2, 0) is world point (3, 0), which a connected body at (5, 0) sees as
    // (-2, 0).
    if (reconfigure && autoConnectedAnchor_)
        connectedAnchor_ = V(other->GetLocalPoint(own->body_->GetWorldPoint(B(anchor_))));
    joint_ = createJoint(other, own->body_);
    // The back pointer lets code that holds only the solver joint find this component.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

}  // namespace engine
