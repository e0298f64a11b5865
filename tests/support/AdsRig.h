#pragma once
// The channel SDK driver and the advertising facade on the scripted SDK, on an engine rig.
#include <gtest/gtest.h>

#include "core/Scene_manager.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/EngineRig.h"

namespace rt_test {

class AdsFixture : public rigs::RigTest<rigs::EngineRig> {
  protected:
    void SetUp() override {
        rivertow::Scene_manager::ResetState();
        rigs::EngineSetup s;
        s.dataDir = engine::EngineOptions{}.dataDir;
        s.fixedClock = s.prefsInMemory = s.quiet = false;
        Prepare(s);
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        RestartEngine();
        driver = engine::GameObject::Create("ChannelSDK")->AddComponent<rivertow::RondelSDKManager>();
        ads = engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
        Step();  // the driver starts the SDK; the first adverts load
        Step();
    }
    void TearDown() override {
        StopEngine();
        engine::ChannelSDK::SetService(nullptr);
    }
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    engine::ScriptedChannelSDK* sdk = nullptr;
    rivertow::RondelSDKManager* driver = nullptr;
    rivertow::AppLovinBase* ads = nullptr;
};

}  // namespace rt_test
