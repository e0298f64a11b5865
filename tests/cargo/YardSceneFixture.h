// The real loading scene on the shipped data, as the yard tests meet it: a fresh engine with a
// fixed clock and seed, the data store kept across scene loads with the tutorial done, a
// mission at the first station, frame stepping, and the crane head driven through the
// joystick input as a player's thumb would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "cargo/Manipulator.h"
#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"

class YardSceneTest : public ::testing::Test {
  protected:
    // `seed` seeds the engine and the random numbers; `tag` names the save folder.
    YardSceneTest(int seed, std::string tag) : seed_(seed), tag_(std::move(tag)) {}

    void SetUp() override {
        rivertow::Scene_manager::ResetState();
        engine::PlayerPrefs::Close();
        engine::WallClock::SetFixed(1'773'502'200LL * 1'000'000, 0);
        engine::Log::SetConsole(false);
        engine::Log::StartCapture();
        saveDir =
            std::filesystem::temp_directory_path() / ("rivertow-" + tag_ + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(saveDir);
        engine::EngineOptions o;
        o.dataDir = RIVERTOW_DATA_DIR;
        o.saveDir = saveDir.string();
        o.seed = seed_;
        eng = std::make_unique<engine::Engine>(o);
        engine::Random::InitState(seed_);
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
    // Every warning and error logged so far, one a line.
    static std::string Errors() {
        std::string out;
        for (const auto& l : engine::Log::Captured())
            if (l.level >= engine::LogLevel::Warning) out += l.text + "\n";
        return out;
    }
    void LoadYard() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("CargoLoad", engine::LoadSceneMode::Single));
        ASSERT_TRUE(StepUntil(
            [] { return rivertow::Manipulator::instance && rivertow::Manipulator::instance->isInit; }, 600))
            << Errors();
    }
    // Drives the head towards (x, y) through the joystick input; stops once it is there or
    // `done` holds.
    bool DriveHeadTo(float x, float y, const std::function<bool()>& done = {}, int maxFrames = 1200) {
        rivertow::Manipulator* crane = rivertow::Manipulator::instance;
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

  private:
    int seed_;
    std::string tag_;
};
