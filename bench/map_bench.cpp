// Mission generation with route measurement for the whole list, on the shipped stations,
// recipes and power-station stages, every station stocked. The map layout is built in code
// (stations on a ring, each joined to its neighbours and every third one to the power
// station) until the map scene carries the river graph.
//
//   map_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/DataManager.h"
#include "map/Map_path_finder.h"
#include "map/Map_river.h"
#include "map/Map_rivers_drawer.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "map/Mission_generator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

using namespace rivertow;

namespace {

struct World {
    std::unique_ptr<engine::Engine> eng;
    DataManager* store = nullptr;
    Map_stantions_controller* ctrl = nullptr;
    Mission_generator* gen = nullptr;

    World() {
        engine::Log::SetConsole(false);
        engine::EngineOptions opts;
        opts.dataDir = RIVERTOW_DATA_DIR;
        eng = std::make_unique<engine::Engine>(opts);
        auto* sgo = engine::GameObject::Create("GDPR");
        sgo->SetActive(false);
        store = sgo->AddComponent<DataManager>();
        store->LoadDesignerData("gamedata/gamedata.json");
        DataManager::instance = store;
        for (auto& st : store->stantions)
            for (int c : st.id_cargo_export) st.Inventory.emplace_back(c, 3.0f);

        auto* mgo = engine::GameObject::Create("Map");
        auto* finder = mgo->AddComponent<Map_path_finder>();
        auto* drawer = mgo->AddComponent<Map_rivers_drawer>();
        ctrl = mgo->AddComponent<Map_stantions_controller>();
        ctrl->Path_finder = finder;
        ctrl->Path_Drawer = drawer;
        ctrl->data = store;
        const size_t n = store->stantions.size();
        Map_stantion* aes = nullptr;
        for (size_t i = 0; i < n; ++i) {
            auto* go = engine::GameObject::Create("st");
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            go->transform()->set_position({40 * std::cos(a), 40 * std::sin(a), 0});
            auto* s = go->AddComponent<Map_stantion>();
            s->id_data = store->stantions[i].id;
            s->region = store->stantions[i].region_type;
            ctrl->Stantions.push_back(s);
            if (s->id_data == store->id_stantion_aes) aes = s;
        }
        if (!aes) {  // keep the graph usable if the data names no power station
            aes = ctrl->Stantions.front();
        }
        auto join = [&](Map_stantion* a, Map_stantion* b) {
            auto* go = engine::GameObject::Create("river");
            go->transform()->set_position(a->transform()->position());
            auto* r = go->AddComponent<Map_river>();
            r->Start = a;
            r->Finish = b;
            const engine::Vector3 d = b->transform()->position() - a->transform()->position();
            r->points = {{0, 0, 0}, {d.x * 0.5f, d.y * 0.5f + 2, 0}, d};
            r->PointToSwitchRegion = a->region != b->region ? 1 : -1;
            drawer->Rivers.push_back(r);
            a->connections.push_back({b, r});
            b->connections.push_back({a, r});
        };
        for (size_t i = 0; i < n; ++i) {
            join(ctrl->Stantions[i], ctrl->Stantions[(i + 1) % n]);
            if (i % 3 == 0 && ctrl->Stantions[i] != aes) join(ctrl->Stantions[i], aes);
        }
        gen = mgo->AddComponent<Mission_generator>();
        gen->data = store;
        gen->stantions = ctrl;
        gen->General_stantion_id = gen->Current_stantion_ID = store->id_stantion_aes;
    }
    ~World() { DataManager::instance = nullptr; }
};

void BM_MissionListWithRoutes(benchmark::State& state) {
    World w;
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
    auto* finder = w.ctrl->Path_finder;
    const auto& st = w.ctrl->Stantions;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder->FindPath(st[i % st.size()], st[(i * 7 + 3) % st.size()]));
        ++i;
    }
}
BENCHMARK(BM_RouteSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
