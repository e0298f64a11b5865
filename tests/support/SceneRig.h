#pragma once
// A store rig with scenes: the game's build list, the scene switcher's process-wide flags back
// at their start, small scene files built into the running scene, a private copy of the game's
// data for tests that change a scene file, the boot as the program does it, and taps on
// interface objects found by path as a player's finger gives them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Loader.h"
#include "core/Scene_manager.h"
#include "core/Vibra.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/StoreRig.h"

namespace rigs {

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

// The game's data in a private folder, removed again at the end.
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
    GameDataCopy(const GameDataCopy&) = delete;
    GameDataCopy& operator=(const GameDataCopy&) = delete;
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

class SceneRig : public StoreRig {
  public:
    // The game's scenes in build order for SceneManager.
    static void UseGameBuildList(const std::vector<std::string>& list = GameBuildList()) {
        engine::SceneManager::SetBuildList(list);
    }

    // Builds the objects of a scene file (a path, or relative to tests/fixtures) into the
    // running scene and wakes them; the roots, or empty with the reason in `error`.
    std::vector<engine::GameObject*> BuildFixture(const std::string& file, std::string* error = nullptr) {
        const std::string path =
            file.empty() || file[0] == '/' ? file : std::string(RIVERTOW_FIXTURES_DIR "/") + file;
        auto fail = [&](const std::string& e) {
            if (error) *error = e;
            return std::vector<engine::GameObject*>{};
        };
        auto scene = engine::SceneLoader::ReadJsonFile(path);
        if (!scene) return fail("fixture scene " + file + " missing");
        std::vector<engine::GameObject*> roots;
        const std::string name = std::filesystem::path(file).filename().string();
        if (!engine::SceneLoader::Build((*scene)["objects"], name, eng->activeScene(), nullptr, roots))
            return fail("fixture scene " + file + " does not build");
        for (auto* r : roots) eng->awakeAndEnable(r);
        return roots;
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

    // Presses and releases the pointer on the centre of an interface object, found by path,
    // and runs the frame in which the click lands.
    void ClickPath(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << "no active object " << path;
        engine::UISystem::Current()->Update();  // rectangles of this frame
        engine::RectTransform* rt = engine::RectTransform::Find(go);
        ASSERT_NE(rt, nullptr) << path << " has no rectangle";
        const engine::Vector2 c = rt->screenRect().center();
        engine::InputFeed::MouseMove(c);
        engine::InputFeed::MouseButton(0, true);
        engine::InputFeed::MouseButton(0, false);
        Step();
    }
};

}  // namespace rigs
