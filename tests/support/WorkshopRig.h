#pragma once
// The menu's window tree on the shipped designer data, with the advertising facade on the
// scripted channel SDK: the workshop, its ship list, part window and repair panel as the
// player meets them. Helpers reach the rows by ship id and answer the yes/no dialog.
#include <gtest/gtest.h>

#include <string>

#include "core/DataManager.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "progression/RepairShip.h"
#include "progression/SelectShip.h"
#include "progression/ShipList_Item.h"
#include "progression/StoreWindow.h"
#include "progression/UpgradeDetailWindow.h"
#include "progression/WorkShopWindow.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/WindowsRig.h"
#include "ui/QuestWindow.h"

namespace progtest {

class WorkshopFixture : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        StartEngine();
        store = rigs::SceneRig::MakeStore([this](rivertow::DataManager& d) { Prepare(d); },
                                          "gamedata/gamedata.json", "DataManager");
        store->SkipAllTutorial();
        store->player.Energy = 100;  // no low-energy prompt over the menu
        store->player.EnergyQuestShowTime = rivertow::DateTime::Now();
        if (store->player.CurrentShip == 0) store->player.CurrentShip = 1;  // a new player's first tug
        engine::GameObject::Create("ChannelSDK")->AddComponent<rivertow::RondelSDKManager>();
        ads = engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
        rivertow::Scene_manager::isLoading = true;
        ASSERT_TRUE(engine::SceneManager::LoadScene("MenuWindowsTest"));
        Seconds(0.5f);
        wm = rivertow::WindowManager::instance.get();
        ASSERT_NE(wm, nullptr);
        workshop = Find<rivertow::WorkShopWindow>("MenuWindows/Workshop");
        list = Find<rivertow::SelectShip>("MenuWindows/Workshop/Ships");
        part = Find<rivertow::UpgradeDetailWindow>("MenuWindows/Workshop/UpgradePanel");
        repair = Find<rivertow::RepairShip>("MenuWindows/Workshop/RepairPanel");
        ASSERT_TRUE(workshop && list && part && repair);
    }
    void TearDown() override {
        UiFixture::TearDown();
        engine::ChannelSDK::SetService(nullptr);
    }
    virtual void Prepare(rivertow::DataManager&) {}

  public:  // the helpers, for the tables of cases too
    template <class T>
    static T* Find(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        if (!go) {  // inactive panels are not found by path
            for (T* c : engine::FindObjectsOfType<T>(true))
                if (c->gameObject()->name() == path.substr(path.rfind('/') + 1)) return c;
            return nullptr;
        }
        return go->GetComponent<T>();
    }

    // Opens the workshop from the general screen and lets the list draw.
    void OpenWorkshop() {
        ClickPath("MenuWindows/General/WorkshopButton");
        Seconds(0.5f);
        ASSERT_TRUE(list->isDrawn()) << Complaints();
    }
    rivertow::ShipList_Item* Row(int shipId) {
        for (const auto& r : list->_items)
            if (r && r->_ship && r->_ship->id == shipId) return r.get();
        return nullptr;
    }
    rivertow::DM_ship& Ship(int id) { return *store->getShip(id); }
    // Every part of a ship at the top level.
    void FullyUpgrade(int id) {
        rivertow::DM_ship& s = Ship(id);
        s.currentEngine = s.currentScrews = s.currentTransmistion = s.currentCooling = s.currentWinch = 3;
    }
    // The shop's pages, replaced by a recorder of the pages asked for.
    uitest::FakeShop* RecordShopPages() {
        engine::GameObject* shop = wm->FindWindow("ShopWindow")->WindowObject.get();
        if (auto* real = shop->GetComponent<rivertow::StoreWindow>()) engine::Object::DestroyImmediate(real);
        return shop->AddComponent<uitest::FakeShop>();
    }
    void AnswerYes() {
        Seconds(0.4f);
        if (auto* q = rivertow::QuestWindow::instance(); q && q->callback) q->Yes();
        Seconds(0.4f);
    }

    engine::ScriptedChannelSDK* sdk = nullptr;
    rivertow::DataManager* store = nullptr;
    rivertow::AppLovinBase* ads = nullptr;
    rivertow::WindowManager* wm = nullptr;
    rivertow::WorkShopWindow* workshop = nullptr;
    rivertow::SelectShip* list = nullptr;
    rivertow::UpgradeDetailWindow* part = nullptr;
    rivertow::RepairShip* repair = nullptr;
};

}  // namespace progtest
