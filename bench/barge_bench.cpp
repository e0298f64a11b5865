// One fixed step of a loaded barge on the water: three hull bodies on buoyancy points, 40
// solid pieces tethered to the main body, the water hub with its surface model and waves; the
// same towed by the shipped tug on its rope (solid load, and a tanker with 4 full tanks); and
// one relaxation step of the sand load. The towed rigs run beside a plain-Box2D twin of their
// world (PlainTwin.h): counters layer_us, twin_us and ratio are measured in the same run.
#include <benchmark/benchmark.h>

#include "PlainTwin.h"
#include "cargo/CargoItem.h"
#include "cargo/SandShaderController.h"
#include "core/DataManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/Renderer.h"
#include "simulation/WaterPhysic.h"
#include "simulation/WaveGenerator.h"
#include "simulation/WavesController.h"
#include "simulation/WeatherController.h"
#include "support/BargeRig.h"
#include "support/TowRig.h"
#include "voyage/CargoSpawner.h"

namespace {

void BM_BargeStep40Pieces(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::EngineOptions opts;
    opts.dataDir = RIVERTOW_DATA_DIR;
    opts.fixedDeltaTime = 0.02f;
    opts.seed = 1234;
    engine::Engine eng(opts);
    engine::Random::InitState(1234);

    auto* dgo = engine::GameObject::Create("Data");
    dgo->SetActive(false);
    auto* dm = dgo->AddComponent<rivertow::DataManager>();
    dm->dataFile = "";
    dm->Capitans.emplace_back();
    dm->FlagSlots.resize(3);
    dgo->SetActive(true);

    auto* wgo = engine::GameObject::Create("Water");
    wgo->SetActive(false);
    auto* hub = wgo->AddComponent<rivertow::WaveGenerator>();
    auto* physic = wgo->AddComponent<rivertow::WaterPhysic>();
    auto* waves = wgo->AddComponent<rivertow::WavesController>();
    auto* weather = wgo->AddComponent<rivertow::WeatherController>();
    hub->waterPhysic = physic;
    hub->isWaitShip = false;
    physic->waveGenerator = hub;
    physic->wavesController = waves;
    physic->weatherController = weather;
    weather->waterPhysic = physic;
    weather->waveGenerator = hub;
    weather->wavesController = waves;
    weather->isWaitShip = false;
    wgo->SetActive(true);

    simtest::BargeRig rig = simtest::MakeBarge(false);
    for (int i = 0; i < 40; ++i) {
        auto* p = simtest::AddPiece(rig, 0.05f, -2.5f + 0.125f * static_cast<float>(i));
        p->transform()->set_position(
            {-2.5f + 0.125f * static_cast<float>(i), 0.5f + 0.6f * static_cast<float>(i % 3), 0});
    }
    rig.pc->Init(dm);
    for (auto& c : rig.pc->Cargos) c->jointNow();
    for (int i = 0; i < 200; ++i) eng.Frame(0.02f);  // settle

    for (auto _ : state) eng.Frame(0.02f);  // one frame = one fixed step

    int contacts = 0;
    for (auto& c : rig.pc->Cargos)
        for (auto& hull : rig.pc->Collider)
            if (c->GenCollider && hull && c->GenCollider->IsTouching(hull.get())) ++contacts;
    state.counters["bodies"] = static_cast<double>(3 + rig.pc->Cargos.size());
    state.counters["joints"] = static_cast<double>(rig.pc->Cargos.size());
    state.counters["hull_contacts"] = contacts;
    state.counters["buoyancy_points"] = static_cast<double>(hub->ObjectsInWater.size());
}
BENCHMARK(BM_BargeStep40Pieces)->Unit(benchmark::kMillisecond);

// Counts of a towed rig: bodies and joints in the physics world, contacts of the load with
// the hull, buoyancy points on the water.
void TowCounters(benchmark::State& state, simtest::Tow& t) {
    int bodies = 0, joints = 0;
    for (auto* rb : engine::Engine::Get().FindObjectsOfType<engine::Rigidbody2D>())
        if (rb->enabled()) ++bodies;
    for (auto* j : engine::Engine::Get().FindObjectsOfType<engine::Joint2D>())
        if (j->isBuilt()) ++joints;
    int contacts = 0;
    for (auto& c : t.barge->Cargos)
        for (auto& hull : t.barge->Collider)
            if (c && c->GenCollider && hull && c->GenCollider->IsTouching(hull.get())) ++contacts;
    auto* hub = engine::SceneRegistry::Of(t.barge).Find<rivertow::WaveGenerator>();
    state.counters["bodies"] = bodies;
    state.counters["joints"] = joints;
    state.counters["hull_contacts"] = contacts;
    state.counters["buoyancy_points"] = hub ? static_cast<double>(hub->ObjectsInWater.size()) : 0.0;
    state.counters["rope_intact"] = t.rope && !t.rope->isCrack ? 1 : 0;
}

// The voyage spawns its load with each piece's hook zone (the crane's grip, a trigger) switched
// off: nothing grips in a voyage. The rig builds pieces as the yard has them, so the benchmark
// switches them off the same way, or both worlds would test 40 sensors the game never has.
// Likewise the barge's yard-only trigger, which the voyage's cargo spawner switches off.
void HookZonesOff(simtest::Tow& t) {
    for (rivertow::CargoItem* p : t.pieces)
        if (p)
            if (engine::Transform* zone = p->transform()->Find("HookZone"))
                zone->gameObject()->SetActive(false);
    if (t.barge) rivertow::CargoSpawner::YardTriggersOff(*t.barge);
}

// One frame (one fixed step) of the shipped tug towing the heavy deck barge with 40 bricks in
// three rows on its rope, under full throttle on calm water, the rope drawn and its meter on.
void BM_TowedBarge40Pieces(benchmark::State& state) {
    engine::Log::SetConsole(false);
    simtest::Tow t;
    std::string error;
    if (!t.Build(1234, simtest::Sea::Calm, "barges/heavy_deck_barge", "cargo/bricks_2", 40, &error, 14, 10.4f,
                 0.55f)) {
        state.SkipWithError(error.c_str());
        return;
    }
    t.ship->isImmortal = true;  // the rope holds through the whole run (a break would end the tow)
    t.eng->GetModule<engine::Renderer>()->set_recording(false);  // headless: nobody reads it
    HookZonesOff(t);
    t.ship->set_UIPower(1);
    t.Frames(300);  // settle and get under way
    benchtwin::PlainTwin twin(*t.eng->GetModule<engine::PhysicsWorld>(),
                              benchtwin::SandOutlines<rivertow::SandShaderController>());
    benchtwin::Paired paired;
    paired.Run(
        state, [&] { t.eng->Frame(0.02f); }, [&] { twin.Step(0.02f); }, [&] { return twin.Refresh(); });
    TowCounters(state, t);
    benchtwin::Paired::ReportWorlds(state, *t.eng->GetModule<engine::PhysicsWorld>(), twin);
    state.counters["pieces"] = static_cast<double>(t.barge->Cargos.size());
    state.counters["twin_bodies"] = twin.copy().bodyCount();
    state.counters["twin_joints"] = twin.copy().jointCount();
}
BENCHMARK(BM_TowedBarge40Pieces)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with the river tanker and its 4 full tanks.
void BM_TowedTanker4Tanks(benchmark::State& state) {
    engine::Log::SetConsole(false);
    simtest::Tow t;
    std::string error;
    if (!t.Build(1234, simtest::Sea::Calm, "barges/river_tanker", "cargo/logs_1", 0, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto& tank : t.barge->FluidContainers) tank->setProgress(1, false, true);
    t.ship->isImmortal = true;  // the rope holds through the whole run (a break would end the tow)
    t.eng->GetModule<engine::Renderer>()->set_recording(false);  // headless: nobody reads it
    t.ship->set_UIPower(1);
    t.Frames(300);
    benchtwin::PlainTwin twin(*t.eng->GetModule<engine::PhysicsWorld>(),
                              benchtwin::SandOutlines<rivertow::SandShaderController>());
    benchtwin::Paired paired;
    paired.Run(
        state, [&] { t.eng->Frame(0.02f); }, [&] { twin.Step(0.02f); }, [&] { return twin.Refresh(); });
    TowCounters(state, t);
    state.counters["tanks"] = static_cast<double>(t.barge->FluidContainers.size());
}
BENCHMARK(BM_TowedTanker4Tanks)->UseManualTime()->Unit(benchmark::kMillisecond);

// One relaxation step of the 128-column sand load, with the 130-point collider rebuilt.
void BM_SandStep(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::EngineOptions opts;
    opts.dataDir = RIVERTOW_DATA_DIR;
    engine::Engine eng(opts);
    auto* go = engine::GameObject::Create("Sand");
    auto* col = go->AddComponent<engine::PolygonCollider2D>();
    auto* s = go->AddComponent<rivertow::SandShaderController>();
    s->Collider = col;
    s->BorderProgress = 0.9f;
    s->Curve = engine::AnimationCurve::Constant(0, 1, 1);
    s->CurveSmooth = engine::AnimationCurve::Linear(-1, -0.5f, 1, 0.5f);
    for (int i = 0; i < 128; ++i)
        s->part[static_cast<std::size_t>(i)] = 0.2f + 0.6f * static_cast<float>(i % 17) / 17;
    s->Init(false, false);
    col->set_enabled(true);
    for (auto _ : state) s->OneIterationSand();
    state.counters["columns"] = 128;
    state.counters["outline_points"] = static_cast<double>(s->points.size());
}
BENCHMARK(BM_SandStep)->Unit(benchmark::kMillisecond);

}  // namespace
