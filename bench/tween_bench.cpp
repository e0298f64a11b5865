// Cost of one headless frame with 2,000 running tweens on plain transforms (no interface
// objects: the interface benchmark adds those). Every tween loops forever so the count stays
// at 2,000 for the whole run. Target: under 1 ms per frame.
//
//   build-rel/bench/tween_bench --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kTweens = 2000;
constexpr float kDt = 1.0f / 60;

std::vector<Transform*> MakeTransforms(int n) {
    std::vector<Transform*> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("T");
        go->transform()->set_localPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
        out.push_back(go->transform());
    }
    return out;
}

// A mix of the kinds the interface and effects use, each endless.
void StartMixedTweens(const std::vector<Transform*>& ts) {
    for (std::size_t i = 0; i < ts.size(); ++i) {
        Transform* t = ts[i];
        const float d = 0.5f + 0.001f * static_cast<float>(i % 500);
        switch (i % 6) {
            case 0:
                Tweens::DOLocalMove(t, t->localPosition() + Vector3{1, 2, 0}, d)
                    ->SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::DOScale(t, 1.2f, d)->SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                Tweens::DOLocalRotate(t, 360, d, RotateMode::FastBeyond360)
                    ->SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Incremental);
                break;
            case 3:
                Tweens::DOMoveX(t, 5, d)->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Restart);
                break;
            case 4:
                Tweens::DOShakePosition(t, d, 0.3f)->SetLoops(-1);
                break;
            case 5:
                Tweens::DOPunchScale(t, {0.2f, 0.2f, 0}, d)->SetRealtime().SetLoops(-1);
                break;
        }
    }
}

void BM_TweenFrame_2000Tweens_PlainTransforms(benchmark::State& state) {
    Log::SetConsole(false);
    Engine eng;
    StartMixedTweens(MakeTransforms(kTweens));
    eng.Frame(kDt);
    for (auto _ : state) eng.Frame(kDt);
    state.counters["tweens"] = static_cast<double>(Tweens::Get().activeCount());
}
BENCHMARK(BM_TweenFrame_2000Tweens_PlainTransforms)->Unit(benchmark::kMicrosecond);

// The tween phase alone, without the rest of the engine frame.
void BM_TweenPhase_2000Tweens_PlainTransforms(benchmark::State& state) {
    Log::SetConsole(false);
    Engine eng;
    StartMixedTweens(MakeTransforms(kTweens));
    Tweens& tweens = Tweens::Get();
    for (auto _ : state) tweens.OnTweens(kDt, kDt);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_TweenPhase_2000Tweens_PlainTransforms)->Unit(benchmark::kMicrosecond);

// The same 2,000 tweens held by 500 endless sequences of four steps with callbacks.
void BM_TweenFrame_2000TweensIn500Sequences_PlainTransforms(benchmark::State& state) {
    Log::SetConsole(false);
    Engine eng;
    std::vector<Transform*> ts = MakeTransforms(kTweens / 4);
    int calls = 0;
    for (Transform* t : ts) {
        Sequence s = Tweens::Sequence();
        s.Append(Tweens::DOScale(t, 1.2f, 0.2f))
            .Join(Tweens::DOLocalMoveY(t, t->localPosition().y + 1, 0.4f))
            .AppendCallback([&calls] { ++calls; })
            .Append(Tweens::DOScale(t, 1.0f, 0.2f))
            .Append(Tweens::DOLocalRotate(t, 30, 0.3f, RotateMode::LocalAxisAdd))
            .SetLoops(-1, LoopType::Restart);
    }
    eng.Frame(kDt);
    for (auto _ : state) eng.Frame(kDt);
    state.counters["sequences"] = static_cast<double>(Tweens::Get().activeCount());
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_TweenFrame_2000TweensIn500Sequences_PlainTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
