// Scene changes: accepted, dropped and refused requests, and what they record and save.
#include "core/Scene_manager.h"

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/SM_button.h"
#include "core/Scene_names.h"
#include "support/GameBootRig.h"

namespace {

using namespace rivertow;

// Tests start from a settled menu with the data store at hand. starts counts the scene changes
// that were accepted, since a dropped request does not raise OnLoadingStart.
class SceneChangeTest : public rt_test::GameFixture {
  protected:
    // Boots to the menu.
    void BootToMenu() {
        sdk->ScriptLogin({true, false}, 1);
        Boot();
        // StepUntil gives the number of frames taken, or -1 when its limit runs out, so "at least
        // 0" means the menu became ready in time.
        ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
        store = DataManager::instance;
        ASSERT_NE(store, nullptr);
        // Subscribed only after the boot has finished, so the scene changes of the boot itself are
        // not counted.
        Scene_manager::OnLoadingStart.Add(engine::Delegate<>([this] { ++starts; }));
    }
    // Clears flag, then sets it at the next save. The listener keeps a reference, so flag must be
    // a variable that outlives the saves the test causes. Call it after any save that should not
    // count.
    void ExpectSaveOnNext(bool& flag) {
        flag = false;
        store->onSaveData.Add(engine::Delegate<>([&flag] { flag = true; }));
    }
    DataManager* store = nullptr;
    int starts = 0;
};

TEST_F(SceneChangeTest, ChangeRecordsTheRouteSavesAndGoesThroughLoading) {
    BootToMenu();
    bool saved = false;
    ExpectSaveOnNext(saved);
    Scene_manager::load_scene("Map", false, false);
    // These checks run before any frame is stepped: the event, the save and the route record all
    // happen inside load_scene itself, while the scenes change only over later frames.
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Scene_manager::isLoadStart);
    EXPECT_TRUE(saved);  // saved before "Loading" starts loading
    EXPECT_EQ(store->player.PrevScene, "Menu");
    EXPECT_EQ(store->player.CurrentScene, "Map");
    EXPECT_FALSE(Loaded("Loading"));
    // isLoadStart covers only the way to the loading screen. It is down again once "Loading" has
    // replaced the menu, before the map is ready.
    ASSERT_GE(StepUntil([] { return Loaded("Loading") && !Loaded("Menu"); }), 0);
    EXPECT_FALSE(Scene_manager::isLoadStart);
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
}

TEST_F(SceneChangeTest, RequestWhileAnotherIsOnItsWayChangesNothing) {
    BootToMenu();
    Scene_manager::load_scene("Map", false, false);
    bool saved = false;
    // The listener is added after the first request, whose own save would otherwise set the flag.
    // Both kinds of request, through the loading screen and direct, must then leave the route at
    // Menu to Map.
    ExpectSaveOnNext(saved);
    Scene_manager::load_scene("CargoLoad", false, false);
    Scene_manager::load_scene("Gameplay", false, true);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(saved);
    EXPECT_EQ(store->player.PrevScene, "Menu");
    EXPECT_EQ(store->player.CurrentScene, "Map");
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
    // Once the loading scene is in, requests are accepted again.
    Scene_manager::load_scene("Menu", false, false);
    EXPECT_EQ(starts, 2);
}

TEST_F(SceneChangeTest, ReloadGoesThroughLoadingWithoutSaving) {
    BootToMenu();
    // The map needs no mission, so it stands still while it is reloaded.
    Scene_manager::load_scene("Map", false, false);
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
    bool saved = false;
    ExpectSaveOnNext(saved);
    Scene_manager::ReloadScene();
    EXPECT_FALSE(saved);
    // The route was Menu to Map before the reload. A reload records the current scene as the
    // previous one too, so both now read "Map".
    EXPECT_EQ(store->player.PrevScene, "Map");
    EXPECT_EQ(store->player.CurrentScene, "Map");
    // Ready("Map") already holds before the reload begins and would pass at frame 0. Waiting first
    // for "Loading" without "Map" proves that the map really went away.
    ASSERT_GE(StepUntil([] { return Loaded("Loading") && !Loaded("Map"); }), 0);
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
}

