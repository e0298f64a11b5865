/*
 * Builds a second Box2D world from the one inside a PhysicsWorld and can later pull the copy's
 * poses back to the source's. The constructor copies settings and the layer matrix, then bodies
 * with their shapes, then joints, and finally the broad-phase boxes; each stage looks up what
 * earlier ones made through maps from source pointer to copy. FollowPlacedBodies and FollowPoses
 * later re-read poses through the engine's colliders and rigid bodies. FollowPoses and the box
 * copy also read the source solver world through a raw pointer, so that world must still exist
 * when they run. Counts come from one shared walk, so the two worlds can be compared.
 */
#include "platform/physics/PlainWorldCopy.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

// The layer filters contacts by object layer (32 of them, more than the solver's 16 category
// bits): the copy keeps each shape's layer in its user data and asks the same matrix.
struct PlainWorldCopy::Filter final : b2ContactFilter {
    // One row per layer, one bit per other layer: collides[3] == 0x11 lets layer 3 meet layers 0
    // and 4 only.
    std::array<std::uint32_t, 32> collides{};
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // In the copy, a fixture's user data is the layer number itself, not a Collider2D pointer
        // as in the source. It indexes the table directly, so it must be 0 to 31.
        const auto la = static_cast<std::size_t>(a->GetUserData().pointer);
        const auto lb = static_cast<std::uint32_t>(b->GetUserData().pointer);
        return ((collides[la] >> lb) & 1u) != 0;
    }
};

namespace {

template <class T>
std::vector<T*> InCreationOrder(T* first) {
    // Creating things in this order gives the copy lists in the same order as the source's, since
    // the solver puts each new item at the front. An empty list gives an empty vector.
    std::vector<T*> out;
    for (T* p = first; p; p = p->GetNext()) out.push_back(p);
    std::reverse(out.begin(), out.end());  // the solver lists the newest first
    return out;
}

// Recreates one joint between a and b, which must already be bodies of `to`; the new joint belongs
// to that world. Returns null for a joint type without a case here, which the constructor counts
// as skipped. Impulses built up in the source joint are not carried over.
b2Joint* CopyJoint(b2World& to, b2Joint* j, b2Body* a, b2Body* b) {
    switch (j->GetType()) {
        case e_distanceJoint: {
            auto* s = static_cast<b2DistanceJoint*>(j);
            b2DistanceJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            d.localAnchorA = s->GetLocalAnchorA();
            d.localAnchorB = s->GetLocalAnchorB();
            d.length = s->GetLength();
            d.minLength = s->GetMinLength();
            d.maxLength = s->GetMaxLength();
            d.stiffness = s->GetStiffness();
            d.damping = s->GetDamping();
            d.collideConnected = s->GetCollideConnected();
            return to.CreateJoint(&d);
        }
        case e_weldJoint: {
            auto* s = static_cast<b2WeldJoint*>(j);
            b2WeldJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            d.localAnchorA = s->GetLocalAnchorA();
            d.localAnchorB = s->GetLocalAnchorB();
            d.referenceAngle = s->GetReferenceAngle();
            d.stiffness = s->GetStiffness();
            d.damping = s->GetDamping();
            d.collideConnected = s->GetCollideConnected();
            return to.CreateJoint(&d);
        }
        case e_revoluteJoint: {
            auto* s = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            d.localAnchorA = s->GetLocalAnchorA();
            d.localAnchorB = s->GetLocalAnchorB();
            // Copied rather than measured from the bodies' present angles, because the limits
            // count from it. If the joint was made at relative angle 0 and now stands at 0.5 rad,
            // measuring afresh would let an upper limit of 1.0 reach 1.5.
            d.referenceAngle = s->GetReferenceAngle();
            d.enableLimit = s->IsLimitEnabled();
            d.lowerAngle = s->GetLowerLimit();
            d.upperAngle = s->GetUpperLimit();
            d.enableMotor = s->IsMotorEnabled();
            d.motorSpeed = s->GetMotorSpeed();
            d.maxMotorTorque = s->GetMaxMotorTorque();
            d.collideConnected = s->GetCollideConnected();
            return to.CreateJoint(&d);
        }
        case e_prismaticJoint: {
            auto* s = static_cast<b2PrismaticJoint*>(j);
            b2PrismaticJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            d.localAnchorA = s->GetLocalAnchorA();
            d.localAnchorB = s->GetLocalAnchorB();
            d.localAxisA = s->GetLocalAxisA();
            d.referenceAngle = s->GetReferenceAngle();
            d.enableLimit = s->IsLimitEnabled();
            d.lowerTranslation = s->GetLowerLimit();
            d.upperTranslation = s->GetUpperLimit();
            d.enableMotor = s->IsMotorEnabled();
            d.motorSpeed = s->GetMotorSpeed();
            d.maxMotorForce = s->GetMaxMotorForce();
            d.collideConnected = s->GetCollideConnected();
            return to.CreateJoint(&d);
        }
        default:
            return nullptr;
    }
}

// Every proxy of a broad phase, by its shape and child.
struct ProxyLister {
    const b2BroadPhase* broadPhase;
    std::unordered_map<const b2Fixture*, std::vector<int32>> ids;  // by child index
    bool QueryCallback(int32 id) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(id));
        std::vector<int32>& of = ids[proxy->fixture];
        const auto child = static_cast<std::size_t>(proxy->childIndex);
        // Children can arrive in any order, so gaps hold b2_nullNode: if child 2 comes first, the
        // list becomes null, null, id.
        if (of.size() <= child) of.resize(child + 1, b2_nullNode);
        of[child] = id;
        // Returning true keeps the query going; false would end it at the first proxy.
        return true;
    }
    explicit ProxyLister(const b2BroadPhase& bp) : broadPhase(&bp) {
        b2AABB all;
        all.lowerBound.Set(-b2_maxFloat, -b2_maxFloat);
        all.upperBound.Set(b2_maxFloat, b2_maxFloat);
        bp.Query(this, all);
    }
};

