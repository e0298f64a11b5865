// The boot from the consent scene to the menu, and the loading screen's rules.
#include "core/Loader.h"

#include <gtest/gtest.h>

#include "core/AwakeList.h"
#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "core/StartupProbe.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "services/RondelSDKManager.h"
#include "support/GameBootRig.h"

namespace {

using namespace rivertow;
using rt_test::GameFixture;
using rt_test::StartupProbe;

// A menu whose start-up list has three entries bound to probes.
const char* kMenuWithThreeEntries = R"({
  "objects": [
    {"name": "SceneConteiner", "components": [{"type": "SceneConteiner"}]},
    {"name": "A", "components": [{"type": "StartupProbe"}]},
    {"name": "B", "components": [{"type": "StartupProbe"}]},
    {"name": "C", "components": [{"type": "StartupProbe"}]},
    {"name": "AwakeList", "components": [{"type": "AwakeList", "onAwakeDelayed": [
      [{"target": "A:StartupProbe", "method": "MyAwake"}],
      [{"target": "B:StartupProbe", "method": "MyAwake"}],
      [{"target": "C:StartupProbe", "method": "MyAwake"}]]}]},
    {"name": "Canvas", "tag": "MainCanvas"}
  ]
})";

class BootTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartupProbe::calls.clear();
        StartupProbe::names.clear();
    }
    Loader* loader() { return engine::FindObjectOfType<Loader>(); }
};

TEST_F(BootTest, BootsFromConsentThroughSplashToTheMenu) {
    data.WriteScene("Menu", kMenuWithThreeEntries);
    sdk->ScriptLogin({true, false}, 5);
    Boot(1.0f / 60);

    // The consent scene records its flag from its first frame and waits 1 s of game time.
    ASSERT_GE(StepUntil([] { return Loaded("GDPR"); }), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GDPR", 0), 1);
    // The save as it stands on the last frame before the change starts (the time service saves
    // its first server date in the meantime).
    std::string saveBefore = engine::PlayerPrefs::GetString("save");
    const double consentStart = eng->time();
    ASSERT_GE(StepUntil([&saveBefore] {
                  if (Scene_manager::isLoadStart) return true;
                  saveBefore = engine::PlayerPrefs::GetString("save");
                  return false;
              }),
              0);
    EXPECT_GE(eng->time() - consentStart, 1.0 - 1e-6);
    EXPECT_LT(eng->time() - consentStart, 1.0 + 2.0 / 60);

    // The start-up change records the destination without saving and brings "Splash" in;
    // "GDPR" leaves once "Splash" has loaded, and the request is then over.
    DataManager* store = DataManager::instance;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->player.CurrentScene, "Menu");
    EXPECT_EQ(engine::PlayerPrefs::GetString("save"), saveBefore);
    ASSERT_GE(StepUntil([] { return Loaded("Splash") && !Loaded("GDPR"); }), 0);
    EXPECT_FALSE(Scene_manager::isLoadStart);

    // The loader waits for the login; the bar stands still until then.
    ASSERT_GE(StepUntil([] { return Scene_manager::isLoading; }), 0);
    Loader* l = loader();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->versionText().rfind("Version: ", 0), 0u);
    EXPECT_EQ(sdk->Count("Login"), 1);
    EXPECT_FLOAT_EQ(l->progress(), 0.0f);
    ASSERT_GE(StepUntil([] { return Loader::IsLoad; }), 0);
    const double loginSeen = eng->unscaledTime();

    // 301 steps of at least 0.01 s and one frame each fill the bar to 0.9 (one frame each at
    // 60 frames a second).
    const int barFrames = StepUntil([&] { return l->progress() >= 0.9f; });
    EXPECT_GE(barFrames, 300);
    EXPECT_LE(barFrames, 303);
    EXPECT_GE(eng->unscaledTime() - loginSeen, 3.0);
    EXPECT_GT(l->Timer, 3.0f);
    EXPECT_LT(l->Timer, 3.02f);
    EXPECT_FALSE(Loaded("Menu"));  // held back until now

    // The menu activates and starts its three entries 0.3 s of real time apart; the bar then
    // creeps until the list is done, and everything but the menu is unloaded.
    ASSERT_GE(StepUntil([] { return StartupProbe::calls.size() == 3; }), 0);
    EXPECT_EQ(StartupProbe::names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_GE(StartupProbe::calls[1] - StartupProbe::calls[0], 0.3 - 1e-6);
    EXPECT_GE(StartupProbe::calls[2] - StartupProbe::calls[1], 0.3 - 1e-6);
    EXPECT_TRUE(Scene_manager::isLoading);
    const double lastEntry = StartupProbe::calls[2];
    ASSERT_GE(StepUntil([] { return !Scene_manager::isLoading; }), 0);
    EXPECT_GE(eng->unscaledTime() - lastEntry, 0.3 - 1e-6);
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }, 10), 0);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Menu"}));
    EXPECT_TRUE(engine::Log::CapturedContains("Loader: Menu is ready"));
    // The persistent objects came along.
    EXPECT_EQ(DataManager::instance, store);
    EXPECT_NE(RondelSDKManager::Instance(), nullptr);
    EXPECT_FALSE(engine::Log::CapturedContains("", engine::LogLevel::Error));
}

