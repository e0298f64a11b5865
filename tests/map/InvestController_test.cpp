// The level-up pane in code over the port rig: prices from the station kind's tables, paying
// in either currency, the top level and a missing price (neither is for sale), and the
// current and next figures of an ordinary station and of the port.
#include "map/InvestController.h"

#include <gtest/gtest.h>

#include "map/CraftController.h"
#include "map/IRentTerms.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/PortRig.h"

namespace maptest {
namespace {

using namespace rivertow;

// Gives the pane fixed rent tables indexed by station level. Three entries leave room for both a
// current and a next figure at levels 0 and 1.
struct RentTerms : engine::Component, IRentTerms {
    std::vector<int> fuel{20, 30, 40};
    // The fraction is deliberate: 1500.7 minutes must be cut to 1500, which is 25 hours and reads
    // "1.01:00:00". Rounding to 1501 would show an extra minute.
    std::vector<float> minutes{120, 1500.7f, 2000};
    const std::vector<int>& RentFuelCosts() const override { return fuel; }
    const std::vector<float>& RentTimes() const override { return minutes; }
    int RentSilverCost() const override { return 100; }
};

class LevelUp : public rigs::RigTest<rigs::PortRig> {
  protected:
    void SetUp() override {
        StartEngine();
        MakePort();
        auto* go = engine::GameObject::Create("Invest");
        inv = go->AddComponent<InvestController>();
        inv->Init(store);
        // Each price is indexed by the level being left, so entry 0 buys level 1 and entry 1 buys
        // level 2. The port takes its prices from the FuelCosts pair instead.
        inv->CostsSilver = {100, 250};
        inv->CostsGold = {5, 12};
        inv->FuelCostsSilver = {300, 600};
        inv->FuelCostsGold = {15, 30};
        // Pointers to the members let one loop give each label its own Text object.
        for (auto* t : {&inv->CostSilver, &inv->CostGold, &inv->CurrentLevel, &inv->NextLevel, &inv->TimeRent,
                        &inv->NextTimeRent, &inv->FuelConsCount, &inv->NextFuelConsCount, &inv->CostCraft,
                        &inv->NextCostCraft, &inv->FuelCount, &inv->NextFuelCount, &inv->CurrentResourceCount,
                        &inv->NextResourceCount})
            *t = Text(go);
        inv->PaySilverButton =
            engine::GameObject::Create("PaySilver", go->transform())->AddComponent<engine::Button>();
        inv->PayGoldButton =
            engine::GameObject::Create("PayGold", go->transform())->AddComponent<engine::Button>();
        inv->CostCraftPanel = engine::GameObject::Create("CraftPanel", go->transform());
        inv->FuelCountPanel = engine::GameObject::Create("FuelPanel", go->transform());
        auto* craft = engine::GameObject::Create("Craft")->AddComponent<CraftController>();
        craft->Energy = {0, 5, 10};
        inv->craftController = craft;
        inv->rentController = engine::GameObject::Create("Rent")->AddComponent<RentTerms>();
    }
    void TearDown() override {
        // Cleared before the base class tears the rig down, so the static pointer does not outlast
        // this test.
        DataManager::instance = nullptr;
        RigTest::TearDown();
    }
    static engine::Text* Text(engine::GameObject* parent) {
        auto* go = engine::GameObject::Create("T", parent->transform());
        engine::RectTransform::Of(go);
        return go->AddComponent<engine::Text>();
    }
    // Puts the station at a level directly, with no payment. Open comes last because the labels
    // are filled from the station and the tables as they stand then.
    void Show(int stationId, int level) {
        inv->_stantion = store->getStantion(stationId);
        inv->_stantion->currentLevel = level;
        inv->Open();
    }
    // Silver first, then gold, read from the labels so that the tests check what the player sees.
    std::pair<std::string, std::string> Prices() const {
        return {inv->CostSilver->text(), inv->CostGold->text()};
    }
    using Prices_t = std::pair<std::string, std::string>;

