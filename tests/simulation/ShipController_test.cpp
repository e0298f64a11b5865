/*
 * Drives a tug's state through throttle, health, fuel, turbo, engine temperature and winch
 * selection. Most tests write the fields directly and call StepUpdate with a chosen time step, so
 * that a rate can be checked as an exact number; the throttle tests run engine frames instead,
 * because the glide is a coroutine. The isInit flag changes the rules: before it is set, fuel
 * reads 1 and a full repair ignores the tank. The winch tests add a data store and a fake cable
 * that keeps what the tug sends it.
 */
#include "simulation/ShipController.h"

#include "simulation/SimulationInterfaces.h"
#include "support/BodilessTugRig.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct TugStateTest : SimFixture {
    simtest::BodilessTug tug;
    ShipController* s = nullptr;
    void SetUp() override {
        SimFixture::SetUp();
        tug = simtest::MakeBodilessTug(0);
        s = tug.ship;
        Frames(1);
    }
    // A started tug with fuel, working between minTemp and maxTemp, losing 2 health a second
    // below it.
    void working(float minTemp, float maxTemp) {
        s->isInit = true;
        s->_fuel = 100;
        s->minTemp = minTemp;
        s->maxTemp = maxTemp;
        s->kHealsMinTemp = -2;
    }
    // Counts raises of a no-argument event.
    static std::shared_ptr<int> count(engine::Event<>& e) {
        // The counter is shared between the caller and the delegate, so it stays valid after this
        // helper returns and for as long as the event holds the delegate.
        auto n = std::make_shared<int>(0);
        e.Add(engine::Delegate<>([n] { ++*n; }));
        return n;
    }
};

TEST_F(TugStateTest, ThrottlePressJumpsToHalfThenGlidesReleaseGlidesToZero) {
    // Starting below half makes the jump visible. From 0.5 the glide covers the other half in 2.5
    // s, or 0.2 per second, so power is 0.75 after 1.25 s.
    s->power = 0.3f;
    s->set_UIPower(1);
    EXPECT_FLOAT_EQ(s->power, 0.5f + 0.5f * (kFrame / 2.5f)) << "jump to 0.5, then the first glide frame";
    Seconds(1.25f - kFrame);
    EXPECT_NEAR(s->power, 0.75f, 0.01f);
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(s->power, 1);
    EXPECT_FALSE(s->IsCoroutineRunning(s->SmoothStartCor));
    s->set_UIPower(0);
    // Release is slower than the press: the full range takes 5 s, so half of it is left after 2.5
    // s.
    Seconds(2.5f);
    EXPECT_NEAR(s->power, 0.5f, 0.01f);
    Seconds(2.6f);
    EXPECT_FLOAT_EQ(s->power, 0);
    // A press during a pause does nothing at all.
    eng->set_timeScale(0);
    s->set_UIPower(1);
    Frames(10);
    EXPECT_EQ(s->power, 0);
    eng->set_timeScale(1);
}

TEST_F(TugStateTest, APressInterruptsTheReleaseGlide) {
    s->power = 1;
    s->set_UIPower(0);
    Seconds(3);  // 1 -> 0.4 over 3 of 5 s
    EXPECT_NEAR(s->power, 0.4f, 0.01f);
    s->set_UIPower(1);
    EXPECT_GE(s->power, 0.5f);
    // The upward glide needs at most 2.5 s from one half. If the release glide were still running
    // beside it, power would be pulled down and miss 1.
    Seconds(2.6f);
    EXPECT_FLOAT_EQ(s->power, 1);
}

TEST_F(TugStateTest, HealthSetterClampsRaisesAndBreaks) {
    auto damaged = count(s->OnDamaged);
    auto keep = count(s->onDamageKeep);
    std::vector<bool> broken;
    s->onBroken.Add(engine::Delegate<bool>([&](bool b) { broken.push_back(b); }));
    // Both events report a loss of health, but onDamageKeep stays quiet at 95 and is raised at
    // 89.9, so its threshold lies between the two.
    s->set_Heals(95);
    EXPECT_EQ(*damaged, 1);
    EXPECT_EQ(*keep, 0);
    s->set_Heals(89.9f);
    EXPECT_EQ(*damaged, 2);
    EXPECT_EQ(*keep, 1);
    s->set_Heals(-5);
    EXPECT_EQ(s->Heals(), 0);
    EXPECT_TRUE(s->isBroken());
    s->set_Heals(250);
    EXPECT_EQ(s->Heals(), 100);
    EXPECT_FALSE(s->isBroken()) << "100 before Init unbreaks whatever the fuel";
    EXPECT_EQ(broken, (std::vector<bool>{true, false}));
    // After Init a full repair needs fuel.
    s->isInit = true;
    s->_fuel = 0;
    s->set_Heals(0);
    s->set_Heals(100);
    EXPECT_TRUE(s->isBroken());
}

