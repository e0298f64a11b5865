// The wheel of fortune of the menu (its window in the menu's tree, the prompt queue at scene
// start, the scripted channel SDK for the paid spins) on a fixed wall clock moved by hand.
#include "progression/WheelOfFortune.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Scene_manager.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "progression/StoreBase.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/RewardsMenuRig.h"
#include "ui/WindowAutoOpen.h"
#include "ui/WindowManager.h"

namespace progressiontest {
namespace {

using namespace rivertow;
using Slot = WheelSlotPreset::SlotTypeEnum;

// Checks the wheel of fortune from the bare draw up to whole cycles of spins in the menu. The draw
// tests feed chances straight to PickSlot; the others load the menu with a prepared save through
// Start, spin by clicking, and read which of three states the window shows. Waiting times are
// passed by moving the wall clock and then stepping a few frames, so that the wheel notices. A
// cycle here has one free and two paid spins, and the saved count and times decide what is
// offered.
const std::string kWin = "MenuWindows/RewardWindows/Wheel";
// The wall clock counts in microseconds, so a minute is 60 times a million.
constexpr std::int64_t kMinute = 60LL * 1'000'000;

std::vector<WheelSlotPreset> Chances(std::vector<float> c) {
    std::vector<WheelSlotPreset> out;
    for (float x : c) {
        WheelSlotPreset s;
        s.DropChance = x;
        out.push_back(s);
    }
    return out;
}

TEST(WheelDraw, TheDrawWalksTheCumulativeChances) {
    const auto slots = Chances({0.5f, 0.3f, 0.1f, 0.05f, 0.03f, 0.02f});
    // The running totals are 0.5, 0.8, 0.9, 0.95, 0.98 and 1. A draw takes the first slot whose
    // total lies above it, so 0.92 gives slot 3 and exactly 0.5 already belongs to slot 1. A draw
    // of 1 has no total above it and takes the last slot.
    const std::pair<float, int> cases[] = {{0.0f, 0},  {0.49f, 0},  {0.5f, 1},
                                           {0.92f, 3}, {0.999f, 5}, {1.0f, 5}};
    for (const auto& [r, want] : cases) EXPECT_EQ(WheelOfFortune::PickSlot(slots, r), want) << r;
    EXPECT_EQ(WheelOfFortune::PickSlot(Chances({0.2f, 0.3f}), 0.9f), 1)
        << "past a short total: the last slot";
    // No slots, no winner: callers get -1, which must not be used as an index.
    EXPECT_EQ(WheelOfFortune::PickSlot({}, 0.5f), -1);
}

TEST(WheelDraw, SeededDrawsFollowTheChances) {
    const auto slots = Chances({0.5f, 0.3f, 0.1f, 0.05f, 0.03f, 0.02f});
    // The fixed seed makes each run draw the same numbers, so the check below cannot fail by
    // chance from one run to the next.
    engine::Random::InitState(99);
    std::vector<int> hits(6, 0);
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        ++hits[static_cast<std::size_t>(WheelOfFortune::PickSlot(slots, engine::Random::value()))];
    // Over 20000 draws the share of a 0.5 slot strays by about 0.0035 (one standard deviation), so
    // 0.015 leaves room for more than four of them.
    for (std::size_t k = 0; k < slots.size(); ++k)
        EXPECT_NEAR(static_cast<double>(hits[k]) / n, slots[k].DropChance, 0.015) << "slot " << k;
}

class WheelTest : public uitest::RewardsMenuFixture {
  protected:
    // The fill runs after the defaults, so a test can replace any of them. The search includes
    // inactive objects, because the wheel's window may still be closed.
    void Start(const rigs::StoreFill& fill = {}) {
        LoadRewardsMenu([&](DataManager& d) {
            SettledPlayer(d);
            d.WheelOfFortune.FreeRollCount = 1;
            d.WheelOfFortune.AdsRollCount = 2;
            d.WheelOfFortune.IsAutoOpen = true;
            if (fill) fill(d);
        });
        if (HasFatalFailure()) return;
        wheel = engine::FindObjectOfType<WheelOfFortune>(true);
        ASSERT_NE(wheel, nullptr);
    }
    bool Shown(const std::string& child) {
        engine::GameObject* go = engine::GameObject::Find(kWin + "/" + child);
        return go && go->activeInHierarchy();
    }
    // The state the window shows: "free", "paid" or "timer".
    std::string State() {
        const bool f = Shown("FreeButton"), a = Shown("AdsButton"), t = Shown("Timer");
        // The three flags add up as 0 or 1 each. Anything but exactly one visible gives "mixed",
        // so overlapping states and a closed window both fail a comparison.
        if (f + a + t != 1) return "mixed";
        return f ? "free" : a ? "paid" : "timer";
    }
    void Spin(const std::string& button) {
        ClickPath(kWin + "/" + button);
        Step(10);       // a paid spin's video is watched
        Seconds(4.5f);  // the turn (4 s in the menu's data)
    }
    // Moves only the wall clock; no frame runs, so callers step afterwards to let the window
    // react.
    void Minutes(int m) { engine::WallClock::Advance(m * kMinute); }

