/*
 * Checks timed offers, advert progress, the wheel's rolls and the flag slots. An offer runs either
 * for AvailableTime seconds from its first activation or within a fixed period given in universal
 * seconds; purchases and the remote switch can block or end it. The store supplies the player's
 * purchases, and the tests move the clock forward by hand, so the steps inside a test build on
 * each other.
 */
#include "core/records/DM_offer.h"

#include <gtest/gtest.h>

#include "platform/WallClock.h"
#include "support/CoreStoreRig.h"

using namespace rivertow;

namespace {

class OfferTest : public coretest::StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        data = MakeStore();
        offer.ID = "o";
        offer.AvailableTime = 3600;
        offer.PurchaiseID = "pack";
    }
    DataManager* data = nullptr;
    DM_Offer offer;
};

TEST_F(OfferTest, TimeLeftCountsFromTheFirstShow) {
    // The whole time is left before activation, but that alone does not make the offer available.
    EXPECT_EQ(offer.TimeLeft(), TimeSpan::FromSeconds(3600));
    EXPECT_FALSE(offer.IsAvailable(*data));  // never activated
    offer.ActivateOffer();
    EXPECT_TRUE(offer.IsShowed && offer.IsActive);
    const DateTime stamp = offer.ActivationTime;
    AdvanceSeconds(600);
    EXPECT_EQ(offer.TimeLeft(), TimeSpan::FromSeconds(3000));
    offer.ActivateOffer();  // a second activation does not restamp
    EXPECT_TRUE(offer.ActivationTime.SameBinary(stamp));
    EXPECT_TRUE(offer.IsAvailable(*data));
    EXPECT_FALSE(offer.IsLastChanse());
    // 600 + 3000 s use up the hour exactly. With 0 left the offer is over, and the last chance
    // stays open until IsLastChanceShowed is set.
    AdvanceSeconds(3000);
    EXPECT_FALSE(offer.IsAvailable(*data));
    EXPECT_TRUE(offer.IsLastChanse());
    offer.IsLastChanceShowed = true;
    EXPECT_FALSE(offer.IsLastChanse());
    offer.DeactivateOffer();
    EXPECT_FALSE(offer.IsActive);
}

TEST_F(OfferTest, PurchasesEndOrBlockAnOffer) {
    // A product in this list blocks an offer not yet shown, while the offer's own PurchaiseID ends
    // it even after it was shown.
    offer.BlockedByPurchaises = {"noads"};
    data->player.AllPayedItems = {"noads"};
    offer.IsActive = true;  // active but never shown: the earlier purchase blocks it
    EXPECT_TRUE(offer.IsBlockedByPurchases(*data));
    EXPECT_FALSE(offer.IsAvailable(*data));
    offer.ActivateOffer();  // once shown, the blocking product no longer blocks...
    EXPECT_FALSE(offer.IsBlockedByPurchases(*data));
    EXPECT_TRUE(offer.IsAvailable(*data));
    data->player.AllPayedItems.push_back("pack");  // ...but its own product does
    EXPECT_FALSE(offer.IsAvailable(*data));
}

TEST_F(OfferTest, PeriodOffersFollowTheirPeriodAndTheRemoteSwitch) {
    // Read once, so it keeps naming the start of the test while the clock moves on.
    const std::int64_t now = DateTime::UtcNow().ToUnixSeconds();
    offer.PeriodStartTime = now + 60;  // not started yet
    offer.PeriodEndTime = now + 7200;
    EXPECT_FALSE(offer.IsAvailable(*data));
    EXPECT_FALSE(offer.IsPeriodActivation);
    offer.PeriodStartTime = now - 60;
    // Not a plain query: inside the period, IsAvailable itself marks the offer as activated, with
    // no call to ActivateOffer.
    EXPECT_TRUE(offer.IsAvailable(*data));
    EXPECT_TRUE(offer.IsPeriodActivation);
    EXPECT_EQ(offer.TimeLeft(), TimeSpan::FromSeconds(7200));
    AdvanceSeconds(7200);  // the period's end is excluded
    EXPECT_FALSE(offer.IsAvailable(*data));
    // The clock stands at now + 7200, so this end is 1800 s ahead and the period runs again.
    offer.PeriodEndTime = now + 9000;
    EXPECT_TRUE(offer.IsAvailable(*data));
    offer.IsShowed = offer.IsLastChanceShowed = true;
    offer.m_IsAvailable = false;
    // With the remote switch off, the query also clears the shown, active and last-chance flags.
    EXPECT_FALSE(offer.IsAvailable(*data));
    EXPECT_FALSE(offer.IsShowed || offer.IsActive || offer.IsLastChanceShowed);
}

// The period is given in universal seconds; whatever the device's time zone, an offer running
// from half an hour ago to half an hour ahead is running now and has 30 minutes left.
TEST_F(OfferTest, PeriodOffersRunByUniversalTimeAtEveryOffset) {
    for (const int offsetMinutes : {-720, -600, -180, 0, 180, 330, 600, 840}) {
        SCOPED_TRACE(offsetMinutes);
        // The offset changes but the instant does not. Reading the period in local time would
        // shift it by up to 14 hours, far more than the half hour on either side.
        engine::WallClock::SetOffsetMinutes(offsetMinutes);
        const std::int64_t now = DateTime::UtcNow().ToUnixSeconds();
        // A fresh copy for each pass, since IsAvailable writes flags into the offer it is asked
        // about.
        DM_Offer period = offer;
        period.PeriodStartTime = now - 1800;
        period.PeriodEndTime = now + 1800;
        EXPECT_TRUE(period.IsAvailable(*data));
        EXPECT_EQ(period.TimeLeft(), TimeSpan::FromMinutes(30));
        period.PeriodStartTime = now + 60;  // starts in a minute
        EXPECT_FALSE(period.IsAvailable(*data));
        period.PeriodStartTime = now - 3600;  // ended a minute ago
        period.PeriodEndTime = now - 60;
        EXPECT_FALSE(period.IsAvailable(*data));
    }
}