TEST_F(TugStateTest, FuelSetterBreaksSilentlyAndRefuelNeedsHealth) {
    s->isInit = true;
    int manualEvents = 0;
    s->onManualControl.Add(engine::Delegate<bool>([&](bool) { ++manualEvents; }));
    auto loss = count(s->onFuelLoss);
    std::vector<float> fuel;
    s->onFuelchange.Add(engine::Delegate<float>([&](float f) { fuel.push_back(f); }));
    EXPECT_EQ(s->Fuel(), 0);
    // Writing 0 over 0 still counts as a change: the fuel event and the fuel loss event are both
    // raised. Manual control goes off without its own event, which is why manualEvents stays 0.
    s->set_Fuel(0);
    EXPECT_TRUE(s->isBroken());
    EXPECT_FALSE(s->ManualControll());
    EXPECT_EQ(manualEvents, 0);
    EXPECT_EQ(*loss, 1);
    s->set_Fuel(30);
    EXPECT_FALSE(s->isBroken());
    s->set_Heals(0);
    s->set_Fuel(40);
    EXPECT_TRUE(s->isBroken()) << "no health: refuelling leaves it broken";
    EXPECT_EQ(fuel, (std::vector<float>{0, 30, 40}));
    s->isInit = false;
    EXPECT_EQ(s->Fuel(), 1) << "reads 1 before the voyage set-up";
}

TEST_F(TugStateTest, FuelWrittenBackIsNeverNegative) {
    s->isInit = true;
    DM_player player;
    // Writing the field directly bypasses the setter, so the clamp to zero has to happen in
    // StoreFuel itself.
    s->_fuel = -3.5f;
    s->StoreFuel(player);
    EXPECT_EQ(player.Fuel, 0);
    s->_fuel = 12.5f;
    s->StoreFuel(player);
    EXPECT_EQ(player.Fuel, 12.5f);
}

TEST_F(TugStateTest, TurboDrainsInTwoSecondsAndRechargesWhenReleased) {
    s->isInit = true;
    s->_fuel = 100;
    std::vector<bool> enable;
    s->onTurboEnable.Add(engine::Delegate<bool>([&](bool b) { enable.push_back(b); }));
    s->SetTurbo(true);
    int steps = 0;
    // Each step takes 0.5 x 0.02 = 0.01 from the gauge. A rounding residue would cost an extra
    // step and fail the count of 100; the limit of 500 ends the loop if the gauge never empties.
    while (s->TurboCount > 0 && steps < 500) {
        s->StepUpdate(0.02f);
        ++steps;
    }
    EXPECT_EQ(steps, 100) << "-0.5 per second from a full gauge: empty on the 100th step, no float residue";
    EXPECT_EQ(s->TurboCount, 0);
    s->StepUpdate(0.02f);  // the empty gauge stops the turbo
    EXPECT_EQ(enable, (std::vector<bool>{true, false}));
    for (int i = 0; i < 50; ++i) s->StepUpdate(0.02f);
    EXPECT_EQ(s->TurboCount, 0) << "held with an empty gauge: neither drain nor recharge";
    // The empty gauge has already raised the "off" event, so letting go adds no second one; the
    // size check at the end relies on this.
    s->SetTurbo(false);
    float last = 0;
    for (int i = 0; i < 400; ++i) {
        s->StepUpdate(0.02f);
        EXPECT_GE(s->TurboCount, last);
        EXPECT_LE(s->TurboCount, 1);
        last = s->TurboCount;
    }
    EXPECT_GT(last, 0.9f);
    EXPECT_EQ(enable.size(), 2u);
}

// Records what the tug tells its damage animator.
struct DamageLog : engine::Component, IShipDamageAnimator {
    std::vector<bool> heat;
    void ShipDamage(float, bool isHeat) override { heat.push_back(isHeat); }
    void RopeDamaged(float) override {}
};

