#pragma once
// The map benchmarks' world: the real map scene over the shipped data with every tutorial done,
// fresh preferences, the system clock and no log capture, one second of frames after loading.
#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "map/Map_stantions_controller.h"
#include "platform/Scene.h"
#include "support/SceneRig.h"

namespace rigs {

struct MapBenchWorld : SceneRig {
    rivertow::Map_stantions_controller* ctrl = nullptr;

    // False when the map scene did not load.
    bool StartMap() {
        rivertow::Scene_manager::ResetState();
        EngineSetup setup;
        setup.clearPrefs = true;
        setup.fixedClock = setup.capture = false;
        StartEngine(setup);
        UseGameBuildList();
        MakeAwakeStore("DataManager");
        store->SkipAllTutorial();
        if (!engine::SceneManager::LoadScene("Map")) return false;
        Step(60);
        ctrl = rivertow::Map_stantions_controller::instance;
        return true;
    }
    ~MapBenchWorld() { rivertow::Scene_manager::ResetState(); }
};

}  // namespace rigs
