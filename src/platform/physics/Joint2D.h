#pragma once
// Joint2D: the base of the joints between the body on this object and a connected body (or the
// world, when connectedBody is empty). A joint needs a Rigidbody2D on its own object and adds
// one when missing.
//
// anchor is a point in this body's frame; connectedAnchor is a point in the connected body's
// frame (a world point when connected to the world). With autoConfigureConnectedAnchor the
// connected anchor is placed where the anchor is whenever the joint is built.
// The solver cannot re-target a joint, so changing the connected body, the anchors or
// enableCollision rebuilds it; motors, limits and distances change in place.
// A joint whose reaction force exceeds breakForce (or whose reaction torque exceeds
// breakTorque) after a step breaks: the components of its object get OnJointBreak2D(joint) and
// the joint component is destroyed. A joint whose connected body has been destroyed does
// nothing until it is connected again.
#include <limits>

#include "platform/physics/PhysicsComponent.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public PhysicsComponent {
  public:
    Joint2D() : PhysicsComponent("Joint2D") {}
    ~Joint2D() override;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void set_connectedBody(Rigidbody2D* rb);
    bool enableCollision() const { return enableCollision_; }
    void set_enableCollision(bool on);
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void set_autoConfigureConnectedAnchor(bool on);
    Vector2 anchor() const { return anchor_; }
    void set_anchor(Vector2 a);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void set_connectedAnchor(Vector2 a);

    float breakForce() const { return breakForce_; }
    void set_breakForce(float f);  // +infinity: never breaks
    float breakTorque() const { return breakTorque_; }
    void set_breakTorque(float t);

    // Force and torque the joint applied to this body over the last step (kept after a break).
    Vector2 reactionForce() const;
    float reactionTorque() const;
    Vector2 GetReactionForce(float timeStep) const;
    float GetReactionTorque(float timeStep) const;

    // True while the solver joint exists (both bodies live, enabled, not broken).
    bool isBuilt() const { return joint_ != nullptr; }
    bool isBroken() const { return broken_; }

  protected:
    // Makes the solver joint between `connected` (body A) and `own` (body B).
    virtual b2Joint* createJoint(b2Body* connected, b2Body* own) = 0;
    // reconfigure: place the automatic connected anchor (and distance, angle) anew.
    void rebuild(bool reconfigure = true);
    b2Joint* joint() const { return joint_; }
    PhysicsWorld* world() const { return world_; }
    void wakeBodies() const;

  private:
    friend class PhysicsWorld;

    void dropJoint();

    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    bool autoConnectedAnchor_ = true;
    Vector2 anchor_{};
    Vector2 connectedAnchor_{};
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();

    b2Joint* joint_ = nullptr;
    bool registered_ = false;
    bool broken_ = false;
    Vector2 brokenForce_{};
    float brokenTorque_ = 0;
    std::size_t slot_ = 0;
};

}  // namespace engine