// The tolerance grows with the coordinate: about 0.00001 near 0 and 0.001 near 100. An exact test
// would fail on the rounding left by taking r off and letting the tree add it back, and such boxes
// would be refiled on each call.
bool NearBox(const b2AABB& a, const b2AABB& b) {
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * (1.0f + std::fabs(x)); };
    return near(a.lowerBound.x, b.lowerBound.x) && near(a.lowerBound.y, b.lowerBound.y) &&
           near(a.upperBound.x, b.upperBound.x) && near(a.upperBound.y, b.upperBound.y);
}

// A long-running world's broad-phase boxes are not the tight ones a new shape gets: a moving
// shape's box reaches ahead of it and a box shrinks only once it is far too large. The copy's
// boxes are set to the source's (those that differ), so both worlds find the same candidate
// pairs.
void CopyBroadPhaseBoxes(const b2World& from, b2World& to,
                         const std::unordered_map<const b2Fixture*, b2Fixture*>& fixtures) {
    const b2BroadPhase& src = from.GetContactManager().m_broadPhase;
    b2BroadPhase& dst = const_cast<b2ContactManager&>(to.GetContactManager()).m_broadPhase;
    const ProxyLister mine(src), theirs(dst);
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension), still(0, 0);
    for (const auto& [f, ids] : mine.ids) {
        auto copy = fixtures.find(f);
        // A source shape without an entry in the map has no counterpart to adjust.
        if (copy == fixtures.end()) continue;
        auto copyIds = theirs.ids.find(copy->second);
        if (copyIds == theirs.ids.end()) continue;
        for (std::size_t child = 0; child < ids.size() && child < copyIds->second.size(); ++child) {
            const int32 a = ids[child], b = copyIds->second[child];
            if (a == b2_nullNode || b == b2_nullNode) continue;
            // The tree widens the box it is given by r: hand it the source's box less r, after a
            // first move away so that the tree takes the box whatever it held.
            const b2AABB fat = src.GetFatAABB(a);
            // MoveProxy also queues a proxy for a new pair search, so boxes that already agree are
            // left alone.
            if (NearBox(fat, dst.GetFatAABB(b))) continue;
            // Along one axis, with r = 0.1 and a source box from 0 to 2: the away box is 3 to 4,
            // then the inner box 0.1 to 1.9 is widened back to 0 to 2. The zero displacement keeps
            // the tree from stretching the box ahead.
            b2AABB away;
            away.lowerBound = fat.upperBound + b2Vec2(1, 1);
            away.upperBound = away.lowerBound + b2Vec2(1, 1);
            dst.MoveProxy(b, away, still);
            b2AABB inner;
            inner.lowerBound = fat.lowerBound + r;
            inner.upperBound = fat.upperBound - r;
            dst.MoveProxy(b, inner, still);
        }
    }
}

}  // namespace

