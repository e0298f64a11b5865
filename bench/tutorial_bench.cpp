// A frame of each scene that carries tutorial slides, on the shipped scenes and data, with the
// tutorial of a new player armed and its first slide shown (message, pulsing ring, locked
// buttons where the slide locks them), against the same scene with the tutorial object taken
// out before it started. The difference of the two is the tutorial's own cost per frame (goal:
// within 0.05 ms).
//
//   tutorial_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "support/GameplayRig.h"
#include "support/SceneRig.h"
#include "tutorial/TutorialController.h"

namespace {

using rivertow::TutorialController;

struct TutorialScene : voyagescene::GameplayRig {
    bool shown = false;

    // `scene` loaded with a new player's tutorial; `armed` false takes the tutorial object out
    // before the scene's start-up list reaches it.
    TutorialScene(const char* scene, bool armed) {
        StartGameplay(5, {}, false);
        UseGameBuildList();
        data->ActivateAllTutorial();
        for (auto& b : data->Tutorial.Branches) b.CurSlideOpen = 0, b.CurSlideClose = -1;
        // The voyage's slides of the main tutorial follow the three on the map.
        if (std::string(scene) == "Gameplay")
            data->Tutorial.Branches[0].CurSlideOpen = data->Tutorial.Branches[0].CurSlideClose = 2;
        if (!engine::SceneManager::LoadScene(scene)) return;
        Step(1);
        if (!armed)
            if (engine::GameObject* t = engine::GameObject::Find("Tutorial"))
                engine::Object::DestroyImmediate(t);
        Step(60 * 8);  // the start-up list, the start countdown, then the first slide's opening delay
        for (auto* c : engine::FindObjectsOfType<TutorialController>(true))
            for (auto& b : c->Branches)
                for (auto& s : b.Slides) shown = shown || s.stage == rivertow::TutorialSlide::Stage::Shown;
    }
    ~TutorialScene() override { rivertow::Scene_manager::ResetState(); }
};

void BM_SceneFrame(benchmark::State& state, const char* scene) {
    const bool armed = state.range(0) != 0;
    TutorialScene s(scene, armed);
    if (armed && !s.shown) {
        state.SkipWithError("no tutorial slide shown");
        return;
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s.eng->Frame(1.0f / 60);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.SetLabel(armed ? "tutorial armed" : "no tutorial");
}

BENCHMARK_CAPTURE(BM_SceneFrame, Menu, "Menu")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, Map, "Map")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, CargoLoad, "CargoLoad")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, Gameplay, "Gameplay")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
