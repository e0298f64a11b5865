// The whole voyage scene on the shipped data, headless: tug, deck barge with 30 pieces on the
// tow rope, water, weather, finish, result screen and instruments. The throttle is held and
// the cooling lever open, on a route far longer than the run so the finish never ends it.
//   BM_VoyageFrame        the cost of one 60 Hz frame (headless: the draw record is off, as in the game)
//   BM_TenMinuteVoyage    600 simulated seconds at a given frame length; counter sim_s_per_wall_s
// Each runs beside a plain-Box2D twin of the voyage's physics world (PlainTwin.h), copied once
// the voyage is under way and stepped on the same frames: BM_VoyageFrame reports layer_us,
// twin_us and ratio; BM_TenMinuteVoyage steps the twin beside the voyage on every frame (timed
// apart) and reports its ceiling (twin_sim_s_per_wall_s) and of_ceiling, the layer's share of it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "PlainTwin.h"
#include "cargo/SandShaderController.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"
#include "simulation/CableComponent.h"
#include "simulation/ShipController.h"
#include "support/GameplayRig.h"
#include "voyage/FinishController.h"
#include "voyage/ShipSpawner.h"

namespace {

// Steps a twin on the engine's clock: fixed steps from an accumulator of frame time, at most as
// many per frame as the engine takes.
struct TwinClock {
    benchtwin::PlainTwin& twin;
    float fixed;
    int maxSteps;
    float acc = 0;
    void Frame(float dt) {
        acc += dt;
        for (int i = 0; i < maxSteps && acc >= fixed; ++i) {
            twin.Step(fixed);
            acc -= fixed;
        }
        if (acc >= fixed) acc = 0;  // the engine drops what it cannot catch up
    }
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
    auto* pw = run.eng->GetModule<engine::PhysicsWorld>();
    benchtwin::PlainTwin twin(*pw, benchtwin::SandOutlines<rivertow::SandShaderController>());
    TwinClock clock{twin, run.eng->fixedDeltaTime(), 8};
    benchtwin::Paired paired;
    paired.Run(
        state, [&] { run.Frame(); }, [&] { clock.Frame(1.0f / 60); }, [&] { return twin.Refresh(); });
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
        // The twin's ceiling: its steps on the same frames, timed apart from the game's frames.
        benchtwin::PlainTwin twin(*run.eng->GetModule<engine::PhysicsWorld>(),
                                  benchtwin::SandOutlines<rivertow::SandShaderController>());
        TwinClock clock{twin, run.eng->fixedDeltaTime(), 8};
        state.ResumeTiming();
        const float dt = static_cast<float>(state.range(0)) / 1000.0f;
        const int frames = static_cast<int>(600.0f / dt + 0.5f);
        double wall = 0, twinWall = 0, warmUps = 0;
        for (int i = 0; i < frames; ++i) {
            const auto t0 = Clock::now();
            run.Frame(dt);
            const auto t1 = Clock::now();
            wall += std::chrono::duration<double>(t1 - t0).count();
            const bool warmUp = twin.Refresh();
            const auto u0 = Clock::now();
            clock.Frame(dt);
            const double u = std::chrono::duration<double>(Clock::now() - u0).count();
            // A frame right after a re-copy finds every contact anew: it counts as the mean
            // of the others.
            if (warmUp)
                ++warmUps;
            else
                twinWall += u;
        }
        if (warmUps > 0 && frames > warmUps) twinWall *= frames / (frames - warmUps);
        state.counters["sim_s_per_wall_s"] = 600.0 / wall;
        state.counters["twin_sim_s_per_wall_s"] = 600.0 / twinWall;
        state.counters["of_ceiling"] = twinWall / wall;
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
