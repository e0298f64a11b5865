#pragma once
// A plain-Box2D twin of a running physics world, stepped beside it in the same benchmark so
// that the layer's cost is read as a ratio measured in one run (the machine's load hits both
// alike).
//
// The twin is a copy of the world's bodies, shapes and joints (engine::PlainWorldCopy). Each
// step it does the work a game asks of plain Box2D: every dynamic body takes the velocity its
// layer counterpart has now (so the twin moves as the game's world does, thrust, buoyancy and
// all; a body whose counterpart is gone is held near its height by a water force), the shapes
// of the moving outlines (the sand) are rewritten in place with their body's broad phase and
// mass updated once, static and kinematic bodies the game moved (triggers riding with the tug)
// are put where the layer has them, then the solver steps with the layer's iterations.
// Velocities alone let the twin's poses drift from the layer's: step by step its load rests
// less where the game's does and it solves fewer contacts (a sixth fewer after a second of the
// voyage), which flatters it. So before each step, outside the timed part (Refresh()), every
// dynamic body is put at its layer counterpart's pose, every shape's broad-phase box at the
// layer's (a moving shape's box reaches ahead of it; fresh, tight boxes would be refiled in
// the timed step) and the outline's shapes are taken from the layer's; both then solve the
// same contacts. Every kRecopySteps steps the twin is copied again from the layer (bodies and
// joints come and go), boxes included, and the first step after a copy, which finds every
// contact anew, is left out of the timings.
// A game hears its contacts: plain Box2D then has a contact listener, and the solver calls it
// for every contact it updates and solves (pre- and post-solve too). The twin's listener only
// counts the touching pairs, the least a game that hears contacts does.
// RIVERTOW_TWIN=hold makes every body held by the water force alone (the twin then stays near
// the pose it was copied in: the figures of the first version of these benchmarks) and never
// copies again.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlainWorldCopy.h"
#include "platform/physics/Rigidbody2D.h"

namespace benchtwin {

class PlainTwin {
  public:
    static constexpr int kRecopySteps = 50;  // one second of fixed steps

    explicit PlainTwin(engine::PhysicsWorld& layer,
                       const std::vector<const engine::Collider2D*>& outlines = {})
        : layer_(layer),
          outlines_(outlines),
          velocityIterations_(layer.velocityIterations),
          positionIterations_(layer.positionIterations) {
        Recopy();
    }

    // Untimed, before each step: puts the twin's dynamic bodies at the layer's poses, or copies
    // the layer's world again (see the note at the top). Returns true when it copied: the next
    // step is then a warm-up step, left out of the timings.
    bool Refresh() {
        if (!follow_) return false;
        if (sinceCopy_ < kRecopySteps) {
            copy_->FollowPoses();
            for (Outline& o : outline_)
                if (const b2PolygonShape* p = copy_->SourceOutlinePiece(o.collider, o.piece))
                    o.rest.assign(p->m_vertices, p->m_vertices + p->m_count);
            return false;
        }
        Recopy();
        return true;
    }

    void Recopy() {
        copy_.reset();
        copy_ = std::make_unique<engine::PlainWorldCopy>(layer_, outlines_);
        heard_.touching = 0;  // a fresh copy finds its contacts on its first step
        copy_->world().SetContactListener(&heard_);
        sinceCopy_ = 0;
        restY_.clear();
        outline_.clear();
        for (b2Body* b : copy_->dynamicBodies()) restY_.push_back(b->GetPosition().y);
        const auto& outlines = copy_->outline();
        for (std::size_t c = 0; c < outlines.size(); ++c)
            for (std::size_t k = 0; k < outlines[c].size(); ++k) {
                b2Fixture* f = outlines[c][k];
                if (f->GetType() != b2Shape::e_polygon) continue;
                const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
                Outline o{f, std::vector<b2Vec2>(p->m_vertices, p->m_vertices + p->m_count), c, k};
                outline_.push_back(std::move(o));
            }
    }

    void Step(float dt) {
        ++frame_;
        ++sinceCopy_;
        const auto& bodies = copy_->dynamicBodies();
        const float g = -copy_->world().GetGravity().y;
        const auto& sources = copy_->sources();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            b2Body* b = bodies[i];
            if (const engine::Rigidbody2D* rb = follow_ ? sources[i].get() : nullptr) {
                const engine::Vector2 v = rb->velocity();
                b->SetLinearVelocity(b2Vec2(v.x, v.y));
                b->SetAngularVelocity(rb->angularVelocity() * (3.14159265f / 180.0f));
                if (!rb->IsSleeping()) b->SetAwake(true);
                continue;
            }
            const float m = b->GetMass();
            const float lift = g * b->GetGravityScale() + 40.0f * (restY_[i] - b->GetPosition().y) -
                               6.0f * b->GetLinearVelocity().y;
            b->ApplyForceToCenter(b2Vec2(0, m * lift), true);
        }
        if (!outline_.empty()) {
            b2Vec2 v[b2_maxPolygonVertices];
            const float wobble = 1.0f + 0.002f * std::sin(0.05f * static_cast<float>(frame_));
            b2Body* last = nullptr;
            for (Outline& o : outline_) {
                for (std::size_t k = 0; k < o.rest.size(); ++k) v[k] = {o.rest[k].x, o.rest[k].y * wobble};
                static_cast<b2PolygonShape*>(o.fixture->GetShape())
                    ->Set(v, static_cast<int32>(o.rest.size()));
                if (o.fixture->GetBody() != last) refresh(last), last = o.fixture->GetBody();
            }
            refresh(last);
        }
        if (follow_) copy_->FollowPlacedBodies();
        copy_->world().Step(dt, velocityIterations_, positionIterations_);
    }

