// Liquid and bulk missions in the real loading scene: the tube filling a tank of the tank barge
// through the player's inputs, and the instant load of sand, each ending with GO.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "cargo/CargoLoadSpawner.h"
#include "cargo/FluidContainer.h"
#include "cargo/LadleController.h"
#include "cargo/Manipulator.h"
#include "cargo/SandShaderController.h"
#include "cargo/TubeController.h"
#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"
#include "simulation/PlatformController.h"

namespace {

using rivertow::CargoLoadSpawner;
using rivertow::Manipulator;

constexpr int kCrudeOil = 9;
constexpr int kSand = 2;
constexpr int kHopperBarge = 2;
constexpr int kTankBarge = 3;

class LoadersSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rivertow::Scene_manager::ResetState();
        engine::PlayerPrefs::Close();
        engine::WallClock::SetFixed(1'773'502'200LL * 1'000'000, 0);
        engine::Log::SetConsole(false);
        engine::Log::StartCapture();
        saveDir =
            std::filesystem::temp_directory_path() / ("rivertow-loaders-scene-" + std::to_string(::getpid()));
        std::filesystem::create_directories(saveDir);
        engine::EngineOptions o;
        o.dataDir = RIVERTOW_DATA_DIR;
        o.saveDir = saveDir.string();
        o.seed = 91;
        eng = std::make_unique<engine::Engine>(o);
        engine::Random::InitState(91);
        engine::SceneManager::SetBuildList(
            {"GDPR", "Gameplay", "Menu", "Map", "CargoLoad", "Loading", "Splash"});
        auto* go = engine::GameObject::Create("DataManager");
        dm = go->AddComponent<rivertow::DataManager>();
        eng->DontDestroyOnLoad(go);
        dm->Tutorial.Branches.resize(std::max<std::size_t>(dm->Tutorial.Branches.size(), 1));
        for (auto& b : dm->Tutorial.Branches) b.isComplited = true;
        station = &dm->stantions.front();
    }
    void TearDown() override {
        eng.reset();
        rivertow::Scene_manager::ResetState();
        engine::Log::StopCapture();
        engine::Log::SetConsole(true);
        engine::WallClock::UseSystem();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }
    void Mission(int cargo, float stock, int barge) {
        station->Inventory.clear();
        station->Inventory.emplace_back(cargo, stock);
        dm->player.CurrentPlatform = barge;
        auto& m = dm->player.mission;
        m.idCargo = cargo;
        m.StartStantionID = station->id;
        m.EndStantionID = station->id + 1;
        m.Count = stock;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) eng->Frame(kFrame);
    }
    bool StepUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            eng->Frame(kFrame);
        }
        return pred();
    }
    static std::string Errors() {
        std::string out;
        for (const auto& l : engine::Log::Captured())
            if (l.level >= engine::LogLevel::Warning) out += l.text + "\n";
        return out;
    }
    void LoadYard() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("CargoLoad", engine::LoadSceneMode::Single));
        ASSERT_TRUE(StepUntil([] { return Manipulator::instance && Manipulator::instance->isInit; }, 600))
            << Errors();
    }
    // Drives the head towards (x, y) through the joystick input; stops once `done` holds.
    bool DriveHeadTo(float x, float y, const std::function<bool()>& done = {}, int maxFrames = 1200) {
        Manipulator* crane = Manipulator::instance;
        for (int i = 0; i < maxFrames; ++i) {
            const engine::Vector2 h = crane->currentHead()->Position();
            const float dx = x - h.x, dy = y - h.y;
            if ((done && done()) || (std::fabs(dx) < 0.08f && std::fabs(dy) < 0.08f)) {
                crane->setDirection({0, 0});
                Step(10);
                return true;
            }
            crane->setDirection({std::clamp(dx, -1.0f, 1.0f), std::clamp(dy, -1.0f, 1.0f)});
            Step();
        }
        crane->setDirection({0, 0});
        return false;
    }

    static constexpr float kFrame = 1.0f / 50;
    std::filesystem::path saveDir;
    std::unique_ptr<engine::Engine> eng;
    rivertow::DataManager* dm = nullptr;
    rivertow::DM_stantion* station = nullptr;
};

