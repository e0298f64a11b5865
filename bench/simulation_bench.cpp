// Simulation benchmarks.
//  BM_WaterAndTugFixedStep: one fixed step of the water and the tug: a surface of 90 units at
//    spacing 1 with 5 static sines and 3 live travelling waves, 8 buoyancy points (the
//    "thunder" hull), the tug's per-step update and forces, and the physics solver step.
//    Target: under 50 us.
//  BM_TugVoyageTenMinutes: 10 minutes of voyage time with the tug alone, headless, at a fixed
//    frame time of 1/60 s; reports simulated seconds per wall second. Target: above 1,000.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/Log.h"
#include "support/ShippedVoyageRig.h"

namespace {

// The id of the first ship of the data set whose hull has `bodies` buoyancy points.
int ShipWithBodies(std::size_t bodies) {
    std::vector<int> ids;
    {
        simtest::Voyage probe;
        if (!probe.Build(1, 100000)) return -1;
        for (const auto& s : probe.data->ships) ids.push_back(s.id);
    }
    for (int id : ids) {
        simtest::Voyage v;
        if (v.Build(1, 100000, id) && v.ship->Bodys.size() == bodies) return id;
    }
    return -1;
}

void BM_WaterAndTugFixedStep(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const int id = ShipWithBodies(8);
    simtest::Voyage v;
    if (id < 0 || !v.Build(1, 100000, id)) {
        state.SkipWithError("no ship with 8 hull bodies");
        return;
    }
    v.ui->SetSpeed(1);
    v.Frames(120, 1.0f / 50);  // settle, the throttle glide done
    // Three live waves across the surface around the tug.
    rivertow::Waves set(1.2f, 0.1f, 5, 30);
    v.waves->wave = set;
    const float x = v.ship->GeneralX();
    auto& live = v.waves->wave.WaveParamsMutable();
    live.clear();
    for (float p : {x - 20.0f, x + 5.0f, x + 30.0f}) live.emplace_back(30, 1.2f, 0.1f, 5, p);
    v.hub->set_WavesSet(&v.waves->wave);
    if (v.water->_pointsNumber != 90 || v.water->_sinSumm != 5 || v.hub->ObjectsInWater.size() != 8) {
        state.SkipWithError("rig is not the benchmark's shape");
        return;
    }
    // One frame of 0.02 s runs exactly one fixed step; the wave life routine is parked so
    // the three waves stay.
    v.waves->StopAllCoroutines();
    for (auto _ : state) {
        v.eng->Frame(0.02f);
    }
    state.counters["points"] = static_cast<double>(v.hub->ObjectsInWater.size());
    state.counters["waves"] = static_cast<double>(v.waves->wave.WaveParams().size());
}
BENCHMARK(BM_WaterAndTugFixedStep)->Unit(benchmark::kMicrosecond);

void BM_TugVoyageTenMinutes(benchmark::State& state) {
    engine::Log::SetConsole(false);
    constexpr float kFrame = 1.0f / 60;
    constexpr int kFrames = 10 * 60 * 60;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        simtest::Voyage v;
        v.startFuel = 5000;  // enough for the whole run
        if (!v.Build(3, 100000)) {
            state.SkipWithError("voyage does not build");
            return;
        }
        v.ui->SetSpeed(1);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) v.eng->Frame(kFrame);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        state.counters["tug_x"] = v.ship->GeneralX();
        state.counters["live_waves"] = static_cast<double>(v.waves->wave.WaveParams().size());
        state.counters["broken"] = v.ship->isBroken() ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(600.0 * static_cast<double>(state.iterations()) / wall);
}
BENCHMARK(BM_TugVoyageTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
