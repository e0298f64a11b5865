/*
 * Forwards each static physics call to the PhysicsWorld module of the running engine, keeping no
 * state of its own. Settings are read from and written to that world, so they last as long as it
 * does and are shared by all callers. Queries pass straight through; the forms that return a
 * vector make one and let the world fill it. Every call needs a running engine that has the
 * module.
 */
#include "platform/physics/Physics2D.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up again on each call, so no pointer is kept from one engine to the next. The result is
// dereferenced directly: the module must exist.
PhysicsWorld& World() {
    return *Engine::Get().GetModule<PhysicsWorld>();
}
}  // namespace

Vector2 Physics2D::gravity() {
    return World().gravity();
}
void Physics2D::set_gravity(Vector2 g) {
    World().set_gravity(g);
}
bool Physics2D::autoSyncTransforms() {
    return World().autoSyncTransforms;
}
void Physics2D::set_autoSyncTransforms(bool on) {
    World().autoSyncTransforms = on;
}
bool Physics2D::queriesHitTriggers() {
    return World().queriesHitTriggers;
}
void Physics2D::set_queriesHitTriggers(bool on) {
    World().queriesHitTriggers = on;
}
bool Physics2D::queriesStartInColliders() {
    return World().queriesStartInColliders;
}
void Physics2D::set_queriesStartInColliders(bool on) {
    World().queriesStartInColliders = on;
}
int Physics2D::velocityIterations() {
    return World().velocityIterations;
}
void Physics2D::set_velocityIterations(int n) {
    // The solver needs at least one pass: 0 or -3 is stored as 1, and 8 stays 8.
    World().velocityIterations = n < 1 ? 1 : n;
}
int Physics2D::positionIterations() {
    return World().positionIterations;
}
void Physics2D::set_positionIterations(int n) {
    // Same floor of 1 as for the velocity passes.
    World().positionIterations = n < 1 ? 1 : n;
}

void Physics2D::SyncTransforms() {
    World().SyncTransforms();
}
void Physics2D::Simulate(float dt) {
    World().Simulate(dt);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    // Without a hit the result has a null collider and converts to false.
    return World().Raycast(origin, direction, distance, layerMask);
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    std::vector<RaycastHit2D> out;
    // The world clears, fills and sorts the list; its returned count equals out.size() and is not
    // needed here.
    World().RaycastAll(origin, direction, distance, layerMask, out);
    return out;
}
int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                               float distance, int layerMask) {
    // The caller's vector goes down to the world, which clears it first, so hits of an earlier
    // cast do not remain.
    return World().RaycastAll(origin, direction, distance, layerMask, results);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    // Null when nothing overlaps.
    return World().OverlapBox(point, size, angle, layerMask);
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> out;
    // Colliders come back in the order of their creation, each one once.
    World().OverlapBoxAll(point, size, angle, layerMask, out);
    return out;
}
Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    return World().OverlapCircle(point, radius, layerMask);
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    World().OverlapCircleAll(point, radius, layerMask, out);
    return out;
}
Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return World().OverlapPoint(point, layerMask);
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    World().OverlapPointAll(point, layerMask, out);
    return out;
}

bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) {
    return World().IsTouching(a, b);
}
bool Physics2D::IsTouchingLayers(const Collider2D* c, int layerMask) {
    return World().IsTouchingLayers(c, layerMask);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return World().GetIgnoreLayerCollision(layer1, layer2);
}
int Physics2D::GetLayerCollisionMask(int layer) {
    return World().GetLayerCollisionMask(layer);
}
void Physics2D::SetLayerCollisionMask(int layer, int layerMask) {
    World().SetLayerCollisionMask(layer, layerMask);
}

}  // namespace engine
