// Attention badges: every condition against a store set up case by case, the tutorial that
// hides them, the check interval on game time, and the older counter badge.
#include "ui/NoticeUniversal.h"

#include <functional>

#include "core/DataManager.h"
#include "platform/ui/Text.h"
#include "support/WindowsRig.h"
#include "ui/ButtonNotice.h"

namespace uitest {
namespace {

using rivertow::DataManager;
using rivertow::DataNoticeType;
using rivertow::DateTime;
using rivertow::DM_ship;
using rivertow::NoticeUniversal;
using rivertow::ShipUpgradeType;

// The station window as a badge sees it.
class FakeStationWindow : public engine::Component, public rivertow::INoticeStantionWindow {
  public:
    // The id matches the station 5 that the rent and station cases put in the store.
    int stationId = 5;
    // The three prices differ on purpose: a rent check that read the level price by mistake would
    // want 700 and fail the case that has exactly 300 silver.
    int rentCost = 300, levelCost = 700, portCost = 900;
    // Looked up on each call, not kept, because Reset clears the stations and the next case puts
    // in new records.
    rivertow::DM_stantion* NoticeStantion() override { return DataManager::instance->getStantion(stationId); }
    int NoticeRentSilverCost() override { return rentCost; }
    int NoticeLevelUpSilverCost(int) override { return levelCost; }
    int NoticePortLevelUpSilverCost(int) override { return portCost; }
};

// A ship-list row as a badge sees it.
class FakeShipRow : public engine::Component, public rivertow::INoticeShipListItem {
  public:
    // The row stands for ship 2, so the row cases must store their ship under this id.
    int shipId = 2;
    bool lockShown = false;
    DM_ship* NoticeShip() override { return DataManager::instance->getShip(shipId); }
    bool NoticeLockPanelShown() override { return lockShown; }
};

// The cost goes into SilverCost for premium ships too; the premium cases then compare that number
// with the player's gold.
DM_ship Ship(int id, bool open, int cost, bool premium = false) {
    DM_ship s;
    s.id = id;
    s.isOpen = open;
    s.SilverCost = cost;
    s.isPremium = premium;
    return s;
}

// The current level is an index into the levels: a station with 3 levels is at its last one when
// current is 2, not 3.
rivertow::DM_stantion Station(int id, int levels, int current) {
    rivertow::DM_stantion st;
    st.id = id;
    st.levels.resize(static_cast<std::size_t>(levels));
    st.currentLevel = current;
    return st;
}

// Badges wait for their tutorial branches, so most cases start with every branch complete.
void AllTutorialsDone(DataManager& d) {
    // Eleven branches are enough for the ones the tests reopen by index, 0 and 5.
    d.Tutorial.Branches.assign(11, {});
    for (auto& b : d.Tutorial.Branches) b.isComplited = true;
}

class NoticeUniversalTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        store = MakeStore(AllTutorialsDone);
        auto* go = engine::GameObject::Create("Badge");
        // The badge is built on an inactive object so that its container is set before it wakes;
        // the object is switched on only after the window and the row exist.
        go->SetActive(false);
        badge = go->AddComponent<NoticeUniversal>();
        badge->m_ObjectContainer = engine::GameObject::Create("Container", go->transform());
        station = engine::GameObject::Create("Station")->AddComponent<FakeStationWindow>();
        row = engine::GameObject::Create("Row")->AddComponent<FakeShipRow>();
        go->SetActive(true);
        Step();
    }
    // One badge and one store serve the whole table, so whatever a case can change has to be put
    // back here. A field left out would leak from one case into the next and make the result
    // depend on the order of the table.
    void Reset() {
        store->player = rivertow::DM_player{};
        store->ships.clear();
        store->stantions.clear();
        store->Rents.clear();
        store->Boxes.clear();
        store->FlagSlots.clear();
        store->WheelOfFortune = {};
        AllTutorialsDone(*store);
        store->GoldSkillUpgradeble = store->ExpSkillUpgradeble = false;
        // Set again each time because a test may have emptied the reference to show what happens
        // without a window.
        badge->m_StantionMenu = engine::Ref<engine::Component>(station);
        badge->m_ShipListItem = engine::Ref<engine::Component>(row);
        // A row badge for an owned ship switches off its own game object, so the object needs
        // switching on again before the next check.
        badge->gameObject()->SetActive(true);
        row->lockShown = false;
        badge->m_UpgradeType = ShipUpgradeType::Screws;  // the part the cases level
    }
    DataManager* store = nullptr;
    NoticeUniversal* badge = nullptr;
    FakeStationWindow* station = nullptr;
    FakeShipRow* row = nullptr;
};

