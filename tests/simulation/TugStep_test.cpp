/*
 * Runs the tug's step and its setters on plain structs, with no engine or scene. TugGauges holds
 * the state that one call leaves for the next, TugTuning the rates, and TugStepInput what the
 * player and the water do during a step. Changes are reported as TugNotices, whose order is
 * checked along with the gauges. Each call gets a fresh notice list, so an expected sequence
 * belongs to that call alone.
 */
#include "simulation/TugStep.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rivertow;

namespace {

using Kind = TugNotice::Kind;

// Keeps order and repeats but drops flag and value, which tests must check on the notice itself.
std::vector<Kind> kinds(const TugNotices& n) {
    std::vector<Kind> out;
    for (const TugNotice& x : n) out.push_back(x.kind);
    return out;
}

// A tug in its safe band: 20..100 degrees, damage below 0 and above 90.
TugTuning Tuning() {
    // Rates are per second and signed, so a drain is negative: IdleConsumption -1 takes 0.02 fuel
    // in a 0.02 s step. Tests override the rates they are about.
    TugTuning t;
    t.minTemp = 0;
    t.maxTemp = 100;
    t.kHealsMinTemp = -10;
    t.kHealsMaxTemp = -10;
    t.DriveConsumption = -2;
    t.IdleConsumption = -1;
    t.kCooling = -5;
    return t;
}

TEST(TugStep, TheTurboEmptiesInExactlyItsStepsWithNoResidue) {
    struct Case {
        float rate;
        int steps;
    };
    // At -0.5 per second a step takes 0.01, so a full gauge of 1 lasts 100 steps. At -0.1 it takes
    // 0.002, and 500 float subtractions could leave a remainder that costs an extra step.
    for (Case c : {Case{-0.5f, 100}, Case{-0.25f, 200}, Case{-1.0f, 50}, Case{-0.1f, 500}}) {
        SCOPED_TRACE(c.rate);
        TugTuning t = Tuning();
        t.TurboConsumableX = c.rate;
        TugGauges g;
        g.fuel = 100;
        TugStepInput in;
        in.turboHeld = true;
        int steps = 0;
        std::vector<bool> enable;
        // The cap turns a gauge that never empties into a wrong step count instead of a hang.
        while (g.turbo > 0 && steps < 1000) {
            TugNotices n;
            TugStep(g, t, in, n);
            for (const TugNotice& x : n)
                if (x.kind == Kind::TurboEnable) enable.push_back(x.flag);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(g.turbo, 0.0f);
        TugNotices n;
        TugStep(g, t, in, n);  // held with an empty gauge: the turbo goes off, nothing drains
        for (const TugNotice& x : n)
            if (x.kind == Kind::TurboEnable) enable.push_back(x.flag);
        // One switch on and one off for the whole run; a notice repeated on each step would
        // lengthen the list.
        EXPECT_EQ(enable, (std::vector<bool>{true, false}));
        EXPECT_FALSE(g.turboOn);
    }
}

TEST(TugStep, AboveTheMaximumHeatDamagesTwiceAndBreaksAtZero) {
    TugTuning t = Tuning();
    TugGauges g;
    g.temperature = 110;
    g.heals = 0.3f;
    g.fuel = 50;
    TugStepInput in;  // idle: no heating, cooling off (CollingSystem 0)
    TugNotices n;
    TugStep(g, t, in, n);
    // -10 x 0.02 = -0.2 twice: 0.3 -> 0.1 -> 0 (clamped), which breaks the tug.
    EXPECT_EQ(g.heals, 0.0f);
    EXPECT_TRUE(g.broken);
    const std::vector<Kind> expected = {
        Kind::ShipDamage,
        Kind::Damaged,
        Kind::DamageKeep,  // first hit
        Kind::Damaged,
        Kind::DamageKeep,
        Kind::Broken,              // second hit reaches 0
        Kind::DamageKeepOverheap,  // the clamp to 20..120 still reads hot
        Kind::FuelChange,          // idle burn (no unbreak: health 0)
    };
    EXPECT_EQ(kinds(n), expected);
    EXPECT_TRUE(n[0].flag) << "heat damage";
    // One ShipDamage covers both hits, and its value is the size of a single hit, not the 0.3
    // health actually lost.
    EXPECT_FLOAT_EQ(n[0].value, -0.2f);
    // The tug broke during this step, yet the idle burn of 1 x 0.02 is still taken.
    EXPECT_FLOAT_EQ(g.fuel, 50 - 0.02f);
}

TEST(TugStep, HeatingFollowsTheWaveTheTurboAndTheCoolingSlider) {
    TugTuning t = Tuning();
    t.kUpTemp = 10;
    t.kWaveTemp = 1;
    t.TurboHeat = 5;
    struct Case {
        const char* name;
        float waveDistance;
        bool slider, turbo, tutorial;
        float rise;
    };
    // The factors multiply: with the turbo and a wave at 0 the rise is 10 x 3 x 5 x 0.02 = 3, so
    // 40 becomes 43. The tutorial case has its slider off, which would otherwise triple the heat,
    // and still gives 0.
    const Case cases[] = {
        {"no wave, no slider: three times", -9999, false, false, false, 3 * 10 * 0.02f},
        {"no wave, slider on", -9999, true, false, false, 10 * 0.02f},
        {"a wave at 0 triples", 0, true, false, false, 10 * 3 * 0.02f},
        {"a wave at 0 with the turbo", 0, true, true, false, 10 * 3 * 5 * 0.02f},
        {"a wave 50 away adds nothing", 50, true, false, false, 10 * 0.02f},
        {"the main tutorial does not heat", -9999, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TugGauges g;
        g.temperature = 40;
        g.fuel = 100;
        // The held turbo needs charge in the gauge; with none it would switch off and its heat
        // factor would not show.
        g.turbo = 1;
        TugStepInput in;
        in.power = 1;
        in.waveDistance = c.waveDistance;
        in.coolingSliderActive = c.slider;
        in.turboHeld = c.turbo;
        in.mainTutorial = c.tutorial;
        TugNotices n;
        TugStep(g, t, in, n);
        EXPECT_NEAR(g.temperature, 40 + c.rise, 1e-4);
    }
}

TEST(TugStep, TheSettersClampSwitchTheBrokenStateAndReportInOrder) {
    TugTuning t = Tuning();
    {
        TugGauges g;
        g.fuel = 5;
        TugNotices n;
        TugSetFuel(g, 0, n);  // runs dry: broken, the player loses control
        EXPECT_TRUE(g.broken);
        EXPECT_FALSE(g.manualControl);
        EXPECT_EQ(kinds(n), (std::vector<Kind>{Kind::Broken, Kind::FuelLoss, Kind::FuelChange}));
        TugNotices m;
        // 130 is clamped to 100. The true argument marks an initialised tug, for which health
        // alone is not enough to clear the broken state.
        TugSetHeals(g, 130, true, m);  // full health does not mend a dry tug
        EXPECT_EQ(g.heals, 100.0f);
        EXPECT_TRUE(g.broken);
        TugNotices k;
        TugSetFuel(g, 20, k);  // refuelled with health left: working again
        EXPECT_FALSE(g.broken);
        EXPECT_EQ(kinds(k), (std::vector<Kind>{Kind::Broken, Kind::FuelChange}));
        // Broken is sent in both directions, so a listener has to read the flag: false means
        // working again.
        EXPECT_FALSE(k[0].flag);
    }
    {
        TugGauges g;
        g.broken = true;
        TugNotices n;
        TugSetHeals(g, 100, false, n);  // before Init full health mends whatever the fuel
        EXPECT_FALSE(g.broken);
        TugNotices m;
        TugSetTemperature(g, -5, t, m);
        EXPECT_EQ(g.temperature, 0.0f);
        // The value is clamped to minTemp, and being at that limit is enough for the notice. No
        // Damaged appears, so the setter reports the cold without taking health.
        EXPECT_EQ(kinds(m), (std::vector<Kind>{Kind::DamageKeepFrozz}));
    }
}

TEST(TugStep, AnImmortalTugKeepsHealthAndFuelAndFuelReadsOneBeforeInit) {
    TugTuning t = Tuning();
    TugGauges g;
    g.heals = 5;
    g.fuel = 3;
    TugStepInput in;
    // Both gauges start low and must read exactly 50 afterwards, so the idle burn of this step
    // leaves no mark on the fuel.
    in.immortal = true;
    TugNotices n;
    TugStep(g, t, in, n);
    EXPECT_EQ(g.heals, 50.0f);
    EXPECT_EQ(g.fuel, 50.0f);

    TugGauges early;
    early.fuel = 0;
    TugStepInput before;
    // Once initialised, a fuel of 0 would mean a dry, broken tug; before that the stored 0 must
    // not count.
    before.isInit = false;
    TugNotices m;
    TugStep(early, t, before, m);
    EXPECT_FLOAT_EQ(early.fuel, 1 - 0.02f) << "the idle burn starts from the 1 read before Init";
    EXPECT_FALSE(early.broken);
}

}  // namespace
