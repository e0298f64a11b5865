#pragma once
// The shop's rig: a store rig with the data store, the channel SDK driver and the advertising
// facade on the scripted channel SDK, and the product service with a catalogue written in
// code. Videos are "watched" by the scripted SDK a few frames after they are asked for.
#include <string>
#include <vector>

#include "platform/channel/ScriptedChannelSDK.h"
#include "progression/StoreBase.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/StoreRig.h"

namespace rigs {

class ShopRig : public StoreRig {
  public:
    // Everything the first scene leaves behind for the shop. `fill` sets designer lists and
    // the starting player before the data store starts.
    void MakeShop(const std::vector<rivertow::StoreProduct>& catalogue, const StoreFill& fill = {}) {
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        sdk->rewardReady = true;
        RestartEngine();
        MakeStore([&](rivertow::DataManager& d) {
            FillShopWorld(d);
            if (fill) fill(d);
        });
        driver = engine::GameObject::Create("ChannelSDK")->AddComponent<rivertow::RondelSDKManager>();
        ads = engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
        auto* go = engine::GameObject::Create("Store");
        go->SetActive(false);
        shop = go->AddComponent<rivertow::StoreBase>();
        shop->catalogueFile.clear();  // the catalogue below, not a file
        shop->products = catalogue;
        go->SetActive(true);
        Step(2);
    }
    // Three boxes, two ships (ids 1 and 7) and one power-station level with four video
    // rewards.
    static void FillShopWorld(rivertow::DataManager& d) {
        using namespace rivertow;
        for (int i = 0; i < 3; ++i) {
            DM_box b;
            b.ID = i;
            d.Boxes.push_back(b);
        }
        for (int id : {1, 7}) {
            DM_ship s;
            s.id = id;
            s.isOpen = id == 1;
            d.ships.push_back(s);
        }
        DM_stantion aes;
        aes.id = d.id_stantion_aes;
        DM_stantion::Level l;
        l.AdsRewards = {
            {BankType::Silver, 100}, {BankType::Silver, 150}, {BankType::Gold, 5}, {BankType::Energy, 20}};
        aes.levels.push_back(l);
        d.stantions.push_back(aes);
        d.Tutorial.Branches.resize(1);
        d.Tutorial.Branches[0].isComplited = true;
    }
    // Frames enough for the scripted SDK to show a video and report its reward and close.
    void WatchVideo() { Step(6); }
    static void TearDownShop() { engine::ChannelSDK::SetService(nullptr); }

    engine::ScriptedChannelSDK* sdk = nullptr;
    rivertow::RondelSDKManager* driver = nullptr;
    rivertow::AppLovinBase* ads = nullptr;
    rivertow::StoreBase* shop = nullptr;
};

}  // namespace rigs