PlainWorldCopy::PlainWorldCopy(const PhysicsWorld& from, const std::vector<const Collider2D*>& outlines)
    : filter_(std::make_unique<Filter>()) {
    b2World* src = from.solver();
    source_ = src;
    world_ = std::make_unique<b2World>(src->GetGravity());
    // The matrix is read once, here; changing the source's layer settings afterwards does not
    // alter this table.
    for (int i = 0; i < 32; ++i)
        filter_->collides[static_cast<std::size_t>(i)] =
            static_cast<std::uint32_t>(from.GetLayerCollisionMask(i));
    world_->SetContactFilter(filter_.get());
    world_->SetAllowSleeping(src->GetAllowSleeping());
    world_->SetWarmStarting(src->GetWarmStarting());
    world_->SetContinuousPhysics(src->GetContinuousPhysics());

    std::unordered_map<const b2Body*, b2Body*> bodies;
    std::unordered_map<const b2Fixture*, b2Fixture*>& fixtures = fixtures_;
    for (b2Body* b : InCreationOrder(src->GetBodyList())) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.allowSleep = b->IsSleepingAllowed();
        d.awake = b->IsAwake();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.enabled = b->IsEnabled();
        d.gravityScale = b->GetGravityScale();
        b2Body* copy = world_->CreateBody(&d);
        bodies[b] = copy;
        for (b2Fixture* f : InCreationOrder(b->GetFixtureList())) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the two worlds share no geometry.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            const auto* owner = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
            // The layer is stored as it is now. A fixture without an owning collider counts as
            // layer 0.
            fd.userData.pointer = static_cast<std::uintptr_t>(owner ? owner->layer_ : 0);
            fixtures[f] = copy->CreateFixture(&fd);
        }
        // Static and kinematic bodies are followed through the collider that owns the first listed
        // shape, the newest one. A body without shapes, or whose first shape has no owner, gets no
        // entry and stays where it was created.
        if (d.type != b2_dynamicBody) {
            if (b2Fixture* f = b->GetFixtureList())
                if (auto* owner = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
                    placed_.push_back({Ref<Collider2D>(owner), copy});
        } else {
            // Creating shapes works out the mass from their densities, but the source's mass may
            // have been set directly: shapes worth 2 on a body set to 5 must still give 5. This
            // has to follow the last CreateFixture, which would otherwise recompute it.
            b2MassData md;
            b->GetMassData(&md);
            copy->SetMassData(&md);
            // dynamic_ and sources_ grow together; FollowPoses pairs them by index.
            dynamic_.push_back(copy);
            sources_.emplace_back(reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer));
        }
    }
    // Joints need both end bodies, so they wait until every body is in the map.
    for (b2Joint* j : InCreationOrder(src->GetJointList())) {
        if (!CopyJoint(*world_, j, bodies[j->GetBodyA()], bodies[j->GetBodyB()])) ++skippedJoints_;
    }
    CopyBroadPhaseBoxes(*src, *world_, fixtures);
    for (const Collider2D* c : outlines) {
        // A null collider still takes a slot, so indices match the caller's list: with A, null, B,
        // the outline of B is at 2.
        std::vector<b2Fixture*>& out = outline_.emplace_back();
        outlineSources_.emplace_back(c);
        if (!c) continue;
        for (b2Fixture* f : c->fixtures_)
            if (auto it = fixtures.find(f); it != fixtures.end()) out.push_back(it->second);
    }
}

