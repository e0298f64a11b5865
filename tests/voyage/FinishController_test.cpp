/*
 * Tests the end of a voyage, from placing the finish to paying for the delivery or offering
 * repairs after a failure. Voyage() spawns tug and barge from the stored player data and then
 * builds the finish side, so a test edits the stored data before that call and the live objects
 * after it. A result code then reaches the finish controller, through an event, the stop check or
 * a direct OpenMenu() call: 0 is an arrival and 1 to 4 are failures. The tests compare balances,
 * station stock, health and time scale before and after. Failure panels stop game time, which is
 * why many tests set it back to 1.
 */
#include "voyage/FinishController.h"

#include <cmath>

#include "cargo/FluidContainer.h"
#include "cargo/SandShaderController.h"
#include "core/HPBarRound.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "simulation/CableComponent.h"
#include "support/FinishRig.h"
#include "ui/WindowButton.h"

using namespace voyagetest;
using namespace rivertow;

namespace {

// The helpers and fields are public because the case tables use captureless lambdas that reach
// them through a FinishTest&; protected access through that type would be refused inside a derived
// test class.
class FinishTest : public VoyageFixture {
  public:
    // Spawns the voyage, then the finish side, and lets both start.
    void Voyage(int pieces = 3) {
        // Table tests call Voyage() once per case, so the objects of the previous case must go
        // before new spawners are made.
        ClearVoyage();
        // Logs and pipes travel as separate pieces that must be stored before the spawn. Liquid
        // and bulk loads come from FluidContainers and SandParts, which the test fills itself, so
        // `pieces` has no effect on them.
        if (data->player.mission.idCargo == kLogs || data->player.mission.idCargo == kPipes)
            StorePieces(pieces);
        MakeSpawners();
        ASSERT_TRUE(shipSpawner->Init(data));
        tug = shipSpawner->_shipController.get();
        barge = shipSpawner->_platformController.get();
        // Without a water hub the tug does not finish its start; its fuel is what counts here.
        tug->isInit = true;
        f = MakeFinish();
        f.fc->CargoSpawner_ = cargoSpawner;
        // Replaces the random source with a fixed offset from the low end, capped at the high end.
        // For a range of 0 to 6, draw = 2.5 gives 2.5, draw = 9 gives 6 and the default -1 gives
        // 0.
        f.fc->random = [this](float lo, float hi) { return draw < 0 ? lo : std::min(hi, lo + draw); };
        Step();
    }
    // Ends the previous voyage of a table test: its objects go, and with them their slots in the
    // scene registry.
    void ClearVoyage() {
        // On the first call the pointers are still null and are skipped. The alive check also
        // skips a finish that is already destroyed, as happens to the one of the region not in
        // use.
        for (engine::Component* c :
             std::initializer_list<engine::Component*>{shipSpawner, f.fc, f.forest.get(), f.taiga.get()})
            if (c && engine::IsAlive(c)) engine::Object::DestroyImmediate(c->gameObject());
        // Drops the pointers to the destroyed objects, and restarts time in case the last case
        // ended with a failure panel that stopped it.
        shipSpawner = nullptr;
        f = FinishObjects{};
        engine::Time::set_timeScale(1);
    }
    // Sets piece health without the loss reaction a shown bar would run.
    void SetHealth(int i, float hp) { barge->Cargos[i]->hpBar->Init(hp, false); }
    float stationCount(int station, int cargo) {
        return data->getStantion(station)->getInventoryCount(cargo, false);
    }
    engine::Text* MakeText(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }

    // Both are borrowed from the ship spawner and are replaced on each Voyage() call; before the
    // first one they are null.
    ShipController* tug = nullptr;
    PlatformController* barge = nullptr;
    FinishObjects f;
    float draw = -1;  // the injected random value above the range's low end (-1: the low end)
};

// ---------------------------------------------------------------- placement

TEST_F(FinishTest, TheFinishOfTheLastRegionIsPlacedAtTheEndOfTheTrack) {
    Voyage();
    ASSERT_TRUE(f.fc->CurrentFinish);
    EXPECT_EQ(f.fc->CurrentFinish.get(), f.taiga.get());
    EXPECT_FLOAT_EQ(f.taiga->transform()->position().x, 120.0f);
    EXPECT_FLOAT_EQ(f.taiga->transform()->position().y, -1.0f);
    Step();
    EXPECT_FALSE(f.forest);  // the other region's finish is gone
    EXPECT_EQ(FinishController::instance.get(), f.fc);
    EXPECT_TRUE(f.taiga->isArmed);
}

TEST_F(FinishTest, ATrackWithoutALastPartPlacesNoFinish) {
    // The finish side is built here without Voyage(), so no tug is needed to see that nothing is
    // placed and that no instance is registered.
    data->player.Track.Parts.pop_back();
    f = MakeFinish();
    Step();
    EXPECT_FALSE(f.fc->CurrentFinish);
    EXPECT_FALSE(FinishController::instance);
    EXPECT_TRUE(engine::Log::CapturedContains("no finish placed"));
}

TEST_F(FinishTest, StopZonesAreLaidOutFromTheFinishEndAndTheShipLength) {
    struct Case {
        bool tutorial;
        float a;
    };
    // The zones are laid backwards from the finish end E for a ship 13 long. Normally zone 2
    // starts at E - 6.5, zone 1 at E - 19.5 and zone 0, three ship lengths long, at E - 58.5. In
    // the tutorial the first offset is 24.5, which gives E - 24.5, E - 37.5 and E - 76.5.
    for (Case c : {Case{false, 13 * 0.5f}, Case{true, 13 * 2 - 1.5f}}) {
        Finish_item* item = MakeFinishItem(region_type::Forest, "F");
        item->transform()->set_position({200, 0, 0});
        FinishStopper* st = item->Stopper.get();
        // E has to be read before LayoutZones(), which moves the end of zone 2 to E + 5.
        const float E = st->zoneEndX(2);
        item->LayoutZones(13, c.tutorial);
        EXPECT_FLOAT_EQ(st->zoneStartX(2), E - c.a);
        EXPECT_FLOAT_EQ(st->zoneEndX(2), E + 5);
        EXPECT_FLOAT_EQ(st->zoneEndX(1), E - c.a);
        EXPECT_FLOAT_EQ(st->zoneStartX(1), E - c.a - 13);
        EXPECT_FLOAT_EQ(st->zoneEndX(0), E - c.a - 13);
        EXPECT_FLOAT_EQ(st->zoneStartX(0), E - c.a - 13 - 39);
        EXPECT_FLOAT_EQ(st->Zones[0].PointStart->position().y, 0);
    }
}

// ---------------------------------------------------------------- result codes

TEST_F(FinishTest, ResultCodesFromEachFailureAndOnlyTheFirstIsActedOn) {
    // `before` edits the stored data that the spawn reads, so it covers failures present at
    // set-up; `during` acts on live objects once the finish is listening. Either may be null.
    struct Case {
        const char* name;
        void (*before)(DataManager&);  // before the spawn
        void (*during)(FinishTest&);   // after arming
        int code;
    };
    // A remaining load of 0.01 already counts as lost and gives code 1, while the test after this
    // one shows that a load of 2 reports nothing.
    const Case cases[] = {
        {"ship destroyed at set-up", [](DataManager& d) { d.ships[0].currentHeals = 0; }, nullptr, 2},
        {"fuel empty at set-up", [](DataManager& d) { d.player.Fuel = 0; }, nullptr, 4},
        {"last piece lost", nullptr, [](FinishTest& t) { t.barge->onCargoChange.Invoke(0.01f); }, 1},
        {"rope broke", nullptr,
         [](FinishTest& t) { dynamic_cast<CableComponent*>(t.tug->Rope.get())->onCrackCable_.Invoke(); }, 3},
        {"tug broke at 0 health", nullptr,
         [](FinishTest& t) {
             t.tug->set_Heals(0);
             t.tug->onBroken.Invoke(true);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is rebuilt for each case because an earlier one may have emptied the fuel.
        // Ship health is stored outside the player, so it needs its own reset.
        data->player = DM_player{};
        FillPlayer(data->player);
        data->ships[0].currentHeals = 80;
        if (c.before) c.before(*data);
        Voyage();
        if (c.during) c.during(*this);
        EXPECT_TRUE(f.fc->isOpen);
        EXPECT_EQ(f.fc->lastResultCode, c.code);
        EXPECT_EQ(f.fc->finish_type, FinishController::FinishType::lose);
        // An empty barge would report code 1 by itself, so in the cases with another code this
        // shows that the first result stands.
        barge->onCargoChange.Invoke(0);  // a later report while the panel is up
        EXPECT_EQ(f.fc->lastResultCode, c.code);
        engine::Time::set_timeScale(1);
    }
}

TEST_F(FinishTest, ABargeWithLoadLeftReportsNothing) {
    Voyage();
    barge->onCargoChange.Invoke(2);
    EXPECT_FALSE(f.fc->isOpen);
}

// ---------------------------------------------------------------- the stop at the finish

TEST_F(FinishTest, ArrivalIsReportedOnceTheSternPassesZoneOneAndOneCheckRunsAtATime) {
    Voyage();
    Finish_item* item = f.taiga.get();
    // The first call starts the check and returns true; later calls return false while it runs.
    // The trigger handler, called with no collider, must leave that same check running.
    EXPECT_TRUE(item->StartStopCheck());
    EXPECT_FALSE(item->StartStopCheck());  // a second body entering joins the running check
    item->OnTriggerEnter2D(nullptr);
    EXPECT_TRUE(item->Stopper->isRun);
    int visible = 0;
    f.fc->onFinishVisible.Add([&visible] { ++visible; });
    Wait(1);
    EXPECT_FALSE(f.fc->isOpen);  // the tug is still far away
    const float zone1 = item->Stopper->zoneStartX(1);
    // Moving the spawner brings the tug to the finish without sailing it there. The 20 units past
    // the start of zone 1 leave room for the stern, not just the bow, to be inside.
    shipSpawner->transform()->set_position({zone1 + 20, 0, 0});
    Wait(1);
    EXPECT_EQ(visible, 1);
    EXPECT_TRUE(f.fc->isOpen);
    EXPECT_EQ(f.fc->lastResultCode, 0);
    EXPECT_FLOAT_EQ(tug->Heals(), 80.0f);  // no braking measured: no damage
    EXPECT_FALSE(item->isStopRunning());
}

TEST_F(FinishTest, StopDamageNeverSinksTheTugAtTheFinish) {
    Voyage();
    Finish_item* item = f.taiga.get();
    // The knock of 500 is far more than the 80 health the tug has, so without a floor of 1 the
    // stop would sink it and turn an arrival into a loss.
    item->Stopper->MaxForce = 5000;  // a knock of -500 health
    shipSpawner->transform()->set_position({item->Stopper->zoneStartX(1) + 20, 0, 0});
    item->StartStopCheck();
    Wait(1);
    EXPECT_FLOAT_EQ(tug->Heals(), 1.0f);
    // The result waits after a knock; in the test above, with no knock, the panel was already open
    // within the same second.
    EXPECT_FALSE(f.fc->isOpen);  // the 5 s after the knock
    Wait(5);
    EXPECT_TRUE(f.fc->isOpen);
    EXPECT_EQ(f.fc->lastResultCode, 0);
}

// ---------------------------------------------------------------- settlement

TEST_F(FinishTest, SolidArrivalPaysByPieceHealthAndMovesTheWholePieces) {
    Voyage(3);
    SetHealth(0, 100);
    SetHealth(1, 50);
    SetHealth(2, 0);
    // The balances are taken before OpenMenu(0), because that call pays the reward at once.
    const int silver = data->player.Silver, gold = data->player.Gold, exp = data->player.Expirience;
    f.fc->OpenMenu(0);
    // The healths 100, 50 and 0 add up to 1.5 whole pieces out of 3, hence 150 silver and a
    // fraction of 0.5. Experience does not follow health: three undamaged pieces also give 100.
    EXPECT_EQ(f.fc->SilverReward, 150);  // floor(1.5 x 100)
    EXPECT_EQ(f.fc->Experience, 100);    // 2.5 x 40
    EXPECT_EQ(f.fc->GoldReward, 10);
    EXPECT_FLOAT_EQ(f.fc->DeliveredFraction, 0.5f);
    // A damaged piece still moves as a whole one, but a piece at 0 health does not: two of the
    // three reach the destination and leave the start.
    EXPECT_EQ(stationCount(kDest, kLogs), 2);
    EXPECT_EQ(stationCount(kStart, kLogs), 8);
    EXPECT_EQ(data->player.Silver - silver, 150);
    EXPECT_EQ(data->player.Gold - gold, 10);
    EXPECT_EQ(data->player.Expirience - exp, 100);
    EXPECT_FLOAT_EQ(data->ships[0].currentHeals, tug->Heals());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // an arrival does not stop the game
}

TEST_F(FinishTest, AnEmptySolidLoadPaysNothingAndDividesByNothing) {
    data->player.mission.Count = 0;
    Voyage(0);
    f.fc->OpenMenu(0);
    EXPECT_EQ(f.fc->SilverReward, 0);
    EXPECT_EQ(f.fc->Experience, 0);
    // Dividing an empty load by an empty order would give NaN, which fails this comparison.
    EXPECT_EQ(f.fc->DeliveredFraction, 0.0f);
    EXPECT_EQ(stationCount(kDest, kLogs), 0);
}

TEST_F(FinishTest, LiquidBecomesTugFuelAndTheStartLosesWholeStockUnits) {
    data->player.CurrentPlatform = kTanks;
    data->player.mission.idCargo = kOil;
    data->player.mission.Count = 100;
    // The tanks hold 75 of the 100 ordered, and the amounts below are derived from that 75.
    data->player.FluidContainers = {30, 45};
    Voyage();
    auto* text = MakeText("CargoFuelText");
    f.fc->CargoFuelText = text;
    auto* bar = engine::GameObject::Create("FuelBar")->AddComponent<engine::Slider>();
    f.fc->FuelProgressBar = bar;
    const float tugFuel = tug->Fuel();
    data->player.Fuel = 5;  // the gauge reads the tug's tank, not the stored bank
    f.fc->OpenMenu(0);
    EXPECT_EQ(f.fc->SilverReward, 150);  // floor(2 x 75)
    // With 60 in the tug's tank the bar would read (75 + 60) / 200 = 0.675; reading the stored 5
    // instead would give 0.4.
    EXPECT_NEAR(bar->value(), (75 + tugFuel) / 200, 1e-4);
    EXPECT_NEAR(tug->Fuel(), tugFuel + 75, 1e-3);
    // The stored fuel is overwritten with the tug's new total, so the 5 set above does not
    // survive.
    EXPECT_NEAR(data->player.Fuel, tugFuel + 75, 1e-3);
    EXPECT_EQ(stationCount(kDest, kOil), 0);   // never reaches the destination stock
    EXPECT_EQ(stationCount(kStart, kOil), 9);  // 75 / 50 = 1.5: one whole unit
    // 75 / 100 x 1.01 = 0.7575, the same 1.01 factor that the bulk test meets at its cap.
    EXPECT_NEAR(f.fc->DeliveredFraction, 0.7575f, 1e-4);
    EXPECT_EQ(text->text(), fmt::format("<color=#FE5757>{}</color>/200", static_cast<int>(tugFuel + 75)));
}

TEST_F(FinishTest, BulkRoundsUpWithinWhatTheStartHolds) {
    struct Case {
        float startStock;
        float moved;
        float startLeft;
    };
    // 2.01 delivered rounds up to 3 units. A start holding 10 gives 3 and keeps 7; a start holding
    // 2 can give just those 2.
    for (Case c : {Case{10, 3, 7}, Case{2, 2, 0}}) {
        data->player = DM_player{};
        FillPlayer(data->player);
        data->player.CurrentPlatform = kHopper;
        data->player.mission.idCargo = kSand;
        data->player.mission.Count = 2;
        data->player.SandParts.assign(SandShaderController::kColumns, 0.3f);
        DM_stantion* start = data->getStantion(kStart);
        // Both stocks are emptied for each case, as the units moved in the first case would
        // otherwise be counted in the second.
        start->Inventory.clear();
        start->addInventoryItem(kSand, static_cast<int>(c.startStock));
        data->getStantion(kDest)->Inventory.clear();
        Voyage();
        // A progress of 0.1005 makes 2.01, just above the order of 2, so one case exercises the
        // rounding up, the floor on silver (20.1 to 20) and the cap on the fraction.
        barge->Sand->progress = 0.1005f;  // 2.01 delivered
        ASSERT_NEAR(barge->getCargoCount(), 2.01f, 1e-4);
        f.fc->OpenMenu(0);
        EXPECT_EQ(f.fc->SilverReward, 20);               // floor(10 x 2.01)
        EXPECT_FLOAT_EQ(f.fc->DeliveredFraction, 1.0f);  // 2.01 / 2 x 1.01 capped
        EXPECT_EQ(stationCount(kDest, kSand), c.moved);
        EXPECT_EQ(stationCount(kStart, kSand), c.startLeft);
    }
}

TEST_F(FinishTest, CaptainSkillsAndTheExperienceFlagAddTheirBonuses) {
    // speculator level 0 (0.5), stellarMan level 1 (1.0), treasureHunter level 2 (3).
    data->Capitans[0].CurrentSkills = {{0, 0}, {1, 0}, {2, 1}, {4, 2}};
    data->FlagSlots[1].IsActivated = true;
    data->FlagSlots[1].Coeficient = 0.5f;
    Voyage(3);
    for (int i = 0; i < 3; ++i) SetHealth(i, 100);
    const int silver = data->player.Silver, gold = data->player.Gold, exp = data->player.Expirience;
    f.fc->OpenMenu(0);
    // The bonuses are kept apart from the base reward: 300 x 0.5 = 150 silver, 100 x 1.0 from the
    // skill plus 100 x 0.5 from the flag for experience, and a flat 3 gold. The balances then rise
    // by base plus bonus: 450, 13 and 250.
    EXPECT_EQ(f.fc->SilverReward, 300);
    EXPECT_EQ(f.fc->ADDSilverReward, 150);
    EXPECT_EQ(f.fc->Experience, 100);
    EXPECT_EQ(f.fc->ADDExperience, 100 + 50);
    EXPECT_EQ(f.fc->AddGoldReward, 3);
    EXPECT_EQ(data->player.Silver - silver, 450);
    EXPECT_EQ(data->player.Gold - gold, 13);
    EXPECT_EQ(data->player.Expirience - exp, 250);
}

TEST_F(FinishTest, AFailurePaysNothingAndOpensTheFailurePanelAfterThreeSeconds) {
    Voyage();
    auto* panel = engine::GameObject::Create("GenPanel");
    f.fc->GenPanel = panel;
    const int silver = data->player.Silver, exp = data->player.Expirience;
    f.fc->OpenMenu(3);
    EXPECT_FALSE(panel->activeSelf());
    // The two waits bracket the delay: still closed at 2.9 s, open at 3.1 s with the game stopped.
    Wait(2.9f);
    EXPECT_FALSE(panel->activeSelf());
    Wait(0.2f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(data->player.Silver, silver);
    EXPECT_EQ(data->player.Expirience, exp);
    EXPECT_EQ(stationCount(kDest, kLogs), 0);
    engine::Time::set_timeScale(1);
}

TEST_F(FinishTest, TheBoxDrawFollowsTheWeightsWithAnInjectedValue) {
    struct Case {
        float r;
        bool twice;
        int box;
    };
    // Weights 1, 2, 3 (rarity 1 + 1 per index): running sums 1, 3, 6.
    for (Case c : {Case{0, false, 0}, Case{1, false, 0}, Case{2.5f, false, 1}, Case{6, true, 2}}) {
        // Captain skills and box counts live outside the player, so they are reset separately
        // below; a leftover box would spoil the exact counts.
        data->player = DM_player{};
        FillPlayer(data->player);
        data->Capitans[0].CurrentSkills = {{0, 0}};
        if (c.twice) data->Capitans[0].CurrentSkills.push_back({5, 2});  // supply at 3: always
        for (auto& b : data->Boxes) b.CountBox = 0;
        Voyage(3);
        f.fc->boxChanseMul = 1;
        draw = c.r;
        f.fc->OpenMenu(0);
        // The drawn box is the first whose running sum is not below r: 1 still picks box 0, 2.5
        // lies between 1 and 3 and picks box 1, and 6 picks box 2. The supply skill adds a second
        // box of the same kind.
        EXPECT_EQ(f.fc->lastBoxIndex, c.box) << "r = " << c.r;
        EXPECT_EQ(data->Boxes[c.box].CountBox, c.twice ? 2 : 1);
    }
}

// ---------------------------------------------------------------- advert bonus

TEST_F(FinishTest, TheAdvertBonusMultipliesAndPaysOnce) {
    Voyage(3);
    auto* t1 = MakeText("R");
    auto* t2 = MakeText("A");
    t1->set_text("25");
    t2->set_text("3");
    // The factor is 1.2, with each part rounded: 25 becomes 30 and 3 becomes 4 (from 3.6). The
    // return value is the extra alone, 5 + 1 = 6, while the texts run up to the new totals.
    EXPECT_EQ(f.fc->MultiplyReward(25, 3, t1, t2), 6);
    Wait(1);
    EXPECT_EQ(t1->text(), "30");
    EXPECT_EQ(t2->text(), "4");

    f.fc->OpenMenu(0);
    const int silver = data->player.Silver, gold = data->player.Gold;
    f.fc->AdsRewardCallBack();
    // The reward itself was paid by OpenMenu(0), so the advert adds just the difference between
    // the rounded 1.2-fold amount and that base.
    const int extraSilver = static_cast<int>(std::nearbyint(1.2 * f.fc->SilverReward)) - f.fc->SilverReward;
    EXPECT_EQ(data->player.Silver - silver, extraSilver);
    EXPECT_EQ(data->player.Gold - gold, 2);  // 10 -> 12
    f.fc->AdsRewardCallBack();               // a second callback pays nothing more
    f.fc->AdsReward();                       // nor does a second press
    EXPECT_EQ(data->player.Silver - silver, extraSilver);
    EXPECT_EQ(data->player.Gold - gold, 2);
    EXPECT_FALSE(f.fc->isAdsExecute);
    EXPECT_FALSE(f.fc->IsShowInter());  // an advert was watched: the next loading screen skips its own
}

// ---------------------------------------------------------------- leaving, restart, counts

TEST_F(FinishTest, OnlyAnArrivalCountsACompletedMission) {
    // Both codes end the voyage and raise LevelEnd, but just code 0 counts as completed. That
    // counter sits outside the player and survives its reset, so the test compares differences.
    for (int code : {3, 0}) {
        data->player = DM_player{};
        FillPlayer(data->player);
        const int before = data->Tutorial.CountMissionComplited;
        Voyage(3);
        f.fc->OpenMenu(code);
        f.fc->acceptReward();
        EXPECT_EQ(data->Tutorial.CountMissionComplited - before, code == 0 ? 1 : 0);
        EXPECT_EQ(data->player.LevelEnd, 1);
        engine::Time::set_timeScale(1);
    }
}

TEST_F(FinishTest, LosingFocusCountsTheVoyageEndOnce) {
    Voyage();
    // Losing focus may be the last thing the game sees, so it already counts the end; a second
    // loss and leaveRace() must not count it again.
    eng->SendApplicationFocus(false);
    eng->SendApplicationFocus(true);
    eng->SendApplicationFocus(false);
    EXPECT_EQ(data->player.LevelEnd, 1);
    f.fc->leaveRace();  // leaving afterwards ends the same voyage
    EXPECT_EQ(data->player.LevelEnd, 1);
}

TEST_F(FinishTest, RestartSpawnsTheSameVoyageWithTheHealthStoredBeforeIt) {
    Voyage(3);
    // The live health drops to 30 while the stored value stays 80. A failure must not write the 30
    // back, or the restarted voyage would begin damaged.
    tug->set_Heals(30);
    f.fc->OpenMenu(2);
    int loads = 0;
    Scene_manager::OnLoadingStart.Add([&loads] { ++loads; });
    f.fc->RestartRace();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(data->player.LevelEnd, 1);
    engine::Time::set_timeScale(1);
    // The new scene spawns from the same hand-over; the failure did not store the health.
    MakeSpawners();
    ASSERT_TRUE(shipSpawner->Init(data));
    EXPECT_FLOAT_EQ(shipSpawner->_shipController->Heals(), 80.0f);
    EXPECT_EQ(shipSpawner->_platformController->Cargos.size(), 3u);
    // Each spawn counts one start: the first voyage and its restart make 2.
    EXPECT_EQ(data->player.LevelStart, 2);
}

// ---------------------------------------------------------------- failure panel

CableComponent* RopeOf(ShipController* tug) {
    // Gives null if the rope is not a CableComponent; callers here use the result directly, so
    // they rely on the rig fitting one.
    return dynamic_cast<CableComponent*>(tug->Rope.get());
}

TEST_F(FinishTest, EachRepairTakesItsPriceAndDoesItsWork) {
    struct Case {
        const char* name;
        int code;
        void (*op)(FinishController&);
        int gold, silver;  // spent
        void (*check)(FinishTest&);
    };
    // `true` as the argument means the repair is free, so the last row expects nothing to be
    // spent. The starting 120 gold and 300 silver cover each price in the table.
    const Case cases[] = {
        {"cargo", 1, [](FinishController& c) { c.CargoRepair(false); }, 50, 0,
         [](FinishTest& t) {
             EXPECT_EQ(t.barge->Cargos.size(), 3u);
             EXPECT_FALSE(RopeOf(t.tug)->isCrack);  // a cargo repair mends the winch too
         }},
        {"ship", 2, [](FinishController& c) { c.ShipRepair(false); }, 50, 0,
         [](FinishTest& t) {
             EXPECT_FLOAT_EQ(t.tug->Heals(), 100);
             EXPECT_FLOAT_EQ(t.data->ships[0].currentHeals, 100);
         }},
        {"winch", 3, [](FinishController& c) { c.WinchRepairGold(); }, 50, 0,
         [](FinishTest& t) { EXPECT_FALSE(RopeOf(t.tug)->isCrack); }},
        {"fuel for gold", 4, [](FinishController& c) { c.AddFuelGold(false); }, 50, 0,
         [](FinishTest& t) { EXPECT_NEAR(t.tug->Fuel(), 60 + 20, 0.5f); }},
        {"fuel for silver", 4, [](FinishController& c) { c.AddFuelSilver(false); }, 0, 200,
         [](FinishTest& t) { EXPECT_NEAR(t.tug->Fuel(), 60 + 20, 0.5f); }},
        {"free ship repair", 2, [](FinishController& c) { c.ShipRepair(true); }, 0, 0,
         [](FinishTest& t) { EXPECT_FLOAT_EQ(t.tug->Heals(), 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->player = DM_player{};
        FillPlayer(data->player);
        data->player.Gold = 120;
        data->player.Silver = 300;
        data->ships[0].currentHeals = 80;
        Voyage(3);
        // The rope is also cracked for the cargo case, otherwise its check that the winch is
        // mended would pass without any repair.
        RopeOf(tug)->isCrack = c.code == 3 || c.code == 1;
        f.fc->OpenMenu(c.code);
        ASSERT_TRUE(f.fc->CanRepair());
        c.op(*f.fc);
        EXPECT_EQ(120 - data->player.Gold, c.gold);
        EXPECT_EQ(300 - data->player.Silver, c.silver);
        c.check(*this);
        // Closing the panel is not enough to go on: the tug's calculation must be unpaused, its
        // broken state cleared and game time running again.
        EXPECT_FALSE(f.fc->isOpen);  // every repair continues the voyage
        EXPECT_FALSE(tug->isPauseCalculate);
        EXPECT_FALSE(tug->isBroken());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(FinishTest, AShortBalanceOrAClosedPanelChangesNothing) {
    Voyage(3);
    data->player.Gold = 10;
    // Even a free repair is ignored without an open failure panel: the health stays at 80.
    f.fc->ShipRepair(true);  // the panel is not open
    EXPECT_FALSE(f.fc->isOpen);
    EXPECT_FLOAT_EQ(tug->Heals(), 80);
    f.fc->OpenMenu(2);
    // The 10 gold does not cover the price of 50, so the repair is refused, the panel stays up and
    // no gold is taken.
    f.fc->CargoRepair(false);
    f.fc->AddFuelSilver(false);
    EXPECT_TRUE(f.fc->isOpen);
    EXPECT_EQ(data->player.Gold, 10);
    f.fc->OpenMenu(0);  // an arrival never gets the repairs
    engine::Time::set_timeScale(1);
}

TEST_F(FinishTest, ContinuingRepairsWhatIsStillBroken) {
    Voyage(3);
    RopeOf(tug)->isCrack = true;
    tug->set_Heals(0);
    f.fc->OpenMenu(4);
    // Just fuel is asked for, yet the voyage cannot go on with a cracked rope or a tug at 0
    // health, so continuing mends these as well.
    f.fc->AddFuelGold(true);
    EXPECT_FALSE(RopeOf(tug)->isCrack);
    EXPECT_FLOAT_EQ(tug->Heals(), 100);  // repaired for free
    EXPECT_EQ(barge->Cargos.size(), 3u);
}

TEST_F(FinishTest, AnEmptyBargeGetsItsLoadBackOnContinue) {
    data->player.CurrentPlatform = kTanks;
    data->player.mission.idCargo = kOil;
    data->player.FluidContainers = {30, 45};
    Voyage();
    // The first tank is drained from 30 to 2. Although the repair chosen is for the ship,
    // continuing must bring both tanks to their loaded amounts.
    barge->FluidContainers[0]->setProgress(2, false, true);
    f.fc->OpenMenu(1);
    f.fc->ShipRepair(true);
    EXPECT_FLOAT_EQ(barge->FluidContainers[0]->progress, 30);  // the tank fills as loaded
    EXPECT_FLOAT_EQ(barge->FluidContainers[1]->progress, 45);
}

// The failure panel's videos on the scripted channel SDK.
class FinishVideoTest : public FinishTest {
  protected:
    void SetUp() override {
        FinishTest::SetUp();
        // The scripted SDK is installed before the objects that talk to it are created, and the
        // two steps let those objects start. The reward video is then marked ready, so a request
        // can be served.
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        engine::GameObject::Create("ChannelSDK")->AddComponent<RondelSDKManager>();
        ads = engine::GameObject::Create("Ads")->AddComponent<AppLovinBase>();
        Step(2);
        sdk->rewardReady = true;
    }
    void TearDown() override {
        // The scene goes first, while the service still exists; after that the service is removed,
        // so that later tests do not find it.
        FinishTest::TearDown();
        engine::ChannelSDK::SetService(nullptr);
    }
    engine::ScriptedChannelSDK* sdk = nullptr;
    AppLovinBase* ads = nullptr;
};

TEST_F(FinishVideoTest, AVideoRepairRunsOnItsRewardAndBlocksOtherPaymentsMeanwhile) {
    Voyage(3);
    data->player.Gold = 100;
    f.fc->OpenMenu(2);
    f.fc->ShipRepairAds();
    // The flag is set from the request until the reward arrives. Without it a player could pay for
    // a repair that the running video is about to give.
    EXPECT_TRUE(f.fc->isRepairExecute);
    f.fc->ShipRepair(false);  // ignored while the video runs
    EXPECT_EQ(data->player.Gold, 100);
    Step(6);
    EXPECT_FLOAT_EQ(tug->Heals(), 100);
    EXPECT_FALSE(f.fc->isOpen);
    EXPECT_EQ(data->player.Gold, 100);
    EXPECT_FALSE(f.fc->IsShowInter());
}

TEST_F(FinishVideoTest, ARewardArrivingAfterTheVoyageContinuedIsDropped) {
    Voyage(3);
    f.fc->OpenMenu(3);
    RopeOf(tug)->isCrack = false;
    f.fc->ShipRepairAds();
    f.fc->ContinueGame();  // the player went on by another way
    // A health of 40 makes a late repair visible: if the reward were still applied after
    // ContinueGame(), the tug would be back at 100.
    tug->set_Heals(40);
    Step(6);
    EXPECT_FLOAT_EQ(tug->Heals(), 40);
}

TEST_F(FinishVideoTest, TheAdvertBonusAsksOnceWhilePressedTwice) {
    Voyage(3);
    for (int i = 0; i < 3; ++i) SetHealth(i, 100);
    f.fc->OpenMenu(0);
    const int silver = data->player.Silver;
    f.fc->AdsReward();
    // The second press comes before the reward, so it must not open another video. The later
    // press, after the payment, must neither open one nor pay again.
    f.fc->AdsReward();
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 1);
    Step(6);
    EXPECT_EQ(data->player.Silver - silver, 60);  // 300 x 1.2 - 300
    f.fc->AdsReward();
    Step(6);
    EXPECT_EQ(data->player.Silver - silver, 60);
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 1);
}

TEST_F(FinishVideoTest, ThePumpOfferRunsThePumpWhenItsInterstitialCloses) {
    Voyage(3);
    sdk->interstitialReady = true;
    auto* closeGo = engine::GameObject::Create("PumpClose");
    closeGo->SetActive(false);
    auto* close = closeGo->AddComponent<WindowButton>();
    closeGo->SetActive(true);
    platformSpawner->PumpAdsClose = close;
    engine::WallClock::Advance(1'000'000);  // a second after the screen was made
    // Checked before the offer, so that the false result at the end is known to come from the
    // interstitial shown here.
    ASSERT_TRUE(f.fc->IsShowInter());
    ASSERT_FALSE(barge->getPumpStatus());
    // The call only opens the advert; the pump starts when it closes, which the scripted SDK does
    // within the following steps.
    platformSpawner->PlatformUpAds();
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 1);
    Step(6);
    EXPECT_TRUE(barge->getPumpStatus());
    EXPECT_FALSE(f.fc->IsShowInter());  // the next loading screen skips its interstitial
}

}  // namespace
