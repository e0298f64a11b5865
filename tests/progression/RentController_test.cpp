// Ship rent on the port rig with two owned ships and the advertising facade on the scripted
// channel SDK: the offer and its start, short money, busy ships and empty offers, the reduce
// and end videos, collecting once (also from a second row of the same rent), the rent list's
// rows, and a rent carried across a save and a new store.
#include "progression/RentController.h"

#include <gtest/gtest.h>

#include "core/Scene_manager.h"
#include "map/StantionWindow.h"
#include "platform/GameObject.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "platform/ui/RectTransform.h"
#include "progression/RentList_Item.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/PortRig.h"

namespace progressiontest {
namespace {

using namespace rivertow;

constexpr int kStation = 5;

// Ships 0 and 1 are owned and ship 2 is not, which gives the refusal cases a ship that exists in
// the store but cannot be rented out.
void AddShips(DataManager& d) {
    for (int id : {0, 1, 2}) {
        DM_ship s;
        s.id = id;
        s.isOpen = id < 2;
        d.ships.push_back(s);
    }
}

// Each test goes through ShowStation, then Offer, then StartRent, and checks both the pane and the
// store. The fixture starts every test with 1000 silver, 500 fuel and no gold, enough for an offer
// of three units (300 silver, 60 fuel), so a refusal has to come from the case being tested.
class Rent : public rigs::PortPaneTest {
  protected:
    void SetUp() override {
        StartPortWithAds(AddShips);
        Player().Silver = 1000;
        Player().Fuel = 500;
        Player().Gold = 0;

        window = engine::GameObject::Create("Window")->AddComponent<StantionWindow>();
        auto* go = engine::GameObject::Create("Pane");
        // The pane stays inactive until all its fields are wired, so it is never switched on with
        // half of its references empty.
        go->SetActive(false);
        pane = go->AddComponent<RentController>();
        // One entry per station level. The tests run on the first entries: 20 fuel a unit and 120
        // minutes, so three units cost 60 fuel.
        pane->FuelCost = {20, 15, 10};
        pane->RentTimeK = {120, 90, 60};
        auto* sliderGo = engine::GameObject::Create("Slider", go->transform());
        engine::RectTransform::Of(sliderGo);
        pane->SliderCount = sliderGo->AddComponent<engine::Slider>();
        pane->SliderCount->set_wholeNumbers(true);
        pane->SliderCount->set_minValue(0);
        pane->SliderCount->set_maxValue(10);
        // The loop walks over the addresses of the fields, so each assignment fills the pane's own
        // field and not a copy.
        for (auto* t :
             {&pane->SilverPrice, &pane->GoldPrice, &pane->FuelPrice, &pane->CountSlide, &pane->TimerText})
            *t = MakeText(go);
        pane->Panel = engine::GameObject::Create("Offer", go->transform());
        pane->noSelectedShip = engine::GameObject::Create("NoShip", go->transform());
        pane->SelectShipButton = engine::GameObject::Create("Pick", go->transform());
        // The pane's row is made with destroyOnDone false, because the same row serves the next
        // rent after a collection.
        pane->ProgressItem = MakeRow(go, false);
        pane->stantionWindow = window;
        go->SetActive(true);
        ShowStation(kStation);
    }
    static engine::Text* MakeText(engine::GameObject* parent) {
        auto* t = engine::GameObject::Create("Text", parent->transform());
        engine::RectTransform::Of(t);
        return t->AddComponent<engine::Text>();
    }
    static engine::Button* MakeButton(engine::GameObject* parent, const char* name) {
        auto* b = engine::GameObject::Create(name, parent->transform());
        engine::RectTransform::Of(b);
        return b->AddComponent<engine::Button>();
    }
    static RentList_Item* MakeRow(engine::GameObject* parent, bool destroyOnDone) {
        auto* go = engine::GameObject::Create("Row", parent ? parent->transform() : nullptr);
        // Inactive while its parts are attached, for the same reason as the pane; it is switched
        // on just before it is returned.
        go->SetActive(false);
        auto* row = go->AddComponent<RentList_Item>();
        row->isDestroyOnDone = destroyOnDone;
        row->ProfitGold = MakeText(go);
        row->ReduceContainer = engine::GameObject::Create("Reduce", go->transform());
        row->ReturnButton = MakeButton(go, "Collect");
        row->AdsReturnButton = MakeButton(go, "EndVideo");
        row->ReduceTimeButton = MakeButton(go, "Reduce");
        auto* s = engine::GameObject::Create("Profit", go->transform());
        engine::RectTransform::Of(s);
        row->ProfitSlider = s->AddComponent<engine::Slider>();
        go->SetActive(true);
        return row;
    }
    // The station has to be on the window before Open, because the window is the pane's only link
    // to it. Calling this again with another id plays the part of opening another station.
    void ShowStation(int id) {
        window->stantion = store->getStantion(id);
        pane->Open();
    }
    // Follows the order of a player: pick the ship, move the slider, then let the pane work out
    // the prices. ChangeValue is called outright, so the texts and the start do not depend on the
    // slider sending its own event.
    void Offer(int ship, int units) {
        pane->SetRentShip(store->getShip(ship));
        pane->SliderCount->set_value(static_cast<float>(units));
        pane->ChangeValue();
    }
    RentList_Item* Running() { return pane->ProgressItem.get(); }