TEST_F(BootTest, ConsentWaitsOnGameTimeAndTheLoaderOnRealTime) {
    data.WriteScene("Menu", kMenuWithThreeEntries);
    sdk->ScriptLogin({true, false}, 1);
    Boot(1.0f / 60);
    ASSERT_GE(StepUntil([] { return Loaded("GDPR"); }), 0);
    // At half speed the consent scene's second lasts two real seconds.
    eng->set_timeScale(0.5f);
    const double realStart = eng->unscaledTime();
    ASSERT_GE(StepUntil([] { return Scene_manager::isLoadStart; }), 0);
    EXPECT_GE(eng->unscaledTime() - realStart, 2.0 - 1e-6);
    EXPECT_FLOAT_EQ(eng->timeScale(), 1.0f);  // every accepted change resets the time scale

    // With game time stopped the loading screen, the start-up list and the sweep still run.
    ASSERT_GE(StepUntil([] { return Scene_manager::isLoading; }), 0);
    eng->set_timeScale(0);
    const double loadStart = eng->unscaledTime();
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
    EXPECT_GE(eng->unscaledTime() - loadStart, 3.0 + 0.9);
    EXPECT_EQ(StartupProbe::calls.size(), 3u);
}

TEST_F(BootTest, ShortFramesStillTakeTheBarsMinimumTime) {
    // Frames of 4 ms: each 0.01 s step takes three frames.
    sdk->ScriptLogin({true, false}, 1);
    Boot(0.004f);
    ASSERT_GE(StepUntil([] { return Loader::IsLoad; }, 20000), 0);
    Loader* l = loader();
    const double t0 = eng->unscaledTime();
    ASSERT_GE(StepUntil([&] { return l->progress() >= 0.9f; }, 20000), 0);
    EXPECT_GE(eng->unscaledTime() - t0, 3.0);
    EXPECT_LT(eng->unscaledTime() - t0, 3.0 * 1.25);
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }, 20000), 0);
}

TEST_F(BootTest, FailedLoginShowsTheButtonAndTheRetryGoesOn) {
    sdk->ScriptLogin({false, false}, 3);
    Boot();
    ASSERT_GE(StepUntil([] { return Scene_manager::isLoading; }), 0);
    Loader* l = loader();
    engine::GameObject* button = engine::GameObject::Find("Canvas/LoginButton");
    EXPECT_EQ(button, nullptr);  // hidden until the login fails
    Step(5);
    engine::GameObject* shown = engine::GameObject::Find("Canvas/LoginButton");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(RondelSDKManager::Instance()->IsLoading);
    // Nothing moves while the player has not retried.
    Step(400);
    EXPECT_FLOAT_EQ(l->progress(), 0.0f);
    EXPECT_FALSE(Loaded("Menu"));

    // The retry button logs in again; this time it succeeds and the screen goes on.
    sdk->ScriptLogin({true, false}, 2);
    l->Logins();
    EXPECT_EQ(sdk->Count("Login"), 2);
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
}

TEST_F(BootTest, AccountSwitchIsNotALoginAndLaterScreensNeverWaitAgain) {
    sdk->ScriptLogin({true, true}, 1);
    Boot();
    ASSERT_GE(StepUntil([] { return Scene_manager::isLoading; }), 0);
    Step(30);
    EXPECT_FALSE(Loader::IsLoad);
    sdk->QueueLogin({true, false});
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);

    // A failed login reported later changes nothing for the next loading screen.
    sdk->QueueLogin({false, false});
    Step(2);
    EXPECT_FALSE(RondelSDKManager::Instance()->IsLoading);
    Scene_manager::load_scene("Map", false, false);
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
    EXPECT_EQ(sdk->Count("Login"), 2);  // the second screen asked, but did not wait
}

