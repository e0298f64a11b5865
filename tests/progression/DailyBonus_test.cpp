// The daily bonus of the menu (the menu's window tree in its test scene, the prompt queue at
// scene start) over a moved wall clock: the streak from day to day, a skipped day, a clock set
// back, a long absence, the claim by tap, by close and by the 10 s auto-claim, the one-time flag
// grant and the daily energy.
#include "progression/DailyBonus.h"

#include <gtest/gtest.h>

#include "core/Scene_manager.h"
#include "platform/WallClock.h"
#include "support/WindowsRig.h"
#include "ui/WindowAutoOpen.h"

namespace progressiontest {
namespace {

using namespace rivertow;

const char* const kPanel = "MenuWindows/RewardWindows/DailyBonus/Panel";
constexpr std::int64_t kDayMicros = 24LL * 3600 * 1'000'000;

class DailyBonusTest : public uitest::UiFixture {
  protected:
    // The store with `fill` applied, then the menu started once. The clock stands at
    // 2026-03-14 18:30 local.
    void Start(const rigs::StoreFill& fill) {
        StartEngine();
        store = MakeStore([&](DataManager& d) {
            d.Tutorial.Branches.resize(11);
            for (auto& b : d.Tutorial.Branches) b.isComplited = true;
            d.FlagSlots.resize(3);
            DM_box box;
            d.Boxes = {box, box};
            d.player.IsFlagsAccrued = true;
            d.player.FirstSession = DateTime::Now().AddDays(-30);
            if (fill) fill(d);
        });
        EnterMenu();
    }
    void EnterMenu() {
        rivertow::Scene_manager::isLoading =
            true;  // as a scene switch leaves it: the queue waits for the load
        ASSERT_TRUE(engine::SceneManager::LoadScene("RewardsMenuTest"));
        Seconds(0.5f);
        bonus = engine::GameObject::Find("MenuWindows/RewardWindows/DailyBonus")->GetComponent<DailyBonus>();
    }
    // The next start of the menu, `days` later (fractions allowed).
    void Later(double days) {
        engine::WallClock::Advance(static_cast<std::int64_t>(days * static_cast<double>(kDayMicros)));
        EnterMenu();
    }
    bool PanelShown() {
        engine::GameObject* p = engine::GameObject::Find(kPanel);
        return p && p->activeInHierarchy();
    }
    int Saves() const { return saves; }
    void CountSaves() {
        store->onSaveData.Add([this] {
            ++saves;
            CountSaves();  // one-shot event: listen again
        });
    }
    static DateTime DaysFromToday(int d) { return DateTime::Today().AddDays(d); }

