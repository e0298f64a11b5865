// Cost of the engine host's frame (many updating components, many running routines) and of
// reading the largest prefab file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Platform.h"
#include "platform/SceneLoader.h"

using namespace engine;

namespace {

class Mover : public Component {
  public:
    float speed = 1;
    void Update() override {
        Vector3 p = transform()->localPosition();
        p.x += speed * Time::deltaTime();
        transform()->set_localPosition(p);
    }
};

class Ticker : public Component {
  public:
    int ticks = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    Log::SetConsole(false);
    Engine e;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Mover>();
    e.Frame(1.0f / 90);
    for (auto _ : state) e.Frame(1.0f / 90);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRunningRoutines(benchmark::State& state) {
    Log::SetConsole(false);
    Engine e;
    for (int i = 0; i < 10000; ++i) GameObject::Create("o")->AddComponent<Mover>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* t = GameObject::Create("t")->AddComponent<Ticker>();
        t->StartCoroutine(t->Loop());
    }
    e.Frame(1.0f / 90);
    for (auto _ : state) e.Frame(1.0f / 90);
}
BENCHMARK(BM_FrameWithRunningRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The largest prefab file the menu meets (its windows, about 480 KB of JSON), whose first
// instance pays for reading it in its build step: from the file, and its text alone (the
// depth check and the parse) once it is in memory.
const std::string& LargestMenuPrefab() {
    static const std::string path = std::string(RIVERTOW_DATA_DIR) + "/prefabs/ui/MenuWindows.json";
    return path;
}

void BM_ReadLargestMenuPrefab(benchmark::State& state) {
    for (auto _ : state) {
        auto j = SceneLoader::ReadJsonFile(LargestMenuPrefab());
        if (!j) {
            state.SkipWithError("the prefab did not read");
            return;
        }
        benchmark::DoNotOptimize(j->size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(LargestMenuPrefab())));
}
BENCHMARK(BM_ReadLargestMenuPrefab)->Unit(benchmark::kMillisecond);

void BM_ParseLargestMenuPrefabText(benchmark::State& state) {
    std::stringstream ss;
    ss << std::ifstream(LargestMenuPrefab(), std::ios::binary).rdbuf();
    const std::string text = ss.str();
    for (auto _ : state) {
        auto j = SceneLoader::ParseJsonText(text, LargestMenuPrefab(), "bench");
        if (!j) {
            state.SkipWithError("the prefab did not parse");
            return;
        }
        benchmark::DoNotOptimize(j->size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLargestMenuPrefabText)->Unit(benchmark::kMillisecond);

}  // namespace