// The first-tutorial rule by the main branch's saved progress. A new game has shown and closed
// nothing (close number -1); a main tutorial begun in an earlier run counts as done.
TEST_F(BootTest, FirstTutorialSendsOnlyAPlayerWhoNeverBeganItToTheMap) {
    struct Case {
        const char* what;
        int open, close;
        bool complete;
        const char* destination;
    } cases[] = {
        {"a new game", 0, -1, false, "Map"},
        {"slide 0 shown, nothing closed", 0, -1, false, "Map"},
        {"slide 0 closed", 0, 0, false, "Menu"},
        {"slide 2 shown", 2, 1, false, "Menu"},
        {"the main tutorial done", 6, 6, true, "Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        SendNewPlayerToTheMap(true);
        sdk->ScriptLogin({true, false}, 1);
        Boot();
        ASSERT_GE(StepUntil([] { return Loaded("GDPR"); }), 0);
        DataManager* store = DataManager::instance;
        ASSERT_NE(store, nullptr);
        store->Tutorial.Branches.resize(std::max<std::size_t>(1, store->Tutorial.Branches.size()));
        auto& main = store->Tutorial.Branches[0];
        main.CurSlideOpen = c.open;
        main.CurSlideClose = c.close;
        main.isComplited = c.complete;
        const std::string where = c.destination;
        ASSERT_GE(StepUntil([&] { return Ready(where); }), 0);
        // Only a player sent to the map still has the main tutorial ahead.
        EXPECT_EQ(store->Tutorial.Branches[0].isComplited, where != "Map");
    }
}

TEST_F(BootTest, LoadingInterstitialIsAskedOnceWhenTheVoyageAskedForIt) {
    sdk->ScriptLogin({true, false}, 1);
    sdk->interstitialReady = true;
    Boot();
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 0);

    DataManager::instance->Tutorial.CompleteBranch(0);  // the main tutorial holds adverts back
    DataManager::instance->player.showInterOnLoading = true;
    Scene_manager::load_scene("Map", false, false);
    ASSERT_GE(StepUntil([] { return Scene_manager::isLoading; }), 0);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 1);
    EXPECT_FALSE(DataManager::instance->player.showInterOnLoading);
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
}

TEST_F(BootTest, DestinationWithoutStartupListIsLoggedAndTheScreenEnds) {
    data.WriteScene("Menu", R"({"objects": [{"name": "Canvas", "tag": "MainCanvas"}]})");
    sdk->ScriptLogin({true, false}, 1);
    Boot();
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
    EXPECT_TRUE(engine::Log::CapturedContains("has no start-up list", engine::LogLevel::Error));
    // Later changes still go through.
    Scene_manager::load_scene("Map", false, false);
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
}

TEST_F(BootTest, FailingStartupEntryIsLoggedAndTheListGoesOn) {
    data.WriteScene("Menu", R"({
      "objects": [
        {"name": "A", "components": [{"type": "StartupProbe"}]},
        {"name": "B", "components": [{"type": "StartupProbe"}]},
        {"name": "AwakeList", "components": [{"type": "AwakeList", "onAwakeDelayed": [
          [{"target": "A:StartupProbe", "method": "Fail"}],
          [],
          [{"target": "B:StartupProbe", "method": "MyAwake"}]]}]}
      ]})");
    sdk->ScriptLogin({true, false}, 1);
    Boot();
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
    EXPECT_TRUE(engine::Log::CapturedContains("AwakeList: start-up entry 0", engine::LogLevel::Error));
    EXPECT_EQ(StartupProbe::names, (std::vector<std::string>{"B"}));
}

TEST_F(BootTest, DestinationMissingFromTheBuildFallsBackToTheMenu) {
    sdk->ScriptLogin({true, false}, 1);
    Boot();
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
    Scene_manager::load_scene("Harbour", false, false);
    ASSERT_GE(StepUntil([] { return Loaded("Loading"); }), 0);
    EXPECT_EQ(DataManager::instance->player.CurrentScene, "Harbour");
    ASSERT_GE(StepUntil([] { return Ready("Menu") && !Loaded("Loading"); }), 0);
    EXPECT_TRUE(engine::Log::CapturedContains("НЕТ СЦЕНЫ В БИЛДЕ", engine::LogLevel::Warning));
    EXPECT_FALSE(Scene_manager::isLoadStart);
}

