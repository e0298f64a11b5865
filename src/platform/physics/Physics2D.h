#pragma once
// Physics2D: the world-wide physics settings and queries, as static calls on the running
// engine's physics world.
#include <limits>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;

class Physics2D {
  public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void set_gravity(Vector2 g);
    // Off (the default): moved transforms reach the bodies at the start of the next step.
    // On: also before every query and body read, so code that moves objects and then queries
    // sees the new places.
    static bool autoSyncTransforms();
    static void set_autoSyncTransforms(bool on);
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool on);
    static bool queriesStartInColliders();
    static void set_queriesStartInColliders(bool on);
    static int velocityIterations();
    static void set_velocityIterations(int n);
    static int positionIterations();
    static void set_positionIterations(int n);

    static void SyncTransforms();
    // One physics step now, outside the engine loop (tools and tests).
    static void Simulate(float dt);

    // Ray casts. A mask is a set of layer bits (1 << layer), never a layer number.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);
    // Fills `results` (reusing its storage) and returns the number of hits.
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                               float distance = Infinity, int layerMask = DefaultRaycastLayers);

    // Exact overlap tests; `angle` in degrees. The single-result forms return the
    // earliest-created collider found.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = AllLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = AllLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);

    static bool IsTouching(const Collider2D* a, const Collider2D* b);
    static bool IsTouchingLayers(const Collider2D* c, int layerMask = AllLayers);

    // The layer collision matrix (its start comes from data/physics_layers.json).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int layerMask);
};

}  // namespace engine