    StantionWindow* window = nullptr;
    RentController* pane = nullptr;
};

// Three units come to 3 x 100 = 300 silver and 3 x 20 = 60 fuel for 300 gold, which leaves 1000 -
// 300 = 700 silver and 500 - 60 = 440 fuel. The time comes from the level and not from the units:
// one unit in the later tests also takes 120 minutes.
TEST_F(Rent, TheOfferChargesSilverAndFuelPerUnitAndLastsTheLevelsTime) {
    Offer(1, 3);
    EXPECT_EQ(pane->CountSlide->text(), "3 / 10");
    EXPECT_EQ(pane->SilverPrice->text(), "300");
    EXPECT_EQ(pane->GoldPrice->text(), "300");
    EXPECT_EQ(pane->FuelPrice->text(), "-60");
    EXPECT_TRUE(pane->Panel->activeSelf());

    ASSERT_TRUE(pane->StartRent());
    DM_player& p = Player();
    EXPECT_EQ(p.Silver, 700);
    EXPECT_EQ(p.Fuel, 440);
    ASSERT_EQ(store->Rents.size(), 1u);
    const DM_rent& r = store->Rents[0];
    EXPECT_EQ(r.id_data, 1);
    EXPECT_EQ(r.id_stantion, kStation);
    EXPECT_EQ(r.Data_end - r.Data_start, TimeSpan::FromMinutes(120));
    EXPECT_EQ(r.InvestSilver, 300);
    EXPECT_EQ(r.FuelCost, 60);
    EXPECT_EQ(r.ProfitGold, 300);
    // The start marks the ship and the station as well as adding the rent; these two marks are
    // what refuses a second rent of either.
    EXPECT_TRUE(store->getShip(1)->isBusy);
    EXPECT_TRUE(store->getStantion(kStation)->isRent);
    EXPECT_TRUE(store->Tutorial.isRentStarted);
    EXPECT_FALSE(pane->Panel->activeSelf());
    EXPECT_TRUE(Running()->gameObject()->activeSelf());
}

TEST_F(Rent, AnOfferThatCannotStartChangesNothing) {
    struct Case {
        const char* what;
        int ship, units;
        float fuel;
        int silver;
        bool busy;
    };
    // The short cases sit one below the price of three units, 299 of 300 silver and 59 of 60 fuel,
    // so a comparison that is off by one would show.
    const Case cases[] = {
        {"fuel and silver short", 1, 3, 50, 50, false}, {"silver short", 1, 3, 500, 299, false},
        {"fuel short", 1, 3, 59, 1000, false},          {"no unit", 1, 0, 500, 1000, false},
        {"a busy ship", 1, 3, 500, 1000, true},         {"a ship not owned", 2, 3, 500, 1000, false},
    };
    for (const Case& c : cases) {
        // Opening the station again drops the ship picked in the previous case.
        ShowStation(kStation);
        Player().Fuel = c.fuel;
        Player().Silver = c.silver;
        store->getShip(c.ship)->isBusy = c.busy;
        Offer(c.ship, c.units);
        EXPECT_FALSE(pane->StartRent()) << c.what;
        EXPECT_TRUE(store->Rents.empty()) << c.what;
        EXPECT_EQ(Player().Fuel, c.fuel) << c.what;
        EXPECT_EQ(Player().Silver, c.silver) << c.what;
        // A refused start must neither take an idle ship nor free one that was already busy.
        EXPECT_EQ(store->getShip(c.ship)->isBusy, c.busy) << c.what;
        // The ships are shared by all the cases, so the busy mark must not leak into the next one.
        store->getShip(c.ship)->isBusy = false;
    }
}

// The first rent costs 100 silver and 20 fuel, leaving 900 and 480. Money therefore cannot explain
// the later refusals: first no ship is picked, then the ship is busy, then the station already has
// a rent.
TEST_F(Rent, ARentedShipIsNotOfferedAgainElsewhere) {
    Offer(1, 1);
    ASSERT_TRUE(pane->StartRent());
    // Another station's pane forgets the pick of the last opening.
    ShowStation(1);
    EXPECT_EQ(pane->_ship, nullptr);
    EXPECT_FALSE(pane->StartRent());
    Offer(1, 1);
    EXPECT_FALSE(pane->StartRent()) << "the ship is busy";
    // The first station shows its running rent and offers no second one.
    ShowStation(kStation);
    EXPECT_TRUE(pane->isRentRuning);
    // Ship 0 is owned and idle, so only the rent running at this station can refuse it.
    Offer(0, 1);
    EXPECT_FALSE(pane->StartRent());
    EXPECT_EQ(store->Rents.size(), 1u);
}

TEST_F(Rent, ReduceVideosTakeAnHourEachAndStopAtThree) {
    Offer(1, 1);
    ASSERT_TRUE(pane->StartRent());
    RentList_Item* row = Running();
    // One hour off a two-hour rent leaves an hour to go, so the collect button stays off until the
    // second video.
    Watch(row->ReduceTimeButton.get());
    EXPECT_EQ(store->Rents[0].ReducedHours, 1);
    EXPECT_FALSE(row->ReturnButton->interactable());
    Watch(row->ReduceTimeButton.get());
    EXPECT_EQ(store->Rents[0].ReducedHours, 2);
    EXPECT_GE(store->Rents[0].getProgress(), 1) << "two hours off a two-hour rent";
    EXPECT_TRUE(row->ReturnButton->interactable());
    EXPECT_FALSE(row->ReduceContainer->activeSelf());
    Watch(row->ReduceTimeButton.get());
    Watch(row->ReduceTimeButton.get());
    // The third video still counts although the rent is already done; the fourth does not, because
    // the limit is on the counter.
    EXPECT_EQ(store->Rents[0].ReducedHours, 3);
    // Calls the reward handler directly, past the button, to show that the handler keeps the limit
    // of three itself.
    row->ReduceRentTime();  // a late reward of a fourth request
    EXPECT_EQ(store->Rents[0].ReducedHours, 3);
    EXPECT_FALSE(row->ReduceContainer->activeSelf());
}

TEST_F(Rent, TheEndVideoRaisesTheGoldByATenthOnce) {
    Offer(1, 3);
    ASSERT_TRUE(pane->StartRent());
    RentList_Item* row = Running();
    EXPECT_TRUE(row->AdsReturnButton->interactable());
    Watch(row->AdsReturnButton.get());
    // A tenth of 300 is 30, hence 330. The is2xProfit flag records that the raise was taken,
    // whatever its name says about the size.
    EXPECT_EQ(store->Rents[0].ProfitGold, 330);
    EXPECT_TRUE(store->Rents[0].is2xProfit);
    EXPECT_EQ(row->ProfitGold->text(), "330");
    EXPECT_FALSE(row->AdsReturnButton->interactable());
    // The request count is taken before the second try, and a few frames pass after it, so a
    // request sent late would be noticed too.
    const std::size_t asked = sdk->calls.size();
    row->AdsEnd();
    Step(4);
    EXPECT_EQ(sdk->calls.size(), asked) << "no second video is asked for";
    EXPECT_EQ(store->Rents[0].ProfitGold, 330);
}

// Two rows show one rent: the pane's own and a list row. Whichever collects first removes the rent
// from the store, and the other must then find nothing to pay.
TEST_F(Rent, ARentPaysOnceWhicheverRowCollectsIt) {
    Offer(1, 3);
    ASSERT_TRUE(pane->StartRent());
    RentList_Item* listRow = MakeRow(nullptr, true);
    listRow->Set(store->Rents[0], store);
    int collected = 0;
    Running()->onCollected.Add([&collected] { ++collected; });

    Running()->End();
    EXPECT_EQ(Player().Gold, 0) << "not done yet";
    ASSERT_EQ(store->Rents.size(), 1u);

    // One minute past the 120 of the rent. The row is told to update because its button follows
    // the progress only when it is redrawn.
    Minutes(121);
    listRow->UpdateValue();
    EXPECT_TRUE(listRow->ReturnButton->interactable());
    // Starts at -1 so that the 0 expected below proves the event was raised with an empty list.
    int counts = -1;
    store->onRentCountChange.Add([&counts](int n) { counts = n; });
    listRow->End();
    EXPECT_EQ(Player().Gold, 300);
    EXPECT_TRUE(store->Rents.empty());
    EXPECT_EQ(counts, 0);
    EXPECT_FALSE(store->getShip(1)->isBusy);
    EXPECT_FALSE(listRow->ReturnButton->interactable());
    listRow->End();
    Running()->End();
    EXPECT_EQ(Player().Gold, 300) << "the rent is gone: nothing more to pay";
    EXPECT_EQ(collected, 0) << "the pane's row collected nothing";
    // The row destroys itself after a short delay, so it is held through a Ref, which turns false
    // when the object goes; a raw pointer would dangle.
    engine::Ref<engine::GameObject> rowObject(listRow->gameObject());
    Seconds(0.4f);
    EXPECT_FALSE(rowObject) << "a list row goes once collected";
}

// Uses the real button, so the whole path runs: the row collects, the pane returns to its offer,
// and the ship and station are free for another rent. One unit pays 100 gold.
TEST_F(Rent, CollectingInThePaneOffersANewRent) {
    Offer(1, 1);
    ASSERT_TRUE(pane->StartRent());
    Minutes(121);
    Running()->UpdateValue();
    Running()->ReturnButton->Click();
    EXPECT_EQ(Player().Gold, 100);
    EXPECT_FALSE(pane->isRentRuning);
    EXPECT_FALSE(Running()->gameObject()->activeSelf());
    EXPECT_FALSE(Running()->gameObject()->isDestroyed()) << "the pane keeps its row";
    EXPECT_TRUE(pane->SelectShipButton->activeSelf());
    ShowStation(kStation);
    Offer(1, 1);
    EXPECT_TRUE(pane->StartRent());
}

TEST_F(Rent, TheListShowsARowPerRentOrItsEmptyRow) {
    auto* go = engine::GameObject::Create("List");
    auto* list = go->AddComponent<RentListController>();
    list->RentList = engine::GameObject::Create("Rows", go->transform());
    list->Prefab = MakeRow(go, true);
    // The prefab is only a pattern for the clones, so it stays hidden, as does the empty row
    // below.
    list->Prefab->gameObject()->SetActive(false);
    list->zeroPrefab = engine::GameObject::Create("Empty", go->transform());
    list->zeroPrefab->SetActive(false);
    list->Open();
    ASSERT_EQ(list->RentList->transform()->childCount(), 1);
    EXPECT_EQ(list->RentList->transform()->GetChild(0)->gameObject()->name(), "Empty(Clone)");

    Offer(0, 1);
    ASSERT_TRUE(pane->StartRent());
    ShowStation(1);
    Offer(1, 2);
    ASSERT_TRUE(pane->StartRent());
    list->Open();
    // A frame passes before the count so that the empty row of the first opening is gone: two
    // children, not three.
    Step();
    ASSERT_EQ(list->RentList->transform()->childCount(), 2);
    auto* second = list->RentList->transform()->GetChild(1)->gameObject()->GetComponent<RentList_Item>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->rent(), store->getRent(1));
}

TEST_F(Rent, ARentSurvivesASaveAndANewStore) {
    Offer(1, 3);
    ASSERT_TRUE(pane->StartRent());
    // A copy and not a reference, because the store that holds the rent is destroyed below.
    const DM_rent before = store->Rents[0];
    // The global pointer is cleared before the store goes, so nothing can reach a destroyed store
    // through it while the new one is made.
    DataManager::instance = nullptr;
    DestroyStore(store);
    MakeStore(AddShips);
    DataManager::instance = store;
    ASSERT_EQ(store->Rents.size(), 1u);
    const DM_rent& after = store->Rents[0];
    EXPECT_EQ(after.id_data, before.id_data);
    EXPECT_EQ(after.id_stantion, before.id_stantion);
    EXPECT_EQ(after.Data_start, before.Data_start);
    EXPECT_EQ(after.Data_end, before.Data_end);
    EXPECT_EQ(after.ProfitGold, 300);
    // AddShips does not mark any ship busy, so the mark has to come back with the saved rent.
    EXPECT_TRUE(store->getShip(1)->isBusy);

    // The full 120 minutes and no more: a rent is done at its end time, not only after it.
    Minutes(120);
    RentList_Item* row = MakeRow(nullptr, false);
    row->Set(store->Rents[0], store);
    row->End();
    EXPECT_EQ(store->player.Gold, 300);
    EXPECT_TRUE(store->Rents.empty());
}

}  // namespace
}  // namespace progressiontest