TEST_F(OfferTest, RemoteDataReplacesTheTermsAndRewardsWhenGiven) {
    offer.m_Rewards = {{BankType::Gold, 10}};
    // The nullopt stands for rewards not given, which leaves the offer's own list as it is.
    OfferRemoteConfig remote{"o", 100, 200, 35, 90, std::nullopt, false};
    offer.SetRemoteData(remote);
    EXPECT_EQ(offer.PeriodStartTime, 100);
    EXPECT_EQ(offer.PeriodEndTime, 200);
    EXPECT_EQ(offer.DiscountPercent, 35);
    EXPECT_EQ(offer.AvailableTime, 90.0f);
    EXPECT_FALSE(offer.m_IsAvailable);
    ASSERT_EQ(offer.m_Rewards.size(), 1u);
    // A given list replaces the old one whole: two rewards remain, not the three that appending
    // would give.
    remote.m_Rewards = std::vector<OfferReward>{{BankType::Silver, 5}, {BankType::Box, 1}};
    offer.SetRemoteData(remote);
    EXPECT_EQ(offer.m_Rewards.size(), 2u);
    EXPECT_EQ(offer.StartDate().ToString(), "1970-01-01 00:01:40");
}

TEST(AdsProgressTest, ProgressAndItsTextGuardAZeroTarget) {
    DM_AdsGold g;
    g.ShowedCount = 1;
    g.CountToReward = 4;
    EXPECT_EQ(g.GetProgressText(), "1/4");
    EXPECT_FLOAT_EQ(g.GetProgress(), 0.25f);
    // A target of 0 counts as reached, so no division by 0 takes place; the text still shows the
    // plain numbers.
    g.CountToReward = 0;
    EXPECT_EQ(g.GetProgress(), 1.0f);
    DM_AdsPack p;
    p.ShowedCount = 3;
    p.CountToReward = 3;
    EXPECT_TRUE(p.GetIsCanClaimReward());
    EXPECT_EQ(p.GetProgress(), 1.0f);
    p.CountToReward = 0;
    EXPECT_EQ(p.GetProgress(), 1.0f);
    EXPECT_EQ(p.GetProgressText(), "3/0");
}

class WheelTest : public coretest::StoreFixture {};

TEST_F(WheelTest, ThreeRollsFiveMinutesApartThenADay) {
    DM_WheelOfFortune w;
    // One free roll and two for adverts make the three rolls of a day.
    w.FreeRollCount = 1;
    w.AdsRollCount = 2;
    EXPECT_TRUE(w.IsFreeRoll());
    // An unset stamp gives a time more than 2000 years below zero rather than a special value, so
    // the wheel counts as ready.
    EXPECT_LT(w.RollTimer(), -TimeSpan::FromDays(365 * 2000));  // never rolled
    EXPECT_TRUE(w.IsRollAvailable());
    w.RollUsed();
    // The first roll sets the stamp and later ones leave it alone, so the day is counted from the
    // first roll, not the last.
    const DateTime firstRoll = w.LastResetTime;
    EXPECT_TRUE(firstRoll.IsSet());
    EXPECT_FALSE(w.IsFreeRoll());
    EXPECT_FALSE(w.IsRollAvailable());
    AdvanceSeconds(5 * 60 + 1);
    EXPECT_TRUE(w.IsRollAvailable());
    w.RollUsed();
    AdvanceSeconds(301);
    w.RollUsed();
    EXPECT_TRUE(w.LastResetTime.SameBinary(firstRoll));
    EXPECT_FALSE(w.IsRollAvailable());
    EXPECT_EQ(w.RollTimer(), firstRoll.AddDays(1) - DateTime::Now());
    w.ResetRolls();  // not yet a day
    EXPECT_EQ(w.UsedCount, 3);
    // The waits add up to 301 + 301 + 85'801 = 86'403 s, just over the 86'400 s of a day since the
    // first roll.
    AdvanceSeconds(24 * 3600 - 600 + 1);
    w.ResetRolls();
    EXPECT_EQ(w.UsedCount, 0);
    EXPECT_FALSE(w.LastResetTime.IsSet());
    EXPECT_TRUE(w.IsRollAvailable());

    DM_WheelOfFortune copy;
    copy.FreeRollCount = 9;
    // SetData takes over the rolls used but not the configured number of free rolls, which stays 9
    // instead of becoming 1.
    w.UsedCount = 2;
    copy.SetData(w);
    EXPECT_EQ(copy.UsedCount, 2);
    EXPECT_EQ(copy.FreeRollCount, 9);
}

TEST(FlagSlotTest, CountAndActivation) {
    DM_FlagSlot f;
    int changed = 0;
    f.CountChanged.Add([&] { ++changed; });
    f.AddCount(2);
    EXPECT_EQ(f.Count, 2);
    EXPECT_EQ(changed, 1);
    f.ActivateFlag();
    EXPECT_EQ(f.Count, 1);
    EXPECT_TRUE(f.IsActivated);
    // With no flag left, activation must not take the count to -1.
    f.Count = 0;
    f.ActivateFlag();
    EXPECT_EQ(f.Count, 0);
    EXPECT_EQ(changed, 1);  // activation raises nothing
}

}  // namespace
