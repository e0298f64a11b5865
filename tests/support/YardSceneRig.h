#pragma once
// The real loading scene on the shipped data, as the yard tests and the yard benchmark meet
// it: a scene rig with a fixed clock and seed and a private save folder, the data store kept
// across scene loads with the tutorial done, a mission at the first station, and the crane head
// driven through the joystick input as a player's thumb would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "support/CraneDrive.h"
#include "support/SceneRig.h"

namespace rigs {

class YardSceneRig : public SceneRig {
  public:
    // `seed` seeds the engine and the random numbers; `tag` names the save folder. `capture`:
    // the log captured for the test to read (a benchmark leaves it alone).
    void StartYardScene(int seed, const std::string& tag, float frameDt, bool capture = true) {
        rivertow::Scene_manager::ResetState();
        saveDir =
            std::filesystem::temp_directory_path() / ("rivertow-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(saveDir);
        EngineSetup s;
        s.saveDir = saveDir.string();
        s.seed = static_cast<std::uint64_t>(seed);
        s.random = static_cast<std::uint64_t>(seed);
        s.frame = frameDt;
        s.capture = capture;
        StartEngine(s);
        UseGameBuildList();
        dm = MakeAwakeStore("DataManager");
        dm->Tutorial.Branches.resize(std::max<std::size_t>(dm->Tutorial.Branches.size(), 1));
        for (auto& b : dm->Tutorial.Branches) b.isComplited = true;
        station = &dm->stantions.front();
    }
    void StopYardScene() {
        StopEngine();
        rivertow::Scene_manager::ResetState();
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
        saveDir.clear();
    }
    ~YardSceneRig() override {
        if (!saveDir.empty()) StopYardScene();
    }

    // The first station holds `stock` of `cargo` and the player takes `count` of it to the next
    // station on barge record `barge`.
    void Mission(int cargo, float stock, int barge, float count) {
        station->Inventory.clear();
        station->Inventory.emplace_back(cargo, stock);
        dm->player.CurrentPlatform = barge;
        auto& m = dm->player.mission;
        m.idCargo = cargo;
        m.StartStantionID = station->id;
        m.EndStantionID = station->id + 1;
        m.Count = count;
    }
    void Mission(int cargo, float stock, int barge) { Mission(cargo, stock, barge, stock); }

    // Loads "CargoLoad" and steps until its crane is ready; false when it is not in `maxFrames`.
    bool OpenYard(int maxFrames = 600) {
        if (!engine::SceneManager::LoadSceneAsync("CargoLoad", engine::LoadSceneMode::Single)) return false;
        return StepUntil(
                   [] { return rivertow::Manipulator::instance && rivertow::Manipulator::instance->isInit; },
                   maxFrames) >= 0;
    }

    std::filesystem::path saveDir;
    rivertow::DataManager* dm = nullptr;
    rivertow::DM_stantion* station = nullptr;
};

}  // namespace rigs

class YardSceneTest : public ::testing::Test, public rigs::YardSceneRig {
  protected:
    YardSceneTest(int seed, std::string tag) : seed_(seed), tag_(std::move(tag)) {}

    void SetUp() override { StartYardScene(seed_, tag_, kFrame); }
    void TearDown() override { StopYardScene(); }

    bool StepUntil(const std::function<bool()>& pred, int maxFrames) {
        return rigs::YardSceneRig::StepUntil(pred, maxFrames) >= 0;
    }
    // Every warning and error logged so far, one a line.
    static std::string Errors() { return Complaints(); }
    void LoadYard() { ASSERT_TRUE(OpenYard(600)) << Errors(); }
    // Drives the head towards (x, y) through the joystick input; stops once it is there or
    // `done` holds.
    bool DriveHeadTo(float x, float y, const std::function<bool()>& done = {}, int maxFrames = 1200) {
        return rigs::DriveHeadTo(*this, x, y, done, maxFrames);
    }

    static constexpr float kFrame = 1.0f / 50;

  private:
    int seed_;
    std::string tag_;
};
