// The whole voyage scene on the shipped data, headless: tug, deck barge with 30 pieces on the
// tow rope, water, weather, finish, result screen and instruments. The throttle is held and
// the cooling lever open, on a route far longer than the run so the finish never ends it.
//   BM_VoyageFrame        the cost of one 60 Hz frame (headless: the draw record is off, as in the game)
//   BM_TenMinuteVoyage    600 simulated seconds at a given frame length; counter sim_s_per_wall_s
// Each runs beside a plain-Box2D twin of the voyage's physics world (PlainTwin.h), copied once
// the voyage is under way and stepped inside the engine's own fixed steps, just before the game's
// world steps, each time after following the game's world (untimed). BM_VoyageFrame reports the
// frame's and the twin's median times per frame (layer_us, twin_us) and their ratio;
// BM_TenMinuteVoyage reports the twin's ceiling (twin_sim_s_per_wall_s), of_ceiling (the layer's
// share of it) and both worlds' touching contacts averaged over the steps (layer_touching,
// twin_touching).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "PlainTwin.h"
#include "cargo/SandShaderController.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlainWorldCopy.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"
#include "simulation/CableComponent.h"
#include "simulation/ShipController.h"
#include "support/GameplayRig.h"
#include "voyage/FinishController.h"
#include "voyage/ShipSpawner.h"

namespace {

// Steps a twin in each of the engine's fixed steps, after the game's fixed updates and before its
// world steps (the modules' fixed step runs lowest order first; the physics world's is 0): the
// twin first follows the game's world as it is about to step, untimed, then takes one timed step
// of its own. A frame of several fixed steps thus never leaves the twin drifting from the game's
// world within it. Everything done here is kept apart from the game's frame time.
struct TwinInFixedStep final : engine::EngineModule {
    using Clock = std::chrono::steady_clock;
    explicit TwinInFixedStep(engine::Engine&) {}
    int order() const override { return -1; }
    void OnFixedStep(float dt) override {
        if (!twin || !layer) return;
        const auto h0 = Clock::now();
        if (steps > 0) {  // both worlds as their last steps left them
            layerTouching += engine::PlainWorldCopy::CountsOf(*layer).touching;
            twinTouching += twin->copy().counts().touching;
            ++counted;
        }
        const bool warmUp = twin->Refresh();
        const auto u0 = Clock::now();
        twin->Step(dt);
        const auto u1 = Clock::now();
        ++steps;
        // A step right after a re-copy finds every contact anew: it counts as the mean of the
        // others.
        if (warmUp)
            ++warmUps;
        else
            twinWall += std::chrono::duration<double>(u1 - u0).count();
        aside += std::chrono::duration<double>(Clock::now() - h0).count();
    }
    // The twin's time over all the steps, warm-ups counted at the others' mean.
    double twinSeconds() const {
        return steps > warmUps ? twinWall * static_cast<double>(steps) / static_cast<double>(steps - warmUps)
                               : 0.0;
    }
    benchtwin::PlainTwin* twin = nullptr;
    const engine::PhysicsWorld* layer = nullptr;
    double twinWall = 0, aside = 0;  // the twin's timed steps; all time spent here
    std::int64_t steps = 0, warmUps = 0, counted = 0;
    double layerTouching = 0, twinTouching = 0;  // sums over `counted` steps
};

struct VoyageRun : voyagescene::GameplayRig {
    rivertow::ShipController* tug = nullptr;

