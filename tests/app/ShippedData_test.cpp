// Every shipped scene, prefab and designer-data file loads under the strict key check: no key
// that nothing reads (a misspelt name would silently leave the code default in play).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Fields.h"
#include "platform/SceneLoader.h"
#include "platform/render/Sprite.h"
#include "support/StoreRig.h"
#include "ui/btnTweenSettings.h"

namespace fs = std::filesystem;
using engine::LogLevel;
namespace Log = engine::Log;

namespace {

// Loads the shipped data with strict keys on and expects the engine to raise no complaint. Files
// lists what lies under a data folder, and each test builds or looks up the entries, then checks
// Complaints() once at the end so that one run reports many bad files. Scenes made of component
// types registered here are built in this process; a scene with any other type goes to the real
// program through RunStrict, and its output is searched instead. The engine is started and stopped
// around each test.
class ShippedDataTest : public rigs::RigTest<rigs::StoreRig> {
  protected:
    void SetUp() override {
        // Without the strict check a misspelt key would raise nothing and the tests would pass
        // without testing it, so setup fails here instead.
        ASSERT_TRUE(engine::StrictDataKeys());
        rigs::EngineSetup s;
        s.fixedClock = false;
        s.clearCapture = true;
        StartEngine(s);
    }
    void TearDown() override {
        StopEngine();
        // Parsed data held by the loader is dropped, so the next test reads its files afresh.
        engine::SceneLoader::ClearCache();
    }
    // The data files under `sub`, relative to the data folder, without ".json".
    static std::vector<std::string> Files(const std::string& sub) {
        // Subfolders stay in the name with forward slashes: "scenes/a/b.json" listed under
        // "scenes" becomes "a/b".
        std::vector<std::string> out;
        const fs::path root = fs::path(RIVERTOW_DATA_DIR) / sub;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().extension() == ".json")
                out.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
        // Directory iteration has no fixed order; sorting makes failures appear in the same order
        // on each run.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Whether every component type the objects name is known to this test program (the
    // program's own sample scenes use components only the program registers).
    static bool TypesKnownHere(const engine::Json& objects) {
        // Held in a std::function because the lambda calls itself for nested children. One
        // unregistered type at any depth makes the whole scene unknown.
        std::function<bool(const engine::Json&)> known = [&](const engine::Json& list) {
            // Data of the wrong shape counts as known here, which leaves judging it to the build
            // that follows.
            if (!list.is_array()) return true;
            for (const auto& o : list) {
                if (!o.is_object()) continue;
                if (o.contains("components") && o["components"].is_array())
                    for (const auto& c : o["components"])
                        if (c.is_object() && c.contains("type") && c["type"].is_string() &&
                            !engine::ComponentRegistry::Get().Find(c["type"].get<std::string>()))
                            return false;
                if (o.contains("children") && !known(o["children"])) return false;
            }
            return true;
        };
        return known(objects);
    }
    // Runs the program strictly on one scene for a few frames; its output.
    static std::string RunStrict(const std::string& scene) {
        const fs::path save = fs::temp_directory_path() / ("rivertow-keys-" + std::to_string(::getpid()));
        // Three frames are enough, since the keys are read while the scene loads. The
        // --strict-data option turns the same check on in the child process.
        const std::string cmd = std::string(RIVERTOW_BIN) +
                                " --headless --strict-data --data " RIVERTOW_DATA_DIR " --save-dir " +
                                save.string() + " --scene " + scene + " --frames 3 2>&1";
        std::string out;
        if (FILE* p = ::popen(cmd.c_str(), "r")) {
            std::array<char, 4096> buf{};
            while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
            ::pclose(p);
        }
        std::error_code ec;
        // The error_code form does not throw, so a failed cleanup cannot fail the test.
        fs::remove_all(save, ec);
        return out;
    }
};

TEST_F(ShippedDataTest, EverySceneBuildsWithOnlyKnownKeys) {
    std::vector<std::string> scenes = Files("scenes");
    std::erase(scenes, "build");  // the build list, not a scene
    // An empty list would let the loop below pass without checking a single scene.
    ASSERT_FALSE(scenes.empty());
    for (const auto& name : scenes) {
        const std::string file = "scenes/" + name + ".json";
        auto j = engine::SceneLoader::ReadJsonFile(eng->DataPath(file));
        ASSERT_TRUE(j) << file;
        // A scene file may hold just one top-level key. This is checked by hand because only the
        // value under "objects" is handed to the build.
        for (auto it = j->begin(); it != j->end(); ++it) EXPECT_EQ(it.key(), "objects") << file;
        // Building such a scene here would fail on the unregistered type and hide what the test is
        // after, its keys.
        if (!TypesKnownHere((*j)["objects"])) {
            const std::string out = RunStrict(name);
            EXPECT_EQ(out.find("unknown key"), std::string::npos) << out;
            EXPECT_EQ(out.find("[E]"), std::string::npos) << out;
            continue;
        }
        // Built but never woken: only the data is checked, no scene code runs.
        std::vector<engine::GameObject*> roots;
        EXPECT_TRUE(engine::SceneLoader::Build((*j)["objects"], file, eng->activeScene(), nullptr, roots))
            << Complaints();
    }
    EXPECT_EQ(Complaints(), "");
}

TEST_F(ShippedDataTest, EveryPrefabBuildsWithOnlyKnownKeys) {
    const std::vector<std::string> prefabs = Files("prefabs");
    ASSERT_FALSE(prefabs.empty());
    for (const auto& name : prefabs) {
        const engine::Json* data = engine::SceneLoader::PrefabData(name);
        ASSERT_NE(data, nullptr) << name;
        std::vector<engine::GameObject*> roots;
        // Build takes a list of objects, as a scene's "objects" is, while a prefab file holds a
        // single object, so it is wrapped in an array of one.
        EXPECT_TRUE(engine::SceneLoader::Build(engine::Json::array({*data}), "prefabs/" + name + ".json",
                                               eng->activeScene(), nullptr, roots))
            << Complaints();
    }
    EXPECT_EQ(Complaints(), "");
}

TEST_F(ShippedDataTest, DesignerDataReadsOnlyKnownKeys) {
    rivertow::DataManager* dm = MakeRecordsOnlyStore();  // no save is read or written
    EXPECT_TRUE(dm->LoadDesignerData("gamedata/gamedata.json")) << Complaints();

    // The index is read a second time as plain JSON to get the ids; each id must then be found
    // through the engine's own lookup, which shows that the entry was accepted. The presets below
    // are checked the same way.
    auto sprites = engine::SceneLoader::ReadJsonFile(eng->DataPath("sprites/sprites.json"));
    ASSERT_TRUE(sprites && sprites->contains("sprites"));
    for (auto it = (*sprites)["sprites"].begin(); it != (*sprites)["sprites"].end(); ++it)
        EXPECT_NE(engine::Sprites::Find(it.key()), nullptr) << it.key();

    auto presets = engine::SceneLoader::ReadJsonFile(eng->DataPath(rivertow::btnTweenSettings::kFile));
    ASSERT_TRUE(presets && presets->contains("presets"));
    for (auto it = (*presets)["presets"].begin(); it != (*presets)["presets"].end(); ++it)
        EXPECT_NE(rivertow::btnTweenSettings::Find(it.key()), nullptr) << it.key();
    // Comes last so that it covers complaints from the designer data, the sprite index and the
    // presets together.
    EXPECT_EQ(Complaints(), "");
}

}  // namespace
