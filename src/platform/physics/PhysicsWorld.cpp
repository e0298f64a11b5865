/*
 * Couples the scene's bodies, colliders and joints to a Box2D world and turns solver contacts into
 * component callbacks. A step copies changed transforms into the solver, applies queued moves,
 * runs it, writes poses back, looks for overloaded joints and then delivers the reports. Contacts
 * are gathered into pairs of colliders while the solver runs; handlers are called afterwards, when
 * components may be added or removed. Pose fingerprints keep a pose that physics wrote from being
 * read back as a move. Removals leave holes in the lists, which the next step closes.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConvexDecomposer.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeList.h"

namespace engine {

namespace {

// Ray lengths are clamped to this, so an infinite distance still gives the solver a finite end
// point.
constexpr float kMaxRayLength = 1e6f;
// Slack in world units, so that shapes which just touch still count in spite of float rounding. It
// also gives the box of a point search some size.
constexpr float kOverlapTolerance = 1e-5f;
// The fingerprint of an empty chain, on which the levels are then mixed.
constexpr std::uint64_t kHashSeed = 1469598103934665603ull;
constexpr std::uint64_t kHashPrime = 1099511628211ull;

inline b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 V(const b2Vec2& v) {
    return {v.x, v.y};
}

// The user data holds the owning collider's address. A fixture made without one gives null, which
// the contact callbacks and the queries test for.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
Joint2D* JointOf(b2Joint* j) {
    return reinterpret_cast<Joint2D*>(j->GetUserData().pointer);
}

// Layers outside 0..31 count as layer 0, so shifting a 32-bit mask by the result is defined: 40
// becomes 0, 31 stays 31.
int ClampLayer(int layer) {
    return (layer < 0 || layer > 31) ? 0 : layer;
}

// One level's share of a chain's fingerprint, over the fingerprint of the levels above it.
inline std::uint64_t MixLevel(std::uint64_t above, const Transform* t) {
    // The address goes in as well as the version, so exchanging a parent for another one with the
    // same version still changes the result. The multiplications make the order of the levels
    // count.
    const std::uint64_t h =
        (above ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t))) * kHashPrime;
    return (h ^ t->poseVersion()) * kHashPrime;
}

// A fingerprint of the poses from `t` up to (not including) `stop`: it changes whenever any of
// those transforms is written or the chain of parents changes. `depth` counts the levels walked;
// `reached` tells whether `stop` was met on the way up. It is worked out from the top down, so a
// transform's fingerprint is its parent's with its own level mixed in: siblings share the work
// (see ParentHash).
std::uint64_t ChainHash(const Transform* t, const Transform* stop, int* depth = nullptr,
                        bool* reached = nullptr) {
    // An empty chain has depth 0. With a null stop, running past the root counts as reached; with
    // a real one, reached becomes false when the chain ends without meeting it.
    if (!t || t == stop) {
        if (depth) *depth = 0;
        if (reached) *reached = (t == stop);
        return kHashSeed;
    }
    int d = 0;
    // The parents come first, as their fingerprint is the input of this level. For a child of a
    // root object d comes back as 1 and the depth becomes 2.
    const std::uint64_t above = ChainHash(t->parent(), stop, &d, reached);
    if (depth) *depth = d + 1;
    return MixLevel(above, t);
}

// ChainHash(t, nullptr) of transform after transform, the last parent's kept: for a pass that
// writes no transform (the pieces on a deck, one after another, share their parent's).
class ParentHash {
  public:
    // The chain above is hashed again only when the parent differs from that of the last call. A
    // write to an ancestor between two calls would go unnoticed, which is why the pass may write
    // no transform.
    std::uint64_t Of(const Transform* t, int* depth = nullptr, const Transform** parentOut = nullptr) {
        const Transform* parent = t->parent();
        if (parentOut) *parentOut = parent;
        // held_ is needed beside the comparison: a first transform without a parent would match
        // the initial null parent_ and get the hash 0 in place of the seed.
        if (!held_ || parent != parent_) {
            hash_ = ChainHash(parent, nullptr, &depth_);
            parent_ = parent;
            held_ = true;
        }
        if (depth) *depth = depth_ + 1;
        return MixLevel(hash_, t);
    }

  private:
    const Transform* parent_ = nullptr;
    std::uint64_t hash_ = 0;
    int depth_ = 0;
    bool held_ = false;
};

// The world frame of one parent chain as Transform's own maps work it out, with the same float
// steps, so the same values: the inverse map of a world point (InverseTransformPoint), the world
// angle and the world depth of a child. Bodies under one parent (the pieces on a deck) take its
// turns once instead of once each. For one pass that writes transforms only through Wrote(): a
// write to a level of the chain drops the frame.
class ParentFrame {
  public:
    // Makes the frame the one of `p`'s chain (p not null).
    void Take(const Transform* p) {
        // Comparing the first level is enough, because Wrote() empties the frame as soon as one of
        // its levels changes.
        if (!levels_.empty() && levels_.front().t == p) return;
        levels_.clear();
        angle_ = 0;
        for (const Transform* t = p; t; t = t->parent()) {
            Level l;
            l.t = t;
            l.pos = t->localPosition();
            l.scale = t->localScale();
            l.unit = l.scale.x == 1 && l.scale.y == 1 && l.scale.z == 1;
            Transform::InverseTurn(t->localAngle(), l.c, l.s);
            if (levels_.empty())
                angle_ = t->localAngle();
            else
                angle_ += t->localAngle();
            levels_.push_back(l);
        }
        // Mixed from the root down, as ChainHash does it, so that ChildHash() gives the same value
        // that syncIn() will compare with.
        hash_ = kHashSeed;
        for (std::size_t i = levels_.size(); i-- > 0;) hash_ = MixLevel(hash_, levels_[i].t);
    }
    // `t` was written: a frame it is a level of is stale.
    void Wrote(const Transform* t) {
        // Emptying the levels makes the next Take() build the frame again, even for the same
        // parent.
        for (const Level& l : levels_)
            if (l.t == t) {
                levels_.clear();
                return;
            }
    }
    // What p->InverseTransformPoint(w) gives: the root's map first, down to the parent's.
    Vector3 Inverse(Vector3 w) const {
        // The levels are stored from the parent up, so the walk goes backwards to begin at the
        // root.
        Vector3 p = w;
        for (std::size_t i = levels_.size(); i-- > 0;) {
            const Level& l = levels_[i];
            if (l.unit) {  // the same values: a division by 1 gives its dividend
                p = p - l.pos;
                p = {p.x * l.c - p.y * l.s, p.x * l.s + p.y * l.c, p.z};
            } else {
                p = Transform::InverseLevel(p, l.pos, l.c, l.s, l.scale);
            }
        }
        return p;
    }
    float angle() const { return angle_; }  // p->angle()
    // What child->position().z gives from the child's local depth, without the turns the x and y
    // need.
    float WorldZ(float localZ) const {
        // From the parent up to the root: a local z of 2 under a parent with z scale 3 and z
        // position 1 gives 2 * 3 + 1 = 7.
        float z = localZ;
        for (const Level& l : levels_) {
            const float scaled = z * l.scale.z;
            z = scaled + l.pos.z;
        }
        return z;
    }
    // ChainHash(child, nullptr) of a child of the chain's first level.
    std::uint64_t ChildHash(const Transform* child) const { return MixLevel(hash_, child); }
    void Clear() { levels_.clear(); }

  private:
    // One transform of the chain, copied with its inverse turn worked out, so that further
    // children need no trigonometry.
    struct Level {
        const Transform* t = nullptr;
        Vector3 pos, scale;
        float c = 1, s = 0;
        bool unit = true;  // scale (1, 1, 1)
    };
    std::vector<Level> levels_;
    float angle_ = 0;
    std::uint64_t hash_ = 0;  // ChainHash of the chain
};

std::string PathOf(const Component* c) {
    return c && c->gameObject() ? c->gameObject()->path() : std::string("?");
}

// Collects the fixtures whose broad-phase boxes meet the query box; returning true asks the solver
// to go on. out must be set before the query.
struct FixtureCollector final : b2QueryCallback {
    std::vector<b2Fixture*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(f);
        return true;
    }
};

template <class Fn>
struct RayCollector final : b2RayCastCallback {
    Fn fn;
    explicit RayCollector(Fn f) : fn(std::move(f)) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        fn(f, p, n, fraction);
        return 1.0f;  // keep going without clipping: every hit is wanted
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------

struct BodyRec {
    // What the world remembers of a body between steps. rb is null in a hole left by removeBody();
    // otherwise rb->slot_ is the index of this record.
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    Transform* tf = nullptr;
    std::uint64_t hash = 0;             // pose fingerprint after the last write by physics
    int depth = 0;                      // 1 for a root object
    const Transform* parent = nullptr;  // as the step's syncIn found it (nothing reparents before writeBack)
    // The solver pose on which body and transform last agreed. writeBack() compares with it
    // exactly, and recover() goes back to it.
    b2Vec2 lastPos{0, 0};
    float lastAngle = 0;
};

// The contact state of two colliders: the solver keeps one contact per pair of shapes (a
// decomposed polygon has many), the callbacks speak of colliders.
struct Pair {
    Collider2D* a = nullptr;  // the earlier-created collider
    Collider2D* b = nullptr;
    // The smaller serial in the upper 32 bits, the larger in the lower: 3 and 7 give 3 * 2^32 + 7,
    // whichever fixture the solver names first.
    std::uint64_t key = 0;
    int count = 0;              // touching solver contacts
    std::uint8_t reported = 0;  // bit 0: a's side has had its enter; bit 1: b's side
    bool begun = false;         // started touching during the last step
    bool trigger = false;
    // False once the pair is removed; the slot then waits for compactPairs() before it is used
    // again.
    bool live = false;
    Vector2 enterVelocity;  // b's contact point velocity relative to a's at first touch
    std::vector<b2Contact*> contacts;
};

enum class Phase { Enter, Stay, Exit };

// The solver side of PhysicsWorld. It is the contact listener, contact filter and destruction
// listener of its own b2World, so those events arrive here and change the pair table or the
// components' pointers.
struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    Impl(PhysicsWorld& s, Engine& e) : self(s), engine(e), world(b2Vec2(0.0f, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
        // A default definition makes a static body. Without fixtures or user data it touches
        // nothing and belongs to no Rigidbody2D.
        b2BodyDef gd;
        ground = world.CreateBody(&gd);
        // Every layer meets every other at first. loadLayers() only takes pairs away, so the fill
        // has to come before it.
        collides.fill(0xFFFFFFFFu);
        loadLayers();
    }

    PhysicsWorld& self;
    Engine& engine;
    b2World world;
    b2Body* ground = nullptr;

    std::vector<BodyRec> bodies;
    // Emptied records in bodies. A removal leaves its slot in place, so the indices held by
    // running loops and by slot_ stay right until compactLists().
    std::size_t bodyHoles = 0;
    // Indices into bodies, the shallowest objects first. It is marked dirty when a body comes or
    // goes, or a depth or an index changes.
    std::vector<std::size_t> writeOrder;
    bool writeOrderDirty = true;
    std::vector<Collider2D*> colliders;
    std::size_t colliderHoles = 0;
    std::vector<Joint2D*> joints;
    std::size_t jointHoles = 0;

    ParentFrame frame_;  // writeBack's
    // Bodies with a queued move or rotation. The two lists below run parallel to it during a step
    // and hold the velocities from before the move.
    std::vector<Rigidbody2D*> movers;
    std::vector<b2Vec2> moverVelocity;
    std::vector<float> moverSpin;

    std::vector<Pair> pairs;
    // freePairs holds slots ready for reuse; pendingFree holds slots whose index may still stand
    // in order.
    std::vector<std::uint32_t> freePairs, pendingFree;
    std::unordered_map<std::uint64_t, std::uint32_t> pairIndex;
    std::vector<std::uint32_t> order;     // pairs in key order (dead ones until the next compaction)
    std::vector<std::uint32_t> newOrder;  // pairs made since, merged into `order` before reports
    std::vector<std::uint32_t> mergedOrder;
    std::vector<const Object*> gone;  // objects destroyed while callbacks run
    std::vector<std::uint32_t> dispatchList;
    std::vector<Ref<Joint2D>> breaks, breakList;
    // Number of collider pairs with at least one touching solver contact.
    int touching = 0;

    std::array<std::string, 32> layerNames;
    // Bit j of row i is set when layers i and j collide. setIgnore() keeps the matrix symmetric,
    // so a reader needs only one of the two rows.
    std::array<std::uint32_t, 32> collides{};

    physics::ConvexDecomposer decomposer;
    physics::ShapeList shapes;
    // Filled by gather() and overwritten by the next gather(), so a caller must be done with it
    // before starting another.
    std::vector<b2Fixture*> fixtureScratch;
    FixtureCollector collector;

    // 0 is left for colliders that were never added. Serials rise in the order of first adding,
    // which makes them the sorting key for pairs and results.
    std::uint32_t nextSerial = 1;
    float lastDt = 0.02f;
    std::int64_t steps = 0;
    bool inStep = false;
    bool dispatching = false;
    int reporting = 0;  // callbacks running (possibly outside the dispatch: exits on disable)
    // Set by the destructor; it silences exit reports and makes locked() true.
    bool tearingDown = false;

    // ---- solver callbacks (inside the step, or while shapes are destroyed) ----

    void BeginContact(b2Contact* k) override {
        Collider2D* ca = ColliderOf(k->GetFixtureA());
        Collider2D* cb = ColliderOf(k->GetFixtureB());
        if (!ca || !cb || ca == cb) return;
        // Ordered by serial, so the pair and its key do not depend on which fixture the solver
        // calls A.
        Collider2D* lo = ca->serial_ < cb->serial_ ? ca : cb;
        Collider2D* hi = lo == ca ? cb : ca;
        const std::uint64_t key = (static_cast<std::uint64_t>(lo->serial_) << 32) | hi->serial_;
        auto it = pairIndex.find(key);
        const std::uint32_t idx = it != pairIndex.end() ? it->second : newPair(lo, hi, key);
        Pair& p = pairs[idx];
        p.contacts.push_back(k);
        // Only the first contact makes the pair touch. When three pieces of a decomposed collider
        // meet the same other shape, count goes to 3 and touching rises by 1.
        if (p.count++ == 0) {
            ++touching;
            // A pair with reports behind it has parted and met again before its exit went out. It
            // carries on with stays and gets no second enter.
            if (p.reported == 0) {
                p.begun = true;
                p.trigger = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
                p.enterVelocity = relativeVelocity(k, lo);
            }
        }
    }

    // Runs inside the step and also when a touching shape is destroyed. Reaching 0 sends nothing
    // here: the exit is left to dispatch() or endPairsOf().
    void EndContact(b2Contact* k) override {
        Collider2D* ca = ColliderOf(k->GetFixtureA());
        Collider2D* cb = ColliderOf(k->GetFixtureB());
        if (!ca || !cb || ca == cb) return;
        const std::uint64_t key = ca->serial_ < cb->serial_
                                      ? (static_cast<std::uint64_t>(ca->serial_) << 32) | cb->serial_
                                      : (static_cast<std::uint64_t>(cb->serial_) << 32) | ca->serial_;
        auto it = pairIndex.find(key);
        // The pair was removed before its contacts ended, and its count was taken off touching
        // then. A contact missing from the list is passed over below for the same reason: the
        // count must not drop twice.
        if (it == pairIndex.end()) return;
        Pair& p = pairs[it->second];
        auto pos = std::find(p.contacts.begin(), p.contacts.end(), k);
        if (pos == p.contacts.end()) return;
        p.contacts.erase(pos);
        if (--p.count == 0) --touching;
    }

    // Takes the place of the solver's own category and group test, so the layer matrix decides
    // alone. For layers 2 and 4, bit 4 of row 2 is read. Fixtures without a collider collide with
    // everything.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return true;
        return ((collides[static_cast<std::size_t>(a->layer_)] >> b->layer_) & 1u) != 0;
    }

    // The solver frees a joint together with either of its bodies. The component's pointer is
    // cleared only while it still names this joint, so a newer one is left alone.
    void SayGoodbye(b2Joint* j) override {
        if (Joint2D* jc = JointOf(j); jc && jc->joint_ == j) jc->joint_ = nullptr;
    }
    // Fixtures freed along with their body must also leave the collider's list, or it would keep
    // dangling pointers.
    void SayGoodbye(b2Fixture* f) override {
        if (Collider2D* c = ColliderOf(f)) std::erase(c->fixtures_, f);
    }

    // ---- pairs ----

    std::uint32_t newPair(Collider2D* lo, Collider2D* hi, std::uint64_t key) {
        std::uint32_t idx;
        if (!freePairs.empty()) {
            idx = freePairs.back();
            freePairs.pop_back();
        } else {
            idx = static_cast<std::uint32_t>(pairs.size());
            pairs.emplace_back();
        }
        // A reused slot still holds the old pair, so each field is set again. Clearing contacts
        // keeps its storage for the new pair.
        Pair& p = pairs[idx];
        p.a = lo;
        p.b = hi;
        p.key = key;
        p.count = 0;
        p.reported = 0;
        p.begun = false;
        p.trigger = false;
        p.live = true;
        p.enterVelocity = {};
        p.contacts.clear();
        pairIndex.emplace(key, idx);
        newOrder.push_back(idx);
        // These counts let endPairsOf() and IsTouchingLayers() return at once for a collider
        // without pairs.
        ++lo->pairRefs_;
        ++hi->pairRefs_;
        return idx;
    }

    // Ends the pair without a report; a caller that owes an exit sends it first. The slot goes to
    // pendingFree because order may still list it: reuse right away would put a new key at the old
    // place and spoil the sorting.
    void removePair(std::uint32_t idx) {
        Pair& p = pairs[idx];
        if (!p.live) return;
        p.live = false;
        if (p.count > 0) --touching;
        p.count = 0;
        p.contacts.clear();
        pairIndex.erase(p.key);
        --p.a->pairRefs_;
        --p.b->pairRefs_;
        pendingFree.push_back(idx);
    }

    // New pairs are few per step: sort them and merge, rather than sorting every pair.
    void mergeNewPairs() {
        // Dead pairs keep their key until their slot is reused, so order is still sorted and fit
        // for the merge.
        if (newOrder.empty()) return;
        auto byKey = [this](std::uint32_t x, std::uint32_t y) { return pairs[x].key < pairs[y].key; };
        std::sort(newOrder.begin(), newOrder.end(), byKey);
        // Into a kept buffer: an in-place merge would take a fresh one every time.
        mergedOrder.resize(order.size() + newOrder.size());
        std::merge(order.begin(), order.end(), newOrder.begin(), newOrder.end(), mergedOrder.begin(), byKey);
        order.swap(mergedOrder);
        newOrder.clear();
    }

    void compactPairs() {
        // Dead indices leave order first, and only then do their slots become free. The other way
        // round, one index could end up in order twice.
        std::erase_if(order, [this](std::uint32_t i) { return !pairs[i].live; });
        freePairs.insert(freePairs.end(), pendingFree.begin(), pendingFree.end());
        pendingFree.clear();
    }

    // Velocity of the later collider's side relative to lo's at the first contact point. Sensor
    // contacts have no manifold points, so the midpoint of the two centres of mass stands in. The
    // solver's difference is B minus A, hence the sign change when A is not lo.
    static Vector2 relativeVelocity(b2Contact* k, const Collider2D* lo) {
        b2Body* ba = k->GetFixtureA()->GetBody();
        b2Body* bb = k->GetFixtureB()->GetBody();
        b2Vec2 point;
        if (k->GetManifold()->pointCount > 0) {
            b2WorldManifold wm;
            k->GetWorldManifold(&wm);
            point = wm.points[0];
        } else {
            point = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
        }
        Vector2 rel =
            V(bb->GetLinearVelocityFromWorldPoint(point) - ba->GetLinearVelocityFromWorldPoint(point));
        return ColliderOf(k->GetFixtureA()) == lo ? rel : -rel;
    }

    // A collider without a host counts as asleep.
    static bool hostAwake(const Collider2D* c) { return c->host_ && c->host_->IsAwake(); }

    // ---- delivering reports ----

    // Calls fn on every component of the object. `valid` is asked before each call: a handler
    // may end the report's subject (destroy the other collider, say).
    bool wentAway(const Object* o) const {
        // Compares addresses only and does not look into the object, which may be gone already.
        return !gone.empty() && std::find(gone.begin(), gone.end(), o) != gone.end();
    }

    // Counts running callbacks; objects destroyed meanwhile are remembered until they end.
    struct Reporting {
        // Reports can nest, as when a handler disables a touching collider. gone is cleared by the
        // outermost one, since the outer reports still hold pointers that must be checked against
        // it.
        Impl& w;
        explicit Reporting(Impl& impl) : w(impl) { ++w.reporting; }
        ~Reporting() {
            if (--w.reporting == 0) w.gone.clear();
        }
        Reporting(const Reporting&) = delete;
        Reporting& operator=(const Reporting&) = delete;
    };

    // Calls fn on every component of the object but the physics layer's own (`skip`, `skip2`
    // and the transform: they have no callbacks). `valid` is asked before each call: a handler
    // may end the report's subject (destroy the other collider, say). Run inside a Reporting.
    template <class Fn, class Valid>
    void sendTo(GameObject* go, const Component* skip, const Component* skip2, Fn&& fn, Valid&& valid) {
        if (!go || !go->activeInHierarchy()) return;
        const Component* tf = go->transform();
        // The list is fetched again on each turn and walked by index, because a handler may add or
        // remove components and so move its storage.
        for (std::size_t i = 0;; ++i) {
            if (wentAway(go) || !valid()) return;
            const auto& comps = go->components();
            if (i >= comps.size()) return;
            Component* c = comps[i].get();
            if (c == tf || c == skip || c == skip2 || c->isDestroyPending()) continue;
            // An exception from a handler is logged and goes no further, so the remaining
            // components still get the report and the step is completed.
            try {
                fn(c);
            } catch (const std::exception& e) {
                Log::Errorf("Physics: a callback on {} threw: {}", go->path(), e.what());
            }
        }
    }

    // What the components that sendToSide would call may listen to: a report nobody hears is
    // neither built nor sent.
    static std::uint8_t hearing(Collider2D* c) {
        const std::uint64_t epoch = GameObject::componentEpoch();
        // The cached mask serves until the component epoch changes or the collider is marked
        // stale, which attach() and sendToSide() do.
        if (!c->hearingStale_ && c->hearingEpoch_ == epoch) return c->hearing_;
        std::uint8_t mask = 0;
        auto add = [&mask](const GameObject* go, const Component* skip, const Component* skip2) {
            const Component* tf = go->transform();
            for (const auto& comp : go->components())
                if (comp.get() != tf && comp.get() != skip && comp.get() != skip2)
                    mask |= comp->physicsHearing();
        };
        GameObject* go = c->gameObject();
        Rigidbody2D* rb = c->hostRb_;
        GameObject* bodyGo = rb ? rb->gameObject() : nullptr;
        if (go) add(go, c, rb);
        // The collider and its body often sit on one object, which then must be asked only once.
        if (bodyGo && bodyGo != go) add(bodyGo, rb, nullptr);
        c->hearing_ = mask;
        c->hearingEpoch_ = epoch;
        c->hearingStale_ = false;
        return mask;
    }

    // Maps the kind of pair and the phase to the single bit a component needs for that callback: a
    // trigger pair that parts gives kHearsTriggerExit.
    static std::uint8_t callbackBit(bool trigger, Phase phase) {
        switch (phase) {
            case Phase::Enter:
                return trigger ? Component::kHearsTriggerEnter : Component::kHearsCollisionEnter;
            case Phase::Stay:
                return trigger ? Component::kHearsTriggerStay : Component::kHearsCollisionStay;
            case Phase::Exit:
                break;
        }
        return trigger ? Component::kHearsTriggerExit : Component::kHearsCollisionExit;
    }

    // The collider's own object, then its body's object when that is another one. `bit` is the
    // callback's hearing bit: only components that have it are called; one that turns out not to
    // listen (its callback is the default one, or it stopped hearing) drops it, and only then is
    // the side's hearing worked out again.
    template <class Fn>
    void sendToSide(Collider2D* self, std::uint32_t idx, std::uint8_t bit, Fn&& fn) {
        GameObject* go = self->gameObject();
        Rigidbody2D* rb = self->hostRb_;
        GameObject* bodyGo = rb ? rb->gameObject() : nullptr;
        // With one object for both, its components would otherwise be called twice.
        if (bodyGo == go) bodyGo = nullptr;
        bool deafened = false;
        auto call = [&](Component* c) {
            if (!(c->physicsHearing() & bit)) return;  // its callback would do nothing
            fn(c);
            // The callback may have destroyed c, so gone is asked before c is read again.
            if (!wentAway(c) && !(c->physicsHearing() & bit)) deafened = true;
        };
        // Asked before each call, so the delivery stops as soon as a handler has removed the pair.
        auto valid = [this, idx] { return pairs[idx].live; };
        sendTo(go, self, rb, call, valid);
        if (bodyGo && !wentAway(bodyGo)) sendTo(bodyGo, rb, nullptr, call, valid);
        // A pair still live means both its colliders still exist.
        if (deafened && pairs[idx].live) self->hearingStale_ = true;
    }

    // Builds the collision as one side sees it: side 0 is p.a, side 1 is p.b. The points come from
    // the first touching solver contact, so a pair with several contacts reports the points of one
    // of them.
    void fillCollision(const Pair& p, int side, Phase phase, Collision2D& c) const {
        Collider2D* me = side ? p.b : p.a;
        Collider2D* other = side ? p.a : p.b;
        c.collider = other;
        c.otherCollider = me;
        c.rigidbody = other->hostRb_;
        c.otherRigidbody = me->hostRb_;
        c.gameObject = other->gameObject();
        c.transform = other->transform();
        c.contactCount = 0;
        c.relativeVelocity = {};
        // An exit has no manifold to read. When a collider is being removed, its host is also null
        // by now, so the velocity code below must not be reached.
        if (phase == Phase::Exit || p.contacts.empty()) return;
        b2Contact* k = p.contacts.front();
        const b2Manifold* m = k->GetManifold();
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        // The solver's normal points from fixture A to fixture B, so it is turned round when the
        // receiver is A.
        const bool meIsA = ColliderOf(k->GetFixtureA()) == me;
        const Vector2 normal = meIsA ? -V(wm.normal) : V(wm.normal);  // from the other side to me
        c.contactCount = std::min(m->pointCount, 2);
        for (int i = 0; i < c.contactCount; ++i) {
            ContactPoint2D& cp = c.contacts[static_cast<std::size_t>(i)];
            cp.point = V(wm.points[i]);
            cp.normal = normal;
            cp.separation = wm.separations[i];
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
        }
        if (phase == Phase::Enter) {
            // enterVelocity is b's relative to a's. If it is (-3, 0), side 0 receives (-3, 0) and
            // side 1 receives (3, 0).
            c.relativeVelocity = side ? -p.enterVelocity : p.enterVelocity;
        } else {
            // Velocity of the other side's point relative to mine, at the first contact point.
            b2Body* mine = me->host_;
            b2Body* theirs = other->host_;
            const b2Vec2 at = c.contactCount > 0 ? wm.points[0]
                                                 : 0.5f * (mine->GetWorldCenter() + theirs->GetWorldCenter());
            c.relativeVelocity =
                V(theirs->GetLinearVelocityFromWorldPoint(at) - mine->GetLinearVelocityFromWorldPoint(at));
        }
    }

    // The other side's view of the same contact.
    static void mirror(const Collision2D& a, Collision2D& b) {
        // Points, separations and impulses read the same from both sides. Colliders and bodies
        // change places; normals and the relative velocity change sign.
        b = a;
        std::swap(b.collider, b.otherCollider);
        std::swap(b.rigidbody, b.otherRigidbody);
        b.gameObject = b.collider->gameObject();
        b.transform = b.collider->transform();
        b.relativeVelocity = -a.relativeVelocity;
        for (int i = 0; i < b.contactCount; ++i)
            b.contacts[static_cast<std::size_t>(i)].normal = -a.contacts[static_cast<std::size_t>(i)].normal;
    }

    // Sends one phase to both sides, a's first. A side's bit is changed before its handlers run,
    // so nested reports see the right state: if a's enter handler destroys b, a gets an exit at
    // once, while b's side, which had no enter, gets none.
    void report(std::uint32_t idx, Phase phase) {
        Reporting running(*this);
        std::optional<Collision2D> first;  // the collision as side 0 saw it; side 1 gets its mirror
        for (int side = 0; side < 2; ++side) {
            Pair& p = pairs[idx];
            if (!p.live) return;  // a handler ended it
            const std::uint8_t bit = static_cast<std::uint8_t>(1u << side);
            if (phase == Phase::Enter) {
                if (p.reported & bit) continue;
                p.reported |= bit;
            } else if (phase == Phase::Exit) {
                if (!(p.reported & bit)) continue;
                p.reported &= static_cast<std::uint8_t>(~bit);
            } else if (!(p.reported & bit)) {
                continue;
            }
            Collider2D* me = side ? p.b : p.a;
            Collider2D* other = side ? p.a : p.b;
            const std::uint8_t hears = callbackBit(p.trigger, phase);
            // The bit was changed above even if nobody listens. A component added later therefore
            // hears stays and the exit, but no late enter.
            if (!(hearing(me) & hears)) continue;
            if (p.trigger) {
                switch (phase) {
                    case Phase::Enter:
                        sendToSide(me, idx, hears, [&](Component* c) { c->OnTriggerEnter2D(other); });
                        break;
                    case Phase::Stay:
                        sendToSide(me, idx, hears, [&](Component* c) { c->OnTriggerStay2D(other); });
                        break;
                    case Phase::Exit:
                        sendToSide(me, idx, hears, [&](Component* c) { c->OnTriggerExit2D(other); });
                        break;
                }
                continue;
            }
            // Built when the first receiver asks: most objects (loose crates, say) have none.
            std::optional<Collision2D> col;
            auto collision = [&]() -> const Collision2D& {
                if (!col) {
                    col.emplace();
                    // Mirroring gives both sides the same numbers, even when a handler of side 0
                    // has changed a velocity in between.
                    if (first) {
                        mirror(*first, *col);
                    } else {
                        fillCollision(pairs[idx], side, phase, *col);
                        if (side == 0) first = col;
                    }
                }
                return *col;
            };
            switch (phase) {
                case Phase::Enter:
                    sendToSide(me, idx, hears, [&](Component* c) { c->OnCollisionEnter2D(collision()); });
                    break;
                case Phase::Stay:
                    sendToSide(me, idx, hears, [&](Component* c) { c->OnCollisionStay2D(collision()); });
                    break;
                case Phase::Exit:
                    sendToSide(me, idx, hears, [&](Component* c) { c->OnCollisionExit2D(collision()); });
                    break;
            }
        }
    }

    // Delivers the reports of the finished step in key order, so the callbacks come in the same
    // order whichever way the solver found the contacts. While dispatching is set, step() refuses
    // to run.
    void dispatch() {
        dispatching = true;
        mergeNewPairs();
        // Handlers may remove colliders and with them pairs, so the loop runs over a copy and
        // tests live again around the reports.
        dispatchList.assign(order.begin(), order.end());
        for (std::uint32_t idx : dispatchList) {
            if (!pairs[idx].live) continue;
            if (pairs[idx].count > 0) {
                Pair& p = pairs[idx];
                // 3 means that both sides have had their enter. After that, collision stays need
                // at least one body awake; trigger stays are sent even while both sleep.
                if (p.reported != 3)
                    report(idx, Phase::Enter);
                else if (((hearing(p.a) | hearing(p.b)) & callbackBit(p.trigger, Phase::Stay)) &&
                         (p.trigger || hostAwake(p.a) || hostAwake(p.b)))
                    report(idx, Phase::Stay);  // a stay nobody hears changes nothing: not sent
            } else {
                if (pairs[idx].reported) {
                    report(idx, Phase::Exit);
                } else if (pairs[idx].begun) {  // touched and parted within one step
                    report(idx, Phase::Enter);
                    if (pairs[idx].live) report(idx, Phase::Exit);
                }
                // A pair that no longer touches has had its exit by now and can go.
                if (pairs[idx].live && pairs[idx].count == 0) removePair(idx);
            }
            if (pairs[idx].live) pairs[idx].begun = false;
        }
        compactPairs();

        breakList.swap(breaks);
        breaks.clear();
        for (Ref<Joint2D>& r : breakList) {
            Joint2D* j = r.get();
            // The joint was destroyed after checkBreaks() queued it, for instance by one of the
            // contact handlers above.
            if (!j) continue;
            Ref<Joint2D> keep = r;  // a handler may destroy the joint (or its object) at once
            {
                Reporting running(*this);
                sendTo(
                    j->gameObject(), nullptr, nullptr, [&](Component* c) { c->OnJointBreak2D(keep.get()); },
                    [&] { return keep.get() != nullptr; });
            }
            // As a broken joint does: it goes away once its object has heard of the break.
            if (Joint2D* alive = keep.get()) Object::Destroy(alive);
        }
        breakList.clear();
        dispatching = false;
    }

    // Exits for every pair of a collider that is going away, sent at once while it still exists.
    void endPairsOf(Collider2D* c, bool callbacks) {
        if (c->pairRefs_ == 0) return;
        // Collected before reporting, because an exit handler may remove further colliders and so
        // end pairs in this list. Hence the live tests in the loop below.
        std::vector<std::uint32_t> mine;
        mergeNewPairs();
        for (std::uint32_t idx : order)
            if (pairs[idx].live && (pairs[idx].a == c || pairs[idx].b == c)) mine.push_back(idx);
        std::sort(mine.begin(), mine.end(),
                  [this](std::uint32_t x, std::uint32_t y) { return pairs[x].key < pairs[y].key; });
        for (std::uint32_t idx : mine) {
            if (!pairs[idx].live) continue;
            // A pair whose enter was never sent ends without an exit.
            if (callbacks && !tearingDown && pairs[idx].reported) report(idx, Phase::Exit);
            if (pairs[idx].live) removePair(idx);
        }
    }

    // ---- hosting colliders ----

    static Rigidbody2D* nearestLiveBody(GameObject* go) {
        // Begins at the object itself. A Rigidbody2D that has no solver body at the moment is
        // passed over, and the search goes on upwards.
        for (GameObject* g = go; g; g = g->parentObject())
            if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
        return nullptr;
    }

    // Gives the collider a body to sit on: the nearest live one at or above it, else a static body
    // of its own at its world pose. The fingerprint covers the chain below the host in the first
    // case and the whole chain in the second, which is how syncIn() compares it.
    void attach(Collider2D* c) {
        Transform* tf = c->transform();
        c->hearingStale_ = true;  // reports now also go to another body's object
        if (Rigidbody2D* rb = nearestLiveBody(c->gameObject())) {
            c->host_ = rb->body_;
            c->hostRb_ = rb;
            c->hostTf_ = rb->transform();
            c->ownsHost_ = false;
            auto& list = rb->colliders_;
            // Kept sorted by serial, so the list has the same order however often colliders are
            // detached and attached.
            list.insert(std::upper_bound(
                            list.begin(), list.end(), c,
                            [](const Collider2D* x, const Collider2D* y) { return x->serial_ < y->serial_; }),
                        c);
            c->chainHash_ = ChainHash(tf, c->hostTf_);
        } else {
            b2BodyDef d;
            d.type = b2_staticBody;
            const Vector3 p = tf->position();
            d.position.Set(p.x, p.y);
            d.angle = tf->angle() * Mathf::Deg2Rad;
            c->host_ = world.CreateBody(&d);
            c->hostRb_ = nullptr;
            c->hostTf_ = tf;
            c->ownsHost_ = true;
            c->chainHash_ = ChainHash(tf, nullptr);
        }
        // Comes last, so that the host fields are in place when the fixtures are made.
        c->rebuildFixtures();
    }

    // Undoes attach(). Fixtures go before the body that carries them. A shared body stays, and its
    // mass is applied again once the collider is off its list. The pair table is not touched here:
    // contacts that were touching report their end through EndContact.
    void detach(Collider2D* c) {
        c->destroyFixtures();
        if (c->ownsHost_ && c->host_) {
            world.DestroyBody(c->host_);
        } else if (Rigidbody2D* rb = c->hostRb_) {
            std::erase(rb->colliders_, c);
            rb->applyMass();
        }
        c->host_ = nullptr;
        c->hostRb_ = nullptr;
        c->hostTf_ = nullptr;
        c->ownsHost_ = false;
    }

    // A collider left without its body stays in the world when its object stays active.
    static bool staysActive(const Collider2D* c, const Rigidbody2D* rb) {
        // Tests each object from the collider up to and including the body's own, then stops.
        if (!c->enabled()) return false;
        for (GameObject* g = c->gameObject(); g; g = g->parentObject()) {
            if (!g->activeInHierarchy() || g->isDestroyPending()) return false;
            if (g == rb->gameObject()) break;
        }
        return true;
    }

    // ---- the step ----

    void compactLists() {
        // Moves live entries down in order, w being the next place to fill: with a live entry, a
        // hole and a live entry, the third moves to index 1 and its slot_ becomes 1. This is left
        // to the start of a step, because removals may happen inside a loop over these lists.
        if (bodyHoles > 0) {
            std::size_t w = 0;
            for (std::size_t r = 0; r < bodies.size(); ++r) {
                if (!bodies[r].rb) continue;
                bodies[r].rb->slot_ = w;
                bodies[w++] = bodies[r];
            }
            bodies.resize(w);
            bodyHoles = 0;
            // writeOrder holds indices into bodies, and those have just changed.
            writeOrderDirty = true;
        }
        if (colliderHoles > 0) {
            std::size_t w = 0;
            for (std::size_t r = 0; r < colliders.size(); ++r) {
                if (!colliders[r]) continue;
                colliders[r]->slot_ = w;
                colliders[w++] = colliders[r];
            }
            colliders.resize(w);
            colliderHoles = 0;
        }
        if (jointHoles > 0) {
            std::size_t w = 0;
            for (std::size_t r = 0; r < joints.size(); ++r) {
                if (!joints[r]) continue;
                joints[r]->slot_ = w;
                joints[w++] = joints[r];
            }
            joints.resize(w);
            jointHoles = 0;
        }
    }

    void syncIn() {
        // Carries changed transforms and layers into the solver. An unchanged entry costs little
        // more than its fingerprint. Holes are skipped here, since this also runs between steps,
        // before the lists are compacted.
        ParentHash chains;  // this pass writes no transform
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            BodyRec& r = bodies[i];
            if (!r.rb) continue;
            int depth = 0;
            const std::uint64_t h = chains.Of(r.tf, &depth, &r.parent);
            // The stored value was taken after the last agreed pose, so a difference means that a
            // transform of the chain was written, or a parent changed, since then.
            if (h == r.hash) continue;
            r.hash = h;
            if (depth != r.depth) {
                r.depth = depth;
                writeOrderDirty = true;
            }
            const Vector3 p = r.tf->position();
            const float a = r.tf->angle() * Mathf::Deg2Rad;
            r.body->SetTransform(b2Vec2(p.x, p.y), a);
            if (r.body->GetType() != b2_staticBody)
                r.body->SetAwake(true);
            else
                wakeAround(r.body);
            // Read back from the solver and not copied from p and a, so that the exact comparison
            // in writeBack() finds no movement.
            r.lastPos = r.body->GetPosition();
            r.lastAngle = r.body->GetAngle();
            // The move may have scaled the body's own colliders.
            for (std::size_t k = 0; k < r.rb->colliders_.size(); ++k) r.rb->colliders_[k]->checkPlacement();
        }
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            Collider2D* c = colliders[i];
            if (!c || !c->host_) continue;
            // The object's layer can change between steps. Refilter() makes the solver ask
            // ShouldCollide again for contacts it already has, and layer_ must be new by then.
            const int layer = ClampLayer(c->gameObject()->layer());
            if (layer != c->layer_) {
                c->layer_ = layer;
                for (b2Fixture* f : c->fixtures_) f->Refilter();
            }
            if (c->ownsHost_) {
                const std::uint64_t h = chains.Of(c->transform());
                if (h == c->chainHash_) continue;
                if (nearestLiveBody(c->gameObject())) {  // moved under a body
                    detach(c);
                    attach(c);
                    continue;
                }
                c->chainHash_ = h;
                const Vector3 p = c->transform()->position();
                c->host_->SetTransform(b2Vec2(p.x, p.y), c->transform()->angle() * Mathf::Deg2Rad);
                wakeAround(c->host_);  // sleeping bodies it leaves or reaches must notice
                c->checkPlacement();
            } else if (c->transform() != c->hostTf_) {
                // A collider on the body's own object moves with it and was dealt with above. One
                // on a child object matters only when its pose relative to the body changes, which
                // is what this shorter chain tells.
                bool reached = false;
                const std::uint64_t h = ChainHash(c->transform(), c->hostTf_, nullptr, &reached);
                if (h == c->chainHash_) continue;
                if (!reached) {  // no longer below its body
                    detach(c);
                    attach(c);
                    continue;
                }
                c->chainHash_ = h;
                c->checkPlacement();
            }
        }
    }

    // A static shape that moved: wake the bodies it left and the ones it now reaches (the
    // solver updates no contact between a static shape and a sleeping body).
    void wakeAround(b2Body* b) {
        // The contact list still names the bodies touched at the old place, while the fixture
        // boxes are already at the new one. Call this after SetTransform(), or the second part
        // would search the old place again.
        for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                // A chain shape has one box for each of its edges, hence the loop over children.
                gather(f->GetAABB(i));
                for (b2Fixture* g : fixtureScratch)
                    if (g->GetBody()->GetType() != b2_staticBody) g->GetBody()->SetAwake(true);
            }
        }
    }

    void applyMoves(float dt) {
        // A queued move is done by velocity, so the body meets what lies in its way and does not
        // jump over it. The velocity is the one that covers the distance in this step: 0.5 units
        // in 0.02 s takes 25 units per second. The former velocities are saved for restoreMoves().
        moverVelocity.resize(movers.size());
        moverSpin.resize(movers.size());
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Rigidbody2D* rb = movers[i];
            b2Body* b = rb->body_;
            // A mover without a body keeps its index, so the parallel lists stay in line.
            if (!b) continue;
            moverVelocity[i] = b->GetLinearVelocity();
            moverSpin[i] = b->GetAngularVelocity();
            if (rb->movePending_) b->SetLinearVelocity((1.0f / dt) * (B(rb->moveTarget_) - b->GetPosition()));
            // The difference is not wrapped: a body at 10 degrees with a target of 350 turns
            // forward by 340 degrees, not back by 20.
            if (rb->rotatePending_)
                b->SetAngularVelocity((rb->rotateTarget_ * Mathf::Deg2Rad - b->GetAngle()) / dt);
            b->SetAwake(true);
        }
    }

    void restoreMoves() {
        // Puts back just the part that was overridden: after a pure rotation the linear velocity
        // keeps what the solver made of it. The indices still fit, because removeBody() does
        // nothing while the solver runs.
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Rigidbody2D* rb = movers[i];
            if (b2Body* b = rb->body_) {
                if (rb->movePending_) b->SetLinearVelocity(moverVelocity[i]);
                if (rb->rotatePending_) b->SetAngularVelocity(moverSpin[i]);
            }
            rb->movePending_ = rb->rotatePending_ = false;
        }
        movers.clear();
    }

    void rebuildWriteOrder() {
        // Root objects have depth 1 and come first. The stable sort leaves bodies of equal depth
        // in list order, so the writes happen in a repeatable order.
        writeOrder.clear();
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].rb) writeOrder.push_back(i);
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [this](std::size_t x, std::size_t y) { return bodies[x].depth < bodies[y].depth; });
        writeOrderDirty = false;
    }

    // Goes back to the last pose that was finite and stops the body, since its speeds may be what
    // went wrong. The transform is not written in this step.
    void recover(BodyRec& r) {
        Log::Errorf("Physics: {} reached a non-finite state; it is put back at its last pose", PathOf(r.rb));
        r.body->SetTransform(r.lastPos, r.lastAngle);
        r.body->SetLinearVelocity(b2Vec2(0, 0));
        r.body->SetAngularVelocity(0);
    }

    // Parents before children, so a body under another body keeps its own world pose.
    void writeBack() {
        if (writeOrderDirty) rebuildWriteOrder();
        for (std::size_t idx : writeOrder) {
            BodyRec& r = bodies[idx];
            // The solver does not move static bodies; for them the pose flows only from the
            // transform to the body.
            if (!r.rb || r.body->GetType() == b2_staticBody) continue;
            const b2Vec2 p = r.body->GetPosition();
            const float a = r.body->GetAngle();
            const b2Vec2 v = r.body->GetLinearVelocity();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a) || !std::isfinite(v.x) ||
                !std::isfinite(v.y) || !std::isfinite(r.body->GetAngularVelocity())) {
                recover(r);
                continue;
            }
            // Compared exactly on purpose: a sleeping body returns the same floats and needs no
            // write.
            const bool moved = p.x != r.lastPos.x || p.y != r.lastPos.y || a != r.lastAngle;
            // A body at rest below a parent that was just written has been carried along with it.
            // Its fingerprint differs then, and its local pose is worked out anew so that it holds
            // its place in the world. Root objects have no parent to carry them.
            if (!moved && (r.depth <= 1 || ChainHash(r.tf, nullptr) == r.hash)) continue;
            Transform* tf = r.tf;
            const Transform* parent = r.depth <= 1 ? nullptr : r.parent;
            if (!parent) {
                // The solver knows no z, so the transform's own is kept.
                const float z = tf->localPosition().z;
                tf->set_localPosition({p.x, p.y, z});
                tf->set_localAngle(a * Mathf::Rad2Deg);
                r.hash = ChainHash(tf, nullptr);
            } else {
                // As set_angle and set_position would, through the parent's frame.
                frame_.Take(parent);
                const float z = frame_.WorldZ(tf->localPosition().z);
                // The parent's world angle is taken off: 90 degrees in the world under a parent at
                // 30 becomes a local 60.
                tf->set_localAngle(a * Mathf::Rad2Deg - frame_.angle());
                tf->set_localPosition(frame_.Inverse({p.x, p.y, z}));
                // Stored after the write, so the next syncIn() does not take this pose for a
                // change from outside.
                r.hash = frame_.ChildHash(tf);
            }
            frame_.Wrote(tf);
            r.lastPos = p;
            r.lastAngle = a;
        }
        frame_.Clear();  // kept within one pass only: transforms may go away before the next
    }

    void checkBreaks(float dt) {
        // The solver works in impulses; multiplying by 1/dt makes them forces. An impulse of 10
        // over 0.02 s is a force of 500.
        const float inv = 1.0f / dt;
        for (Joint2D* j : joints) {
            if (!j || !j->joint_ || j->broken_) continue;
            // Infinite limits cannot be exceeded, so the reactions need not be read. One finite
            // limit is enough to have the joint tested.
            if (std::isinf(j->breakForce_) && std::isinf(j->breakTorque_)) continue;
            const b2Vec2 f = j->joint_->GetReactionForce(inv);
            const float t = j->joint_->GetReactionTorque(inv);
            if (f.Length() > j->breakForce_ || std::fabs(t) > j->breakTorque_) {
                // The values are kept before dropJoint() gives up the solver joint. broken_ stops
                // addBody() from building it again, and the callback waits in breaks for
                // dispatch().
                j->brokenForce_ = V(f);
                j->brokenTorque_ = t;
                j->broken_ = true;
                j->dropJoint();
                breaks.emplace_back(j);
            }
        }
    }

    void step(float dt) {
        // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
        if (!(dt > 0) || !std::isfinite(dt)) return;
        // A nested step would change the pairs and lists that the outer step or a running report
        // is still using.
        if (inStep || dispatching || reporting > 0) {
            Log::Error("Physics: a step was asked for from inside a step or its callbacks; ignored");
            return;
        }
        compactLists();
        // Before applyMoves(), which measures the distance to the target from the body's current
        // place.
        syncIn();
        applyMoves(dt);
        lastDt = dt;
        // While this is set, adding or removing bodies and colliders does nothing, as the solver's
        // world is locked.
        inStep = true;
        world.Step(dt, std::max(1, self.velocityIterations), std::max(1, self.positionIterations));
        inStep = false;
        ++steps;
        restoreMoves();
        writeBack();
        checkBreaks(dt);
        // Handlers come last, so they find transforms, velocities and pair states of the finished
        // step.
        dispatch();
    }

    // ---- layers ----

    void loadLayers() {
        // The position is the layer number: "Water" is layer 4, and layer 3 has no name.
        static const char* kBuiltIn[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
        for (std::size_t i = 0; i < std::size(kBuiltIn); ++i) layerNames[i] = kBuiltIn[i];
        const std::string path = engine.DataPath("physics_layers.json");
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        std::optional<Json> doc = SceneLoader::ReadJsonFile(path, "Physics");
        if (!doc) return;  // already logged; the built-in layers stay
        if (!doc->is_object()) {
            Log::Errorf("Physics: {} is not an object; using the built-in layers", path);
            return;
        }
        if (auto it = doc->find("layers"); it != doc->end()) {
            if (!it->is_array() || it->size() > 32) {
                Log::Errorf("Physics: {}: \"layers\" must be a list of at most 32 names", path);
            } else {
                // A valid list replaces the built-in names altogether; layers past its end stay
                // unnamed.
                layerNames.fill(std::string());
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const Json& n = (*it)[i];
                    if (!n.is_string()) {
                        Log::Errorf("Physics: {}: layer {} is not a name", path, i);
                        continue;
                    }
                    std::string name = n.get<std::string>();
                    // A name may stand for one layer only, or layerByName() could find just the
                    // first. Empty names may repeat.
                    if (!name.empty() &&
                        std::find(layerNames.begin(), layerNames.end(), name) != layerNames.end()) {
                        Log::Errorf("Physics: {}: layer name \"{}\" is used twice; layer {} stays unnamed",
                                    path, name, i);
                        continue;
                    }
                    layerNames[i] = std::move(name);
                }
            }
        }
        // Comes after the names, since the pairs are given by name; if "layers" was refused, they
        // are looked up among the built-in ones. This runs in the constructor, before any collider
        // is added, so nothing has to be filtered again.
        if (auto it = doc->find("ignoreCollisions"); it != doc->end()) {
            if (!it->is_array()) {
                Log::Errorf("Physics: {}: \"ignoreCollisions\" must be a list of [layer, layer] pairs", path);
                return;
            }
            for (const Json& pr : *it) {
                if (!pr.is_array() || pr.size() != 2 || !pr[0].is_string() || !pr[1].is_string()) {
                    Log::Errorf("Physics: {}: {} is not a [layer, layer] pair", path, pr.dump());
                    continue;
                }
                const int a = layerByName(pr[0].get<std::string>()),
                          b = layerByName(pr[1].get<std::string>());
                if (a < 0 || b < 0) {
                    Log::Errorf("Physics: {}: unknown layer in {}", path, pr.dump());
                    continue;
                }
                setIgnore(a, b, true);
            }
        }
    }

    int layerByName(std::string_view name) const {
        // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
        // them.
        if (name.empty()) return -1;
        for (std::size_t i = 0; i < layerNames.size(); ++i)
            if (layerNames[i] == name) return static_cast<int>(i);
        return -1;
    }

    void setIgnore(int a, int b, bool ignore) {
        // Both rows are written to keep the matrix symmetric: for layers 1 and 3, bit 3 of row 1
        // and bit 1 of row 3. Callers must have checked the range 0..31, and they refilter
        // afterwards where colliders exist.
        const std::uint32_t ba = 1u << a, bb = 1u << b;
        if (ignore) {
            collides[static_cast<std::size_t>(a)] &= ~bb;
            collides[static_cast<std::size_t>(b)] &= ~ba;
        } else {
            collides[static_cast<std::size_t>(a)] |= bb;
            collides[static_cast<std::size_t>(b)] |= ba;
        }
    }

    void refilterAll() {
        // Makes contacts that already exist obey the changed matrix; without it they would go on
        // under the old one.
        for (Collider2D* c : colliders)
            if (c)
                for (b2Fixture* f : c->fixtures_) f->Refilter();
    }

    // ---- queries ----

    bool passes(b2Fixture* f, int mask) const {
        // Reads the object's present layer and not layer_, so a layer changed since the last sync
        // already counts in queries. The mask is shifted as unsigned, which lets layer 31 work
        // like the others.
        Collider2D* c = ColliderOf(f);
        if (!c) return false;
        if (f->IsSensor() && !self.queriesHitTriggers) return false;
        return ((static_cast<std::uint32_t>(mask) >> ClampLayer(c->gameObject()->layer())) & 1u) != 0;
    }

    void gather(const b2AABB& box) {
        // The solver keeps its boxes slightly enlarged, so the result is a list of candidates, and
        // queries must test each one exactly. A fixture with several children can appear more than
        // once.
        fixtureScratch.clear();
        collector.out = &fixtureScratch;
        world.QueryAABB(&collector, box);
    }

    // Exact test between a query shape and a fixture: the distance between the shapes
    // themselves (no collision skin), touching included.
    static bool overlaps(const b2Shape& shape, const b2Transform& xf, float coreRadius, b2Fixture* f) {
        // Without radii the solver measures between the cores of the shapes. A circle's core is
        // its centre, so circle radii are added by hand: 0.5 and 0.25 overlap up to a centre
        // distance of 0.75. A polygon's radius is only the solver's skin and is left out.
        b2DistanceInput in;
        in.proxyA.Set(&shape, 0);
        in.proxyB.Set(f->GetShape(), 0);
        in.transformA = xf;
        in.transformB = f->GetBody()->GetTransform();
        in.useRadii = false;
        b2SimplexCache cache;
        // Tells the solver that the cache holds no earlier result to start from.
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        const float otherRadius = f->GetType() == b2Shape::e_circle ? f->GetShape()->m_radius : 0.0f;
        return out.distance <= coreRadius + otherRadius + kOverlapTolerance;
    }

    static void sortBySerial(std::vector<Collider2D*>& out) {
        std::sort(out.begin(), out.end(),
                  [](const Collider2D* x, const Collider2D* y) { return x->serial_ < y->serial_; });
    }

    int overlapShape(const b2Shape& shape, const b2Transform& xf, float coreRadius, int mask,
                     std::vector<Collider2D*>& out) {
        out.clear();
        b2AABB box;
        shape.ComputeAABB(&box, xf, 0);
        gather(box);
        for (b2Fixture* f : fixtureScratch) {
            if (!passes(f, mask)) continue;
            Collider2D* c = ColliderOf(f);
            // A decomposed collider has several fixtures but is listed once. A piece that fails
            // the test leaves no mark, so a later piece can still bring the collider in.
            if (std::find(out.begin(), out.end(), c) != out.end()) continue;
            if (overlaps(shape, xf, coreRadius, f)) out.push_back(c);
        }
        // By serial, so the front entry is the earliest-created collider, on which the
        // single-result queries rely.
        sortBySerial(out);
        return static_cast<int>(out.size());
    }
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(*this, engine)) {}

// Makes the components forget the world and their solver objects, and sends no reports. The solver
// objects themselves are freed afterwards, along with impl_.
PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (not normally: the engine destroys objects first) must not
    // touch the solver objects the world is about to free.
    impl_->tearingDown = true;
    for (BodyRec& r : impl_->bodies)
        if (r.rb) {
            r.rb->body_ = nullptr;
            r.rb->world_ = nullptr;
            r.rb->colliders_.clear();
        }
    for (Collider2D* c : impl_->colliders)
        if (c) {
            c->fixtures_.clear();
            c->host_ = nullptr;
            c->hostRb_ = nullptr;
            c->registered_ = false;
            c->world_ = nullptr;
            c->pairRefs_ = 0;
        }
    for (Joint2D* j : impl_->joints)
        if (j) {
            j->joint_ = nullptr;
            j->registered_ = false;
            j->world_ = nullptr;
        }
}

void PhysicsWorld::OnFixedStep(float dt) {
    impl_->step(dt);
}

void PhysicsWorld::Simulate(float dt) {
    // step() drops such a value silently; a direct call gets an error in the log as well.
    if (!(dt > 0) || !std::isfinite(dt)) {
        Log::Errorf("Physics: refused a simulation step of {} s", dt);
        return;
    }
    impl_->step(dt);
}

void PhysicsWorld::SyncTransforms() {
    // Bodies cannot be moved while the solver's world is locked.
    if (impl_->inStep) return;
    impl_->syncIn();
}

void PhysicsWorld::maybeAutoSync() {
    // Lets a query see transforms written since the last step. The price is a pass over the bodies
    // and colliders for each query.
    if (autoSyncTransforms && !impl_->inStep) impl_->syncIn();
}

// The registered_ and body_ tests make this do nothing for a component that has already left the
// world.
void PhysicsWorld::OnObjectDestroyed(Object* obj) {
    // A callback destroyed something at once: the reports still running must not touch it.
    if (impl_->reporting > 0) impl_->gone.push_back(obj);
    // Components leave the world in OnDisable; this catches any that were destroyed without it.
    if (auto* c = dynamic_cast<Collider2D*>(obj)) {
        if (c->registered_) removeCollider(c);
    } else if (auto* rb = dynamic_cast<Rigidbody2D*>(obj)) {
        if (rb->body_) removeBody(rb);
    } else if (auto* j = dynamic_cast<Joint2D*>(obj)) {
        if (j->registered_) removeJoint(j);
    }
}

Vector2 PhysicsWorld::gravity() const {
    return V(impl_->world.GetGravity());
}
void PhysicsWorld::set_gravity(Vector2 g) {
    // Refused before it reaches the solver, where it would spread to every dynamic body in the
    // next step.
    if (!IsFinite(g)) {
        Log::Error("Physics: refused a non-finite gravity");
        return;
    }
    impl_->world.SetGravity(B(g));
    // The solver does not integrate sleeping bodies, so they would ignore the new gravity until
    // something woke them.
    for (BodyRec& r : impl_->bodies)
        if (r.rb && r.body->GetType() == b2_dynamicBody) r.body->SetAwake(true);
}

// ---- internal services ----

b2World* PhysicsWorld::solver() const {
    return &impl_->world;
}
b2Body* PhysicsWorld::ground() const {
    return impl_->ground;
}
float PhysicsWorld::lastStepDt() const {
    return impl_->lastDt;
}
physics::ShapeList& PhysicsWorld::shapeScratch() {
    return impl_->shapes;
}
physics::ConvexDecomposer& PhysicsWorld::decomposer() {
    return impl_->decomposer;
}
// True while solver objects must not be made or destroyed by the components.
bool PhysicsWorld::locked() const {
    return impl_->inStep || impl_->tearingDown;
}

// Creates the solver body from the state stored in the component, then takes over the colliders
// and joints that belong to it. Does nothing when there is a body already or the solver is
// running.
void PhysicsWorld::addBody(Rigidbody2D* rb) {
    Impl& w = *impl_;
    if (rb->body_ || w.inStep) return;
    rb->world_ = this;
    Transform* tf = rb->transform();
    const Vector3 p = tf->position();
    b2BodyDef d;
    switch (rb->bodyType_) {
        case RigidbodyType2D::Dynamic:
            d.type = b2_dynamicBody;
            break;
        case RigidbodyType2D::Kinematic:
            d.type = b2_kinematicBody;
            break;
        case RigidbodyType2D::Static:
            d.type = b2_staticBody;
            break;
    }
    d.position.Set(p.x, p.y);
    d.angle = tf->angle() * Mathf::Deg2Rad;
    // removeBody() stores the velocities in these fields, so a body taken out and added again goes
    // on at its old speed.
    d.linearVelocity = B(rb->velocity_);
    d.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
    d.linearDamping = rb->drag_;
    d.angularDamping = rb->angularDrag_;
    d.gravityScale = rb->gravityScale_;
    d.enabled = rb->simulated_;
    d.bullet = rb->collisionMode_ == CollisionDetectionMode2D::Continuous;
    d.fixedRotation = rb->freezeRotation();
    // Lets code that meets the solver body find its component again.
    d.userData.pointer = reinterpret_cast<std::uintptr_t>(rb);
    rb->body_ = w.world.CreateBody(&d);

    BodyRec r;
    r.rb = rb;
    r.body = rb->body_;
    r.tf = tf;
    // The body was created at this very pose, so the fingerprint is recorded now and the next
    // syncIn() has nothing to move.
    r.hash = ChainHash(tf, nullptr, &r.depth);
    r.lastPos = rb->body_->GetPosition();
    r.lastAngle = rb->body_->GetAngle();
    rb->slot_ = w.bodies.size();
    w.bodies.push_back(r);
    w.writeOrderDirty = true;
    rb->applyMass();

    // Colliders at or below that now belong to this body.
    std::vector<Collider2D*> below;
    rb->gameObject()->GetComponentsInChildren<Collider2D>(below, false);
    for (Collider2D* c : below) {
        if (!c->registered_ || c->hostRb_ == rb) continue;
        // A nested body between rb and the collider is nearer and keeps it.
        if (Impl::nearestLiveBody(c->gameObject()) != rb) continue;
        // The collider leaves its own static body, or a body further up that had carried it until
        // now.
        w.detach(c);
        w.attach(c);
    }
    // Joints waiting for this body.
    for (std::size_t i = 0; i < w.joints.size(); ++i) {
        Joint2D* j = w.joints[i];
        // Without a solver joint it may have been waiting for a body. A broken joint is not built
        // again.
        if (!j || j->joint_ || j->broken_) continue;
        if (j->GetComponent<Rigidbody2D>() == rb || j->connectedBody_.get() == rb) j->rebuild(true);
    }
}

void PhysicsWorld::removeBody(Rigidbody2D* rb) {
    Impl& w = *impl_;
    b2Body* b = rb->body_;
    if (!b || w.inStep) return;
    // Saved in the component's units, degrees per second for the spin, so that addBody() can start
    // from them.
    rb->velocity_ = V(b->GetLinearVelocity());
    rb->angularVelocity_ = b->GetAngularVelocity() * Mathf::Rad2Deg;
    for (b2JointEdge* je = b->GetJointList(); je;) {
        // Dropping the joint frees this edge along with it, so the next one has to be read first.
        b2JointEdge* next = je->next;
        if (Joint2D* j = JointOf(je->joint))
            j->dropJoint();
        else
            w.world.DestroyJoint(je->joint);
        je = next;
    }
    std::vector<Collider2D*> attached;
    // Taken out of the component, so its list is already empty while the colliders are pulled off
    // and some are attached elsewhere.
    attached.swap(rb->colliders_);
    for (Collider2D* c : attached) {
        c->destroyFixtures();
        c->host_ = nullptr;
        c->hostRb_ = nullptr;
        c->hostTf_ = nullptr;
    }
    // Touching contacts end through EndContact, but their pairs stay. The next dispatch sends the
    // exits, or stays if the colliders are attached again and touch during that step.
    w.world.DestroyBody(b);
    rb->body_ = nullptr;
    if (rb->slot_ < w.bodies.size() && w.bodies[rb->slot_].rb == rb) {
        // Emptied and not erased, as the slots of the bodies behind it would shift.
        w.bodies[rb->slot_] = BodyRec{};
        ++w.bodyHoles;
    }
    w.writeOrderDirty = true;
    // A queued move ends with the body, so applyMoves() will not find this component.
    std::erase(w.movers, rb);
    rb->movePending_ = rb->rotatePending_ = false;
    // Only after body_ is null, or nearestLiveBody() would pick this body again. The colliders go
    // to a live body further up, or onto static bodies of their own.
    for (Collider2D* c : attached)
        if (c->registered_ && Impl::staysActive(c, rb)) w.attach(c);
}

void PhysicsWorld::bodyPoseWritten(Rigidbody2D* rb) {
    // Records the present body and transform as agreed, so that neither syncIn() nor writeBack()
    // takes the written pose for a change. The depth is refreshed along with the fingerprint.
    Impl& w = *impl_;
    if (!rb->body_ || rb->slot_ >= w.bodies.size()) return;
    BodyRec& r = w.bodies[rb->slot_];
    if (r.rb != rb) return;
    r.hash = ChainHash(r.tf, nullptr, &r.depth);
    r.lastPos = rb->body_->GetPosition();
    r.lastAngle = rb->body_->GetAngle();
    for (Collider2D* c : rb->colliders_) c->checkPlacement();
}

void PhysicsWorld::queueMove(Rigidbody2D* rb) {
    // Queued once, however many moves are asked for before the step. The target lives in the
    // component, so the latest one counts.
    if (std::find(impl_->movers.begin(), impl_->movers.end(), rb) == impl_->movers.end())
        impl_->movers.push_back(rb);
}

void PhysicsWorld::addCollider(Collider2D* c) {
    Impl& w = *impl_;
    if (c->registered_ || w.inStep) return;
    c->world_ = this;
    // Given once and kept when the collider leaves and returns, so its rank in pairs and sorted
    // results does not change.
    if (c->serial_ == 0) c->serial_ = w.nextSerial++;
    c->registered_ = true;
    c->slot_ = w.colliders.size();
    w.colliders.push_back(c);
    // The contact filter reads layer_, so it is set before the fixtures exist.
    c->layer_ = ClampLayer(c->gameObject()->layer());
    w.attach(c);
}

void PhysicsWorld::removeCollider(Collider2D* c, bool callbacks) {
    Impl& w = *impl_;
    if (!c->registered_ || w.inStep) return;
    // Comes before endPairsOf(): it ends the solver contacts first, so the exits go out for a pair
    // that no longer touches.
    w.detach(c);
    if (c->slot_ < w.colliders.size() && w.colliders[c->slot_] == c) {
        w.colliders[c->slot_] = nullptr;
        ++w.colliderHoles;
    }
    // Cleared before the exits are sent, so a handler that removes the same collider again is
    // turned away at the top.
    c->registered_ = false;
    w.endPairsOf(c, callbacks);
}

void PhysicsWorld::reattachCollider(Collider2D* c) {
    if (!c->registered_) return;
    // Leaves and joins again: pairs already reported get their exit now, and an enter follows the
    // next step if the colliders still touch. The serial stays the same.
    removeCollider(c, true);
    addCollider(c);
}

void PhysicsWorld::addJoint(Joint2D* j) {
    Impl& w = *impl_;
    if (j->registered_) return;
    j->world_ = this;
    j->registered_ = true;
    j->slot_ = w.joints.size();
    w.joints.push_back(j);
    // The joint stays on the list even if it cannot be built yet; addBody() tries again when one
    // of its bodies arrives.
    j->rebuild(true);
}

void PhysicsWorld::removeJoint(Joint2D* j) {
    Impl& w = *impl_;
    if (!j->registered_) return;
    // Done while the joint is still registered and its world_ is known.
    j->dropJoint();
    if (j->slot_ < w.joints.size() && w.joints[j->slot_] == j) {
        w.joints[j->slot_] = nullptr;
        ++w.jointHoles;
    }
    j->registered_ = false;
}

// ---- layers ----

const std::string& PhysicsWorld::LayerName(int layer) const {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    return (layer < 0 || layer > 31) ? none : impl_->layerNames[static_cast<std::size_t>(layer)];
}
int PhysicsWorld::LayerByName(std::string_view name) const {
    return impl_->layerByName(name);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer outside the matrix counts as not ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((impl_->collides[static_cast<std::size_t>(a)] >> b) & 1u) == 0;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Errorf("Physics: IgnoreLayerCollision with a layer outside 0..31 ({}, {})", a, b);
        return;
    }
    // Nothing would change, so the pass over the fixtures is saved.
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    impl_->setIgnore(a, b, ignore);
    impl_->refilterAll();
}

int PhysicsWorld::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer > 31) return 0;
    // A layer that collides with all 32 gives -1, the same value as AllLayers.
    return static_cast<int>(impl_->collides[static_cast<std::size_t>(layer)]);
}

void PhysicsWorld::SetLayerCollisionMask(int layer, int mask) {
    if (layer < 0 || layer > 31) {
        Log::Errorf("Physics: SetLayerCollisionMask with a layer outside 0..31 ({})", layer);
        return;
    }
    // Sets the other layers' rows too. Mask 5 for layer 3 leaves it colliding with layers 0 and 2,
    // and bit 3 goes out in the remaining rows. The fixtures are refiltered once, after the loop.
    for (int other = 0; other < 32; ++other)
        impl_->setIgnore(layer, other, ((static_cast<std::uint32_t>(mask) >> other) & 1u) == 0);
    impl_->refilterAll();
}

// ---- queries ----

int PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                             std::vector<RaycastHit2D>& out) {
    // Cleared before the checks, so a refused cast leaves no hits of an earlier one.
    out.clear();
    // For the distance only NaN is refused, since infinity is allowed and gets clamped below.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance)) {
        Log::Error("Physics2D: refused a ray cast with a non-finite origin, direction or distance");
        return 0;
    }
    maybeAutoSync();
    Impl& w = *impl_;
    const float len = direction.magnitude();
    const Vector2 dir = len > 0 ? direction / len : Vector2{};
    // A negative distance becomes 0, which leaves only the test at the origin.
    const float maxDist = std::clamp(distance, 0.0f, kMaxRayLength);

    auto add = [&](Collider2D* c, Vector2 point, Vector2 normal, float dist) {
        // Each collider is listed once, with its nearest hit. The ray can meet several pieces of a
        // decomposed one, and the solver does not report them by distance.
        for (RaycastHit2D& h : out) {
            if (h.collider != c) continue;
            if (dist < h.distance) {
                h.point = point;
                h.normal = normal;
                h.distance = dist;
                h.fraction = maxDist > 0 ? dist / maxDist : 0;
            }
            return;
        }
        RaycastHit2D h;
        h.collider = c;
        h.point = point;
        h.normal = normal;
        h.distance = dist;
        // Measured against the clamped length: a hit 2.5 along a cast of 10 has fraction 0.25. For
        // an infinite cast the length is kMaxRayLength.
        h.fraction = maxDist > 0 ? dist / maxDist : 0;
        h.rigidbody = c->hostRb_;
        h.transform = c->transform();
        out.push_back(h);
    };

    // The solver's ray test gives no hit for a solid shape that contains the start, so these are
    // found by a point test. They get distance 0 and a normal against the ray, and therefore sort
    // to the front.
    if (queriesStartInColliders) {
        b2AABB box;
        box.lowerBound = B(origin) - b2Vec2(kOverlapTolerance, kOverlapTolerance);
        box.upperBound = B(origin) + b2Vec2(kOverlapTolerance, kOverlapTolerance);
        w.gather(box);
        for (b2Fixture* f : w.fixtureScratch)
            if (w.passes(f, layerMask) && f->TestPoint(B(origin))) add(ColliderOf(f), origin, -dir, 0);
    }
    // The solver needs a ray with some length; a zero direction or distance has only the test
    // above.
    if (len > 0 && maxDist > 0) {
        RayCollector rc([&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) {
            if (w.passes(f, layerMask)) add(ColliderOf(f), V(p), V(n), fraction * maxDist);
        });
        w.world.RayCast(&rc, B(origin), B(origin + dir * maxDist));
    }
    // Nearest first. Equal distances are settled by serial, so that the order does not depend on
    // the solver's tree.
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->serial_ < y.collider->serial_;
    });
    return static_cast<int>(out.size());
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    // Collects and sorts the hits even though one is wanted: the front one is then the nearest,
    // with ties going to the older collider.
    std::vector<RaycastHit2D> hits;
    RaycastAll(origin, direction, distance, layerMask, hits);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

int PhysicsWorld::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask,
                                std::vector<Collider2D*>& out) {
    out.clear();
    if (!IsFinite(point) || !IsFinite(size) || !std::isfinite(angle)) {
        Log::Error("Physics2D: refused a box overlap with a non-finite point, size or angle");
        return 0;
    }
    // A box without area finds nothing. A circle of radius 0, by contrast, is accepted and acts
    // much like a point.
    if (!(size.x > 0) || !(size.y > 0)) return 0;
    maybeAutoSync();
    b2PolygonShape box;
    // The solver takes half sizes: a box of 2 by 1 is passed as 1 and 0.5.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2Transform xf(B(point), b2Rot(angle * Mathf::Deg2Rad));
    return impl_->overlapShape(box, xf, 0.0f, layerMask, out);
}

int PhysicsWorld::OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                   std::vector<Collider2D*>& out) {
    out.clear();
    if (!IsFinite(point) || !std::isfinite(radius)) {
        Log::Error("Physics2D: refused a circle overlap with a non-finite point or radius");
        return 0;
    }
    if (radius < 0) return 0;
    maybeAutoSync();
    b2CircleShape circle;
    // The raised radius only widens the box of the broad search. The exact test gets the radius as
    // the caller gave it.
    circle.m_radius = std::max(radius, physics::kMinRadius);
    b2Transform xf(B(point), b2Rot(0));
    return impl_->overlapShape(circle, xf, radius, layerMask, out);
}

int PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    if (!IsFinite(point)) {
        Log::Error("Physics2D: refused a point overlap with a non-finite point");
        return 0;
    }
    maybeAutoSync();
    Impl& w = *impl_;
    b2AABB box;
    // The broad search wants a box, so the point is widened by the tolerance; TestPoint() then
    // decides for the point itself.
    box.lowerBound = B(point) - b2Vec2(kOverlapTolerance, kOverlapTolerance);
    box.upperBound = B(point) + b2Vec2(kOverlapTolerance, kOverlapTolerance);
    w.gather(box);
    for (b2Fixture* f : w.fixtureScratch) {
        if (!w.passes(f, layerMask) || !f->TestPoint(B(point))) continue;
        Collider2D* c = ColliderOf(f);
        // Several pieces of one collider can contain the point, and the collider is still listed
        // once.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    Impl::sortBySerial(out);
    return static_cast<int>(out.size());
}

Collider2D* PhysicsWorld::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> out;
    // The list is sorted by serial, so the front is the earliest-created collider.
    return OverlapBoxAll(point, size, angle, layerMask, out) > 0 ? out.front() : nullptr;
}
Collider2D* PhysicsWorld::OverlapCircle(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    return OverlapCircleAll(point, radius, layerMask, out) > 0 ? out.front() : nullptr;
}
Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    return OverlapPointAll(point, layerMask, out) > 0 ? out.front() : nullptr;
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    // Serial 0 means never added to the world, so there can be no pair.
    if (!a || !b || a == b || a->serial_ == 0 || b->serial_ == 0) return false;
    const std::uint64_t key = a->serial_ < b->serial_
                                  ? (static_cast<std::uint64_t>(a->serial_) << 32) | b->serial_
                                  : (static_cast<std::uint64_t>(b->serial_) << 32) | a->serial_;
    auto it = impl_->pairIndex.find(key);
    // A pair stays in the index with count 0 between its last contact and its exit, so being
    // listed is not enough. The answer is that of the contacts the solver knows; moved transforms
    // are not synced first.
    return it != impl_->pairIndex.end() && impl_->pairs[it->second].count > 0;
}

bool PhysicsWorld::IsTouchingLayers(const Collider2D* c, int layerMask) const {
    if (!c || c->pairRefs_ == 0) return false;
    // Dead pairs may stand in order until the next compaction, and live ones may have stopped
    // touching; both are passed over.
    for (std::uint32_t idx : impl_->order) {
        const Pair& p = impl_->pairs[idx];
        if (!p.live || p.count == 0 || (p.a != c && p.b != c)) continue;
        const Collider2D* other = p.a == c ? p.b : p.a;
        if ((static_cast<std::uint32_t>(layerMask) >> ClampLayer(other->gameObject()->layer())) & 1u)
            return true;
    }
    return false;
}

// ---- counters ----

int PhysicsWorld::bodyCount() const {
    // The list keeps its holes until the next step, so they are taken off. The collider and joint
    // counts work the same way.
    return static_cast<int>(impl_->bodies.size() - impl_->bodyHoles);
}
int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size() - impl_->colliderHoles);
}
int PhysicsWorld::jointCount() const {
    return static_cast<int>(impl_->joints.size() - impl_->jointHoles);
}
int PhysicsWorld::touchingPairCount() const {
    // Counts pairs of colliders, not solver contacts: two colliders that meet with three pieces
    // count as 1.
    return impl_->touching;
}
std::int64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

}  // namespace engine
