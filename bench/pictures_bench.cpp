// Loading and rasterising every picture a screen draws, at a phone's 1080 x 1920: each
// iteration draws the scene's last frame with a fresh picture cache, so every SVG source on the
// screen is read and rasterised at the size it takes there (plus the texts and the frame
// written out, a small part of the cost): the yard with 30 logs, the map (the most textured
// draws) and the menu. "textured_draws" counts the frame's draws that take a picture.
//
//   pictures_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Renderer.h"
#include "support/YardSceneRig.h"

// Only a build with the window backend can rasterise pictures.
#ifdef RIVERTOW_HAS_DESKTOP
#include "platform/desktop/Desktop.h"

namespace {

constexpr int kLogs = 1;

struct Screen : rigs::YardSceneRig {
    bool ready = false;
    explicit Screen(const std::string& scene) {
        StartYardScene(5, "pictures-bench", 1.0f / 60, false);
        if (scene == "CargoLoad") {
            dm->getCargo(kLogs)->maxRow = 5;  // room for 30 logs in the yard
            Mission(kLogs, 40.0f, 1, 30);
            ready = OpenYard(600);
        } else {
            ready = engine::SceneManager::LoadScene(scene);
        }
        Step(120);
    }
};

void DrawScreen(benchmark::State& state, const std::string& scene) {
    Screen s(scene);
    if (!s.ready) {
        state.SkipWithError(("the scene " + scene + " did not load").c_str());
        return;
    }
    const std::string out = (s.saveDir / "frame.bmp").string();
    std::size_t pictures = 0;
    for (const auto& it : s.eng->GetModule<engine::Renderer>()->frame().items())
        pictures += it.texture.empty() ? 0 : 1;
    for (auto _ : state)
        if (!engine::desktop::WriteOffscreenScreenshot(*s.eng, 1080, 1920, out)) {
            state.SkipWithError("the frame could not be drawn");
            return;
        }
    state.counters["textured_draws"] = static_cast<double>(pictures);
}

void BM_YardPictures(benchmark::State& state) {
    DrawScreen(state, "CargoLoad");
}
void BM_MapPictures(benchmark::State& state) {
    DrawScreen(state, "Map");
}
void BM_MenuPictures(benchmark::State& state) {
    DrawScreen(state, "Menu");
}
BENCHMARK(BM_YardPictures)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MapPictures)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MenuPictures)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
#endif
