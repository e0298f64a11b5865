#pragma once
// A game engine for scene tests: the game's data in a private copy (so a test can change a
// scene file), preferences in memory, the game's build list, the scripted channel SDK, and
// the process-wide flags of the scene switcher back at their start values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/Loader.h"
#include "core/Scene_manager.h"
#include "core/Vibra.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/channel/ScriptedChannelSDK.h"

namespace rt_test {

inline const std::vector<std::string>& GameBuildList() {
    static const std::vector<std::string> list = {"GDPR",      "Gameplay", "Menu",  "Map",
                                                  "CargoLoad", "Loading",  "Splash"};
    return list;
}

// Process-wide state of the game core back to a fresh start.
inline void ResetGameStatics() {
    rivertow::Scene_manager::ResetState();
    rivertow::Loader::IsLoad = false;
    rivertow::Vibra::_data.reset();
    rivertow::Vibra::isInit = false;
    rivertow::Vibra::isTikTik = false;
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::DeleteAll();
}

class GameDataCopy {
  public:
    GameDataCopy() {
        namespace fs = std::filesystem;
        static int n = 0;
        dir_ = fs::temp_directory_path() /
               ("rivertow-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(dir_);
        fs::copy(RIVERTOW_DATA_DIR, dir_, fs::copy_options::recursive);
    }
    ~GameDataCopy() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir() const { return dir_.string(); }
    // Replaces (or adds) a scene file.
    void WriteScene(const std::string& name, const std::string& json) const {
        std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
    }
    // Edits a scene file's JSON.
    void EditScene(const std::string& name, const std::function<void(engine::Json&)>& edit) const {
        auto path = dir_ / "scenes" / (name + ".json");
        auto j = engine::SceneLoader::ReadJsonFile(path.string());
        ASSERT_TRUE(j.has_value());
        edit(*j);
        std::ofstream(path) << j->dump(1);
    }

  private:
    std::filesystem::path dir_;
};

// The boot from "GDPR" with the scripted SDK.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameStatics();
        engine::Log::StartCapture();
        engine::Log::ClearCaptured();
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
    }
    void TearDown() override {
        eng.reset();
        ResetGameStatics();
        engine::ChannelSDK::SetService(nullptr);
        engine::Log::StopCapture();
    }

    // Starts an engine on the data copy with the game's build list.
    void StartEngine(float frameDt = 1.0f / 60) {
        frame = frameDt;
        engine::EngineOptions o;
        o.dataDir = data.dir();
        o.saveDir = data.dir();
        eng = std::make_unique<engine::Engine>(o);
        engine::SceneManager::SetBuildList(GameBuildList());
    }
    // Starts the engine and loads "GDPR", as the program does.
    void Boot(float frameDt = 1.0f / 60) {
        StartEngine(frameDt);
        ASSERT_TRUE(engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng->Frame(frame);
    }
    // Steps until pred holds; the frames it took, or -1 after maxFrames.
    int StepUntil(const std::function<bool()>& pred, int maxFrames = 5000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return i;
            eng->Frame(frame);
        }
        return pred() ? maxFrames : -1;
    }

    static bool Loaded(const std::string& name) {
        return engine::SceneManager::GetSceneByName(name).IsValid();
    }
    static std::vector<std::string> LoadedScenes() {
        std::vector<std::string> out;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            out.push_back(engine::SceneManager::GetSceneAt(i).name);
        return out;
    }
    // The destination stands alone and has finished starting: the first interactive frame.
    static bool Ready(const std::string& name) {
        return !rivertow::Scene_manager::isLoading && engine::SceneManager::sceneCount() == 1 &&
               engine::SceneManager::GetActiveScene().name == name;
    }

    GameDataCopy data;
    std::unique_ptr<engine::Engine> eng;
    engine::ScriptedChannelSDK* sdk = nullptr;
    float frame = 1.0f / 60;
};

}  // namespace rt_test
