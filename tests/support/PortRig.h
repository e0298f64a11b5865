#pragma once
// The fuel port on a store built in code: the port station (id 3, three levels with fuel
// capacities 100, 200 and 300) among a few ordinary stations, and the process-wide generator
// with small reward tables (fuel 100/150/200, energy 20/30/40 a unit), three runs a day.
// The wall clock stands still until the test moves it; Tick runs one generator tick.
#include <string>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "map/GenerateFuelEnegry.h"
#include "platform/GameObject.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "platform/ui/Button.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/StoreRig.h"

namespace rigs {

class PortRig : public StoreRig {
  public:
    static constexpr int kPortId = 3;

    static void AddStation(rivertow::DataManager& d, int id, int levels, int capacityStep = 0) {
        rivertow::DM_stantion st;
        st.id = id;
        st.NameUI = "Station " + std::to_string(id);
        for (int i = 0; i < levels; ++i) {
            rivertow::DM_stantion::Level l;
            l.maxFuelCount = capacityStep * (i + 1);
            l.price = {{1, 1}};
            st.levels.push_back(l);
        }
        d.stantions.push_back(st);
    }

    // The store (loaded, so getInstance answers at once) and the generator, initialised with
    // its first tick run. `fill` adds to the designer lists.
    void MakePort(const StoreFill& fill = {}) {
        MakeStore([&](rivertow::DataManager& d) {
            d.id_stantion_port = d.id_stantion_fuel = kPortId;
            AddStation(d, 1, 3);
            AddStation(d, kPortId, 3, 100);
            AddStation(d, 5, 3);
            if (fill) fill(d);
        });
        rivertow::DataManager::instance = store;
        auto* go = engine::GameObject::Create("Generator");
        go->SetActive(false);
        gen = go->AddComponent<rivertow::GenerateFuelEnegry>();
        gen->FuelActivationCount = 3;
        gen->EnergyActivationCount = 3;
        gen->CountRewardFuel = {100, 150, 200};
        gen->CountRewardEnergy = {20, 30, 40};
        gen->idStantion = kPortId;
        go->SetActive(true);
        Step();
    }
    rivertow::DM_stantion* Port() { return store->getStantion(kPortId); }
    rivertow::DM_player& Player() { return store->player; }
    // One tick of the generator on the next frame.
    void Tick() {
        gen->Timer = 0;
        Step();
    }
    void Minutes(double m) { AdvanceClock(m * 60); }

    rivertow::GenerateFuelEnegry* gen = nullptr;
};

// The port's panes under test: the port rig with the advertising facade on a scripted channel
// SDK (a video ready), the port made (`fill` adds to it) and every tutorial done.
class PortPaneTest : public RigTest<PortRig> {
  protected:
    void StartPortWithAds(const StoreFill& fill = {}) {
        rivertow::Scene_manager::ResetState();
        Prepare({});
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        sdk->rewardReady = true;
        RestartEngine();
        engine::GameObject::Create("ChannelSDK")->AddComponent<rivertow::RondelSDKManager>();
        engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
        Step(2);
        MakePort(fill);
        TutorialDone(*store);
    }
    void TearDown() override {
        rivertow::DataManager::instance = nullptr;
        StopEngine();
        engine::ChannelSDK::SetService(nullptr);
    }
    // A watched video, past the facade's two-second repeat guard.
    void Watch(engine::Button* b) {
        Seconds(2.1f);
        b->Click();
        Step(4);
    }

    engine::ScriptedChannelSDK* sdk = nullptr;
};

}  // namespace rigs
