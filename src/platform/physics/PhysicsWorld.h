#pragma once
// The physics world: one rigid-body world for every loaded scene, an engine module stepped in
// the engine's fixed step.
//
// Each fixed step, in this order:
//   1. moved transforms are pushed into their bodies and colliders (a transform that physics
//      did not write since the last step teleports its body; a changed collider hierarchy or
//      scale rebuilds the collider's shapes; a changed object layer refilters its contacts),
//   2. the solver steps once (8 velocity and 3 position iterations by default),
//   3. every moved body writes its world pose back into its transform, parents before children,
//      so a body parented under another body keeps its own world pose,
//   4. joints over their break force or torque break,
//   5. the queued contact reports go out to the components of both objects (collision and
//      trigger enter / stay / exit), then the joint breaks.
// The solver reports contacts inside its step, when nothing may change the world; the reports
// are queued and sent afterwards in a stable order (by the creation order of the colliders), so
// handlers may create, disable and destroy objects freely.
//
// Game code uses the components (Rigidbody2D, the colliders, the joints) and Physics2D; this
// class is their shared service. It never exposes solver types.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

class Rigidbody2D;
class Collider2D;
class Joint2D;
namespace physics {
class ConvexDecomposer;
struct ShapeList;
}  // namespace physics

class PhysicsWorld : public EngineModule {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void OnFixedStep(float dt) override;
    void OnObjectDestroyed(Object* obj) override;

    // ---- settings ----
    Vector2 gravity() const;
    void set_gravity(Vector2 g);
    int velocityIterations = 8;
    int positionIterations = 3;
    // When on, queries and body reads first push moved transforms into the bodies (otherwise
    // that happens only at the start of each step).
    bool autoSyncTransforms = false;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    // One step outside the engine loop (tools and tests): the same work as a fixed step.
    void Simulate(float dt);
    // Pushes moved transforms into the bodies and colliders now.
    void SyncTransforms();

    // ---- layers (data/physics_layers.json) ----
    const std::string& LayerName(int layer) const;
    int LayerByName(std::string_view name) const;
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    int GetLayerCollisionMask(int layer) const;
    void SetLayerCollisionMask(int layer, int mask);

    // ---- queries ----
    // Every collider hit along the ray, nearest first (ties in creation order); a collider that
    // contains the origin is a hit at distance 0 with the normal facing back along the ray.
    int RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                   std::vector<RaycastHit2D>& out);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    // Overlaps are exact (the shapes themselves, not their broad-phase boxes); touching counts.
    // The single-result forms return the earliest-created collider that overlaps.
    int OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask, std::vector<Collider2D*>& out);
    int OverlapCircleAll(Vector2 point, float radius, int layerMask, std::vector<Collider2D*>& out);
    int OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& out);
    Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask);
    Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask);
    Collider2D* OverlapPoint(Vector2 point, int layerMask);
    // True while the two colliders touch (overlap, for triggers) as of the last step.
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    bool IsTouchingLayers(const Collider2D* a, int layerMask) const;

    // ---- counters (tests, benchmarks) ----
    int bodyCount() const;
    int colliderCount() const;
    int jointCount() const;
    int touchingPairCount() const;
    std::int64_t stepCount() const;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class DistanceJoint2D;
    friend class FixedJoint2D;
    friend class HingeJoint2D;
    friend class SliderJoint2D;
    friend class PlainWorldCopy;

    b2World* solver() const;
    b2Body* ground() const;
    float lastStepDt() const;
    physics::ShapeList& shapeScratch();
    physics::ConvexDecomposer& decomposer();
    bool locked() const;  // inside the solver step or the world's teardown

    void addBody(Rigidbody2D* rb);
    void removeBody(Rigidbody2D* rb);
    void bodyPoseWritten(Rigidbody2D* rb);  // a setter moved body and transform together
    void queueMove(Rigidbody2D* rb);
    void addCollider(Collider2D* c);
    void removeCollider(Collider2D* c, bool callbacks = true);
    void reattachCollider(Collider2D* c);  // isTrigger changed: contacts restart
    void addJoint(Joint2D* j);
    void removeJoint(Joint2D* j);
    void maybeAutoSync();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
