// A voyage frame at a river lock: the whole voyage scene on the shipped data with a route
// through all four regions (four background sets built), the tug held in the lock's chamber
// and the weather effect running, with the frame's draw record on (logic and draw recording).
//   BM_LockFrame/1   backgrounds, lock and weather on
//   BM_LockFrame/0   the same voyage with the backgrounds and the lock switched off
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Renderer.h"
#include "simulation/ShipController.h"
#include "support/GameplayRig.h"
#include "voyage/Gateway.h"
#include "voyage/GatewayAnimation.h"
#include "voyage/ParallaxController.h"

namespace {

struct LockRun : voyagescene::GameplayRig {
    rivertow::ShipController* tug = nullptr;
    rivertow::ParallaxController* bg = nullptr;
    rivertow::Gateway* lock = nullptr;

    explicit LockRun(bool features) {
        using rivertow::region_type;
        voyagescene::VoyagePlan plan;
        plan.fuel = 5000;
        StartGameplay(77, plan, false);
        auto& parts = data->player.Track.Parts;
        parts.clear();
        const region_type regions[] = {region_type::Forest, region_type::Taiga, region_type::Swamp,
                                       region_type::Mountain};
        for (int i = 0; i < 4; ++i) {
            rivertow::DM_track::TrackPart p;
            p.id_start = i < 3 ? 1 + i : 4;
            p.id_finish = i < 3 ? 4 : -1;
            p.Distance = i < 3 ? 3000 : 0;
            p.ToChangeDistance = i < 3 ? 40 : -1;
            p.isGatewayToUp = true;
            p.RegionType = regions[i];
            parts.push_back(p);
        }
        eng->GetModule<engine::Renderer>()->set_recording(true);
        engine::SceneManager::LoadScene("Gameplay");
        for (int i = 0; i < 60 * 4; ++i) Frame();
        bg = engine::FindObjectOfType<rivertow::ParallaxController>();
        lock = engine::FindObjectOfType<rivertow::Gateway>(true);
        if (!features) {
            if (bg) bg->gameObject()->SetActive(false);
            if (lock) lock->gameObject()->SetActive(false);
            return;
        }
        if (bg) bg->StartEffect();
        // Into the chamber: the lock stops the tug there with its gates open behind.
        if (lock && lock->_gatewayAnimation) lock->_gatewayAnimation->set_OpenGateLeft(true);
        for (int i = 0; i < 60 * 60 && tug && tug->GeneralX() < 240; ++i) Frame();
    }
    void Frame(float dt = 1.0f / 60) {
        eng->Frame(dt);
        if (!tug) tug = engine::FindObjectOfType<rivertow::ShipController>();
        if (tug && tug->isInit && tug->ManualControll()) {
            tug->set_UIPower(1);
            tug->SetCoolingSystem(1);
        }
    }
};

void BM_LockFrame(benchmark::State& state) {
    LockRun run(state.range(0) != 0);
    if (!run.tug) {
        state.SkipWithError("no tug spawned");
        return;
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        run.Frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["tug_x"] = run.tug->GeneralX();
    state.counters["backgrounds"] = run.bg ? static_cast<double>(run.bg->_parallaxes.size()) : 0;
    state.counters["lock_placed"] = run.lock && run.lock->isPlaced;
}
BENCHMARK(BM_LockFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
