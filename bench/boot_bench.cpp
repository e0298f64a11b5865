// The boot from the consent scene to the first interactive frame of "Menu", headless, with
// the program's fixed frame time (1/90 s) and the desktop channel SDK (login after 0.5 s).
//
// Headless frames do not wait for the clock, so the wall time measured here is the work of
// our code alone; the game's designed waits (consent fade 1 s, login 0.5 s, the bar's 3 s,
// 0.3 s per start-up entry) show up as simulated time and frames, reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/Loader.h"
#include "core/Scene_manager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/channel/ChannelSDK.h"
#include "platform/channel/DesktopChannelSDK.h"

namespace {

const std::vector<std::string> kGameBuild = {"GDPR",      "Gameplay", "Menu",  "Map",
                                             "CargoLoad", "Loading",  "Splash"};

bool menuReady() {
    return !rivertow::Scene_manager::isLoading && engine::SceneManager::sceneCount() == 1 &&
           engine::SceneManager::GetActiveScene().name == "Menu";
}

struct BootResult {
    std::int64_t frames = 0;
    double simulated = 0;
    bool ok = false;
};

BootResult bootOnce(float frameDt) {
    rivertow::Scene_manager::ResetState();
    rivertow::Loader::IsLoad = false;
    engine::PlayerPrefs::DeleteAll();
    engine::ChannelSDK::SetService(
        std::make_unique<engine::DesktopChannelSDK>(engine::DesktopChannelSDK::Settings{}));
    engine::EngineOptions o;
    o.dataDir = RIVERTOW_DATA_DIR;
    engine::Engine eng(o);
    engine::SceneManager::SetBuildList(kGameBuild);
    BootResult r;
    if (!engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single)) return r;
    while (!menuReady() && r.frames < 100000) {
        eng.Frame(frameDt);
        ++r.frames;
    }
    r.ok = menuReady();
    r.simulated = eng.unscaledTime();
    return r;
}

void BM_BootToMenu(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const float frameDt = 1.0f / 90;
    BootResult last;
    for (auto _ : state) {
        last = bootOnce(frameDt);
        benchmark::DoNotOptimize(last.frames);
    }
    if (!last.ok) state.SkipWithError("the boot did not reach the menu");
    // The designed waits: consent 1 s + login 0.5 s + bar 3 s (no start-up entries in the menu).
    const double floor = 1.0 + 0.5 + 3.0;
    state.counters["frames"] = static_cast<double>(last.frames);
    state.counters["sim_s"] = last.simulated;
    state.counters["floor_s"] = floor;
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(last.frames),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::Log::SetConsole(true);
}
BENCHMARK(BM_BootToMenu)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The menu's build under the splash, as the returning player's start makes it: the scene
// loaded without going live, a share of its objects built each frame at 90 frames a second,
// its prefabs met for the first time (the cache emptied before each round). The counters give
// the medians of its slowest frame's work and of its first build step's, and the frames it
// took; the CPU time is the main thread's work for the whole build.
void BM_MenuBuildFrames(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::EngineOptions o;
    o.dataDir = RIVERTOW_DATA_DIR;
    engine::Engine eng(o);
    engine::SceneManager::SetBuildList(kGameBuild);
    std::vector<double> worstOfRound, firstOfRound;
    int frames = 0;
    for (auto _ : state) {
        double worst = 0;
        engine::SceneLoader::ClearCache();
        auto op = engine::SceneManager::LoadSceneAsync("Menu", engine::LoadSceneMode::Additive);
        if (!op) {
            state.SkipWithError("the menu did not start loading");
            break;
        }
        op->allowSceneActivation = false;
        frames = 0;
        while (op->progress() < 0.9f && !op->isDone() && frames < 1000) {
            const auto t0 = std::chrono::steady_clock::now();
            eng.Frame(1.0f / 90);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // Frames paced at 90 a second, as a display's refresh paces them.
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(11111));
            worst = std::max(worst, ms);
            if (frames == 1) firstOfRound.push_back(ms);  // the first build step (the file is read before it)
            ++frames;
        }
        worstOfRound.push_back(worst);
        state.PauseTiming();
        op->allowSceneActivation = true;
        engine::SceneManager::UnloadSceneAsync("Menu");
        for (int i = 0; i < 3; ++i) eng.Frame(1.0f / 90);
        state.ResumeTiming();
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["worst_frame_ms"] = median(worstOfRound);
    state.counters["first_step_ms"] = median(firstOfRound);
    state.counters["frames"] = frames;
    engine::Log::SetConsole(true);
}
BENCHMARK(BM_MenuBuildFrames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