// Defined here because Filter is complete only in this file, and deleting filter_ needs the full
// type.
PlainWorldCopy::~PlainWorldCopy() = default;

namespace {
// Puts `copy` where `from` stands, unless it already does.
void PlaceAt(b2Body* copy, const b2Body* from) {
    // The comparison is exact on purpose: SetTransform stores the values it is given, so an
    // unmoved body matches and its boxes are not touched. Velocities are left alone.
    const b2Vec2 at = from->GetPosition();
    const float angle = from->GetAngle();
    const b2Vec2 now = copy->GetPosition();
    if (at.x != now.x || at.y != now.y || angle != copy->GetAngle()) copy->SetTransform(at, angle);
}
}  // namespace

void PlainWorldCopy::FollowPlacedBodies() {
    // The body is looked up through the collider's current host_ on each call, not remembered.
    // With no collider or no host, the copy keeps its last pose.
    for (const Placed& p : placed_)
        if (const Collider2D* c = p.source.get(); c && c->host_) PlaceAt(p.copy, c->host_);
}

// Moves the dynamic bodies only, but the box copy below covers all mapped shapes. A later
// FollowPlacedBodies can refile the boxes of bodies it moves.
void PlainWorldCopy::FollowPoses() {
    for (std::size_t i = 0; i < dynamic_.size(); ++i)
        if (const Rigidbody2D* rb = sources_[i].get(); rb && rb->body_) PlaceAt(dynamic_[i], rb->body_);
    // A moved copy's boxes are made anew around it, without the reach ahead that its source's
    // have from moving: the next step would refile them all. The copy takes the source's boxes
    // instead, and the pairs they make now, as the source found them in its own last step.
    CopyBroadPhaseBoxes(*source_, *world_, fixtures_);
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

// `outline` is the index in the constructor's list and `piece` the index in the source collider's
// present fixtures_. Returns null if either is out of range, the collider is gone or the shape is
// not a polygon. The result still belongs to the source fixture and must not outlive it.
const b2PolygonShape* PlainWorldCopy::SourceOutlinePiece(std::size_t outline, std::size_t piece) const {
    const Collider2D* c = outline < outlineSources_.size() ? outlineSources_[outline].get() : nullptr;
    if (!c || piece >= c->fixtures_.size()) return nullptr;
    const b2Fixture* f = c->fixtures_[piece];
    return f->GetType() == b2Shape::e_polygon ? static_cast<const b2PolygonShape*>(f->GetShape()) : nullptr;
}

namespace {
PlainWorldCopy::Counts Count(b2World& w) {
    PlainWorldCopy::Counts n;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        ++n.bodies;
        // Static bodies never count as awake, whatever their flag says.
        if (b->IsAwake() && b->GetType() != b2_staticBody) ++n.awake;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n.shapes;
    }
    // A contact exists once two boxes overlap, even if the shapes do not: two boxes 0.05 apart,
    // each widened by 0.1, add one to contacts and none to touching.
    for (b2Contact* k = w.GetContactList(); k; k = k->GetNext()) {
        ++n.contacts;
        if (k->IsTouching()) ++n.touching;
    }
    return n;
}
}  // namespace

PlainWorldCopy::Counts PlainWorldCopy::counts() const {
    return Count(*world_);
}

PlainWorldCopy::Counts PlainWorldCopy::CountsOf(const PhysicsWorld& layer) {
    return Count(*layer.solver());
}

int PlainWorldCopy::bodyCount() const {
    return world_->GetBodyCount();
}

// Joints that CopyJoint could not recreate are not in this number; skippedJoints_ holds them.
int PlainWorldCopy::jointCount() const {
    return world_->GetJointCount();
}

}  // namespace engine