    engine::PlainWorldCopy& copy() { return *copy_; }
    const engine::PlainWorldCopy& copy() const { return *copy_; }
    int touchingContacts() {
        int n = 0;
        for (b2Contact* k = copy_->world().GetContactList(); k; k = k->GetNext())
            n += k->IsTouching() ? 1 : 0;
        return n;
    }

  private:
    struct Heard final : b2ContactListener {
        int touching = 0;
        void BeginContact(b2Contact*) override { ++touching; }
        void EndContact(b2Contact*) override { --touching; }
    };
    // A copied shape of a moving outline, rewritten each step from the layer's shape as it was
    // before the layer's step (`rest`, taken untimed), a little scaled.
    struct Outline {
        b2Fixture* fixture;
        std::vector<b2Vec2> rest;
        std::size_t collider, piece;  // which of the layer's outline shapes it copies
    };
    // The body's broad-phase boxes and its mass, once for all its rewritten shapes (the mass
    // itself stays what the game set; the shapes give the centre and inertia).
    static void refresh(b2Body* b) {
        if (!b) return;
        b->SetTransform(b->GetPosition(), b->GetAngle());
        if (b->GetType() != b2_dynamicBody) return;
        b2MassData keep;
        b->GetMassData(&keep);
        b->ResetMassData();
        b->SetMassData(&keep);
    }

    engine::PhysicsWorld& layer_;
    std::vector<const engine::Collider2D*> outlines_;
    Heard heard_;  // before the copy: its world holds a pointer to it
    std::unique_ptr<engine::PlainWorldCopy> copy_;
    int velocityIterations_, positionIterations_;
    int sinceCopy_ = 0;
    std::vector<float> restY_;
    std::vector<Outline> outline_;
    int frame_ = 0;
    bool follow_ = [] {
        const char* mode = std::getenv("RIVERTOW_TWIN");
        return !(mode && std::string_view(mode) == "hold");
    }();
};

// The layer's world of the running engine, with the sand outlines' colliders when there are.
template <class SandT>
std::vector<const engine::Collider2D*> SandOutlines() {
    std::vector<const engine::Collider2D*> out;
    for (SandT* s : engine::Engine::Get().FindObjectsOfType<SandT>())
        if (s->Collider) out.push_back(s->Collider.get());
    return out;
}

// Per-iteration times of the layer and its twin, taken side by side; reports the medians and
// their ratio as counters, and the layer's time as the benchmark's own (manual) time. `refresh`
// runs untimed before each iteration and returns true when it re-copied the twin: the twin's
// next time (a step that finds every contact anew) is then not counted.
class Paired {
  public:
    using Clock = std::chrono::steady_clock;
    template <class Layer, class Twin, class Refresh>
    void Run(benchmark::State& state, Layer&& layer, Twin&& twin, Refresh&& refresh) {
        for (auto _ : state) {
            const bool warmUp = refresh();
            const auto t0 = Clock::now();
            layer();
            const auto t1 = Clock::now();
            twin();
            const auto t2 = Clock::now();
            Take(state, std::chrono::duration<double>(t1 - t0).count(),
                 std::chrono::duration<double>(t2 - t1).count(), warmUp);
        }
        Report(state);
    }
    // One iteration's times, for a caller that times them itself; a warm-up's twin time is not
    // counted.
    void Take(benchmark::State& state, double layerSeconds, double twinSeconds, bool warmUp) {
        layer_.push_back(layerSeconds);
        if (!warmUp) twin_.push_back(twinSeconds);
        state.SetIterationTime(layerSeconds);
    }
    void Report(benchmark::State& state) {
        if (layer_.empty() || twin_.empty()) return;
        const double l = Median(layer_), t = Median(twin_);
        state.counters["layer_us"] = l * 1e6;
        state.counters["twin_us"] = t * 1e6;
        state.counters["ratio"] = t > 0 ? l / t : 0;
    }
    // Both worlds' sizes as they stand (see PlainWorldCopy::Counts): `layer_` and `twin_`
    // prefixed counters.
    static void ReportWorlds(benchmark::State& state, const engine::PhysicsWorld& layer,
                             const PlainTwin& twin) {
        auto put = [&state](const char* prefix, const engine::PlainWorldCopy::Counts& n) {
            const std::string p(prefix);
            state.counters[p + "awake"] = n.awake;
            state.counters[p + "shapes"] = n.shapes;
            state.counters[p + "contacts"] = n.contacts;
            state.counters[p + "touching"] = n.touching;
        };
        put("layer_", engine::PlainWorldCopy::CountsOf(layer));
        put("twin_", twin.copy().counts());
    }
    static double Median(std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }

  private:
    std::vector<double> layer_, twin_;
};

}  // namespace benchtwin
