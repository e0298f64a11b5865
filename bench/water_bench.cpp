// The voyage's water drawn: a tug on the voyage water of the shipped data (waves, weather,
// the water's shaded surface) with the throttle held.
//   BM_WaterVoyageFrame   one 60 Hz frame, logic plus recording the drawn frame (the goal is
//                         0.5 ms)
//   BM_WaterSurfaceShade  building the water's surface mesh from its material alone
#include <benchmark/benchmark.h>

#include "platform/render/Renderer.h"
#include "simulation/WaterRender.h"
#include "simulation/WaterShader.h"
#include "support/ShippedVoyageRig.h"  // tests/support

namespace {

struct WaterRun {
    simtest::Voyage v;
    bool ok = false;
    WaterRun() {
        engine::Log::SetConsole(false);
        ok = v.Build(3, 100000);
        if (!ok) return;
        v.ui->SetSpeed(1);
        v.Frames(60 * 30, 1.0f / 60);  // waves have come
    }
};

void BM_WaterVoyageFrame(benchmark::State& state) {
    WaterRun run;
    if (!run.ok) {
        state.SkipWithError("the voyage did not build");
        return;
    }
    engine::Renderer* r = engine::Renderer::Get();
    std::size_t vertices = 0;
    for (auto _ : state) {
        run.v.Frames(1, 1.0f / 60);
        r->DrawFrame();
        benchmark::DoNotOptimize(r->frame().items().size());
    }
    for (const auto& it : r->frame().items())
        if (it.source == "Water/Surface") vertices = it.vertices.size();
    state.counters["water_vertices"] = static_cast<double>(vertices);
    state.counters["items"] = static_cast<double>(r->frame().items().size());
}
BENCHMARK(BM_WaterVoyageFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_WaterSurfaceShade(benchmark::State& state) {
    WaterRun run;
    if (!run.ok) {
        state.SkipWithError("the voyage did not build");
        return;
    }
    auto* water = engine::GameObject::Find("Water")->GetComponent<rivertow::WaterRender>();
    const engine::Material& m = *water->_waterMaterial;
    engine::DrawItem quad = engine::DrawList::Quad({0, -15}, {100, 30}, 0, "", engine::Color::white());
    for (auto _ : state) {
        engine::DrawItem item = quad;
        rivertow::WaterShader::Shade(item, m);
        benchmark::DoNotOptimize(item.vertices.data());
    }
}
BENCHMARK(BM_WaterSurfaceShade)->Unit(benchmark::kMicrosecond);

}  // namespace
