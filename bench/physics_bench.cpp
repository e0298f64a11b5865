// Physics layer benchmarks.
//   BM_VoyageFixedStep/N: one fixed step (engine frame of 0.02 s) of a voyage-sized world: 8 tug
//     and barge hull bodies joined by 4 welds and a tow rope, N cargo pieces (10, 40, 160)
//     tethered to the barge by distance joints, 20 buoyancy forces applied per step, and the
//     130-point sand outline set again every step. Beside it, its plain-Box2D twin (a copy of
//     the same world, see PlainTwin.h); counters layer_us, twin_us and ratio come from the same
//     run. Targets: under 0.2 ms at 40 pieces, ratio under 1.2 (1.3 at every size).
//   BM_Boxes500_*: 500 loose boxes dropped onto a floor, 300 steps per iteration, through this
//     layer and through plain Box2D on the same scene; items per second = steps per second.
//     Target: layer / plain time under 1.2.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PlainTwin.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;

EngineOptions Options() {
    EngineOptions o;
    o.dataDir = RIVERTOW_DATA_DIR;
    o.fixedDeltaTime = kDt;
    return o;
}

// ---- voyage-sized world ----

// Floats a few points of the hull bodies on a moving water line: 20 forces per step.
class BuoyancyBench : public Component {
  public:
    struct Point {
        Rigidbody2D* body;
        Vector2 local;
    };
    std::vector<Point> points;
    double t = 0;
    void FixedUpdate() override {
        t += kDt;
        for (const Point& p : points) {
            Vector2 w = p.body->GetRelativePoint(p.local);
            float water = 0.3f * static_cast<float>(std::sin(0.5 * w.x + t));
            float depth = water - w.y;
            if (depth <= 0) continue;
            Vector2 v = p.body->GetPointVelocity(w);
            p.body->AddForceAtPosition({0, depth * 60.0f - v.y * 4.0f}, w);
        }
    }
};

// Sets the sand outline (130 points) every step, as the sand surface does.
class SandBench : public Component {
  public:
    PolygonCollider2D* poly = nullptr;
    std::vector<Vector2> pts = std::vector<Vector2>(130);
    int frame = 0;
    void FixedUpdate() override {
        ++frame;
        for (int k = 0; k < 128; ++k) {
            float h = 0.4f + 0.05f * std::sin(k * 0.2f + frame * 0.05f) +
                      0.01f * std::sin(k * 1.3f + frame * 0.11f);
            pts[k] = {-2.048f + 4.096f * k / 127.0f, -2.048f + 4.096f * h};
        }
        pts[128] = {2.048f, -2.2f};
        pts[129] = {-2.048f, -2.2f};
        poly->SetPath(0, pts);
    }
};

struct VoyageWorld {
    std::unique_ptr<Engine> eng;
    PolygonCollider2D* sandCollider = nullptr;

    explicit VoyageWorld(int pieces = 40) {
        Log::SetConsole(false);
        eng = std::make_unique<Engine>(Options());
        auto hull = [](const char* name, float x, float w, float mass) {
            GameObject* go = GameObject::Create(name);
            go->transform()->set_position({x, 0, 0});
            auto* rb = go->AddComponent<Rigidbody2D>();
            go->AddComponent<BoxCollider2D>()->set_size({w, 0.8f});
            rb->set_mass(mass);
            rb->set_drag(0.8f);
            return rb;
        };
        // Tug: 4 bodies, barge: 4 bodies; two welds each.
        std::vector<Rigidbody2D*> tug, barge;
        for (int i = 0; i < 4; ++i) tug.push_back(hull("Tug", 10.0f + i * 1.5f, 1.5f, 6));
        for (int i = 0; i < 4; ++i) barge.push_back(hull("Barge", -6.0f + i * 3.0f, 3.0f, 20));
        for (int i = 0; i < 2; ++i) {
            tug[2 * i + 1]->gameObject()->AddComponent<FixedJoint2D>()->set_connectedBody(tug[2 * i]);
            barge[2 * i + 1]->gameObject()->AddComponent<FixedJoint2D>()->set_connectedBody(barge[2 * i]);
        }
        auto* rope = tug[0]->gameObject()->AddComponent<DistanceJoint2D>();
        rope->set_connectedBody(barge[3]);
        rope->set_maxDistanceOnly(true);
        rope->set_enableCollision(true);

        // The cargo pieces on the barge deck, in rows of 10, each tethered to the barge's main body.
        Rigidbody2D* main = barge[2];
        for (int i = 0; i < pieces; ++i) {
            GameObject* c = GameObject::Create("Cargo");
            c->transform()->set_position({-7.0f + (i % 10) * 0.75f, 0.75f + (i / 10) * 0.72f, 0});
            auto* rb = c->AddComponent<Rigidbody2D>();
            c->AddComponent<BoxCollider2D>()->set_size({0.7f, 0.7f});
            rb->set_mass(0.5f);
            auto* tether = c->AddComponent<DistanceJoint2D>();
            tether->set_autoConfigureDistance(false);
            tether->set_connectedBody(main);
            tether->set_distance(1);
            tether->set_maxDistanceOnly(true);
            tether->set_enableCollision(true);
        }

        // Sand on the barge's rear body: a child collider rebuilt each step.
        GameObject* sand = GameObject::Create("Sand", barge[3]->transform());
        sand->transform()->set_localPosition({0, 2.6f, 0});
        sand->transform()->set_localScale({0.6f, 0.3f, 1});
        auto* sb = sand->AddComponent<SandBench>();
        sb->poly = sand->AddComponent<PolygonCollider2D>();
        sandCollider = sb->poly;
        sb->FixedUpdate();

        GameObject* water = GameObject::Create("Water");
        auto* buoy = water->AddComponent<BuoyancyBench>();
        // 20 points: 3 on each barge body, 2 on each tug body.
        for (Rigidbody2D* b : barge)
            for (float x : {-1.2f, 0.0f, 1.2f}) buoy->points.push_back({b, {x, -0.4f}});
        for (Rigidbody2D* b : tug)
            for (float x : {-0.6f, 0.6f}) buoy->points.push_back({b, {x, -0.4f}});
        for (int i = 0; i < 200; ++i) eng->Frame(kDt);  // settle
    }
};

