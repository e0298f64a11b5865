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

#include "core/DataManager.h"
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

bool menuLive() {
    const engine::SceneInfo s = engine::SceneManager::GetSceneByName("Menu");
    return s.IsValid();
}

// A boot from the consent scene, with `save` as the player's save (none: a new player), until
// the menu is ready or `maxFrames` have run; `wakeMs`, when given, is set to the time of the
// frame that woke the menu's objects (their Awake, OnEnable and Start).
BootResult bootOnce(float frameDt, const std::string* save, double* wakeMs = nullptr,
                    std::int64_t maxFrames = 100000) {
    rivertow::Scene_manager::ResetState();
    rivertow::Loader::IsLoad = false;
    engine::PlayerPrefs::DeleteAll();
    if (save) engine::PlayerPrefs::SetString("save", *save);
    engine::ChannelSDK::SetService(
        std::make_unique<engine::DesktopChannelSDK>(engine::DesktopChannelSDK::Settings{}));
    engine::EngineOptions o;
    o.dataDir = RIVERTOW_DATA_DIR;
    engine::Engine eng(o);
    engine::SceneManager::SetBuildList(kGameBuild);
    rivertow::DataManager::ReadDesignerDataAhead();  // as the program does
    BootResult r;
    if (!engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single)) return r;
    bool woken = false;
    while (!menuReady() && r.frames < maxFrames) {
        const auto t0 = std::chrono::steady_clock::now();
        eng.Frame(frameDt);
        if (wakeMs && !woken && menuLive()) {
            woken = true;
            *wakeMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        ++r.frames;
    }
    r.ok = menuReady();
    r.simulated = eng.unscaledTime();
    return r;
}

// A returning player's save, which the boot takes to the menu (a new player's goes to the
// map): the one a new player's first start writes, with every tutorial branch done and none
// of the prompts of the menu due (as scripts/prepare-save makes it).
const std::string& returningSave() {
    static const std::string save = [] {
        bootOnce(1.0f / 90, nullptr, nullptr, 200);
        engine::Json j = engine::Json::parse(engine::PlayerPrefs::GetString("save", "{}"), nullptr, false);
        if (j.is_discarded() || !j.contains("tutorial") || !j.contains("player")) return std::string();
        for (auto& b : j["tutorial"]["Branches"]) b["isComplited"] = true;
        engine::Json& p = j["player"];
        p["Energry"] = std::max(p.value("Energry", 0), 80);
        p["IsFlagsAccrued"] = true;
        p["NoAds"] = true;
        p["CountStartFuel"] = 0;
        for (auto& slot : j["flagSlots"]) slot["Count"] = 0;
        j["wheelOfFortune"]["UsedCount"] = 99;
        return j.dump();
    }();
    return save;
}

void BM_BootToMenu(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const float frameDt = 1.0f / 90;
    BootResult last;
    const std::string& save = returningSave();
    for (auto _ : state) {
        last = bootOnce(frameDt, &save);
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

// The frame that wakes the menu once the splash has built it: about 2,750 objects come up at
// once, each component's Awake and OnEnable, then their Starts. The time is that frame's alone
// (the rest of each boot is left out), over a fixed count of boots.
void BM_MenuWakeFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    BootResult last;
    double wakeMs = 0;
    const std::string& save = returningSave();
    for (auto _ : state) {
        wakeMs = 0;
        last = bootOnce(1.0f / 90, &save, &wakeMs);
        state.SetIterationTime(wakeMs / 1000);
    }
    if (!last.ok || wakeMs <= 0) state.SkipWithError("the boot did not wake the menu");
    engine::Log::SetConsole(true);
}
BENCHMARK(BM_MenuWakeFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The menu's build under the splash, as the returning player's start makes it: the scene
// loaded without going live, a share of its objects built each frame at 90 frames a second,
// its prefabs met for the first time (the cache emptied before each round). The counters give
// the medians of its slowest frame's work and of its first build step's, and the frames it
// took; the CPU time is the main thread's work for the whole build. The argument is how many
// frames before the load its prefabs start being read ahead, as the splash starts reading them
// when it waits for the login (half a second, 45 frames): 0, with the load alone.
void BM_MenuBuildFrames(benchmark::State& state) {
    const int aheadFrames = static_cast<int>(state.range(0));
    engine::Log::SetConsole(false);
    engine::EngineOptions o;
    o.dataDir = RIVERTOW_DATA_DIR;
    engine::Engine eng(o);
    engine::SceneManager::SetBuildList(kGameBuild);
    rivertow::DataManager::ReadDesignerDataAhead();  // as the program does
    std::vector<double> worstOfRound, firstOfRound;
    int frames = 0;
    for (auto _ : state) {
        double worst = 0;
        engine::SceneLoader::ClearCache();
        if (aheadFrames > 0) {
            state.PauseTiming();
            engine::SceneLoader::ReadSceneAhead("scenes/Menu.json");
            for (int i = 0; i < aheadFrames; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                eng.Frame(1.0f / 90);
                std::this_thread::sleep_until(t0 + std::chrono::microseconds(11111));
            }
            state.ResumeTiming();
        }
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
BENCHMARK(BM_MenuBuildFrames)->Arg(0)->Arg(45)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