// Each row prepares the store, names the condition and gives the expected state. Many rows come in
// pairs that differ by one value, so a failure points at the comparison that went wrong.
TEST_F(NoticeUniversalTest, EachConditionOnItsEdges) {
    using Setup = std::function<void(DataManager&)>;
    struct Case {
        const char* what;
        DataNoticeType type;
        Setup setup;
        bool on;
    };
    // Returns a setup that holds copies of its two numbers, so it can run later from the table.
    // The level goes to the screws because Reset makes that the part the badge looks at. Silver at
    // the price counts as enough: level 2 is on with 1000 and off with 999.
    auto currentShipAt = [](int level, int silver) {
        return [=](DataManager& d) {
            DM_ship s = Ship(0, true, 0);
            s.currentScrews = level;
            d.ships = {s};
            d.player.CurrentShip = 0;
            d.player.Silver = silver;
        };
    };
    // Adds n idle ships with ids from 0 and then the busy ship 9. With n = 1 the store holds two
    // open ships but one idle one, and the rent badge must stay off. The silver equals the fake
    // window's rent cost of 300, so the case with two ships also proves that an exact sum is
    // enough.
    auto idleShips = [](int n) {
        return [=](DataManager& d) {
            for (int i = 0; i < n; ++i) d.ships.push_back(Ship(i, true, 0));
            d.ships.push_back(Ship(9, true, 0));
            d.ships.back().isBusy = true;  // a busy ship does not count
            d.stantions = {Station(5, 2, 0)};
            d.player.Silver = 300;
            d.player.Fuel = 100;
        };
    };
    // Ship 2 is a premium ship of 500 gold; only the gold changes between its cases.
    auto premiumShipWithGold = [](int gold) {
        // The two ship conditions treat the edge differently. At 500 gold for a price of 500 the
        // row badge is on, but the badge for any ship is off and comes on at 501. Bringing the two
        // comparisons in line would break one of these cases.
        return [=](DataManager& d) {
            d.ships = {Ship(0, true, 0), Ship(2, false, 500, true)};
            d.player.Gold = gold;
        };
    };
    // The gold must be above the threshold, not equal to it: with a minimum of 50, 51 shows the
    // badge and 50 does not.
    auto goldSkillWithGold = [](int gold) {
        return [=](DataManager& d) {
            d.GoldSkillUpgradeble = true;
            d.MinGoldSkill = 50;
            d.player.Gold = gold;
        };
    };
    // Taken once and shared by the timer cases. They lie five minutes to either side of it, so the
    // time the table takes to run does not change their outcome.
    const DateTime now = DateTime::Now();
    const Case cases[] = {
        {"nothing never shows", DataNoticeType::Nothing, [](DataManager&) {}, false},
        {"a box to open", DataNoticeType::BoxCount,
         [](DataManager& d) { d.Boxes.resize(2), d.Boxes[1].CountBox = 1; }, true},
        {"no boxes", DataNoticeType::BoxCount, [](DataManager& d) { d.Boxes.resize(2); }, false},
        {"upgrade at level 2 with 1000", DataNoticeType::ShipUpgrade, currentShipAt(2, 1000), true},
        {"upgrade at level 2 with 999", DataNoticeType::ShipUpgrade, currentShipAt(2, 999), false},
        {"upgrade at level 3", DataNoticeType::ShipUpgrade, currentShipAt(3, 99999), false},
        {"level 0 costs 400", DataNoticeType::ShipUpgrade, currentShipAt(0, 400), true},
        {"any upgrade: the lowest part counts", DataNoticeType::ShipAnyUpgrade,
         [](DataManager& d) {
             DM_ship s = Ship(0, true, 0);
             // Four parts are at level 3, where no upgrade is left, so the winch at level 1
             // decides alone. Its price of 600 is met exactly.
             s.currentEngine = s.currentScrews = s.currentTransmistion = s.currentCooling = 3;
             s.currentWinch = 1;  // 600 buys the winch
             d.ships = {s};
             d.player.Silver = 600;
         },
         true},
        {"any upgrade: all at the top", DataNoticeType::ShipAnyUpgrade,
         [](DataManager& d) {
             // The same ship with the winch at the top as well. There is silver to spare, so the
             // levels are what keeps the badge off.
             DM_ship s = Ship(0, true, 0);
             s.currentEngine = s.currentScrews = s.currentTransmistion = s.currentCooling = s.currentWinch =
                 3;
             d.ships = {s};
             d.player.Silver = 5000;
         },
         false},
        {"premium ship at exactly its price: row on", DataNoticeType::ShipAvailable, premiumShipWithGold(500),
         true},
        {"premium ship at exactly its price: any-ship off", DataNoticeType::AnyShipAvailable,
         premiumShipWithGold(500), false},
        {"premium ship below the gold: any-ship on", DataNoticeType::AnyShipAvailable,
         premiumShipWithGold(501), true},
        {"a video ship is never bought", DataNoticeType::AnyShipAvailable,
         [](DataManager& d) {
             d.ships = {Ship(2, false, 10)};
             d.ships[0].isAdsShip = true;
             // Far more silver than the price of 10, so it is the video flag that rules the ship
             // out.
             d.player.Silver = 5000;
         },
         false},
        {"rent with two idle ships, exact fuel and cost", DataNoticeType::RentAvailable, idleShips(2), true},
        {"rent with one idle ship", DataNoticeType::RentAvailable, idleShips(1), false},
        {"rent of a rented station", DataNoticeType::RentAvailable,
         [&](DataManager& d) {
             // Starts from the setup that turns the badge on and adds one thing, a rent on station
             // 5. The next case does the same with the tutorial, so each shows a single cause.
             idleShips(2)(d);
             rivertow::DM_rent r;
             r.id_stantion = 5;
             d.Rents = {r};
         },
         false},
        {"rent before the rent tutorial", DataNoticeType::RentAvailable,
         [&](DataManager& d) {
             idleShips(2)(d);
             // Branch 5 is the one the rent badge waits for; the other branches stay complete.
             d.Tutorial.Branches[5].isComplited = false;
         },
         false},
        {"station below its last level, enough silver", DataNoticeType::StantionUpgrade,
         [](DataManager& d) {
             // Index 1 of 3 levels leaves one level to go, and 700 silver is exactly the price the
             // fake window gives.
             d.stantions = {Station(5, 3, 1)};
             d.player.Silver = 700;
         },
         true},
        {"station at its last level", DataNoticeType::StantionUpgrade,
         [](DataManager& d) {
             // Index 2 is the last of 3 levels. The silver is plentiful, so the level alone has to
             // stop the badge.
             d.stantions = {Station(5, 3, 2)};
             d.player.Silver = 99999;
         },
         false},
        {"port upgrade one silver short", DataNoticeType::PortUpgrade,
         [](DataManager& d) {
             // Stored under the store's own port id instead of the window's station 5. The silver
             // is 899 against a port price of 900.
             d.stantions = {Station(d.id_stantion_port, 3, 0)};
             d.player.Silver = 899;
         },
         false},
        {"ads timer running and first slot shown", DataNoticeType::AdsSilver,
         [&](DataManager& d) {
             // The timer and the shown slot go together here: the first slot is used and the timer
             // still has five minutes to run. The next case keeps the slots and only moves the
             // timer into the past, which turns the badge on.
             d.player.AdsTimer = now + rivertow::TimeSpan::FromMinutes(5);
             d.player.isAdsShowed = {true, false, false, false};
         },
         false},
        {"ads timer passed", DataNoticeType::AdsSilver,
         [&](DataManager& d) {
             d.player.AdsTimer = now - rivertow::TimeSpan::FromMinutes(5);
             d.player.isAdsShowed = {true, false, false, false};
         },
         true},
        {"fuel start left, energy timer running: still on", DataNoticeType::FuelEnergy,
         [&](DataManager& d) {
             // The two generators are judged apart: a running energy timer does not hide a fuel
             // start that is ready.
             d.player.StartTimerEnergy = now;
             d.player.CountStartFuel = 1;
         },
         true},
        {"fuel timer running", DataNoticeType::FuelEnergy,
         [&](DataManager& d) {
             // Starts left over do not count while the generator's own timer runs, so three of
             // them still leave the badge off.
             d.player.StartTimerFuel = now;
             d.player.CountStartFuel = 3;
         },
         false},
        {"gold skill over the threshold", DataNoticeType::SkillAvailable, goldSkillWithGold(51), true},
        {"gold skill at the threshold", DataNoticeType::SkillAvailable, goldSkillWithGold(50), false},
        {"a free wheel roll", DataNoticeType::WheelOfFortune,
         [](DataManager& d) { d.WheelOfFortune.FreeRollCount = 1; }, true},
        {"a flag waiting in a slot", DataNoticeType::FlagAvailable,
         [](DataManager& d) {
             // The flag is in the last slot and the first two are empty, so a check that stopped
             // at the first slot would miss it.
             d.FlagSlots.resize(3);
             d.FlagSlots[2].Count = 1;
         },
         true},
        {"flags only in an active slot", DataNoticeType::FlagAvailable,
         [](DataManager& d) {
             d.FlagSlots.resize(3);
             d.FlagSlots[2].Count = 4;
             // An activated slot does not count as waiting, however many flags it holds.
             d.FlagSlots[2].IsActivated = true;
         },
         false},
        {"own ship upgrades on its row", DataNoticeType::SpecificShipUpgrade,
         [](DataManager& d) {
             // No current ship is chosen here: the condition follows the ship of the row. A new
             // ship has its parts at level 0, where an upgrade costs 400.
             d.ships = {Ship(2, true, 0)};
             d.player.Silver = 400;
         },
         true},
        {"row of a ship not owned", DataNoticeType::SpecificShipUpgrade,
         [](DataManager& d) {
             // The same silver and the same levels as the case before; only ownership differs.
             d.ships = {Ship(2, false, 0)};
             d.player.Silver = 400;
         },
         false},
    };
    for (const Case& c : cases) {
        // The order matters: Reset would wipe out a setup made before it, and CheckData must come
        // after both the data and the condition are in place.
        Reset();
        c.setup(*store);
        badge->m_DataNoticeType = c.type;
        badge->CheckData();
        EXPECT_EQ(badge->IsActive(), c.on) << c.what;
    }

    // Without the window or the row their conditions are off.
    Reset();
    // This is the setup that shows the rent badge in the table. The window is taken away after
    // Reset, which would otherwise put it back.
    idleShips(2)(*store);
    badge->m_StantionMenu = {};
    badge->m_DataNoticeType = DataNoticeType::RentAvailable;
    EXPECT_FALSE(badge->Evaluate());
}

