// Mission generation with route measurement for the whole list, and the route search, on the
// real map scene (data/scenes/Map.json) over the shipped stations, recipes and power-station
// stages. The list runs at the power station's stage with the most needs, every station
// holding 3 of each cargo it exports, so the list is as long as the data allows.
// The missions menu is made with the power station on its last stage, so every stage has a
// row, and every row expanded: each stage generates its missions and fills its rows (goal:
// within 2 ms), once with the rows of an earlier making and once making every row anew.
//
//   map_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "map/Map_path_finder.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "map/Mission_generator.h"
#include "map/MissionsMenu.h"
#include "map/StageItem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "support/MapBenchRig.h"

using namespace rivertow;

namespace {

struct World : rigs::MapBenchWorld {
    Mission_generator* gen = nullptr;

    World() {
        if (!StartMap()) return;
        gen = Mission_generator::instance;

        for (auto& st : store->stantions)
            for (int c : st.id_cargo_export) st.Inventory.emplace_back(c, 3.0f);
        if (DM_stantion* aes = store->getStantion(store->id_stantion_aes)) {
            size_t best = 0;
            for (size_t i = 0; i < aes->levels.size(); ++i)
                if (aes->levels[i].price.size() > aes->levels[best].price.size()) best = i;
            aes->currentLevel = static_cast<int>(best);
        }
    }
};

void BM_MissionListWithRoutes(benchmark::State& state) {
    World w;
    if (!w.gen || !w.ctrl) {
        state.SkipWithError("the map scene did not load");
        return;
    }
    size_t missions = 0;
    for (auto _ : state) {
        w.gen->BuildMissionList();
        missions = w.gen->Missions.size();
        benchmark::DoNotOptimize(missions);
    }
    state.counters["missions"] = static_cast<double>(missions);
    state.counters["stations"] = static_cast<double>(w.ctrl->Stantions.size());
}
BENCHMARK(BM_MissionListWithRoutes)->Unit(benchmark::kMicrosecond);

void BM_RouteSearch(benchmark::State& state) {
    World w;
    if (!w.ctrl) {
        state.SkipWithError("the map scene did not load");
        return;
    }
    auto* finder = w.ctrl->Path_finder.get();
    const auto& st = w.ctrl->Stantions;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder->FindPath(st[i % st.size()], st[(i * 7 + 3) % st.size()]));
        ++i;
    }
}
BENCHMARK(BM_RouteSearch)->Unit(benchmark::kMicrosecond);

// The menu on the power station's last stage (every stage has a row), every row expanded.
// fresh: the rows are made anew each time (the first opening in a scene); otherwise the rows of
// the last making are filled again (a making after a stage change).
void MissionsMenuEveryStageExpanded(benchmark::State& state, bool fresh) {
    World w;
    engine::GameObject* windows = engine::GameObject::Find("MapWindows");
    engine::Transform* window = windows ? windows->transform()->Find("MissionsMenu") : nullptr;
    DM_stantion* aes = w.store ? w.store->getStantion(w.store->id_stantion_aes) : nullptr;
    if (!window || !aes) {
        state.SkipWithError("the map scene has no missions menu");
        return;
    }
    aes->currentLevel = static_cast<int>(aes->levels.size()) - 1;
    window->gameObject()->SetActive(true);
    w.Step(2);
    MissionsMenu* menu = window->gameObject()->GetComponent<MissionsMenu>();
    std::size_t rows = 0, missions = 0;
    for (auto _ : state) {
        menu->CreateUI();
        for (auto& stage : menu->m_Stages)
            if (stage && !stage->m_IsOpen) stage->ButtonClick();
        state.PauseTiming();
        rows = menu->m_Stages.size();
        missions = 0;
        for (auto& stage : menu->m_Stages) missions += stage ? stage->GetMissions().size() : 0;
        if (fresh) {
            for (auto& stage : menu->m_Stages)
                if (stage) engine::Object::Destroy(stage->gameObject());
            menu->m_Stages.clear();
        }
        w.Step(1);  // destroyed rows go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["stages"] = static_cast<double>(rows);
    state.counters["missions"] = static_cast<double>(missions);
}
void BM_MissionsMenuEveryStageExpanded(benchmark::State& state) {
    MissionsMenuEveryStageExpanded(state, false);
}
void BM_MissionsMenuFirstMaking(benchmark::State& state) {
    MissionsMenuEveryStageExpanded(state, true);
}
BENCHMARK(BM_MissionsMenuEveryStageExpanded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionsMenuFirstMaking)->Unit(benchmark::kMicrosecond);

}  // namespace
