#pragma once
// A plain solver world that copies this layer's world as it stands: every body (type, pose,
// velocities, mass, damping, flags), every shape (with its material, sensor flag and layer and
// its broad-phase box) and every joint of the kinds the layer makes. It knows nothing of
// components: stepping it is the cost of the bare solver on the same world, which the
// benchmarks measure the layer against in the same run. Not for game code.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Object.h"

class b2World;
class b2Body;
class b2Fixture;
class b2PolygonShape;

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
    // The source's `piece`th shape of the `outline`th collider named at construction as it is
    // now, when it still has one and it is a polygon (the source rewrites its outline's shapes
    // as it goes; they may also be more or fewer than at the copy).
    const b2PolygonShape* SourceOutlinePiece(std::size_t outline, std::size_t piece) const;
    // The game moves its static and kinematic bodies itself (triggers riding with the tug, a
    // collider without a body following its object): this puts each copy where its layer body
    // is now, as the game's own moves would (a pose that did not change is left alone).
    void FollowPlacedBodies();
    // Puts every dynamic copy at its layer body's pose (a pose that did not change is left
    // alone) and every shape's broad-phase box at the layer's: a copy that only takes its
    // counterpart's velocities drifts from it step by step and soon touches less than the
    // layer does.
    void FollowPoses();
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
    const b2World* source_ = nullptr;
    // The source's shapes as they were at the copy, with their copies. Only shapes still in the
    // source's broad phase are looked up in it.
    std::unordered_map<const b2Fixture*, b2Fixture*> fixtures_;
    std::vector<b2Body*> dynamic_;
    std::vector<Ref<Rigidbody2D>> sources_;
    std::vector<std::vector<b2Fixture*>> outline_;
    std::vector<Ref<const Collider2D>> outlineSources_;
    struct Placed {
        Ref<Collider2D> source;  // a collider on the layer's body (null once it is gone)
        b2Body* copy;
    };
    std::vector<Placed> placed_;
    int skippedJoints_ = 0;
};

}  // namespace engine
