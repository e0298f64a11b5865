// Cost of one frame of the loading yard as the player works it: the real "CargoLoad" scene
// with 30 solid pieces laid out in the yard, the crane's cart and grab driven back and forth by
// the joystick input, and the barge floating on the water.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "cargo/CargoLoadSpawner.h"
#include "cargo/Manipulator.h"
#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace {

using namespace rivertow;

constexpr int kLogs = 1;
constexpr float kFrame = 1.0f / 60;

struct YardScene {
    std::filesystem::path saveDir;
    std::unique_ptr<engine::Engine> eng;
    DataManager* dm = nullptr;

    YardScene() {
        engine::Log::SetConsole(false);
        engine::PlayerPrefs::Close();
        Scene_manager::ResetState();
        saveDir =
            std::filesystem::temp_directory_path() / ("rivertow-yard-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(saveDir);
        engine::EngineOptions o;
        o.dataDir = RIVERTOW_DATA_DIR;
        o.saveDir = saveDir.string();
        o.seed = 5;
        eng = std::make_unique<engine::Engine>(o);
        engine::Random::InitState(5);
        engine::SceneManager::SetBuildList(
            {"GDPR", "Gameplay", "Menu", "Map", "CargoLoad", "Loading", "Splash"});
        auto* go = engine::GameObject::Create("DataManager");
        dm = go->AddComponent<DataManager>();
        eng->DontDestroyOnLoad(go);
        for (auto& b : dm->Tutorial.Branches) b.isComplited = true;
        dm->getCargo(kLogs)->maxRow = 5;  // room for 30 logs in the yard
        DM_stantion& s = dm->stantions.front();
        s.Inventory.clear();
        s.Inventory.emplace_back(kLogs, 40.0f);
        dm->player.CurrentPlatform = 1;
        dm->player.mission.idCargo = kLogs;
        dm->player.mission.StartStantionID = s.id;
        dm->player.mission.EndStantionID = s.id + 1;
        dm->player.mission.Count = 30;
        engine::SceneManager::LoadSceneAsync("CargoLoad", engine::LoadSceneMode::Single);
        for (int i = 0; i < 600 && !(Manipulator::instance && Manipulator::instance->isInit); ++i)
            eng->Frame(kFrame);
        for (int i = 0; i < 120; ++i) eng->Frame(kFrame);  // pieces settle
    }
    ~YardScene() {
        eng.reset();
        Scene_manager::ResetState();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }
};

void BM_YardFrame(benchmark::State& state) {
    YardScene scene;
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    Manipulator* crane = Manipulator::instance;
    if (!yard || !crane || yard->liveCargoCount() != 30) {
        state.SkipWithError("the yard did not set up with 30 pieces");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // The thumb sweeps the cart along the rail and the head up and down.
        const float t = static_cast<float>(frame++) * kFrame;
        crane->setDirection({std::sin(t * 0.7f), 0.5f * std::sin(t * 1.3f)});
        scene.eng->Frame(kFrame);
    }
    state.counters["pieces"] = static_cast<double>(yard->liveCargoCount());
}
BENCHMARK(BM_YardFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
