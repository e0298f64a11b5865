#pragma once
// Collider2D: the base of the 2D collision shapes (box, circle, polygon, edge).
//
// A collider belongs to the nearest Rigidbody2D at or above its object (its attached body);
// without one it is a static collider that follows its transform. The choice is made again when
// a body is added or removed above it, or when its object moves to another parent.
// Its shape lives in its own transform's space (offset, rotation and scale of the hierarchy
// between it and its body all apply). Changing a shape property, the trigger flag or the
// material takes effect at once; disabling the collider (or its object) ends its contacts and
// sends the exit callbacks.
#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsComponent.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeList.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public PhysicsComponent {
  public:
    Collider2D() : PhysicsComponent("Collider2D") {}
    ~Collider2D() override;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool on);
    Vector2 offset() const { return offset_; }
    void set_offset(Vector2 o);
    // Replaced as a whole; takes effect on existing contacts too.
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void set_sharedMaterial(const PhysicsMaterial2D& m);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }

    // The body this collider moves with, null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape itself (not the solver's padded box).
    virtual Bounds bounds() const = 0;

    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = ~0) const;
    // True when the world point lies inside this collider's shape (an enabled, solid shape).
    bool OverlapPoint(Vector2 point) const;

    // Creation order among colliders (0 until first enabled).
    std::uint32_t serial() const { return serial_; }
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

  protected:
    // Describes the shape in this collider's own space (offset included).
    virtual void buildShapes(physics::ShapeList& out) = 0;
    // Rebuilds the solver shapes after a property change.
    void shapeChanged();
    // World position of a point in this collider's space.
    Vector2 toWorld(Vector2 local) const;
    // The world's shared polygon splitter (only while the collider is in the world).
    physics::ConvexDecomposer& decomposer() const;

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class PlainWorldCopy;

    void rebuildFixtures();
    void checkPlacement();  // rebuilds when the hierarchy moved or scaled the shape
    void destroyFixtures();
    physics::Affine2 bodyTransform() const;

    bool isTrigger_ = false;
    Vector2 offset_{};
    PhysicsMaterial2D material_{};

    // Live state, owned by the physics world.
    b2Body* host_ = nullptr;         // attached body's solver body, or this collider's own static one
    Rigidbody2D* hostRb_ = nullptr;  // null for a static collider
    Transform* hostTf_ = nullptr;
    bool ownsHost_ = false;
    bool registered_ = false;
    std::vector<b2Fixture*> fixtures_;
    physics::Affine2 affine_;      // collider space -> body space at the last build
    std::uint64_t chainHash_ = 0;  // poses between this transform and the host's
    std::uint32_t serial_ = 0;
    int layer_ = 0;
    int pairRefs_ = 0;  // contact reports that name this collider
    // The physics callbacks the components of this collider's objects listen to, as of
    // hearingEpoch_ (a component added anywhere, a report sent or a new body makes it stale).
    std::uint64_t hearingEpoch_ = 0;
    std::uint8_t hearing_ = 0;
    bool hearingStale_ = true;
    std::size_t slot_ = 0;
};

}  // namespace engine