    InvestController* inv = nullptr;
};

TEST_F(LevelUp, EachLevelHasItsPriceAndTheTopOneIsNotForSale) {
    DM_player& p = Player();
    Show(1, 0);
    // The extra parentheses keep the macro from splitting the braced pair at its comma.
    EXPECT_EQ(Prices(), (Prices_t{"100", "5"}));
    EXPECT_EQ(inv->getCost(0, BankType::Silver), 100);

    // Exactly the price: a balance equal to the cost is enough, and it ends at zero.
    p.Silver = 100;
    int changes = 0;
    store->getStantion(1)->onLevelChange.Add([&changes] { ++changes; });
    inv->PaySilver();
    EXPECT_EQ(store->getStantion(1)->currentLevel, 1);
    EXPECT_EQ(p.Silver, 0);
    EXPECT_EQ(changes, 1) << "the map redraws the station";
    // Nothing reopens the pane here, so paying must itself redraw the prices of the next level.
    EXPECT_EQ(Prices(), (Prices_t{"250", "12"}));

    p.Gold = 12;
    inv->PayGold();
    EXPECT_EQ(store->getStantion(1)->currentLevel, 2);
    EXPECT_EQ(p.Gold, 0);
    EXPECT_EQ(Prices(), (Prices_t{"-", "-"}));
    EXPECT_FALSE(inv->PaySilverButton->gameObject()->activeSelf());
    EXPECT_FALSE(inv->PayGoldButton->gameObject()->activeSelf());

    // At the top neither currency buys anything, whatever the tables hold.
    inv->CostsSilver = {100, 250, 400};
    // Level 2 now has a price in both tables and 1000 covers either, so a refusal can only come
    // from the level limit, not from a missing price or short money.
    inv->CostsGold = {5, 12, 20};
    p.Silver = p.Gold = 1000;
    inv->PaySilver();
    inv->PayGold();
    EXPECT_EQ(store->getStantion(1)->currentLevel, 2);
    EXPECT_EQ(p.Silver, 1000);
    EXPECT_EQ(p.Gold, 1000);
}

TEST_F(LevelUp, ShortMoneyAndAMissingPriceChangeNothing) {
    DM_player& p = Player();
    struct Case {
        const char* what;
        std::vector<int> silver, gold;
        int silverHeld, goldHeld;
        Prices_t shown;
    };
    // The first case pays in gold and is one short. The second has ample money but an empty silver
    // table, and its gold price must still show.
    const Case cases[] = {
        {"four gold against five", {100, 250}, {5, 12}, 0, 4, {"100", "5"}},
        {"no price for the level", {}, {5}, 1000, 1000, {"-", "5"}},
    };
    for (const Case& c : cases) {
        inv->CostsSilver = c.silver;
        inv->CostsGold = c.gold;
        // Called after the tables are replaced, since opening the pane reads them; it also returns
        // the station to level 0.
        Show(1, 0);
        EXPECT_EQ(Prices(), c.shown) << c.what;
        p.Silver = c.silverHeld;
        p.Gold = c.goldHeld;
        // An empty silver table marks the missing-price case, which tries silver; the other case
        // tries gold.
        if (c.silver.empty()) {
            EXPECT_EQ(inv->getCost(0, BankType::Silver), InvestController::kNotForSale);
            inv->PaySilver();
        } else {
            inv->PayGold();
        }
        EXPECT_EQ(store->getStantion(1)->currentLevel, 0) << c.what;
        EXPECT_EQ(p.Silver, c.silverHeld) << c.what;
        EXPECT_EQ(p.Gold, c.goldHeld) << c.what;
    }
}

TEST_F(LevelUp, AnOrdinaryStationShowsCraftingAndRentFiguresOfBothLevels) {
    Show(5, 0);
    EXPECT_TRUE(inv->CostCraftPanel->activeSelf());
    EXPECT_FALSE(inv->FuelCountPanel->activeSelf());
    EXPECT_EQ(inv->CostCraft->text(), "0");
    EXPECT_EQ(inv->NextCostCraft->text(), "5");
    EXPECT_EQ(inv->FuelConsCount->text(), "20");
    EXPECT_EQ(inv->NextFuelConsCount->text(), "30");
    EXPECT_EQ(inv->TimeRent->text(), "02:00:00");
    EXPECT_EQ(inv->NextTimeRent->text(), "1.01:00:00") << "whole minutes";
    // Levels count from 0 but are shown from 1. Only the number and the space after it are
    // compared, leaving the rest of the label free.
    EXPECT_EQ(inv->CurrentLevel->text().substr(0, 2), "1 ");
    EXPECT_EQ(inv->NextLevel->text().substr(0, 2), "2 ");
}

TEST_F(LevelUp, ThePortUsesItsOwnTablesAndALevelChangesItsRewardsAtOnce) {
    Show(PortRig::kPortId, 0);
    EXPECT_FALSE(inv->CostCraftPanel->activeSelf());
    EXPECT_TRUE(inv->FuelCountPanel->activeSelf());
    EXPECT_EQ(Prices(), (Prices_t{"300", "15"}));
    EXPECT_EQ(inv->FuelCount->text(), "100");
    EXPECT_EQ(inv->NextFuelCount->text(), "150");
    EXPECT_EQ(inv->CurrentResourceCount->text(), "50");
    EXPECT_EQ(inv->NextResourceCount->text(), "60");

    Player().Silver = 300;
    inv->PaySilver();
    EXPECT_EQ(Port()->currentLevel, 1);
    // Passing -1 asks for the port's current level, now 1, so the amount is the 150 shown as the
    // next figure before paying.
    EXPECT_EQ(gen->getRewardFuel(-1), 150) << "the next generation unit";
    EXPECT_EQ(inv->CurrentResourceCount->text(), "60");
    EXPECT_EQ(Prices(), (Prices_t{"600", "30"}));
}

}  // namespace
}  // namespace maptest