// Damage goes to the animator the tug names now: the one named after another, none once it is
// gone.
TEST_F(TugStateTest, DamageGoesToTheAnimatorTheTugNamesNow) {
    working(30, 200);
    auto* first = tug.go->AddComponent<DamageLog>();
    auto* second = engine::GameObject::Create("Other")->AddComponent<DamageLog>();
    auto coldStep = [&] {
        // A step both lowers health and warms the engine, so both are reset to give every call the
        // same cold damage: 25 is below the minimum of 30.
        s->_heals = 100;
        s->_temperature = 25;
        s->StepUpdate(0.02f);
    };
    s->m_ShipDamageAnimator = first;
    coldStep();
    coldStep();
    s->m_ShipDamageAnimator = second;
    coldStep();
    EXPECT_EQ(first->heat, (std::vector<bool>{false, false}));
    EXPECT_EQ(second->heat, (std::vector<bool>{false}));
    // Destroyed at once and not at the end of a frame, so the very next step meets a name whose
    // target is gone.
    engine::Object::DestroyImmediate(second);
    coldStep();  // no animator: nothing told, nothing broken
    s->m_ShipDamageAnimator = first;
    coldStep();
    EXPECT_EQ(first->heat.size(), 3u);
}

TEST_F(TugStateTest, TemperatureBandsDamageOnceOrTwice) {
    working(30, 90);
    s->kHealsMaxTemp = -1;
    s->IdleConsumption = 0;
    struct Case {
        float temperature, healthLoss;
        bool frozz, overheat;
    } cases[] = {
        {50, 0, false, false},     // working range
        {85, 0.02f, false, true},  // above maxTemp - 10: once
        {95, 0.04f, false, true},  // above maxTemp: twice
        {25, 0.04f, true, false},  // cold: -2 per second
    };
    // With a heat rate of -1 and a step of 0.02, one charge costs 0.02 health. At 85 only the
    // warning band above 80 applies; at 95 the band above 90 is charged as well, which makes 0.04.
    for (const auto& c : cases) {
        s->_heals = 100;
        s->_temperature = c.temperature;
        s->_isBroken = false;
        auto frozz = count(s->onDamageKeepFrozz);
        auto over = count(s->onDamageKeepOverheap);
        s->StepUpdate(0.02f);
        EXPECT_NEAR(100 - s->Heals(), c.healthLoss, 1e-4f) << c.temperature;
        EXPECT_EQ(*frozz > 0, c.frozz) << c.temperature;
        EXPECT_EQ(*over > 0, c.overheat) << c.temperature;
        // The next row adds fresh counters, so the old delegates are dropped here to keep them
        // from piling up on the events.
        s->onDamageKeepFrozz.Clear();
        s->onDamageKeepOverheap.Clear();
    }
    // A cold engine warms up at three times the rate without the cooling slider.
    s->_temperature = 25;
    s->StepUpdate(0.02f);
    EXPECT_NEAR(s->Temperature(), 25 + 3 * 1 * 0.02f, 1e-4f);
}

TEST_F(TugStateTest, WithoutAWaveTurboDoesNotAddHeat) {
    s->isInit = true;
    s->_fuel = 100;
    s->minTemp = 30;
    s->maxTemp = 200;
    s->power = 1;
    s->_temperature = 50;
    s->StepUpdate(0.02f);
    const float plain = s->Temperature() - 50;
    // Back to the same starting temperature, so that the two gains differ by nothing but the
    // turbo.
    s->_temperature = 50;
    s->TurboCount = 1;
    s->SetTurbo(true);
    s->StepUpdate(0.02f);
    EXPECT_FLOAT_EQ(s->Temperature() - 50, plain);
    EXPECT_NEAR(plain, 3 * 0.02f, 1e-5f);
}

TEST_F(TugStateTest, FuelBurnsSignedRatesAndTheTurboMultiplies) {
    s->isInit = true;
    s->_fuel = 100;
    s->minTemp = 0;
    s->maxTemp = 500;
    // Rates are signed, with consumption negative. Idling for 0.5 s burns 0.5; at full power the
    // burn is 2 x 0.5 = 1, so the drive rate replaces the idle rate and is not added to it. Turbo
    // then doubles that to 2.
    s->IdleConsumption = -1;
    s->DriveConsumption = -2;
    s->StepUpdate(0.5f);
    EXPECT_FLOAT_EQ(s->Fuel(), 99.5f);
    s->power = 1;
    s->StepUpdate(0.5f);
    EXPECT_FLOAT_EQ(s->Fuel(), 98.5f);
    s->SetTurbo(true);
    s->StepUpdate(0.5f);
    EXPECT_FLOAT_EQ(s->Fuel(), 96.5f);
    s->set_ManualControll(false);
    s->StepUpdate(0.5f);
    EXPECT_FLOAT_EQ(s->Fuel(), 96.5f) << "no burn while the lock steers";
    // An immortal tug is topped up during the step: fuel 5 and health 3 both come back as 50.
    s->isImmortal = true;
    s->_fuel = 5;
    s->_heals = 3;
    s->StepUpdate(0.02f);
    EXPECT_EQ(s->Fuel(), 50);
    EXPECT_EQ(s->Heals(), 50);
}

