// The tutorial overlay's spotlight: rebuilding the overlay's quad as the frame around the hole,
// once per drawn frame while a step is lit. Target: well under 0.05 ms (a frame's tutorial
// budget), with a soft rim and with a spot clipped at a corner.
#include <benchmark/benchmark.h>

#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "tutorial/BlackoutShader.h"

namespace {

namespace bs = rivertow::BlackoutShader;

engine::Material Spot(float cx, float cy, float blur) {
    engine::Material m("Blackout", bs::kName);
    m.SetFloat("_CenterX", cx);
    m.SetFloat("_CenterY", cy);
    m.SetFloat("_SizeX", 0.14f);
    m.SetFloat("_SizeY", 0.1f);
    m.SetFloat("_Blur", blur);
    m.SetFloat("_CoefX", 0.5625f);
    m.SetFloat("_CoefY", 1920.0f / 1080.0f);
    return m;
}

void Shade(benchmark::State& state, const engine::Material& m) {
    const engine::DrawItem quad = engine::DrawList::ScreenRect({0, 0, 1080, 1920}, "", {0, 0, 0, 0.54f});
    for (auto _ : state) {
        engine::DrawItem item = quad;
        bs::Shade(item, m);
        benchmark::DoNotOptimize(item.indices.data());
    }
}

void BM_BlackoutHardSpot(benchmark::State& state) {
    Shade(state, Spot(0.1f, -0.2f, 0));
}
void BM_BlackoutSoftSpot(benchmark::State& state) {
    Shade(state, Spot(0.1f, -0.2f, 0.03f));
}
void BM_BlackoutSpotAtACorner(benchmark::State& state) {
    Shade(state, Spot(-0.48f, 0.47f, 0.03f));
}

}  // namespace

BENCHMARK(BM_BlackoutHardSpot);
BENCHMARK(BM_BlackoutSoftSpot);
BENCHMARK(BM_BlackoutSpotAtACorner);
