#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

namespace {

inline b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}

physics::ShapeData::Kind KindOf(const b2Fixture* f) {
    switch (f->GetType()) {
        case b2Shape::e_circle:
            return physics::ShapeData::Kind::Circle;
        case b2Shape::e_edge:
            return physics::ShapeData::Kind::Edge;
        default:
            return physics::ShapeData::Kind::Polygon;
    }
}

void WriteShape(b2Shape* shape, const physics::ShapeData& s) {
    switch (s.kind) {
        case physics::ShapeData::Kind::Polygon:
            physics::WritePolygon(*static_cast<b2PolygonShape*>(shape), s);
            break;
        case physics::ShapeData::Kind::Circle: {
            auto* c = static_cast<b2CircleShape*>(shape);
            c->m_p = B(s.v[0]);
            c->m_radius = s.radius;
            break;
        }
        case physics::ShapeData::Kind::Edge:
            static_cast<b2EdgeShape*>(shape)->SetTwoSided(B(s.v[0]), B(s.v[1]));
            break;
    }
}

Vector2 AnchorOf(b2Fixture* f) {
    const b2Shape* shape = f->GetShape();
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const b2Vec2 p = static_cast<const b2CircleShape*>(shape)->m_p;
            return {p.x, p.y};
        }
        case b2Shape::e_edge: {
            const auto* e = static_cast<const b2EdgeShape*>(shape);
            return {0.5f * (e->m_vertex1.x + e->m_vertex2.x), 0.5f * (e->m_vertex1.y + e->m_vertex2.y)};
        }
        default: {
            const auto* p = static_cast<const b2PolygonShape*>(shape);
            Vector2 a{};
            for (int i = 0; i < p->m_count; ++i) a += Vector2{p->m_vertices[i].x, p->m_vertices[i].y};
            return p->m_count > 0 ? a / static_cast<float>(p->m_count) : a;
        }
    }
}

// The solver starts a contact's solve from last step's impulses; they are wrong once the shape
// jumped elsewhere.
void ForgetImpulses(b2Body* body, b2Fixture* f) {
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        b2Contact* k = ce->contact;
        if (k->GetFixtureA() != f && k->GetFixtureB() != f) continue;
        b2Manifold* man = k->GetManifold();
        for (int i = 0; i < man->pointCount; ++i) {
            man->points[i].normalImpulse = 0;
            man->points[i].tangentImpulse = 0;
        }
    }
}

bool NearAffine(const physics::Affine2& a, const physics::Affine2& b) {
    const float lin = 1e-5f * std::max(1.0f, std::max(a.c0.magnitude(), a.c1.magnitude()));
    const float pos = 1e-5f * std::max(1.0f, a.t.magnitude());
    auto close = [](Vector2 x, Vector2 y, float eps) {
        return std::fabs(x.x - y.x) <= eps && std::fabs(x.y - y.y) <= eps;
    };
    return close(a.c0, b.c0, lin) && close(a.c1, b.c1, lin) && close(a.t, b.t, pos);
}

}  // namespace

Collider2D::~Collider2D() {
    if (registered_ && world_) world_->removeCollider(this, false);
}

void Collider2D::Reflect(FieldVisitor& v) {
    v.field("isTrigger", isTrigger_).field("offset", offset_).field("sharedMaterial", material_);
    if (v.reading()) {
        if (!IsFinite(offset_)) offset_ = {};
        if (!std::isfinite(material_.friction) || material_.friction < 0) material_.friction = 0.4f;
        if (!std::isfinite(material_.bounciness) || material_.bounciness < 0) material_.bounciness = 0;
    }
}

void Collider2D::OnEnable() {
    joinWorld().addCollider(this);
}

void Collider2D::OnDisable() {
    if (registered_ && world_) world_->removeCollider(this, true);
}

void Collider2D::set_isTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    // A sensor and a solid shape report differently: the contacts start over.
    if (registered_ && world_) world_->reattachCollider(this);
}

void Collider2D::set_offset(Vector2 o) {
    if (refuse(IsFinite(o), "offset")) return;
    if (o == offset_) return;
    offset_ = o;
    shapeChanged();
}

void Collider2D::set_sharedMaterial(const PhysicsMaterial2D& m) {
    if (refuse(std::isfinite(m.friction) && std::isfinite(m.bounciness), "material")) return;
    material_ = {std::max(0.0f, m.friction), std::max(0.0f, m.bounciness)};
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(material_.friction);
        f->SetRestitution(material_.bounciness);
    }
    if (!host_ || fixtures_.empty()) return;
    // Contacts already touching mix their friction and bounciness when they begin: mix again.
    for (b2ContactEdge* ce = host_->GetContactList(); ce; ce = ce->next) {
        b2Contact* k = ce->contact;
        if (reinterpret_cast<Collider2D*>(k->GetFixtureA()->GetUserData().pointer) == this ||
            reinterpret_cast<Collider2D*>(k->GetFixtureB()->GetUserData().pointer) == this) {
            k->ResetFriction();
            k->ResetRestitution();
        }
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (registered_) return hostRb_;
    for (GameObject* g = gameObject(); g; g = g->parentObject())
        if (auto* rb = g->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return registered_ && world_ && world_->IsTouching(this, other);
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    return registered_ && world_ && world_->IsTouchingLayers(this, layerMask);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!IsFinite(point)) return false;
    if (world_) world_->maybeAutoSync();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(B(point))) return true;
    return false;
}

Vector2 Collider2D::toWorld(Vector2 local) const {
    return transform()->TransformPoint({local.x, local.y, 0});
}