TEST_F(BootTest, BrokenDestinationFileStopsTheScreenWithAnError) {
    data.WriteScene("Map", "{ not json");
    sdk->ScriptLogin({true, false}, 1);
    Boot();
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
    Scene_manager::load_scene("Map", false, false);
    ASSERT_GE(StepUntil([] {
                  return Loaded("Loading") && !Scene_manager::isLoading && !Scene_manager::isLoadStart &&
                         engine::Log::CapturedContains("loading \"Map\" failed");
              }),
              0);
    // The game goes on: the next change is accepted.
    Scene_manager::load_scene("Menu", false, false);
    EXPECT_TRUE(Scene_manager::isLoadStart);
}

// ---- hints ----

TEST(LoaderHints, SetIsChosenByTheMusicPlayerAndTheRoute) {
    struct Case {
        bool player;
        const char* dest;
        const char* prev;
        Loader::type_text want;
    };
    const Case cases[] = {
        {false, "CargoLoad", "Map", Loader::type_text::tbs},
        {false, "Gameplay", "Gameplay", Loader::type_text::tbs},
        {true, "CargoLoad", "Map", Loader::type_text::tocl},
        {true, "Gameplay", "Gameplay", Loader::type_text::tocl},
        {true, "Gameplay", "CargoLoad", Loader::type_text::togp},
        {true, "Map", "Gameplay", Loader::type_text::tfgp},
        {true, "Menu", "Map", Loader::type_text::tbs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loader::ChooseHintSet(c.player, c.dest, c.prev), c.want) << c.dest << " from " << c.prev;
}

TEST_F(BootTest, HintsRotateThroughTheSetAndTheLastOneStays) {
    // Three hints, one translated: the others fall back to "#".
    data.EditScene("Splash", [](engine::Json& j) {
        j["objects"][0]["components"][0]["TextsBetweenScene"] = engine::Json::array({"a", "b", "c"});
    });
    sdk->ScriptLogin({true, false}, 1);
    Boot();
    ASSERT_GE(StepUntil([] { return Scene_manager::isLoading; }), 0);
    Loader* l = loader();
    EXPECT_EQ(l->type, Loader::type_text::tbs);
    EXPECT_EQ(l->GetText(999), "#");  // no such term
    EXPECT_FALSE(l->hintText().empty());
    // Pauses of 0.2 to 0.4 s: the three hints are used up within 1.2 s.
    Step(static_cast<int>(1.3 * 60));
    EXPECT_TRUE(l->Texts.empty());
    const std::string last = l->hintText();
    Step(60);
    EXPECT_EQ(l->hintText(), last);
}

TEST_F(BootTest, TextsShownLaterHoldEverySetsHintsAndTheShownSetStays) {
    data.EditScene("Splash", [](engine::Json& j) {
        auto& loader = j["objects"][0]["components"][0];
        loader["TextsBetweenScene"] = engine::Json::array({"a", "b"});
        loader["TextsOnCargoLoad"] = engine::Json::array({"c"});
        loader["TextsOnGamePlay"] = engine::Json::array();
        loader["TextsFromGamePlay"] = engine::Json::array({"d", "e", "f"});
    });
    sdk->ScriptLogin({true, false}, 1);
    Boot();
    ASSERT_GE(StepUntil([] { return Scene_manager::isLoading; }), 0);
    Loader* l = loader();
    ASSERT_TRUE(l && l->LoadText);
    EXPECT_EQ(Loader::GetText(Loader::type_text::tfgp, 2), "#");  // no such term
    l->type = Loader::type_text::tocl;
    l->WriteTextsShownLater();
    EXPECT_EQ(l->type, Loader::type_text::tocl);
    EXPECT_EQ(l->GetText(0), Loader::GetText(Loader::type_text::tocl, 0));
    using T = Loader::type_text;
    const std::string want = Loader::GetText(T::tbs, 0) + "\n" + Loader::GetText(T::tbs, 1) + "\n" +
                             Loader::GetText(T::tocl, 0) + "\n" + Loader::GetText(T::tfgp, 0) + "\n" +
                             Loader::GetText(T::tfgp, 1) + "\n" + Loader::GetText(T::tfgp, 2) + "\n";
    EXPECT_EQ(l->LoadText->text(), want);
}

}  // namespace
