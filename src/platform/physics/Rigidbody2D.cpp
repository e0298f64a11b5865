/*
 * Puts a component face on a solver body. Settings live in the component's own fields, and the
 * setters also push them to the solver body when there is one; the state getters read that body
 * first and fall back to the stored value or the transform. Enabling hands the component to the
 * physics world and disabling takes it out again. The solver's own mass computation is overridden
 * by applyMass(), which has to run again after any solver call that recomputes mass. Angles are
 * degrees here and radians in the solver.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeList.h"

namespace engine {

namespace {

inline b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 V(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType ToSolver(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        // Dynamic bodies land here, and so would a value outside the enum.
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // A component that was never enabled, or has already left the world, has no body and skips the
    // removal.
    if (world_ && body_) world_->removeBody(this);
}

void Rigidbody2D::Reflect(FieldVisitor& v) {
    v.field("bodyType", bodyType_)
        .field("mass", mass_)
        .field("drag", drag_)
        .field("angularDrag", angularDrag_)
        .field("gravityScale", gravityScale_)
        .field("simulated", simulated_)
        .field("collisionDetectionMode", collisionMode_)
        .field("constraints", constraints_);
    if (v.reading()) {
        // The flag starts from the constraints just read, then is folded back into them, so the
        // bit mask stays the single place where frozen rotation is stored.
        bool freeze = freezeRotation();
        v.readOnly("freezeRotation", freeze);
        set_freezeRotation(freeze);
        // Loaded values bypass the setters, so they are made valid here: a NaN mass becomes 1,
        // while a mass of 0 becomes the smallest allowed one.
        mass_ = std::clamp(std::isfinite(mass_) ? mass_ : 1.0f, physics::kMinMass, physics::kMaxMass);
        if (!std::isfinite(drag_) || drag_ < 0) drag_ = 0;
        if (!std::isfinite(angularDrag_) || angularDrag_ < 0) angularDrag_ = 0.05f;
        if (!std::isfinite(gravityScale_)) gravityScale_ = 1;
    }
}

void Rigidbody2D::OnEnable() {
    joinWorld().addBody(this);
}

void Rigidbody2D::OnDisable() {
    if (world_ && body_) world_->removeBody(this);
}

void Rigidbody2D::syncBeforeRead() const {
    if (world_) world_->maybeAutoSync();
}

// The solver weighs the colliders (density 1) only to find the centre of mass and the shape of
// the inertia; the mass itself is ours.
void Rigidbody2D::applyMass() {
    // The solver takes mass data for dynamic bodies only, and not while it is locked in a step.
    if (!body_ || body_->GetType() != b2_dynamicBody || (world_ && world_->locked())) return;
    float shapeMass = 0, shapeInertia = 0;
    b2Vec2 shapeCenter(0, 0);
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        shapeMass += md.mass;
        shapeCenter += md.mass * md.center;
        // The solver reports each shape's inertia about the body's origin, not about the shape's
        // own centre, so the values can simply be added up.
        shapeInertia += md.I;
    }
    b2MassData md;
    md.mass = mass_;
    if (shapeMass > 0) {
        shapeCenter *= 1.0f / shapeMass;
        const b2Vec2 center = customCenter_ ? B(center_) : shapeCenter;
        // Inertia about the chosen centre, then scaled from the shapes' mass to ours.
        const float aboutCenter = shapeInertia - shapeMass * b2Dot(shapeCenter, shapeCenter) +
                                  shapeMass * b2DistanceSquared(shapeCenter, center);
        md.center = center;
        md.I = std::max(aboutCenter * (mass_ / shapeMass), 0.0f);
    } else {
        // No solid shape: a unit square's inertia, so the body still turns under torque.
        md.center = customCenter_ ? B(center_) : b2Vec2(0, 0);
        md.I = mass_ / 6.0f;
    }
    // Written as a negated test so that NaN is caught as well as zero.
    if (!(md.I > 0)) md.I = mass_ * 1e-6f;
    // SetMassData() expects inertia about the body's origin and subtracts this offset itself. In
    // the example above the offset is 3, so 3.5 is passed and the solver is left with 0.5.
    const float offset = mass_ * b2Dot(md.center, md.center);
    md.I += offset;
    // Far from the origin a small inertia is lost to float rounding, and the solver requires a
    // positive remainder. With mass 1 and a centre at (1000, 0) the offset is 1,000,000, where an
    // inertia of 0.01 vanishes; the sum is then raised to about 1,000,010.
    if (!(md.I - offset > 0)) md.I = offset * (1.0f + 1e-5f) + 1e-6f;
    body_->SetMassData(&md);
}

void Rigidbody2D::set_bodyType(RigidbodyType2D t) {
    if (t == bodyType_) return;
    bodyType_ = t;
    if (!body_) return;
    body_->SetType(ToSolver(t));
    // SetType() recomputes the mass from the shapes' densities, so ours has to be put back.
    applyMass();
}

void Rigidbody2D::set_mass(float m) {
    if (refuse(std::isfinite(m), "mass")) return;
    mass_ = std::clamp(m, physics::kMinMass, physics::kMaxMass);
    applyMass();
}

void Rigidbody2D::set_drag(float d) {
    if (refuse(std::isfinite(d), "drag")) return;
    drag_ = std::max(0.0f, d);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::set_angularDrag(float d) {
    if (refuse(std::isfinite(d), "angular drag")) return;
    angularDrag_ = std::max(0.0f, d);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::set_gravityScale(float g) {
    if (refuse(std::isfinite(g), "gravity scale")) return;
    // Changing the scale wakes the body, so an unchanged value returns early and lets a resting
    // body sleep.
    if (g == gravityScale_) return;
    gravityScale_ = g;
    if (body_) {
        body_->SetGravityScale(g);
        // The solver does not wake a body for a new gravity scale; a sleeping one would stay where
        // it is.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::set_simulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    // Enabling or disabling changes the broad phase, which the solver forbids while it is locked;
    // in that case only the flag is stored.
    if (body_ && !(world_ && world_->locked())) body_->SetEnabled(on);
}

void Rigidbody2D::set_collisionDetectionMode(CollisionDetectionMode2D m) {
    collisionMode_ = m;
    // A bullet is also swept against other dynamic bodies, so fast ones do not pass through each
    // other between steps.
    if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

bool Rigidbody2D::freezeRotation() const {
    return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != RigidbodyConstraints2D::None;
}

void Rigidbody2D::set_freezeRotation(bool on) {
    set_constraints(
        on ? (constraints_ | RigidbodyConstraints2D::FreezeRotation)
           : static_cast<RigidbodyConstraints2D>(static_cast<int>(constraints_) &
                                                 ~static_cast<int>(RigidbodyConstraints2D::FreezeRotation)));
}

void Rigidbody2D::set_constraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (!body_) return;
    // SetFixedRotation() zeroes the spin and recomputes the mass from the shapes, so it is called
    // only on a real change and is followed by applyMass(). Of the constraint flags, only the
    // rotation one is passed to the solver here.
    if (body_->IsFixedRotation() != freezeRotation()) {
        body_->SetFixedRotation(freezeRotation());
        applyMass();
    }
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? V(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::set_velocity(Vector2 v) {
    if (refuse(IsFinite(v), "velocity")) return;
    velocity_ = v;
    // A non-zero velocity wakes the body; zero leaves a sleeping one asleep.
    if (body_) body_->SetLinearVelocity(B(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::set_angularVelocity(float w) {
    if (refuse(std::isfinite(w), "angular velocity")) return;
    angularVelocity_ = w;
    if (body_) body_->SetAngularVelocity(w * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    // With automatic syncing on, a transform moved from code reaches the body before its pose is
    // read.
    syncBeforeRead();
    return body_ ? V(body_->GetPosition()) : Vector2(transform()->position());
}

void Rigidbody2D::set_position(Vector2 p) {
    if (refuse(IsFinite(p), "position")) return;
    Transform* tf = transform();
    // The solver is flat, so the object keeps its own z.
    tf->set_position({p.x, p.y, tf->position().z});
    // The solver refuses to move a body while it is locked, so then only the transform is written.
    if (body_ && !(world_ && world_->locked())) {
        body_->SetTransform(B(p), body_->GetAngle());
        // SetTransform() does not wake the body, and a sleeping one moved off its support would
        // hang in the air.
        if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
        world_->bodyPoseWritten(this);
    }
}

float Rigidbody2D::rotation() const {
    syncBeforeRead();
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform()->angle();
}

void Rigidbody2D::set_rotation(float deg) {
    if (refuse(std::isfinite(deg), "rotation")) return;
    transform()->set_angle(deg);
    if (body_ && !(world_ && world_->locked())) {
        body_->SetTransform(body_->GetPosition(), deg * Mathf::Deg2Rad);
        if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
        world_->bodyPoseWritten(this);
    }
}

Vector2 Rigidbody2D::centerOfMass() const {
    return body_ ? V(body_->GetLocalCenter()) : center_;
}

void Rigidbody2D::set_centerOfMass(Vector2 local) {
    if (refuse(IsFinite(local), "centre of mass")) return;
    // From here on applyMass() uses this point instead of the shapes' centre, even when colliders
    // change.
    customCenter_ = true;
    center_ = local;
    applyMass();
}

void Rigidbody2D::ResetCenterOfMass() {
    customCenter_ = false;
    center_ = {};
    applyMass();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? V(body_->GetWorldCenter())
                 : Vector2(transform()->TransformPoint({center_.x, center_.y, 0}));
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    const b2Vec2 c = body_->GetLocalCenter();
    // The solver returns inertia about the body's origin, so the share due to the centre's
    // distance is taken off, the reverse of the last steps of applyMass().
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (refuse(IsFinite(force), "force")) return;
    // Without a body the force is dropped, not kept for later. An impulse changes the velocity at
    // once, while a force adds up until the next step; both wake the body.
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(B(force), true);
    else
        body_->ApplyForceToCenter(B(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
    if (refuse(IsFinite(localForce), "force")) return;
    if (!body_) return;
    // Only the body's rotation is applied: at 90 degrees a local (1, 0) pushes along world (0, 1).
    AddForce(V(body_->GetWorldVector(B(localForce))), mode);
}

// The position is in world space. A push that misses the centre of mass also turns the body: (1,
// 0) applied 2 above the centre gives a torque of -2, which is clockwise.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (refuse(IsFinite(force), "force") || refuse(IsFinite(position), "force position")) return;
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(B(force), B(position), true);
    else
        body_->ApplyForce(B(force), B(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (refuse(std::isfinite(torque), "torque")) return;
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 target) {
    if (refuse(IsFinite(target), "move target")) return;
    if (!body_ || !world_) return;
    // Nothing moves yet: the target waits for the world to process the queue, and a second call
    // before that replaces it. Position and rotation have separate pending flags, so both can be
    // asked for in the same step.
    moveTarget_ = target;
    movePending_ = true;
    world_->queueMove(this);
}

void Rigidbody2D::MoveRotation(float deg) {
    if (refuse(std::isfinite(deg), "move rotation")) return;
    if (!body_ || !world_) return;
    rotateTarget_ = deg;
    rotatePending_ = true;
    world_->queueMove(this);
}

void Rigidbody2D::Sleep() {
    // Putting a body to sleep also clears its velocities and any forces gathered so far.
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::IsSleeping() const {
    // An object without a solver body counts as sleeping.
    return !body_ || !body_->IsAwake();
}

Vector2 Rigidbody2D::GetPoint(Vector2 worldPoint) const {
    // The solver's frame has position and rotation but no scale.
    if (body_) return V(body_->GetLocalPoint(B(worldPoint)));
    return transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, 0});
}
Vector2 Rigidbody2D::GetRelativePoint(Vector2 localPoint) const {
    if (body_) return V(body_->GetWorldPoint(B(localPoint)));
    return transform()->TransformPoint({localPoint.x, localPoint.y, 0});
}
Vector2 Rigidbody2D::GetVector(Vector2 worldVector) const {
    if (body_) return V(body_->GetLocalVector(B(worldVector)));
    return transform()->InverseTransformDirection({worldVector.x, worldVector.y, 0});
}
Vector2 Rigidbody2D::GetRelativeVector(Vector2 localVector) const {
    if (body_) return V(body_->GetWorldVector(B(localVector)));
    return transform()->TransformDirection({localVector.x, localVector.y, 0});
}
Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    // Includes the spin: at 2 radians per second, a point 3 to the right of a resting centre moves
    // at (0, 6). Without a body only the stored linear velocity is returned.
    return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B(worldPoint))) : velocity_;
}
Vector2 Rigidbody2D::GetRelativePointVelocity(Vector2 localPoint) const {
    return body_ ? V(body_->GetLinearVelocityFromLocalPoint(B(localPoint))) : velocity_;
}

// Stops at the first attached collider that touches; a body with no colliders touches nothing. The
// two queries below work the same way.
bool Rigidbody2D::IsTouching(const Collider2D* other) const {
    for (const Collider2D* c : colliders_)
        if (c->IsTouching(other)) return true;
    return false;
}
bool Rigidbody2D::IsTouchingLayers(int layerMask) const {
    for (const Collider2D* c : colliders_)
        if (c->IsTouchingLayers(layerMask)) return true;
    return false;
}
bool Rigidbody2D::OverlapPoint(Vector2 point) const {
    for (const Collider2D* c : colliders_)
        if (c->OverlapPoint(point)) return true;
    return false;
}

REGISTER_COMPONENT(Rigidbody2D) {
    t.method("WakeUp", &Rigidbody2D::WakeUp);
    t.method("Sleep", &Rigidbody2D::Sleep);
}

}  // namespace engine