struct TugDataTest : TugStateTest {
    DataManager* data = nullptr;
    simtest::FakeCable* cable = nullptr;
    void SetUp() override {
        TugStateTest::SetUp();
        data = MakeStore();
        cable = tug.go->AddComponent<simtest::FakeCable>();
        s->Rope = engine::Ref<engine::Component>(cable);
    }
    void drums(std::vector<int> ids) {
        for (int id : ids) {
            // The id is the drum's winch level and also the index of its rope record; its place in
            // the list is a separate number, and that is what currentDrum holds.
            auto* d = engine::GameObject::Create("Drum" + std::to_string(id), tug.go->transform());
            cable->drums.push_back({engine::Ref<engine::GameObject>(d), id});
        }
    }
};

TEST_F(TugDataTest, WinchShowsTheHighestDrumTheShipAllows) {
    drums({0, 1, 2, 3});
    // The limit is inclusive: levels 0, 1 and 2 fit and 3 does not. The rope records get different
    // speeds, so reading the wrong one would show in rollOn.
    data->ships[0].MaxLevelWinch = 2;
    data->Ropes[0].SpeedRollingOn = 1;
    data->Ropes[1].SpeedRollingOn = 2;
    data->Ropes.push_back(data->Ropes[0]);
    data->Ropes[2].SpeedRollingOn = 7;
    data->Ropes[2].SpeedRollingOff = 8;
    s->setData(data, &data->ships[0]);
    s->setWinches();
    EXPECT_EQ(cable->currentDrum, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cable->drums[i].circle->activeSelf(), i == 2) << i;
    EXPECT_EQ(cable->rollOn, 7);
    EXPECT_EQ(cable->rollOff, 8);
    EXPECT_EQ(cable->winchForce, data->ships[0].getWinchPower());
    EXPECT_EQ(cable->breakTime, data->ships[0].getWinchTimer());
}

TEST_F(TugDataTest, ADrumNamingAMissingRopeIsClampedAndLogged) {
    // List position and level differ here: the level 5 drum sits at position 1, so currentDrum
    // must be 1 while the rope lookup starts from 5.
    drums({0, 5});
    data->ships[0].MaxLevelWinch = 9;
    data->Ropes[1].SpeedRollingOn = 4;
    s->setData(data, &data->ships[0]);
    s->setWinches();
    EXPECT_EQ(cable->currentDrum, 1);
    EXPECT_EQ(cable->rollOn, 4) << "rope index 5 clamped to the last rope";
    EXPECT_TRUE(engine::Log::CapturedContains("outside the rope list", engine::LogLevel::Error));
    // No drum fits the winch level: the first drum, with an error.
    cable->drums.clear();
    // Both levels exceed the limit of 1, so nothing qualifies and the choice falls back to
    // position 0.
    drums({3, 4});
    data->ships[0].MaxLevelWinch = 1;
    s->setWinches();
    EXPECT_EQ(cable->currentDrum, 0);
    EXPECT_TRUE(engine::Log::CapturedContains("no winch drum fits", engine::LogLevel::Error));
}

TEST_F(TugDataTest, DamageCoefficientComesFromTheThirdFlagSlot) {
    s->setData(data, &data->ships[0]);
    EXPECT_EQ(s->GetDamageCoef(), 1);
    data->FlagSlots[2].Coeficient = 0.5f;
    EXPECT_EQ(s->GetDamageCoef(), 1) << "only while the slot is active";
    data->FlagSlots[2].IsActivated = true;
    EXPECT_EQ(s->GetDamageCoef(), 0.5f);
    // Removes the slot at index 2 altogether. The coefficient then falls back to the neutral 1, as
    // for an inactive slot, but an error is logged too.
    data->FlagSlots.resize(2);
    EXPECT_EQ(s->GetDamageCoef(), 1);
    EXPECT_TRUE(engine::Log::CapturedContains("flag slot 2 missing", engine::LogLevel::Error));
}

}  // namespace