TEST_F(SceneChangeTest, DirectChangeSkipsTheLoadingScreenAndTheRecord) {
    BootToMenu();
    // With true as the last argument the change is direct: the store still names "Menu" as the
    // current scene although the map replaces it.
    Scene_manager::load_scene("Map", false, true);
    EXPECT_EQ(store->player.CurrentScene, "Menu");
    ASSERT_GE(StepUntil([] { return Loaded("Map") && !Loaded("Menu"); }), 0);
    EXPECT_FALSE(Scene_manager::isLoadStart);
    EXPECT_FALSE(Loaded("Loading"));
    // The map's start-up list ran; nothing set isLoading for it.
    Step(2);
    EXPECT_FALSE(Scene_manager::isLoading);
}

TEST_F(SceneChangeTest, RefusedDirectChangeIsLoggedAndLaterChangesStillWork) {
    BootToMenu();
    // "Harbour" is not in the build list, so the load is refused. isLoadStart must come down again
    // at once, or each later request would be dropped as if another were on its way.
    Scene_manager::load_scene("Harbour", false, true);
    EXPECT_TRUE(engine::Log::CapturedContains("refused \"Harbour\"", engine::LogLevel::Error));
    EXPECT_FALSE(Scene_manager::isLoadStart);
    Step(5);
    EXPECT_TRUE(Ready("Menu"));
    Scene_manager::load_scene("Map", false, false);
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
}

TEST_F(SceneChangeTest, SceneButtonPassesTheEnumeratorsName) {
    BootToMenu();
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* b = go->AddComponent<SM_button>();
    // "gdpr" is no scene: the direct change is refused and the game goes on.
    b->Scene = Scene_names::name::gdpr;
    b->isMonentum = true;
    b->Click();
    EXPECT_TRUE(engine::Log::CapturedContains("refused \"gdpr\"", engine::LogLevel::Error));
    EXPECT_FALSE(Scene_manager::isLoadStart);
    // A map button changes through the loading screen without saving.
    b->Scene = Scene_names::name::Map;
    b->isMonentum = false;
    bool saved = false;
    ExpectSaveOnNext(saved);
    b->Click();
    EXPECT_FALSE(saved);
    EXPECT_EQ(store->player.CurrentScene, "Map");
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
}

TEST_F(SceneChangeTest, RequestWithoutAStoreIsDroppedWithAnError) {
    // StartEngine loads no scene, unlike Boot, so no data store has been created when the request
    // comes.
    StartEngine();
    Scene_manager::load_scene("Map", false, false);
    EXPECT_TRUE(engine::Log::CapturedContains("no data store", engine::LogLevel::Error));
    EXPECT_FALSE(Scene_manager::isLoadStart);
}

// The lookup is case-sensitive: "GDPR" is index 0, while "gdpr" gives -1, as does an empty name. A
// value outside the enumeration converts to an empty string.
TEST(Scene_names, NamesAndBuildIndices) {
    const std::pair<const char*, int> ids[] = {{"GDPR", 0},   {"Gameplay", 1},  {"Menu", 2},
                                               {"Map", 3},    {"CargoLoad", 4}, {"Loading", 5},
                                               {"Splash", 6}, {"gdpr", -1},     {"", -1}};
    for (auto [n, id] : ids) EXPECT_EQ(Scene_names::convertID(n), id) << n;
    EXPECT_EQ(Scene_names::convert(Scene_names::name::Menu), "Menu");
    EXPECT_EQ(Scene_names::convert(Scene_names::name::gdpr), "GDPR");
    EXPECT_EQ(Scene_names::convert(static_cast<Scene_names::name>(42)), "");
    EXPECT_EQ(Scene_names::enumName(Scene_names::name::gdpr), "gdpr");
    // The game's build list puts every scene at its index.
    for (std::size_t i = 0; i < rt_test::GameBuildList().size(); ++i)
        EXPECT_EQ(Scene_names::convertID(rt_test::GameBuildList()[i]), static_cast<int>(i));
}

TEST(SceneFiles, ShippedBuildListStartsWithTheGameScenesAtTheirIndices) {
    auto j = engine::SceneLoader::ReadJsonFile(std::string(RIVERTOW_DATA_DIR) + "/scenes/build.json");
    ASSERT_TRUE(j.has_value());
    auto list = (*j)["scenes"].get<std::vector<std::string>>();
    // The shipped list may hold more scenes after the game's own. The size is checked first
    // because resize would pad a shorter list with empty names instead of cutting it.
    ASSERT_GE(list.size(), rt_test::GameBuildList().size());
    list.resize(rt_test::GameBuildList().size());
    EXPECT_EQ(list, rt_test::GameBuildList());
}

}  // namespace