TEST_F(LoadersSceneTest, TubeFillsATankOfTheTankBargeAndGoStoresIt) {
    Mission(kCrudeOil, 2, kTankBarge);
    LoadYard();
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    ASSERT_TRUE(yard && yard->isInit);
    rivertow::PlatformController* barge = yard->_platformController.get();
    ASSERT_TRUE(barge);
    ASSERT_FALSE(barge->FluidContainers.empty());
    Manipulator* crane = Manipulator::instance;
    auto* tube = dynamic_cast<rivertow::TubeController*>(crane->currentHead());
    ASSERT_TRUE(tube);
    EXPECT_FLOAT_EQ(tube->AvailableLiquid(), 2.0f * static_cast<float>(dm->Fuel_In_PCB));

    // Down into the first tank's filling opening: the tank tells the crane it may deliver.
    rivertow::FluidContainer* tank = barge->FluidContainers.front().get();
    ASSERT_TRUE(tank && tank->Trigger);
    auto* openingBox = tank->Trigger->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(openingBox);
    Step(200);  // the barge settles on the water first
    const engine::Vector3 opening = openingBox->bounds().center;
    ASSERT_TRUE(DriveHeadTo(opening.x, opening.y + 2));
    ASSERT_TRUE(DriveHeadTo(opening.x, opening.y, [&] { return crane->isAvaiblePos(); }))
        << Errors() << " opening at " << openingBox->bounds().center.y << ", head at "
        << crane->currentHead()->Position().y;
    ASSERT_TRUE(crane->isAvaiblePos());

    crane->setAction();  // open: the liquid flows into that tank
    ASSERT_TRUE(tube->isOpen());
    Step(100);
    EXPECT_GT(tank->progress, 0);
    // It flows until the tank is full, or until the bobbing barge takes the opening away.
    ASSERT_TRUE(StepUntil([&] { return !tube->isOpen(); }, 50 * 60)) << tank->progress;
    EXPECT_GT(tank->progress, 0.3f);
    EXPECT_LE(tank->progress, tank->DepthContainer);
    EXPECT_NEAR(tube->CountFluid, tank->progress, 1e-4f);
    Step(150);
    EXPECT_TRUE(yard->GObutton->interactable());

    yard->SaveCargo();
    EXPECT_FLOAT_EQ(dm->player.mission.Count, barge->getCargoCount());
    EXPECT_GT(dm->player.mission.Count, 0);
    EXPECT_EQ(dm->player.CurrentScene, "Gameplay");
}

TEST_F(LoadersSceneTest, InstantLoadOfSandFillsTheHopperAndGoStoresIt) {
    Mission(kSand, 20, kHopperBarge);
    LoadYard();
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    ASSERT_TRUE(yard && yard->isInit);
    rivertow::PlatformController* barge = yard->_platformController.get();
    ASSERT_TRUE(barge && barge->Sand);
    ASSERT_TRUE(dynamic_cast<rivertow::LadleController*>(Manipulator::instance->currentHead()));
    EXPECT_EQ(rivertow::LadleController::instance, Manipulator::instance->currentHead());

    yard->CargoPlaceAds();
    const int expected = std::min(
        static_cast<int>(std::floor(barge->LoadCapacity / (dm->getCargo(kSand)->Weight * 1.001f))), 20);
    EXPECT_EQ(yard->SandSpawnedCount, expected);
    Step(100);
    EXPECT_GT(barge->getCargoCount(), 0);
    EXPECT_TRUE(yard->GObutton->interactable());
    yard->SaveCargo();
    EXPECT_FLOAT_EQ(dm->player.mission.Count, barge->getCargoCount());
    EXPECT_EQ(dm->player.CurrentScene, "Gameplay");
}

}  // namespace