    DataManager* store = nullptr;
    DailyBonus* bonus = nullptr;
    int saves = 0;
};

TEST_F(DailyBonusTest, TheDayOfferedFollowsTheCalendar) {
    struct Case {
        const char* what;
        int lastDaysAgo;  // LastSession relative to today (negative: in the future)
        int currentDay;
        bool tutorialDone;
        bool offered;
        int dayOffered;  // CurrentDay while offered, or CurrentDay afterwards when not
    };
    const Case cases[] = {
        {"claimed today", 0, 3, true, false, 3},
        {"claimed yesterday: the next day", 1, 3, true, true, 3},
        {"a day skipped: the table starts again", 2, 3, true, true, 0},
        {"the whole table claimed: day 0 again", 1, 7, true, true, 0},
        {"the clock set back before the claim: nothing, the streak stays", -1, 4, true, false, 4},
        {"101 days away: no reward, the day kept", 101, 5, true, false, 5},
        {"during the main tutorial: no reward", 1, 2, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        Start([&](DataManager& d) {
            d.player.LastSession = DaysFromToday(-c.lastDaysAgo);
            d.player.CurrentDay = c.currentDay;
            d.Tutorial.Branches[0].isComplited = c.tutorialDone;
        });
        EXPECT_EQ(PanelShown(), c.offered);
        EXPECT_EQ(bonus->IsDue(), c.offered);
        EXPECT_EQ(store->player.CurrentDay, c.dayOffered);
        if (!c.offered && c.lastDaysAgo >= 0) {
            EXPECT_EQ(store->player.LastSession, DateTime::Today()) << "the start stamps today";
        }
        if (c.lastDaysAgo < 0) {
            EXPECT_EQ(store->player.LastSession, DaysFromToday(1)) << "the stamp stays";
        }
    }
}

TEST_F(DailyBonusTest, AStreakRunsDayByDayAndRestartsAfterAMissedDay) {
    Start([](DataManager& d) {
        d.player.LastSession = DaysFromToday(-1);
        d.player.CurrentDay = 0;
    });
    const int silver = store->player.Silver;
    ASSERT_TRUE(PanelShown());
    ClickPath(std::string(kPanel) + "/GiveButton");
    EXPECT_EQ(store->player.Silver, silver + 300) << "day 1 of the table";
    EXPECT_EQ(store->player.CurrentDay, 1);
    EXPECT_FALSE(PanelShown());

    Later(0.2);  // the same evening
    EXPECT_FALSE(PanelShown());
    Later(0.3);  // 00:30 the next day
    ASSERT_TRUE(PanelShown());
    const float fuel = store->player.Fuel;
    ClickPath(std::string(kPanel) + "/GiveButton");
    EXPECT_FLOAT_EQ(store->player.Fuel, fuel + 100) << "day 2 of the table";
    EXPECT_EQ(store->player.CurrentDay, 2);

    Later(2.0);  // a whole day missed
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(store->player.CurrentDay, 0);
}

TEST_F(DailyBonusTest, ADoubleTapOrATapAndTheAutoClaimPayOnce) {
    Start([](DataManager& d) {
        d.player.LastSession = DaysFromToday(-1);
        d.player.CurrentDay = 2;  // 10 gold
    });
    CountSaves();
    const int gold = store->player.Gold;
    ASSERT_TRUE(PanelShown());
    bonus->GiveClick();
    bonus->GiveClick();
    bonus->CloseDailyBonusPanel();
    Seconds(11);  // the auto-claim would have run by now
    EXPECT_EQ(store->player.Gold, gold + 10);
    EXPECT_EQ(store->player.CurrentDay, 3);
    EXPECT_EQ(store->player.LastSession, DateTime::Today());
    EXPECT_GE(Saves(), 1);
}

TEST_F(DailyBonusTest, ClosingTheDuePanelClaimsItFirst) {
    Start([](DataManager& d) {
        d.player.LastSession = DaysFromToday(-1);
        d.player.CurrentDay = 3;  // a wooden crate, box position 0
    });
    ASSERT_TRUE(PanelShown());
    ClickPath(std::string(kPanel) + "/CloseButton");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(store->Boxes[0].CountBox, 1) << "the first box of the list is a box like any other";
    EXPECT_EQ(store->player.CurrentDay, 4);
}

TEST_F(DailyBonusTest, TheAutoClaimCountsOnlyWhileThePanelIsShown) {
    Start([](DataManager& d) {
        d.player.LastSession = DaysFromToday(-1);
        d.player.CurrentDay = 4;  // 20 energy
    });
    ASSERT_TRUE(PanelShown());
    const int energy = store->player.Energy;
    // Another prompt covers it: the panel hides while the cover stays up.
    engine::GameObject* panel = engine::GameObject::Find(kPanel);
    panel->SetActive(false);
    Seconds(15);
    EXPECT_EQ(store->player.Energy, energy);
    EXPECT_TRUE(bonus->IsDue());
    panel->SetActive(true);
    Seconds(9.5f);
    EXPECT_EQ(store->player.Energy, energy);
    Seconds(0.6f);
    EXPECT_EQ(store->player.Energy, energy + 20);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(store->player.CurrentDay, 5);
}

TEST_F(DailyBonusTest, ABoxOutsideTheListIsLoggedAndGivesNothing) {
    Start([](DataManager& d) {
        d.player.LastSession = DaysFromToday(-1);
        d.player.CurrentDay = 6;  // an iron chest, box position 1
        d.Boxes.resize(1);
    });
    engine::Log::ClearCaptured();
    ClickPath(std::string(kPanel) + "/GiveButton");
    EXPECT_EQ(store->Boxes[0].CountBox, 0);
    EXPECT_TRUE(engine::Log::CapturedContains("not in the box list"));
    EXPECT_EQ(store->player.CurrentDay, 7) << "the day is still taken";
}

TEST_F(DailyBonusTest, TheFlagBoostersAreGrantedOncePerPlayer) {
    struct Case {
        bool playedBefore;
        int each;
    };
    for (const Case c : {Case{false, 1}, Case{true, 3}}) {
        SCOPED_TRACE(c.playedBefore ? "an earlier player" : "a new player");
        if (c.playedBefore) {
            TearDown();
            SetUp();
        }
        Start([&](DataManager& d) {
            d.player.IsFlagsAccrued = false;
            d.player.FirstSession = c.playedBefore ? DateTime::Now().AddDays(-3) : DateTime();
        });
        for (const auto& s : store->FlagSlots) EXPECT_EQ(s.Count, c.each);
        EXPECT_TRUE(store->player.FirstSession.IsSet());
        Later(1.0);
        for (const auto& s : store->FlagSlots) EXPECT_EQ(s.Count, c.each) << "granted once";
    }
}

TEST_F(DailyBonusTest, TheDailyEnergyRunsOnItsOwnTimerAndSaves) {
    Start([](DataManager& d) {
        d.player.DailyBonusTimer = DateTime::Now().AddHours(-1);
        d.player.AdsTimer = DateTime::Now().AddHours(2);
        d.player.Energy = 5;
    });
    // The menu start granted it (10 energy every 24 h in the menu's data).
    EXPECT_EQ(store->player.Energy, 15);
    EXPECT_EQ(store->player.DailyBonusTimer, DateTime::Now().AddHours(24));
    EXPECT_EQ(store->player.AdsTimer, DateTime::Now().AddHours(2)) << "the shop's video timer is its own";
    int updates = 0;
    store->player.OnBankUpdate.Add([&] { ++updates; });
    auto* energy =
        engine::GameObject::Find("MenuWindows/RewardWindows/DailyBonus")->GetComponent<EnergyPerDay>();
    CountSaves();
    EXPECT_FALSE(energy->Check(*store)) << "not again before its timer";
    engine::WallClock::Advance(25LL * 3600 * 1'000'000);
    EXPECT_TRUE(energy->Check(*store));
    EXPECT_EQ(store->player.Energy, 25);
    EXPECT_EQ(updates, 1) << "through the bank";
    EXPECT_EQ(Saves(), 1);
    // A clock set back before the timer grants nothing; a record without a timer starts one.
    engine::WallClock::Advance(-48LL * 3600 * 1'000'000);
    EXPECT_FALSE(energy->Check(*store));
    EXPECT_EQ(store->player.Energy, 25);
    store->player.DailyBonusTimer = DateTime();
    EXPECT_FALSE(energy->Check(*store));
    EXPECT_EQ(store->player.Energy, 25);
    EXPECT_EQ(store->player.DailyBonusTimer, DateTime::Now().AddHours(24));
}

}  // namespace
}  // namespace progressiontest