    VoyageRun() {
        voyagescene::VoyagePlan plan;
        plan.cargo = 4;  // bricks
        plan.start = 4;
        plan.dest = 1;
        plan.pieces = 30;
        plan.perRow = 10;
        plan.spacing = 0.85f;
        plan.routeLength = 100000;
        plan.fuel = 5000;
        StartGameplay(77, plan, false);
        // As the headless game runs: nobody reads the frames' draw record.
        eng->GetModule<engine::Renderer>()->set_recording(false);
        engine::SceneManager::LoadScene("Gameplay");
        // Start-up list, spawn, the first weather morph.
        for (int i = 0; i < 60 * 8; ++i) Frame();
        // The run measures the voyage, not its failures: tug and rope are kept whole.
        if (auto* spawner = engine::FindObjectOfType<rivertow::ShipSpawner>())
            spawner->TutorialImmortalCargoAndShip();
        if (tug)
            if (auto* rope = dynamic_cast<rivertow::CableComponent*>(tug->Rope.get()))
                rope->SetWinchImmprtal(true);
    }
    void Frame(float dt = 1.0f / 60) {
        eng->Frame(dt);
        if (!tug) tug = engine::FindObjectOfType<rivertow::ShipController>();
        if (tug && tug->isInit) {
            tug->set_UIPower(1);
            tug->SetCoolingSystem(1);
        }
    }
};

void BM_VoyageFrame(benchmark::State& state) {
    VoyageRun run;
    if (!run.tug) {
        state.SkipWithError("no tug spawned");
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto* pw = run.eng->GetModule<engine::PhysicsWorld>();
    benchtwin::PlainTwin twin(*pw, benchtwin::SandOutlines<rivertow::SandShaderController>());
    auto* beside = run.eng->GetModule<TwinInFixedStep>();
    beside->twin = &twin;
    beside->layer = pw;
    benchtwin::Paired paired;
    for (auto _ : state) {
        const double aside = beside->aside, twinWall = beside->twinWall;
        const std::int64_t warmUps = beside->warmUps;
        const auto t0 = Clock::now();
        run.Frame();
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        // A frame whose fixed step followed a re-copy has its twin time left out.
        paired.Take(state, wall - (beside->aside - aside), beside->twinWall - twinWall,
                    beside->warmUps != warmUps);
    }
    beside->twin = nullptr;
    paired.Report(state);
    state.counters["tug_x"] = run.tug->GeneralX();
    state.counters["pieces"] = static_cast<double>(run.data->player.Cargos.size());
    auto* fc = rivertow::FinishController::instance.get();
    state.counters["result_code"] = fc && fc->isOpen ? fc->lastResultCode : -1;
    // The size of the physics scene: what the solver and the contact reports work through.
    state.counters["bodies"] = pw->bodyCount();
    state.counters["colliders"] = pw->colliderCount();
    state.counters["joints"] = pw->jointCount();
    state.counters["touching_pairs"] = pw->touchingPairCount();
    benchtwin::Paired::ReportWorlds(state, *pw, twin);
    state.counters["twin_bodies"] = twin.copy().bodyCount();
    state.counters["twin_joints"] = twin.copy().jointCount();
    state.counters["ui_nodes"] = engine::UISystem::Current()->lastPassNodes();
}
BENCHMARK(BM_VoyageFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_TenMinuteVoyage(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        VoyageRun run;
        // The twin's ceiling: its steps in the game's own fixed steps, timed apart from the game.
        auto* pw = run.eng->GetModule<engine::PhysicsWorld>();
        benchtwin::PlainTwin twin(*pw, benchtwin::SandOutlines<rivertow::SandShaderController>());
        auto* beside = run.eng->GetModule<TwinInFixedStep>();
        beside->twin = &twin;
        beside->layer = pw;
        state.ResumeTiming();
        const float dt = static_cast<float>(state.range(0)) / 1000.0f;
        const int frames = static_cast<int>(600.0f / dt + 0.5f);
        double wall = 0;
        for (int i = 0; i < frames; ++i) {
            const auto t0 = Clock::now();
            run.Frame(dt);
            wall += std::chrono::duration<double>(Clock::now() - t0).count();
        }
        beside->twin = nullptr;
        wall -= beside->aside;
        const double twinWall = beside->twinSeconds();
        state.counters["sim_s_per_wall_s"] = 600.0 / wall;
        state.counters["twin_sim_s_per_wall_s"] = 600.0 / twinWall;
        state.counters["of_ceiling"] = twinWall / wall;
        if (beside->counted > 0) {
            state.counters["layer_touching"] = beside->layerTouching / static_cast<double>(beside->counted);
            state.counters["twin_touching"] = beside->twinTouching / static_cast<double>(beside->counted);
        }
        state.counters["tug_x"] = run.tug ? run.tug->GeneralX() : 0;
        auto* fc = rivertow::FinishController::instance.get();
        state.counters["result_code"] = fc && fc->isOpen ? fc->lastResultCode : -1;
        state.counters["health"] = run.tug ? run.tug->Heals() : 0;
        state.counters["fuel"] = run.tug ? run.tug->Fuel() : 0;
    }
}
// Frame length in milliseconds: a 60 Hz display frame, and the headless fast-forward frame of
// 8 physics steps (the engine's per-frame step limit).
BENCHMARK(BM_TenMinuteVoyage)->Arg(16)->Arg(160)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