TEST_F(NoticeUniversalTest, ARowWithAnOwnedShipSwitchesItsBadgeOff) {
    Reset();
    store->ships = {Ship(2, false, 100)};
    // Silver equal to the price of 100 is enough for the row badge, so the lock alone decides the
    // first check.
    store->player.Silver = 100;
    badge->m_DataNoticeType = DataNoticeType::ShipAvailable;
    row->lockShown = true;
    badge->CheckData();
    EXPECT_FALSE(badge->IsActive()) << "the preview lock hides it";
    row->lockShown = false;
    badge->CheckData();
    EXPECT_TRUE(badge->IsActive());
    // For an owned ship the badge goes further than hiding its container: it turns its whole game
    // object off, as the last check shows.
    store->ships[0].isOpen = true;
    badge->CheckData();
    EXPECT_FALSE(badge->IsActive());
    EXPECT_FALSE(badge->gameObject()->activeSelf());
}

TEST_F(NoticeUniversalTest, TheTutorialHidesEveryBadge) {
    Reset();
    store->Boxes.resize(1);
    store->Boxes[0].CountBox = 2;
    // One unfinished branch is enough. The box would show the badge otherwise, so the tutorial is
    // the only thing hiding it.
    store->Tutorial.Branches[0].isComplited = false;
    badge->m_DataNoticeType = DataNoticeType::BoxCount;
    badge->CheckData();
    EXPECT_FALSE(badge->IsActive());
    // SetState goes through the tutorial check as well, so a caller cannot get round it by passing
    // true.
    badge->SetState(true);
    EXPECT_FALSE(badge->IsActive()) << "also when a caller sets it on";
    store->Tutorial.Branches[0].isComplited = true;
    badge->SetState(true);
    EXPECT_TRUE(badge->IsActive());
}