    WheelOfFortune* wheel = nullptr;
};

TEST_F(WheelTest, AFreeSpinWaitingOpensTheWheelAtTheStart) {
    Start();
    ASSERT_TRUE(wheel->gameObject()->activeSelf()) << "queued and opened by the prompt queue";
    EXPECT_EQ(State(), "free");
    engine::GameObject* reward = engine::GameObject::Find(kWin + "/Disc/Container/Slot0/Reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetComponent<engine::Text>()->text(), "+5") << "the free table's amounts";
}

TEST_F(WheelTest, FreeThenTwoPaidSpinsFiveMinutesApartThenADayCycle) {
    Start();
    // The winning slot is random and may pay any of these, so they are added into one sum, which
    // must grow by the slot's reward whichever it was.
    const int before = store->player.Gold + store->player.Energy + static_cast<int>(store->player.Fuel) +
                       store->FlagSlots[0].Count + store->FlagSlots[1].Count + store->FlagSlots[2].Count;
    Spin("FreeButton");
    EXPECT_EQ(store->WheelOfFortune.UsedCount, 1);
    const int after = store->player.Gold + store->player.Energy + static_cast<int>(store->player.Fuel) +
                      store->FlagSlots[0].Count + store->FlagSlots[1].Count + store->FlagSlots[2].Count;
    EXPECT_EQ(after - before, wheel->m_WinSlot->Reward) << "the winning slot paid";
    EXPECT_EQ(State(), "timer");
    EXPECT_EQ(wheel->TickStarts(), 1);

    // The wait between spins is five minutes: at 4 the timer still shows, at 6 the paid spin is
    // offered.
    Minutes(4);
    Step(2);
    EXPECT_EQ(State(), "timer");
    Minutes(2);
    Step(2);
    ASSERT_EQ(State(), "paid");
    EXPECT_FALSE(wheel->IsTicking());
    Spin("AdsButton");
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 1);
    EXPECT_EQ(store->WheelOfFortune.UsedCount, 2);
    EXPECT_EQ(State(), "timer");
    Minutes(6);
    Step(2);
    ASSERT_EQ(State(), "paid");
    Spin("AdsButton");
    EXPECT_EQ(store->WheelOfFortune.UsedCount, 3);
    EXPECT_EQ(State(), "timer");
    Minutes(60);
    Step(2);
    EXPECT_EQ(State(), "timer") << "all spins of the cycle used: a day after the first";
    // Counted from the first spin, 6 + 6 + 60 minutes have passed, which is 72. Adding 1440 - 73 =
    // 1367 gives 1439, one short of a day, and the next two minutes reach 1441.
    Minutes(24 * 60 - 73);  // a minute short of a day after the first spin
    Step(2);
    EXPECT_EQ(State(), "timer");
    Minutes(2);
    Step(2);
    EXPECT_EQ(State(), "free");
    EXPECT_EQ(store->WheelOfFortune.UsedCount, 0);
}

TEST_F(WheelTest, TheTurnLandsInsideTheWinningSlotAndSaves) {
    Start();
    int saves = 0;
    // Added after the menu has loaded, so saves made while loading are not counted and the turn
    // must account for the single one.
    store->onSaveData.Add([&] { ++saves; });
    engine::RectTransform* disc = wheel->m_WheelContainer.get();
    disc->transform()->set_localAngle(123);  // a turn from wherever the wheel stands
    ClickPath(kWin + "/FreeButton");
    EXPECT_TRUE(wheel->IsSpinning());
    // The button is locked for the length of the turn, so a second click cannot start another
    // spin.
    EXPECT_FALSE(
        engine::GameObject::Find(kWin + "/FreeButton")->GetComponent<engine::Button>()->interactable());
    Seconds(4.5f);
    EXPECT_FALSE(wheel->IsSpinning());
    const int k = wheel->m_WinSlot->RewardSlot->transform()->GetSiblingIndex();
    // Where the wheel stopped, taken back into -180..180 around the slot's middle (60 k).
    float off = std::fmod(disc->transform()->localAngle() - 60.0f * static_cast<float>(k), 360.0f);
    // fmod keeps the sign of its input, so the value lies between -360 and 360 and a single
    // correction is enough: 350 becomes -10.
    if (off > 180) off -= 360;
    if (off < -180) off += 360;
    // Six slots of 60 degrees reach 30 to each side of their middle. Stopping within 29 keeps the
    // pointer off the border, and the 0.01 allows for rounding.
    EXPECT_LE(std::fabs(off), 29.01f) << "landed outside slot " << k;
    EXPECT_EQ(saves, 1);
}

TEST_F(WheelTest, AFailedVideoSpendsNoSpin) {
    Start([](DataManager& d) {
        // The free spin is used and the last roll is an hour old, well past the five minutes, so a
        // paid spin is on offer.
        d.WheelOfFortune.UsedCount = 1;
        d.WheelOfFortune.LastResetTime = DateTime::Now().AddHours(-1);
        d.WheelOfFortune.LastRollTime = DateTime::Now().AddHours(-1);
    });
    // Shown and closed with no reward in between. The spin is counted only once the video is
    // rewarded, so the count stays at 1 and the offer stands.
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnClose};
    WindowManager::instance->openWindow("WheelOfFortune", false);
    Seconds(0.5f);
    ASSERT_EQ(State(), "paid");
    Spin("AdsButton");
    EXPECT_EQ(store->WheelOfFortune.UsedCount, 1);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(State(), "paid");
}

TEST_F(WheelTest, AClockSetBackOffersNothingAndResetsNothing) {
    Start([](DataManager& d) {
        // Saved times ahead of now stand for a clock that was set back. Twenty hours later the
        // last reset is only 18 hours old, short of a day, so the used-up cycle still holds.
        d.WheelOfFortune.UsedCount = 3;
        d.WheelOfFortune.LastResetTime = DateTime::Now().AddHours(2);
        d.WheelOfFortune.LastRollTime = DateTime::Now().AddHours(3);
    });
    WindowManager::instance->openWindow("WheelOfFortune", false);
    Seconds(0.5f);
    EXPECT_EQ(State(), "timer");
    Minutes(60 * 20);
    Step(2);
    EXPECT_EQ(State(), "timer");
    EXPECT_EQ(store->WheelOfFortune.UsedCount, 3);
}

TEST_F(WheelTest, RefreshesKeepOneTimerTick) {
    Start([](DataManager& d) {
        d.WheelOfFortune.UsedCount = 3;
        d.WheelOfFortune.LastResetTime = DateTime::Now().AddHours(-1);
        d.WheelOfFortune.LastRollTime = DateTime::Now().AddHours(-1);
    });
    WindowManager::instance->openWindow("WheelOfFortune", false);
    Seconds(0.5f);
    // CheckData may run many times while the timer shows. Each call has to find the tick already
    // running, or several would count down side by side.
    for (int i = 0; i < 5; ++i) wheel->CheckData();
    EXPECT_EQ(wheel->TickStarts(), 1);
    EXPECT_TRUE(wheel->IsTicking());
    WindowManager::instance->close("WheelOfFortune");
    Seconds(0.5f);
    EXPECT_FALSE(wheel->IsTicking()) << "a hidden wheel does not tick";
}

}  // namespace
}  // namespace progressiontest
