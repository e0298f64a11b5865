// Cost of the engine host's frame: many updating components, many running routines.
#include <benchmark/benchmark.h>

#include "platform/Platform.h"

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

}  // namespace