TEST_F(NoticeUniversalTest, ChecksFollowGameTime) {
    Reset();
    store->Boxes.resize(1);
    badge->m_DataNoticeType = DataNoticeType::BoxCount;
    badge->m_CheckDataTimer = 1;
    // Starts the interval from zero, and the check that follows records the empty box. The box is
    // filled only afterwards, so the badge can come on through the badge's own timed check and
    // nothing else.
    badge->Timer = 0;
    badge->CheckData();
    ASSERT_FALSE(badge->IsActive());
    store->Boxes[0].CountBox = 1;
    engine::Time::set_timeScale(0);
    // Three seconds would cover three intervals if the timer ran on real time.
    Seconds(3);
    EXPECT_FALSE(badge->IsActive()) << "with game time stopped the badge does not change";
    engine::Time::set_timeScale(1);
    Seconds(0.5f);
    EXPECT_FALSE(badge->IsActive());
    // Half a second was not enough; 0.5 + 0.6 = 1.1 seconds passes the interval of 1.
    Seconds(0.6f);
    EXPECT_TRUE(badge->IsActive()) << "checked again once a second of game time has passed";
}

TEST_F(NoticeUniversalTest, AnchorPresets) {
    using P = rivertow::PivotPresets;
    EXPECT_EQ(NoticeUniversal::GetVector2FromPivot(P::TopRight), (engine::Vector2{1, 1}));
    EXPECT_EQ(NoticeUniversal::GetVector2FromPivot(P::MiddleLeft), (engine::Vector2{0, 0.5f}));
    EXPECT_EQ(NoticeUniversal::GetVector2FromPivot(P::BottomCenter), (engine::Vector2{0.5f, 0}));
    // A value outside the presets gives the zero vector.
    EXPECT_EQ(NoticeUniversal::GetVector2FromPivot(static_cast<P>(42)), (engine::Vector2{0, 0}));
}

class ButtonNoticeTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        store = MakeStore(AllTutorialsDone);
        auto* go = engine::GameObject::Create("Button");
        // Inactive while it is built, so the notice object and its text are set before the
        // component wakes.
        go->SetActive(false);
        notice = go->AddComponent<rivertow::ButtonNotice>();
        notice->NoticeObject = engine::GameObject::Create("Notice", go->transform());
        notice->NoticeNumberText = notice->NoticeObject->AddComponent<engine::Text>();
        go->SetActive(true);
        Step();
    }
    DataManager* store = nullptr;
    rivertow::ButtonNotice* notice = nullptr;
};

TEST_F(ButtonNoticeTest, CounterShowsUntilStoppedAndDoesNotGrowWhileShown) {
    EXPECT_FALSE(notice->NoticeObject->activeSelf());
    // A duration of -1 sets no time limit: the notice is still up five seconds later and goes only
    // on StopNotice.
    notice->StartNotice(3, -1);
    EXPECT_TRUE(notice->NoticeObject->activeSelf());
    EXPECT_EQ(notice->NoticeNumberText->text(), "3");
    // A second start while the notice is shown is ignored: the count stays 3, neither replaced by
    // 2 nor added up to 5.
    notice->StartNotice(2, -1);
    EXPECT_EQ(notice->CountNotice, 3);
    Seconds(5);
    EXPECT_TRUE(notice->NoticeObject->activeSelf());
    notice->StopNotice();
    EXPECT_FALSE(notice->NoticeObject->activeSelf());
    EXPECT_EQ(notice->CountNotice, 0);
    // A timed notice hides itself after its game seconds.
    notice->StartNotice(1, 2);
    // Checks both sides of the two-second limit: still shown at 1.9, gone at 2.1.
    Seconds(1.9f);
    EXPECT_TRUE(notice->isNotice);
    Seconds(0.2f);
    EXPECT_FALSE(notice->isNotice);
}

TEST_F(ButtonNoticeTest, FuelEnergyShowsForEitherGeneratorOnRealTime) {
    notice->WhileCheck = true;
    // The check repeats at this interval in seconds, so each wait of 1.1 below spans at least one
    // check.
    notice->WhileTimer = 1;
    notice->typeCheck = rivertow::ButtonNotice::TypeCheck::FuelEnergy;
    store->player.StartTimerFuel = DateTime::Now();  // the fuel one runs
    store->player.CountStartEnergy = 1;              // the energy one may start
    engine::Time::set_timeScale(0);
    Seconds(1.1f);
    EXPECT_TRUE(notice->isNotice) << "checked on real time, also with game time stopped";
    // Now both generators are running and neither can be started, so the notice goes at the next
    // check.
    store->player.StartTimerEnergy = DateTime::Now();
    Seconds(1.1f);
    EXPECT_FALSE(notice->isNotice);
    // Clearing the energy timer makes the start available again, so what hides the notice next is
    // the tutorial and not the generators.
    store->player.StartTimerEnergy = {};
    store->Tutorial.Branches[0].isComplited = false;
    Seconds(1.1f);
    EXPECT_FALSE(notice->NoticeObject->activeSelf()) << "hidden while the tutorial runs";
    // The time scale is static and shared with other tests, so it is put back to 1.
    engine::Time::set_timeScale(1);
}

}  // namespace
}  // namespace uitest
