/*
 * Checks SettleVoyage, which turns a plain input record into rewards, stock movements, a fuel
 * gauge, bonuses and a box. Tests start from Mission, change the fields that matter and compare
 * the returned record. Chance enters through the input's random function, which Draws replaces
 * with scripted numbers while noting each range asked for. This lets a test check the order of the
 * draws as well as their effect.
 */
#include "voyage/VoyageSettlement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <utility>
#include <vector>

using namespace rivertow;

namespace {

using Kind = DM_cargo::TypePhysic;

// A mission of 3 units over 2.5 km, paying 100 silver per unit, from a station holding 10.
VoyageSettlementInput Mission(Kind kind) {
    VoyageSettlementInput in;
    in.hasCargo = true;
    in.cargoId = 7;
    in.kind = kind;
    in.silverOnKm = 100;
    in.missionCount = 3;
    in.missionDistance = 2.5f;
    in.startStockHeld = 10;
    in.maxFuel = 200;
    in.fuelInPCB = 10;
    in.tugFuel = 40;
    // A paid solid or sand load draws for a box while this list is filled, so tests that want no
    // such draw clear it.
    in.boxRarities = {1, 1, 1};
    return in;
}

// Scripted draws that record what was asked; an unscripted draw fails the test.
struct Draws {
    // Handed out from front to back, one per draw.
    std::deque<float> values;
    std::vector<std::pair<float, float>> asked;
    void attach(VoyageSettlementInput& in) {
        // The function keeps a pointer to this Draws, which must therefore outlive every
        // settlement made with that input.
        in.random = [this](float lo, float hi) {
            asked.emplace_back(lo, hi);
            if (values.empty()) {
                ADD_FAILURE() << "unexpected draw in [" << lo << ", " << hi << "]";
                // Returning the low bound lets the settlement finish after the failure is
                // recorded, where front() on an empty deque would be undefined.
                return lo;
            }
            const float v = values.front();
            values.pop_front();
            return v;
        };
    }
};

TEST(VoyageSettlement, WhatArrivedSetsTheRewardsAndTheStockMoves) {
    struct Case {
        const char* name;
        Kind kind;
        std::vector<float> pieces;
        float load;
        // Silver is units x 100: solid pieces give (100 + 50) / 100 = 1.5 units, so 150. Liquid
        // pays for all 75 units although the mission asks for 3. Experience is 2.5 km x 40 = 100,
        // even for the non-finite load, but 0 when there are no solid pieces.
        int silver, experience;
        // Measured against the 3 units of the mission: 1.5 / 3 = 0.5 for solid. Liquid's 75 is far
        // more than 3 and stops at 1.
        double fraction;
        int delivered, startRemoved;
        float tugFuelAdded;
    };
    const Case cases[] = {
        // Health in hundredths of a unit (50.4 counts 50); a piece at 0 moves no unit.
        {"solid", Kind::Rigid, {100, 50.4f, 0}, 0, 150, 100, 0.5, 2, 2, 0},
        {"no solid pieces", Kind::Rigid, {}, 0, 0, 0, 0.0, 0, 0, 0},
        // 2.346 rounds to 2.35; its 3 units are cut to the 2 the start holds (below).
        {"sand", Kind::Bulk, {}, 2.346f, 235, 100, 2.35 / 3 * 1.01, 2, 2, 0},
        // Liquid fills the tug; the start loses its whole stock units (75 / 10), no one gains.
        {"liquid", Kind::Fluid, {}, 75, 7500, 100, 1.0, 0, 7, 75},
        {"a non-finite load counts nothing", Kind::Bulk, {}, NAN, 0, 100, 0.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoyageSettlementInput in = Mission(c.kind);
        in.pieceHealth = c.pieces;
        in.loadAmount = c.load;
        in.boxRarities.clear();  // no box draw here
        // 2.5 held is 2 whole units, which limits both the delivered and the removed count. With
        // Mission's stock of 10 the limit would not show.
        if (c.kind == Kind::Bulk) in.startStockHeld = 2.5f;
        const VoyageSettlement r = SettleVoyage(in);
        EXPECT_TRUE(r.arrived);
        EXPECT_EQ(r.SilverReward, c.silver);
        EXPECT_EQ(r.Experience, c.experience);
        // The 10 gold is paid on arrival even when nothing was delivered.
        EXPECT_EQ(r.GoldReward, 10);
        EXPECT_NEAR(r.DeliveredFraction, c.fraction, 1e-9);
        EXPECT_EQ(r.creditsDestination, c.kind != Kind::Fluid);
        EXPECT_EQ(r.deliveredUnits, c.delivered);
        EXPECT_EQ(r.startRemoved, c.startRemoved);
        EXPECT_FLOAT_EQ(r.tugFuelAdded, c.tugFuelAdded);
        // What the panel shows is what the bank gets.
        EXPECT_EQ(r.bankSilver, r.SilverReward + r.ADDSilverReward);
        EXPECT_EQ(r.bankGold, r.GoldReward + r.AddGoldReward);
        EXPECT_EQ(r.bankExperience, r.Experience + r.ADDExperience);
    }
}

TEST(VoyageSettlement, TheLiquidGaugeReadsTheTankAndTheLoadWithinTheMaximum) {
    VoyageSettlementInput in = Mission(Kind::Fluid);
    in.loadAmount = 75;
    EXPECT_NEAR(SettleVoyage(in).fuelBarValue, (75 + 40) / 200.0f, 1e-6);
    EXPECT_EQ(SettleVoyage(in).fuelShown, 115);
    EXPECT_TRUE(SettleVoyage(in).fuelPanel);
    in.tugFuel = 190;
    // 190 + 75 = 265 is cut to the maximum of 200.
    EXPECT_EQ(SettleVoyage(in).fuelShown, 200);
    // With no tank size the gauge reads 0, so the maximum is never used as a divisor.
    in.maxFuel = 0;
    EXPECT_EQ(SettleVoyage(in).fuelBarValue, 0);
    EXPECT_EQ(SettleVoyage(in).fuelShown, 0);
    in.missionCount = 0;
    EXPECT_FALSE(SettleVoyage(in).fuelPanel);
}

TEST(VoyageSettlement, AFailedVoyagePaysNothingMovesNothingAndDrawsNothing) {
    for (int code : {1, 2, 3, 4}) {
        SCOPED_TRACE(code);
        VoyageSettlementInput in = Mission(Kind::Rigid);
        in.resultCode = code;
        in.pieceHealth = {100, 100};
        in.tugX = 1250;
        // The bonuses and chances are set high so that any that still applied after a failure
        // would show. Draws has no script, so a single draw would also fail the test.
        in.speculator = 1;
        in.luck = 1;
        in.activeFlagSlots = {0};
        in.supply = 1;
        Draws draws;
        draws.attach(in);
        const VoyageSettlement r = SettleVoyage(in);
        EXPECT_FALSE(r.arrived);
        EXPECT_EQ(r.Experience, 50);  // 1250 x 40 / 1000: experience for the way it came
        EXPECT_EQ(r.GoldReward, 0);
        EXPECT_EQ(r.ADDSilverReward, 0);
        EXPECT_EQ(r.boxIndex, -1);
        EXPECT_EQ(r.deliveredUnits, 0);
        EXPECT_EQ(r.startRemoved, 0);
        EXPECT_EQ(r.bankSilver + r.bankGold + r.bankExperience, 0);
        EXPECT_TRUE(draws.asked.empty());
    }
}

TEST(VoyageSettlement, SkillsAndFlagsAddBonusesAndTakeTheirDrawsInOrder) {
    VoyageSettlementInput in = Mission(Kind::Rigid);
    in.pieceHealth = {100, 100};  // 2 of 3 units: 200 silver, 100 experience
    in.speculator = 0.5f;
    in.stellarMan = 0.25f;
    in.luck = 0.5f;
    in.activeFlagSlots = {0, 2};
    in.treasureHunter = 5;
    in.supply = 0.3f;
    in.parallelImport = 0.4f;
    in.expFlagActive = true;
    in.expFlagCoeficient = 0.1f;
    in.boxChanseMul = 1;  // weights 1, 2, 3
    Draws draws;
    // In turn: 0.1 is under luck 0.5, so a flag is used; 0.9 picks which one; 0.2 is under supply
    // 0.3, so the box is doubled; 0.3 is under 0.4, so parallel import applies; 2.5 lies between
    // the running sums 1 and 3, so box 1 drops.
    draws.values = {0.1f, 0.9f, 0.2f, 0.3f, 2.5f};
    draws.attach(in);
    const VoyageSettlement r = SettleVoyage(in);
    // Half of the 200 silver.
    EXPECT_EQ(r.ADDSilverReward, 100);
    // Both bonuses are taken from the base 100, not from each other: 0.25 gives 25 and 0.1 gives
    // 10.
    EXPECT_EQ(r.ADDExperience, 25 + 10);
    EXPECT_EQ(r.AddGoldReward, 5);
    EXPECT_TRUE(r.silverSkillIcon && r.expSkillIcon && r.goldSkillIcon && r.expFlagIcon);
    // The result is the slot number 2 from the list, not the position 1 within it.
    EXPECT_EQ(r.luckFlagSlot, 2);  // 0.9 of two active boosters: the second
    EXPECT_TRUE(r.isBox2X);
    EXPECT_EQ(r.parallelImportUnits, 0);  // (3 - 2) x 0.5 makes no whole unit
    EXPECT_EQ(r.boxIndex, 1);
    EXPECT_EQ(r.boxCount, 2);
    EXPECT_EQ(r.bankSilver, 300);
    EXPECT_EQ(r.bankGold, 15);
    EXPECT_EQ(r.bankExperience, 135);
    // The luck pick is drawn from 0 to 1 like the chances; the box draw runs up to the sum of the
    // weights, 1 + 2 + 3 = 6.
    const std::vector<std::pair<float, float>> order = {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 6}};
    EXPECT_EQ(draws.asked, order) << "luck, its pick, supply, parallel import, box";
}

TEST(VoyageSettlement, ParallelImportReturnsHalfTheMissingSolidUnits) {
    VoyageSettlementInput in = Mission(Kind::Rigid);
    in.missionCount = 9;
    in.pieceHealth = {100, 0, 0};  // 1 unit arrives; 8 missing
    in.parallelImport = 0.5f;
    in.boxRarities.clear();
    Draws draws;
    // 0.1 is under the chance of 0.5, so half of the 8 missing units come back: 4.
    draws.values = {0.1f};
    draws.attach(in);
    EXPECT_EQ(SettleVoyage(in).parallelImportUnits, 4);
    // Not for sand, and not when the draw misses.
    in.kind = Kind::Bulk;
    in.loadAmount = 1;
    // Assigning replaces the whole script, so a number left unused here cannot reach the next
    // settlement.
    draws.values = {0.1f};
    EXPECT_EQ(SettleVoyage(in).parallelImportUnits, 0);
    in.kind = Kind::Rigid;
    draws.values = {0.6f};
    EXPECT_EQ(SettleVoyage(in).parallelImportUnits, 0);
}

TEST(VoyageSettlement, TheBoxFollowsTheWeightsAndOnlyForAPaidSolidOrSandLoad) {
    struct Case {
        float draw;
        int box;
    };
    // Weights 1, 2, 3 (rarity 1 + 1 per index): running sums 1, 3, 6.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{1.01f, 1}, Case{3, 1}, Case{6, 2}}) {
        VoyageSettlementInput in = Mission(Kind::Rigid);
        in.pieceHealth = {100};
        in.boxChanseMul = 1;
        in.boxRarities = {1, 1, 1, 50};  // only the first three can drop
        Draws draws;
        draws.values = {c.draw};
        draws.attach(in);
        const VoyageSettlement r = SettleVoyage(in);
        // A draw equal to a running sum still belongs to the lower box: 1 gives box 0, 1.01 gives
        // box 1, and 3 is still box 1.
        EXPECT_EQ(r.boxIndex, c.box) << "draw " << c.draw;
        EXPECT_EQ(r.boxCount, 1);
    }
    // No box: for liquid, for a load that pays no silver, without boxes.
    VoyageSettlementInput liquid = Mission(Kind::Fluid);
    liquid.loadAmount = 75;
    VoyageSettlementInput unpaid = Mission(Kind::Rigid);
    // 0.4 hundredths counts as 0, so this piece has health left but earns no silver, and without
    // silver there is no box.
    unpaid.pieceHealth = {0.4f};
    VoyageSettlementInput noBoxes = Mission(Kind::Rigid);
    noBoxes.pieceHealth = {100};
    noBoxes.boxRarities.clear();
    for (VoyageSettlementInput* in : {&liquid, &unpaid, &noBoxes}) {
        Draws draws;
        draws.attach(*in);
        EXPECT_EQ(SettleVoyage(*in).boxIndex, -1);
        EXPECT_TRUE(draws.asked.empty());
    }
}

TEST(VoyageSettlement, WithoutACargoRecordNothingMoves) {
    VoyageSettlementInput in = Mission(Kind::Rigid);
    in.hasCargo = false;
    in.silverOnKm = 0;
    // Two whole pieces would normally take 2 units from the start. Here they take none, which
    // shows that the missing record, not an empty load, stops the movement.
    in.pieceHealth = {100, 100};
    const VoyageSettlement r = SettleVoyage(in);
    EXPECT_FALSE(r.creditsDestination);
    EXPECT_EQ(r.startRemoved, 0);
    EXPECT_EQ(r.boxIndex, -1);
    EXPECT_EQ(r.bankSilver, 0);
}

}  // namespace
