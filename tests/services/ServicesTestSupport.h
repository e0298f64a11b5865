/*
 * Gives the advertising tests a running engine with the driver and the facade on a scripted SDK.
 * Each test queues SDK events and steps frames to have them delivered.
 */
#pragma once
// The channel SDK driver and the advertising facade on the scripted SDK.
#include <gtest/gtest.h>

#include <memory>

#include "core/Scene_manager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"

namespace rt_test {

class AdsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        rivertow::Scene_manager::ResetState();
        engine::Log::StartCapture();
        // Installed before the driver is created, because the driver starts the SDK within the
        // first frames.
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        eng = std::make_unique<engine::Engine>();
        driver = engine::GameObject::Create("ChannelSDK")->AddComponent<rivertow::RondelSDKManager>();
        ads = engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
        Step();  // the driver starts the SDK; the first adverts load
        Step();
    }
    void TearDown() override {
        // The engine goes first, so its components are gone before the SDK they use is removed.
        eng.reset();
        engine::ChannelSDK::SetService(nullptr);
        engine::Log::StopCapture();
    }
    void Step(int frames = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) eng->Frame(dt);
    }
    // Turns seconds into frames of 1/60 s, rounded to the nearest.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    std::unique_ptr<engine::Engine> eng;
    engine::ScriptedChannelSDK* sdk = nullptr;
    rivertow::RondelSDKManager* driver = nullptr;
    rivertow::AppLovinBase* ads = nullptr;
};

}  // namespace rt_test
