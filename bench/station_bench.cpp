// The station window and the map camera on the real map scene (data/scenes/Map.json) over the
// shipped data: opening the window on the station with the longest trade lists, with its
// crafting pane, and the frame that lays it out; and a map frame while the camera flies
// between stations and the clouds drift and fade (goal: each within 1 ms).
//
//   station_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "map/Camera_controller.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "map/StantionWindow.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "support/MapBenchRig.h"
#include "ui/WindowManager.h"

using namespace rivertow;

namespace {

struct World : rigs::MapBenchWorld {
    StantionWindow* window = nullptr;
    Camera_controller* camera = nullptr;
    Map_stantion* largest = nullptr;

    World() {
        if (!StartMap()) return;
        if (auto* go = engine::GameObject::Find("MapCamera")) camera = go->GetComponent<Camera_controller>();
        if (!ctrl) return;
        size_t most = 0;
        for (Map_stantion* s : ctrl->Stantions)
            if (s && s->dm_stantion) {
                const size_t n =
                    s->dm_stantion->id_cargo_import.size() + s->dm_stantion->id_cargo_export.size();
                if (n > most) most = n, largest = s;
            }
        if (!largest) return;
        ctrl->Select_stantion(largest, false);
        if (WindowManager* wm = WindowManager::instance.get()) wm->openWindow("Inventory", false);
        Step(2);
        window = StantionWindow::instance;
    }
};

void BM_OpenLargestStationWindow(benchmark::State& state) {
    World w;
    if (!w.window || !w.largest) {
        state.SkipWithError("the map scene or its station window did not load");
        return;
    }
    for (auto _ : state) {
        w.window->Open(false);
        w.Step();  // the frame that lays the new cells out and removes the old ones
    }
    state.counters["cargo_kinds"] = static_cast<double>(w.largest->dm_stantion->id_cargo_import.size() +
                                                        w.largest->dm_stantion->id_cargo_export.size());
}
BENCHMARK(BM_OpenLargestStationWindow)->Unit(benchmark::kMicrosecond);

void BM_MapFrameFlyingWithClouds(benchmark::State& state) {
    World w;
    if (!w.camera || !w.ctrl) {
        state.SkipWithError("the map scene did not load");
        return;
    }
    if (WindowManager* wm = WindowManager::instance.get()) wm->closeAll(false);
    w.Step(2);
    size_t next = 0;
    for (auto _ : state) {
        if (!w.camera->IsFlying()) {
            Map_stantion* a = w.ctrl->Stantions[next % w.ctrl->Stantions.size()].get();
            Map_stantion* b = w.ctrl->Stantions[(next + 3) % w.ctrl->Stantions.size()].get();
            ++next;
            if (a && b) {
                const engine::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
                w.camera->LookToCircles({pa.x, pa.y}, {pb.x, pb.y}, nullptr);
            }
        }
        w.Step();
    }
    state.counters["flights"] = static_cast<double>(next);
}
BENCHMARK(BM_MapFrameFlyingWithClouds)->Unit(benchmark::kMicrosecond);

}  // namespace
