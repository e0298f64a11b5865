/*
 * Checks how a tug's state drives its smoke, sparks and fire. Each case changes the temperature,
 * speed, turbo, cooling or health on the tug, then reads the particle systems' emission and start
 * colour. The state changes are picked up on the next frame, so a frame is run before reading,
 * except for the breakdown, which acts at once.
 */
#include "simulation/ShipSmokeController2.h"

#include "simulation/ShipPhysic.h"
#include "support/BodilessTugRig.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct SmokeTest : SimFixture {
    simtest::BodilessTug tug;
    ShipSmokeController2* smoke = nullptr;
    engine::ParticleSystem *big = nullptr, *small = nullptr, *sparks = nullptr, *fire = nullptr;
    void SetUp() override {
        SimFixture::SetUp();
        tug = simtest::MakeBodilessTug(0);
        auto* phys = tug.go->AddComponent<ShipPhysic>();
        // Has to be set before the first frame, since the controller keeps it as its own
        // max_speed.
        phys->maxSpeed = 10;
        tug.ship->shipPhysic = phys;
        tug.ship->maxTemp = 90;
        tug.ship->minTemp = 30;
        auto* go = engine::GameObject::Create("Smoke", tug.go->transform());
        go->SetActive(false);
        smoke = go->AddComponent<ShipSmokeController2>();
        auto ps = [&](const char* n) {
            auto* p = engine::GameObject::Create(n, go->transform())->AddComponent<engine::ParticleSystem>();
            // Emission starts off, so a system found emitting later was switched on by the
            // controller.
            p->emission.enabled = false;
            return p;
        };
        smoke->smokeBig = big = ps("Big");
        smoke->smokeSmall = small = ps("Small");
        smoke->overheatSparks = sparks = ps("Sparks");
        smoke->Fire = fire = ps("Fire");
        go->SetActive(true);
        engine::SceneRegistry::Of(tug.ship).Register<ShipController>(tug.ship);
        Frames(1);
    }
};

TEST_F(SmokeTest, HeatDarkensTheSmokeAndSparksShowWhenHotOrOnTurbo) {
    ASSERT_TRUE(smoke->isInit);
    EXPECT_FLOAT_EQ(smoke->max_speed, 10);
    EXPECT_FLOAT_EQ(smoke->overheatTemp, 70);
    tug.ship->_temperature = 50;
    tug.ship->currentSpeed = 5;
    // 50 is below the overheat limit of 70, so the blend towards black is 0. Speed 5 of 10 gives a
    // rate of 4 + 0.5 x 8 = 8.
    Frames(1);
    EXPECT_EQ(big->main.startColor.color(), Blend8(smoke->whiteSmokeColor, smoke->blackSmokeColor, 0));
    EXPECT_FLOAT_EQ(big->emission.rateOverTime.constant(), 8) << "half way along 4..12 at half speed";
    EXPECT_FALSE(sparks->emission.enabled);
    tug.ship->isTurbo = true;
    Frames(1);
    EXPECT_TRUE(sparks->emission.enabled) << "the turbo shows sparks even when cool";
    EXPECT_TRUE(fire->emission.enabled);
    tug.ship->isTurbo = false;
    Frames(1);
    EXPECT_FALSE(sparks->emission.enabled);
    tug.ship->_temperature = 95;
    Frames(1);
    EXPECT_TRUE(sparks->emission.enabled);
    EXPECT_EQ(big->main.startColor.color(), Blend8(smoke->whiteSmokeColor, smoke->blackSmokeColor, 0.75f));
    // Cooling above 0.5: white steam, no sparks.
    tug.ship->CollingSystem = 0.6f;
    // The temperature is still 95, so it is the cooling alone that overrides both the dark colour
    // and the sparks.
    Frames(1);
    EXPECT_FALSE(sparks->emission.enabled);
    EXPECT_EQ(big->main.startColor.color(), smoke->whiteSmokeColor);
    EXPECT_EQ(small->main.startColor.color(), smoke->whiteSmallSmokeColor);
    // Broken: everything off.
    tug.ship->set_Heals(0);
    // No frame has run since the health reached 0, so the emission is cut within that call.
    EXPECT_FALSE(big->emission.enabled);
    EXPECT_FALSE(smoke->isEnable);
}

}  // namespace