physics::Affine2 Collider2D::bodyTransform() const {
    Transform* tf = transform();
    Transform* host = hostTf_ ? hostTf_ : tf;
    const Vector3 o = tf->TransformPoint({0, 0, 0});
    const Vector3 x = tf->TransformPoint({1, 0, 0});
    const Vector3 y = tf->TransformPoint({0, 1, 0});
    const Vector3 p = host->position();
    const float th = -host->angle() * Mathf::Deg2Rad;
    const float c = std::cos(th), s = std::sin(th);
    auto rot = [c, s](Vector2 v) { return Vector2{v.x * c - v.y * s, v.x * s + v.y * c}; };
    physics::Affine2 a;
    a.c0 = rot(Vector2(x - o));
    a.c1 = rot(Vector2(y - o));
    a.t = rot(Vector2(o - p));
    return a;
}

physics::ConvexDecomposer& Collider2D::decomposer() const {
    return world_->decomposer();
}

void Collider2D::shapeChanged() {
    if (registered_ && host_) rebuildFixtures();
}

void Collider2D::checkPlacement() {
    if (!registered_ || !host_) return;
    if (!NearAffine(bodyTransform(), affine_)) rebuildFixtures();
}

void Collider2D::rebuildFixtures() {
    if (!host_ || !world_ || world_->locked()) return;
    physics::ShapeList& list = world_->shapeScratch();
    list.clear();
    affine_ = bodyTransform();
    list.xf = affine_;
    buildShapes(list);

    // Each shape is written into an existing solver shape of its kind: contacts and their
    // warm-started impulses survive an outline that changes a little every step (the sand
    // surface). Shapes and old solver shapes are paired in order, looking a few old shapes ahead
    // for one that stands where the shape does, so a piece added or dropped in the middle of an
    // outline does not move every later shape to its neighbour's place (which would refile them
    // all in the broad phase); a shape with no such partner takes any old shape that is left
    // over. Only shapes beyond that are made anew; the body's broad phase and its mass are
    // updated once for all of them.
    b2Body* body = host_;
    const std::size_t n = list.shapes.size();
    const std::size_t m = fixtures_.size();
    bool rewritten = false;
    std::vector<b2Fixture*>& next = list.fixtures;
    next.assign(n, nullptr);
    std::vector<Vector2>& anchors = list.points;
    anchors.resize(m);
    std::vector<physics::ShapeData::Kind>& kinds = list.kinds;
    kinds.resize(m);
    for (std::size_t k = 0; k < m; ++k) {
        anchors[k] = AnchorOf(fixtures_[k]);
        kinds[k] = KindOf(fixtures_[k]);
    }
    constexpr std::size_t kLookAhead = 4;
    auto write = [&](std::size_t i, std::size_t k, bool far) {
        b2Fixture* f = fixtures_[k];
        WriteShape(f->GetShape(), list.shapes[i]);
        if (far) ForgetImpulses(body, f);  // it now stands for another part of the outline
        next[i] = f;
        fixtures_[k] = nullptr;
        rewritten = true;
    };
    std::size_t j = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const physics::ShapeData& s = list.shapes[i];
        const Vector2 at = s.anchor();
        const float reach = 0.5f * std::max(s.reachFrom(at), physics::kLinearSlop);
        for (std::size_t k = j; k < m && k < j + kLookAhead; ++k) {
            if (!fixtures_[k] || kinds[k] != s.kind) continue;
            if ((anchors[k] - at).sqrMagnitude() > reach * reach) continue;
            write(i, k, false);
            j = k + 1;
            break;
        }
    }
    std::size_t spare[3] = {0, 0, 0};  // by kind
    for (std::size_t i = 0; i < n; ++i) {
        if (next[i]) continue;
        const physics::ShapeData::Kind kind = list.shapes[i].kind;
        std::size_t& k = spare[static_cast<std::size_t>(kind)];
        while (k < m && (!fixtures_[k] || kinds[k] != kind)) ++k;
        if (k < m) write(i, k, true);
    }
    for (auto it = fixtures_.rbegin(); it != fixtures_.rend(); ++it)
        if (*it) body->DestroyFixture(*it);
    for (std::size_t i = 0; i < n; ++i) {
        if (next[i]) continue;
        const physics::ShapeData& s = list.shapes[i];
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
        b2Shape* shape = &polygon;
        if (s.kind == physics::ShapeData::Kind::Circle) shape = &circle;
        if (s.kind == physics::ShapeData::Kind::Edge) shape = &edge;
        WriteShape(shape, s);
        b2FixtureDef def;
        def.shape = shape;
        def.density = 0;  // set below, once, so the body is weighed once
        def.friction = material_.friction;
        def.restitution = material_.bounciness;
        def.isSensor = isTrigger_;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        next[i] = body->CreateFixture(&def);
        next[i]->SetDensity(isTrigger_ ? 0.0f : 1.0f);
    }
    fixtures_.assign(next.begin(), next.end());
    // New shapes enter the broad phase as they are made; rewritten ones need their boxes again.
    if (rewritten) body->SetTransform(body->GetPosition(), body->GetAngle());
    if (hostRb_) hostRb_->applyMass();
    // A changed shape may leave bodies resting on it hanging in the air: wake them.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

void Collider2D::destroyFixtures() {
    if (host_ && !(world_ && world_->locked()) && !fixtures_.empty()) {
        // What rested on these shapes must notice they are gone.
        for (b2ContactEdge* ce = host_->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
        for (auto it = fixtures_.rbegin(); it != fixtures_.rend(); ++it) host_->DestroyFixture(*it);
    }
    fixtures_.clear();
}

}  // namespace engine
