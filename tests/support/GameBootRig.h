#pragma once
// The game booted as the program does it: a private copy of the game's data, the game's build
// list, the scripted channel SDK, and the scene switcher's process-wide flags at their start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/channel/ScriptedChannelSDK.h"
#include "support/SceneRig.h"

namespace rt_test {

using rigs::GameBuildList;
using rigs::GameDataCopy;
using rigs::ResetGameStatics;

// The boot from "GDPR" with the scripted SDK.
class GameFixture : public ::testing::Test, public rigs::SceneRig {
  protected:
    void SetUp() override {
        ResetGameStatics();
        rigs::EngineSetup s;
        s.dataDir = s.saveDir = data.dir();
        // The real clock, the preferences as ResetGameStatics leaves them, the console on.
        s.fixedClock = s.prefsInMemory = s.quiet = false;
        s.clearCapture = true;
        Prepare(s);
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        // The shipped first start sends a new player to the map and its tutorial; the boots here
        // start in the menu, as a returning player's do. Tests of the first start turn it on.
        SendNewPlayerToTheMap(false);
    }
    void SendNewPlayerToTheMap(bool on) {
        data.EditScene("Splash",
                       [on](engine::Json& j) { j["objects"][0]["components"][0]["isTutorialToMap"] = on; });
    }
    void TearDown() override {
        StopEngine();
        ResetGameStatics();
        engine::ChannelSDK::SetService(nullptr);
    }

    // Starts an engine on the data copy with the game's build list.
    void StartEngine(float frameDt = 1.0f / 60, std::uint64_t seed = 12345) {
        frame = frameDt;
        setup().seed = seed;
        RestartEngine();
        UseGameBuildList();
    }
    // Starts the engine and loads "GDPR", as the program does.
    void Boot(float frameDt = 1.0f / 60) {
        StartEngine(frameDt);
        ASSERT_TRUE(engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single));
    }

    // The map opens the fuel port's window when it starts and a fuel generation can start
    // there (starts left today, none running): closes it as a player would.
    void ClosePortPrompt() {
        engine::GameObject* top = engine::GameObject::Find("MapWindows/Inventory/FuelTop");
        if (!top || !top->activeInHierarchy()) return;
        ClickPath("MapWindows/Inventory/CloseButton");
        Step(30);
    }

    GameDataCopy data;
    engine::ScriptedChannelSDK* sdk = nullptr;
};

}  // namespace rt_test
