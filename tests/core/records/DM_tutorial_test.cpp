/*
 * Checks how tutorial and rent records answer from their stored state, and that both take over the
 * fields of their saved forms. Tutorial queries look at fixed positions in Branches. Rent figures
 * come from two dates, ReducedHours and the current time, so those tests run on a fixture whose
 * clock they can move.
 */
#include "core/records/DM_tutorial.h"

#include <gtest/gtest.h>

#include "core/DataManagerSaver.h"
#include "support/CoreStoreRig.h"

using namespace rivertow;

namespace {

TEST(DM_tutorialTest, MainTutorialIsBranchZero) {
    DM_tutorial t;
    t.Branches.resize(11);
    EXPECT_TRUE(t.isTutorial());
    // Setting the other branches one way and branch 0 the opposite way, in both directions, shows
    // that branch 0 alone decides isTutorial.
    for (auto& b : t.Branches) b.isComplited = true;
    t.Branches[0].isComplited = false;
    EXPECT_TRUE(t.isTutorial());
    for (auto& b : t.Branches) b.isComplited = false;
    t.Branches[0].isComplited = true;
    EXPECT_FALSE(t.isTutorial());
    EXPECT_FALSE(t.IsPortFuelTutorComplete());
    t.Branches[4].isComplited = t.Branches[5].isComplited = t.Branches[7].isComplited = true;
    EXPECT_TRUE(t.IsPortFuelTutorComplete() && t.IsRentTutorComplete() && t.IsCapitanTutorComplete());
    EXPECT_FALSE(t.IsTemperatureTutorComplete());
    // A position the record lacks has nothing to wait for.
    DM_tutorial none;
    EXPECT_FALSE(none.isTutorial());
    EXPECT_TRUE(none.IsTemperatureTutorComplete());
    // Completing a position past the end must not grow the list.
    none.CompleteBranch(3);
    EXPECT_TRUE(none.Branches.empty());
}

TEST(DM_tutorialTest, BuiltFromASavedRecord) {
    DMS_tutorial s;
    s.Branches = {{2, 1, false}, {0, 0, true}};
    s.CountMissionComplited = 5;
    s.isRentStarted = true;
    const DM_tutorial t(s);
    ASSERT_EQ(t.Branches.size(), 2u);
    EXPECT_EQ(t.Branches[0].CurSlideOpen, 2);
    EXPECT_EQ(t.Branches[0].CurSlideClose, 1);
    EXPECT_TRUE(t.Branches[1].isComplited);
    EXPECT_EQ(t.CountMissionComplited, 5);
    EXPECT_TRUE(t.isRentStarted);
}

class RentTest : public coretest::StoreFixture {};

TEST_F(RentTest, ProgressCountsReducedHours) {
    DM_rent r;
    EXPECT_EQ(r.getLeftTime(), TimeSpan::Zero());  // before any progress query
    r.Data_start = DateTime::Now();
    r.Data_end = r.Data_start.AddHours(4);
    // A reduced hour counts as an hour passed: (0 + 1) / 4 = 0.25, leaving 3 hours, while the time
    // needed stays 4. getProgress runs before getLeftTime here; keep that order.
    r.ReduceTimeByAds();
    EXPECT_EQ(r.ReducedHours, 1);
    EXPECT_FLOAT_EQ(r.getProgress(), 0.25f);
    EXPECT_EQ(r.getLeftTime(), TimeSpan::FromHours(3));
    EXPECT_EQ(r.getTimeNeeded(), TimeSpan::FromHours(4));
    AdvanceSeconds(3 * 3600);
    EXPECT_FLOAT_EQ(r.getProgress(), 1.0f);
    // Seven hours have now passed on the clock: (7 + 1) / 4 = 2.
    AdvanceSeconds(4 * 3600);
    EXPECT_FLOAT_EQ(r.getProgress(), 2.0f);  // not clamped
    r.Data_start = DateTime::Now().AddHours(2);
    r.Data_end = r.Data_start.AddHours(2);
    r.ReducedHours = 0;
    EXPECT_FLOAT_EQ(r.getProgress(), 0.0f) << "a clock before the start counts as no time passed";
    EXPECT_EQ(r.getLeftTime(), TimeSpan::FromHours(2));
}

// With no length to divide by, progress is given as 1.
TEST_F(RentTest, ARentEndingAtItsStartIsComplete) {
    DM_rent r;
    r.Data_start = r.Data_end = DateTime::Now();
    EXPECT_EQ(r.getProgress(), 1.0f);
    DM_rent unset;  // both dates 0
    EXPECT_EQ(unset.getProgress(), 1.0f);
}

TEST(DM_rentTest, BuiltFromASavedRent) {
    // The values are set by member position, so a change in the order of DMS_rent's fields shows
    // up here.
    const DMS_rent s{1, 2, 30, -5, -6, 7, 8, true, 2};
    const DM_rent r(s);
    EXPECT_EQ(r.id_data, 1);
    EXPECT_EQ(r.id_stantion, 2);
    EXPECT_EQ(r.FuelCost, 30);
    EXPECT_EQ(r.Data_start.ToBinary(), -5);
    EXPECT_EQ(r.Data_end.ToBinary(), -6);
    EXPECT_EQ(r.InvestSilver, 7);
    EXPECT_EQ(r.ProfitGold, 8);
    EXPECT_TRUE(r.is2xProfit);
    EXPECT_EQ(r.ReducedHours, 2);
}

}  // namespace
