#pragma once
// Rigidbody2D: puts its object under the physics solver. The colliders on the object and below
// it (down to the next body) give it its shape; its mass is set here, not derived from them:
// the colliders only place the centre of mass and shape the rotational inertia, which is scaled
// to the mass. A mass of 0 (or less) becomes a tiny positive minimum.
//
// The transform and the body stay in sync both ways: the solver writes the body's world pose
// into the transform after each step, and moving the transform from code teleports the body at
// the next step (or at once while Physics2D::autoSyncTransforms() is on).
//
// Angles are degrees (rotation, angularVelocity, MoveRotation). Non-finite values (NaN or
// infinite forces, masses, velocities, positions) are refused with an error log naming the
// object, so the world is never poisoned.
#include <vector>

#include "platform/physics/PhysicsComponent.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class Collider2D;

class Rigidbody2D : public PhysicsComponent {
  public:
    Rigidbody2D() : PhysicsComponent("Rigidbody2D") {}
    ~Rigidbody2D() override;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void set_bodyType(RigidbodyType2D t);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void set_isKinematic(bool on) {
        set_bodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    float mass() const { return mass_; }
    // Keeps the centre of mass and scales the inertia.
    void set_mass(float m);
    float drag() const { return drag_; }  // linear damping: v *= 1 / (1 + dt * drag) each step
    void set_drag(float d);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float d);
    float gravityScale() const { return gravityScale_; }
    void set_gravityScale(float g);
    // A body that is not simulated keeps its state but takes no part in collisions, joints or
    // queries.
    bool simulated() const { return simulated_; }
    void set_simulated(bool on);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionMode_; }
    void set_collisionDetectionMode(CollisionDetectionMode2D m);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints2D c);
    bool freezeRotation() const;
    void set_freezeRotation(bool on);

    Vector2 velocity() const;
    void set_velocity(Vector2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void set_angularVelocity(float degPerSec);
    // World position of the body's origin and its rotation in degrees. Setting them moves the
    // body and its transform at once.
    Vector2 position() const;
    void set_position(Vector2 p);
    float rotation() const;
    void set_rotation(float deg);
    // Centre of mass in the body's own frame, and in the world.
    Vector2 centerOfMass() const;
    void set_centerOfMass(Vector2 local);  // fixes it until ResetCenterOfMass
    void ResetCenterOfMass();
    Vector2 worldCenterOfMass() const;
    float inertia() const;  // about the centre of mass

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to the target during the next step (with the velocity that gets it there,
    // so it pushes what is in the way); its own velocity is restored after that step.
    void MovePosition(Vector2 target);
    void MoveRotation(float deg);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    Vector2 GetPoint(Vector2 worldPoint) const;          // world -> body frame
    Vector2 GetRelativePoint(Vector2 localPoint) const;  // body frame -> world
    Vector2 GetVector(Vector2 worldVector) const;
    Vector2 GetRelativeVector(Vector2 localVector) const;
    Vector2 GetPointVelocity(Vector2 worldPoint) const;
    Vector2 GetRelativePointVelocity(Vector2 localPoint) const;

    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = ~0) const;
    bool OverlapPoint(Vector2 point) const;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;
    friend class PlainWorldCopy;

    void applyMass();
    void syncBeforeRead() const;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool simulated_ = true;
    CollisionDetectionMode2D collisionMode_ = CollisionDetectionMode2D::Discrete;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool customCenter_ = false;
    Vector2 center_{};
    // Kept while there is no solver body (before enabling, after disabling).
    Vector2 velocity_{};
    float angularVelocity_ = 0;  // degrees per second

    // Live state, owned by the physics world.
    b2Body* body_ = nullptr;
    std::size_t slot_ = 0;
    std::vector<Collider2D*> colliders_;  // attached, in creation order
    bool movePending_ = false, rotatePending_ = false;
    Vector2 moveTarget_{};
    float rotateTarget_ = 0;
};

}  // namespace engine