void BM_VoyageFixedStep(benchmark::State& state) {
    VoyageWorld w(static_cast<int>(state.range(0)));
    PhysicsWorld* pw = w.eng->GetModule<PhysicsWorld>();
    benchtwin::PlainTwin twin(*pw, {w.sandCollider});
    benchtwin::Paired paired;
    paired.Run(
        state, [&] { w.eng->Frame(kDt); }, [&] { twin.Step(kDt); }, [&] { return twin.Refresh(); });
    state.counters["bodies"] = pw->bodyCount();
    state.counters["joints"] = pw->jointCount();
    state.counters["touching"] = pw->touchingPairCount();
    state.counters["twin_touching"] = twin.touchingContacts();
    benchtwin::Paired::ReportWorlds(state, *pw, twin);
}
BENCHMARK(BM_VoyageFixedStep)->Arg(10)->Arg(40)->Arg(160)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- 500 boxes ----

constexpr int kBoxes = 500;
constexpr int kSteps = 300;

Vector2 BoxPos(int i) {
    return {-12.0f + (i % 25) * 1.0f + 0.05f * (i % 3), 1.0f + (i / 25) * 1.0f};
}

void BM_Boxes500_Layer(benchmark::State& state) {
    const bool viaFrame = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Log::SetConsole(false);
        auto eng = std::make_unique<Engine>(Options());
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->set_position({0, -0.5f, 0});
        floor->AddComponent<BoxCollider2D>()->set_size({100, 1});
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* go = GameObject::Create("Box");
            Vector2 p = BoxPos(i);
            go->transform()->set_position({p.x, p.y, 0});
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->set_angularDrag(0);
            go->AddComponent<BoxCollider2D>()->set_size({0.9f, 0.9f});
        }
        PhysicsWorld* pw = eng->GetModule<PhysicsWorld>();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            if (viaFrame)
                eng->Frame(kDt);
            else
                pw->Simulate(kDt);
        }
        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSteps);
}
BENCHMARK(BM_Boxes500_Layer)->Arg(0)->Arg(1)->ArgName("frame")->Unit(benchmark::kMillisecond);

void BM_Boxes500_PlainBox2D(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        {
            b2BodyDef d;
            d.position.Set(0, -0.5f);
            b2Body* floor = world->CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(50, 0.5f);
            floor->CreateFixture(&s, 0);
        }
        for (int i = 0; i < kBoxes; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            Vector2 p = BoxPos(i);
            d.position.Set(p.x, p.y);
            b2Body* b = world->CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(0.45f, 0.45f);
            b2FixtureDef fd;
            fd.shape = &s;
            fd.density = 1.0f / (0.9f * 0.9f);  // mass 1, as the layer's default
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world->Step(kDt, 8, 3);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSteps);
}
BENCHMARK(BM_Boxes500_PlainBox2D)->Unit(benchmark::kMillisecond);

}  // namespace
