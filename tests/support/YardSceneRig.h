#pragma once
// The real loading scene on the shipped data, as the yard tests meet it: a scene rig with a
// fixed clock and seed and a private save folder, the data store kept across scene loads with
// the tutorial done, a mission at the first station, and the crane head driven through the
// joystick input as a player's thumb would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "support/CraneDrive.h"
#include "support/SceneRig.h"

class YardSceneTest : public rigs::RigTest<rigs::SceneRig> {
  protected:
    // `seed` seeds the engine and the random numbers; `tag` names the save folder.
    YardSceneTest(int seed, std::string tag) : seed_(seed), tag_(std::move(tag)) {}

    void SetUp() override {
        rivertow::Scene_manager::ResetState();
        saveDir =
            std::filesystem::temp_directory_path() / ("rivertow-" + tag_ + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(saveDir);
        rigs::EngineSetup s;
        s.saveDir = saveDir.string();
        s.seed = static_cast<std::uint64_t>(seed_);
        s.random = static_cast<std::uint64_t>(seed_);
        s.frame = kFrame;
        StartEngine(s);
        UseGameBuildList();
        dm = MakeAwakeStore("DataManager");
        dm->Tutorial.Branches.resize(std::max<std::size_t>(dm->Tutorial.Branches.size(), 1));
        for (auto& b : dm->Tutorial.Branches) b.isComplited = true;
        station = &dm->stantions.front();
    }
    void TearDown() override {
        StopEngine();
        rivertow::Scene_manager::ResetState();
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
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

    bool StepUntil(const std::function<bool()>& pred, int maxFrames) {
        return rigs::SceneRig::StepUntil(pred, maxFrames) >= 0;
    }
    // Every warning and error logged so far, one a line.
    static std::string Errors() { return Complaints(); }
    void LoadYard() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("CargoLoad", engine::LoadSceneMode::Single));
        ASSERT_TRUE(StepUntil(
            [] { return rivertow::Manipulator::instance && rivertow::Manipulator::instance->isInit; }, 600))
            << Errors();
    }
    // Drives the head towards (x, y) through the joystick input; stops once it is there or
    // `done` holds.
    bool DriveHeadTo(float x, float y, const std::function<bool()>& done = {}, int maxFrames = 1200) {
        return rigs::DriveHeadTo(*this, x, y, done, maxFrames);
    }

    static constexpr float kFrame = 1.0f / 50;
    std::filesystem::path saveDir;
    rivertow::DataManager* dm = nullptr;
    rivertow::DM_stantion* station = nullptr;

  private:
    int seed_;
    std::string tag_;
};
