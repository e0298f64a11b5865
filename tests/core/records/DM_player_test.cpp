/*
 * Checks the player record: its banks, defaults, purchases, advert slots and play time. The bank
 * methods that begin with Get spend: they compare the amount with the balance, subtract it and
 * return whether it was enough. OnBankUpdate is raised on success and not on a refusal, and the
 * fixture counts these events to tell the two apart. Adding may take gold below zero, while fuel
 * is a float with a floor of 0.
 */
#include "core/records/DM_player.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

using rivertow::DM_player;

namespace {

struct Banks : ::testing::Test {
    DM_player p;
    int events = 0;
    void SetUp() override {
        p.OnBankUpdate.Add([this] { ++events; });
    }
};

TEST_F(Banks, SpendRuleOnEveryIntegerBank) {
    struct Case {
        const char* name;
        int DM_player::*bank;
        bool (DM_player::*spend)(int);
    };
    // Member pointers let one loop run the same rule on four banks; each row must pair a bank with
    // the method that spends from it.
    const Case cases[] = {{"gold", &DM_player::Gold, &DM_player::GetGold},
                          {"silver", &DM_player::Silver, &DM_player::GetSilver},
                          {"experience", &DM_player::Expirience, &DM_player::GetExpirience},
                          {"energy", &DM_player::Energy, &DM_player::GetEnergy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new record also drops the handler added in SetUp, so it is added again below;
        // without that, `events` would stay 0.
        p = DM_player();
        events = 0;
        p.OnBankUpdate.Add([this] { ++events; });
        p.*c.bank = 9;
        EXPECT_FALSE((p.*c.spend)(10));  // short: nothing changes, no event
        EXPECT_EQ(p.*c.bank, 9);
        EXPECT_EQ(events, 0);
        EXPECT_TRUE((p.*c.spend)(9));  // exactly enough leaves 0
        EXPECT_EQ(p.*c.bank, 0);
        EXPECT_EQ(events, 1);
        EXPECT_FALSE(p.isAPrem);
        EXPECT_TRUE((p.*c.spend)(0));  // zero: unchanged, flags isAPrem, still an event
        EXPECT_TRUE(p.isAPrem);
        EXPECT_EQ(events, 2);
        // The balance is 0, which is not below -5, so the spend passes and 0 - (-5) leaves 5.
        EXPECT_TRUE((p.*c.spend)(-5));  // a negative spend adds
        EXPECT_EQ(p.*c.bank, 5);
    }
}

TEST_F(Banks, FuelComparesAsFloatsAndNeverDropsBelowZero) {
    // Rounding 2.5 up to 3 before the comparison would let this spend through. The fraction also
    // survives a spend: 3.25 - 3 leaves 0.25.
    p.Fuel = 2.5f;
    EXPECT_FALSE(p.GetFuel(3));
    p.Fuel = 3.25f;
    EXPECT_TRUE(p.GetFuel(3));
    EXPECT_FLOAT_EQ(p.Fuel, 0.25f);
    p.Fuel = 4;
    // 4 - 10 would be -6 and is raised to 0.
    p.AddFuel(-10, false);
    EXPECT_EQ(p.Fuel, 0.0f);
    p.AddFuel(1.5f, true);
    EXPECT_FLOAT_EQ(p.Fuel, 1.5f);
}

TEST_F(Banks, AddsRaiseTheEventAndMayGoNegative) {
    p.Gold = 4;
    p.AddGold(-10);
    EXPECT_EQ(p.Gold, -6);
    p.AddSilver(3);
    p.AddExperience(2);
    p.AddEnergy(1);
    EXPECT_EQ(p.Silver, 3);
    EXPECT_EQ(p.Expirience, 2);
    EXPECT_EQ(p.Energy, 1);
    // One event for each of the four adds, including the one that goes below zero.
    EXPECT_EQ(events, 4);
}

TEST_F(Banks, AddToBankCreditsTheBankOfItsKindAndNeverABox) {
    using rivertow::BankType;
    p.Fuel = 1;
    const struct {
        BankType type;
        int DM_player::*bank;  // null for fuel, a float bank
    } cases[] = {{BankType::Silver, &DM_player::Silver},
                 {BankType::Gold, &DM_player::Gold},
                 {BankType::Energy, &DM_player::Energy},
                 {BankType::Expirience, &DM_player::Expirience},
                 {BankType::Fuel, nullptr}};
    for (const auto& c : cases) {
        // The cast loses nothing here, since fuel holds whole numbers: 1 before and 8 after.
        const int before = c.bank ? p.*c.bank : static_cast<int>(p.Fuel);
        events = 0;
        EXPECT_TRUE(p.AddToBank(c.type, 7));
        EXPECT_EQ(c.bank ? p.*c.bank : static_cast<int>(p.Fuel), before + 7) << static_cast<int>(c.type);
        EXPECT_EQ(events, 1);
    }
    EXPECT_TRUE(p.AddToBank(BankType::Fuel, -100));
    EXPECT_FLOAT_EQ(p.Fuel, 0) << "fuel keeps its floor";
    const int silver = p.Silver, gold = p.Gold;
    events = 0;
    // False tells the caller that nothing was credited and that the reward still has to be handled
    // elsewhere.
    EXPECT_FALSE(p.AddToBank(BankType::Box, 3));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(p.Silver, silver);
    EXPECT_EQ(p.Gold, gold);
}

TEST(DM_playerTest, DefaultsOfANewRecord) {
    const DM_player p;
    EXPECT_EQ(p.SoundVolume, 1.0f);
    EXPECT_TRUE(p.isVibra);
    EXPECT_EQ(p.OpenShopItem, -1);
    EXPECT_EQ(p.CurrnetFlagEconom, -1);
    EXPECT_EQ(p.CountStartFuel, 3);
    EXPECT_EQ(p.CountStartEnergy, 3);
    EXPECT_EQ(p.CurrentDay, 1);
    EXPECT_TRUE(p.IsSpawnBallons);
    EXPECT_EQ(p.SandParts.size(), 128u);
    EXPECT_EQ(p.FluidContainers.size(), 1u);
    EXPECT_EQ(p.Track.getAllDistance(), 0.0f);
    EXPECT_EQ(p.mission.StartStantionID, -1);
    EXPECT_EQ(p.mission.idCargo, -1);
    EXPECT_EQ(p.mission.Count, -1.0f);
    EXPECT_FALSE(p.AdsTimer.IsSet());
}

TEST(DM_playerTest, VolumesPurchasesAndAdvertSlots) {
    DM_player p;
    std::vector<float> volumes;
    int slotsChanged = 0;
    // Both volume setters raise this one event with just the new value, so a listener cannot tell
    // sound from music by it.
    p.OnVolumeChange.Add([&](float v) { volumes.push_back(v); });
    p.OnShopAdsStateChanged.Add([&] { ++slotsChanged; });
    p.SetVolumeSound(0);
    p.SetVolumeMusic(1);
    EXPECT_EQ(volumes, (std::vector<float>{0, 1}));
    EXPECT_EQ(p.SoundVolume, 0.0f);

    // The two lists are searched separately: IsPurchaised does not find an item that is only in
    // StorePayedItem, but isExistPay does.
    p.AllPayedItems = {"noads_pack_kettlow"};
    p.StorePayedItem = {"gold_1"};
    EXPECT_TRUE(p.IsPurchaised("noads_pack_kettlow"));
    EXPECT_FALSE(p.IsPurchaised("gold_1"));
    EXPECT_TRUE(p.isExistPay("gold_1"));

    p.UpdateShopAds(0, true);  // no slots yet: logged and ignored
    EXPECT_EQ(slotsChanged, 0);
    // Without arguments the call creates four slots, all false, and raises the event. Only then
    // does position 2 exist, and setting it raises the second event.
    p.UpdateShopAds();
    EXPECT_EQ(p.isAdsShowed, std::vector<bool>(4, false));
    p.UpdateShopAds(2, true);
    EXPECT_TRUE(p.isAdsShowed[2]);
    EXPECT_EQ(slotsChanged, 2);
    p.UnlockNoAds();
    p.UnlockAutoLoad();
    p.UnlockFreeBarges();
    EXPECT_TRUE(p.NoAds && p.AutoLoad && p.FreeBarges);
}

TEST(DM_playerTest, PlayTimeAddsWholeSecondsOfRealTime) {
    engine::Engine eng;
    DM_player p;
    eng.Frame(1.3f);  // real time 1.3 s: the first call counts all of it, truncated
    // The call itself adds the time passed since the previous one, so it is more than a getter.
    EXPECT_EQ(p.GetTimeInGame(), 1.0f);
    eng.Frame(0.3f);
    eng.Frame(0.3f);
    eng.Frame(2.0f);  // 2.6 s after the first call
    // Of the 2.6 s since the first call 2 whole seconds are added: 1 + 2 = 3.
    EXPECT_EQ(p.GetTimeInGame(), 3.0f);
}

}  // namespace
