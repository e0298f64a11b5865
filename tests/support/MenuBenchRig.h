#pragma once
// The menu benchmarks' engine: the headless engine on the menu test data (console log off,
// fresh preferences and scene flow, a fixed wall clock, seed 7) with the data store. The store
// is made inactive, `beforeStart` fills it, and then it starts: on the shipped designer data,
// or on the code defaults when `dataFile` is empty.
#include <functional>
#include <memory>
#include <string>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "support/WindowsRig.h"

namespace rigs {

class MenuBenchEngine {
  public:
    std::unique_ptr<engine::Engine> eng;
    rivertow::DataManager* dm = nullptr;

    explicit MenuBenchEngine(const std::string& dataFile = "gamedata/gamedata.json",
                             const std::function<void(rivertow::DataManager&)>& beforeStart = {}) {
        engine::Log::SetConsole(false);
        engine::PlayerPrefs::Close();
        engine::WallClock::SetFixed(1'773'502'200LL * 1'000'000, 180);
        rivertow::Scene_manager::ResetState();
        engine::EngineOptions o;
        o.dataDir = uitest::MenuDataDir();
        o.saveDir = uitest::MenuDataDir();
        eng = std::make_unique<engine::Engine>(o);
        engine::SceneManager::SetBuildList(uitest::MenuBuildList());
        engine::Random::InitState(7);
        auto* go = engine::GameObject::Create("DataManager");
        go->SetActive(false);
        dm = go->AddComponent<rivertow::DataManager>();
        dm->dataFile = dataFile;
        if (beforeStart) beforeStart(*dm);
        go->SetActive(true);
    }
    ~MenuBenchEngine() {
        eng.reset();
        engine::WallClock::UseSystem();
    }
    MenuBenchEngine(const MenuBenchEngine&) = delete;
    MenuBenchEngine& operator=(const MenuBenchEngine&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame(1.0f / 60);
    }
};

}  // namespace rigs
