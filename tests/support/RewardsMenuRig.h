#pragma once
// The menu's reward windows on their test scene ("RewardsMenuTest"): the engine, a scripted
// channel SDK with a video ready, the data store, the SDK driver, the advertising facade and
// the store, then the scene loaded as a scene switch leaves it (the prompt queue waits for
// the load) and left to settle.
#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "progression/StoreBase.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/WindowsRig.h"

namespace uitest {

class RewardsMenuFixture : public UiFixture {
  protected:
    // A player past every tutorial, with the flag slots set up and paid, back today with full
    // energy: no first-start or daily prompt comes in the way.
    static void SettledPlayer(rivertow::DataManager& d) {
        d.Tutorial.Branches.resize(11);
        for (auto& b : d.Tutorial.Branches) b.isComplited = true;
        d.FlagSlots.resize(3);
        d.player.IsFlagsAccrued = true;
        d.player.LastSession = rivertow::DateTime::Today();
        d.player.Energy = 100;  // the low-energy prompt stays away
    }
    void LoadRewardsMenu(const rigs::StoreFill& fill, float settleSeconds = 1.0f) {
        StartEngine();
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        sdk->rewardReady = true;
        store = MakeStore(fill);
        engine::GameObject::Create("ChannelSDK")->AddComponent<rivertow::RondelSDKManager>();
        engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
        engine::GameObject::Create("Store")->AddComponent<rivertow::StoreBase>();
        Step(2);
        rivertow::Scene_manager::isLoading = true;
        ASSERT_TRUE(engine::SceneManager::LoadScene("RewardsMenuTest"));
        Seconds(settleSeconds);
    }

    engine::ScriptedChannelSDK* sdk = nullptr;
    rivertow::DataManager* store = nullptr;
};

}  // namespace uitest
