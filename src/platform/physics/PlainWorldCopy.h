#pragma once
// A plain solver world that copies this layer's world as it stands: every body (type, pose,
// velocities, mass, damping, flags), every shape (with its material, sensor flag and layer and
// its broad-phase box) and every joint of the kinds the layer makes. It knows nothing of
// components: stepping it is the cost of the bare solver on the same world, which the
// benchmarks measure the layer against in the same run. Not for game code.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Collider2D;
class Rigidbody2D;

class PlainWorldCopy {
  public:
    // Copies `from` now. The shapes of the colliders in `outlines` are listed in outline().
    PlainWorldCopy(const PhysicsWorld& from, const std::vector<const Collider2D*>& outlines = {});
    ~PlainWorldCopy();
    PlainWorldCopy(const PlainWorldCopy&) = delete;
    PlainWorldCopy& operator=(const PlainWorldCopy&) = delete;

    b2World& world() { return *world_; }
    // The dynamic bodies in the layer's creation order, and the layer's body each one copies
    // (a handle: null once that body is gone).
    const std::vector<b2Body*>& dynamicBodies() const { return dynamic_; }
    const std::vector<Ref<Rigidbody2D>>& sources() const { return sources_; }
    // The copied shapes of each collider named at construction, in the same order.
    const std::vector<std::vector<b2Fixture*>>& outline() const { return outline_; }
    // The game moves its static and kinematic bodies itself (triggers riding with the tug, a
    // collider without a body following its object): this puts each copy where its layer body
    // is now, as the game's own moves would (a pose that did not change is left alone).
    void FollowPlacedBodies();
    int bodyCount() const;
    int jointCount() const;
    // What a solver world holds as it stands: bodies (awake ones apart), shapes, contacts (the
    // broad phase's pairs) and the touching ones among them. The benchmarks report both worlds'
    // counts, so a reader sees the twin solves the same world as the layer.
    struct Counts {
        int bodies = 0, awake = 0, shapes = 0, contacts = 0, touching = 0;
    };
    Counts counts() const;
    static Counts CountsOf(const PhysicsWorld& layer);
    int skippedJoints() const { return skippedJoints_; }

  private:
    struct Filter;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> world_;
    std::vector<b2Body*> dynamic_;
    std::vector<Ref<Rigidbody2D>> sources_;
    std::vector<std::vector<b2Fixture*>> outline_;
    struct Placed {
        Ref<Collider2D> source;  // a collider on the layer's body (null once it is gone)
        b2Body* copy;
    };
    std::vector<Placed> placed_;
    int skippedJoints_ = 0;
};

}  // namespace engine
