/*
 * Checks the timed boost that a tug gets for releasing its turbo at the right gauge value before a
 * wave. The fixture wires a tug, a rope, a barge and a water hub that stands still. Tests place a
 * wave through the hub, let a frame start the check, then set the gauge and raise the tug's turbo
 * event. The outcome is read from the tug's acceleration, the speed limit, the rope's state and
 * the barge brake. That order matters, since the bands exist only while a wave is being checked.
 */
#include "simulation/AccelerationScript.h"

#include "platform/physics/Rigidbody2D.h"
#include "simulation/CableComponent.h"
#include "simulation/ShipPhysic.h"
#include "simulation/ShipUI.h"
#include "support/BodilessTugRig.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

// A barge of two bodies: the hull (main body) and one solid cargo piece.
class FakeBarge : public engine::Component, public IPlatform {
  public:
    std::vector<PhysicsPointPtr> bodys;
    engine::Rigidbody2D* hull = nullptr;
    engine::Rigidbody2D* cargo = nullptr;
    // Plain settings, not sums over the bodies. The brake test works out its forces from these two
    // values, and the masses of the bodies only decide how strongly each one reacts.
    float allMass = 10, originMass = 2;
    engine::Event<> cargoDamage;
    const std::vector<PhysicsPointPtr>& PlatformBodys() const override { return bodys; }
    engine::Transform* PlatformMiddlePoint() const override { return nullptr; }
    ShadowObject* PlatformShadow() override { return nullptr; }
    float PlatformAllMass() const override { return allMass; }
    engine::Rigidbody2D* PlatformLastBody() const override { return hull; }
    std::vector<engine::Rigidbody2D*> PlatformCargoBodies() const override {
        return cargo ? std::vector<engine::Rigidbody2D*>{cargo} : std::vector<engine::Rigidbody2D*>{};
    }
    PhysicsPointPtr PlatformGeneralPoint() const override { return bodys.empty() ? nullptr : bodys.front(); }
    engine::Transform* PlatformRopePoint() const override { return nullptr; }
    void PlatformSetJoint(float, float) override {}
    engine::Event<>* PlatformCargoDamage() override { return &cargoDamage; }
    float PlatformFirstCargoOriginMass() const override { return originMass; }
};

// Makes a body without gravity, so a change in its velocity comes from the forces under test.
engine::Rigidbody2D* FreeBody(const char* name, float mass) {
    auto* go = engine::GameObject::Create(name);
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->set_gravityScale(0);
    rb->set_mass(mass);
    return rb;
}

struct BoostTest : SimFixture {
    simtest::BodilessTug tug;
    AccelerationScript* boost = nullptr;
    ShipPhysic* phys = nullptr;
    CableComponent* rope = nullptr;
    WaveGenerator* hub = nullptr;
    FakeBarge* barge = nullptr;

    void SetUp() override {
        SimFixture::SetUp();
        tug = simtest::MakeBodilessTug(0);
        // Kept inactive until its parts and references are set, so no component wakes up to a
        // half-built tug.
        tug.go->SetActive(false);
        phys = tug.go->AddComponent<ShipPhysic>();
        tug.ship->shipPhysic = phys;
        tug.go->AddComponent<ShipUI>();
        boost = tug.go->AddComponent<AccelerationScript>();
        rope = tug.go->AddComponent<CableComponent>();
        tug.ship->Rope = rope;
        tug.ship->minTemp = 30;
        tug.ship->maxTemp = 90;
        // Lies within the working range of 30 to 90, so temperature does not hold back the check
        // unless a test changes it.
        tug.ship->_temperature = 50;
        phys->maxSpeed = 10;
        // The water hub only reports the wave distance here; it does not run.
        auto* water = engine::GameObject::Create("Water");
        hub = water->AddComponent<WaveGenerator>();
        hub->set_enabled(false);
        // Far behind the tug, so no wave check begins until a test places a wave.
        hub->distanceToWaveAbsolute = -9999;
        tug.ship->Water = hub;
        barge = engine::GameObject::Create("Barge")->AddComponent<FakeBarge>();
        tug.ship->_platform = barge;
        tug.ship->_platformObject = barge;
        tug.go->SetActive(true);
        // Raised by hand in place of the ship's own start, and only after activation, when the
        // components are awake to hear it.
        tug.ship->onInit.Invoke();
        Frames(1);
    }

    // A wave 50 units ahead, the tug at 80 % of its speed limit.
    void WaveAhead() {
        hub->distanceToWaveAbsolute = 50;
        tug.ship->currentSpeed = 8;
        Frames(1);
    }
    // Lets the turbo go at a gauge value.
    void Release(float gauge) {
        // The gauge has to be set before the event, because the release is judged by the value
        // found at that moment.
        tug.ship->TurboCount = gauge;
        tug.ship->onTurboEnable.Invoke(false);
    }
    // The centre of the green band, or -1 while the bands are hidden. Tests must read it before a
    // boost or damage hides them.
    float Green() const { return boost->ZoneCenter(); }
};

// A centre is 0.041667 + k x 0.083334 with k from 1 to 10, so it runs from 0.125001 to 0.875007.
// The value on an edge never belongs to the band inside that edge.
TEST_F(BoostTest, BandCentresAreTenStepsAndTheJudgingBoundsAreStrict) {
    // The centre can differ from call to call, so many draws are needed to test the range.
    for (int i = 0; i < 60; ++i) {
        boost->SetZones(false);
        const float c = boost->ZoneCenter();
        const float k = (c - 0.041667f) / 0.083334f;
        EXPECT_NEAR(k, std::round(k), 1e-4f) << c;
        EXPECT_GE(std::lround(k), 1);
        EXPECT_LE(std::lround(k), 10);
    }
    boost->isTutorial = true;  // the lesson's centre: 0.875007
    boost->SetZones(false);
    // Entry 0 is the lower yellow band and entry 1 the green one, with x as the lower edge and y
    // as the upper. It is a copy, so later calls to SetZones do not change it.
    const auto z = boost->m_CurrentZones;
    using Z = AccelerationScript::Zone;
    struct Case {
        float x;
        Z want;
        const char* what;
    } cases[] = {
        {0.875007f, Z::Green, "the centre"},
        {z[1].x, Z::Yelloy, "the green band's lower edge counts as yellow"},
        {z[1].y, Z::Yelloy, "the green band's upper edge counts as yellow"},
        {0.8f, Z::Yelloy, "inside the lower yellow"},
        {z[0].x, Z::none, "the lower yellow's lower edge is outside"},
        {0.7f, Z::none, "below every band"},
        {1.0f, Z::Yelloy, "a full gauge lies in the upper yellow (it reaches 1.000008)"},
        {0.0f, Z::none, "an emptied gauge"},
    };
    for (const Case& c : cases) EXPECT_EQ(boost->GetZone(c.x), c.want) << c.what;
    boost->SetZones(true);
    EXPECT_EQ(boost->GetZone(0.875007f), Z::none) << "hidden bands judge nothing";
    EXPECT_EQ(boost->ZoneCenter(), -1);
}

// The effects end in a fixed order. The acceleration drops between 3.30 and 3.40 s, then the
// rope's protection and the doubled limit go by 3.60 s, and only then is the barge braked. The
// rope thus stays protected while the tug is still being pushed.
TEST_F(BoostTest, APerfectBoostRunsItsTimeThenEveryEffectEnds) {
    WaveAhead();
    ASSERT_TRUE(boost->m_IsCheckWave);
    ASSERT_GT(Green(), 0) << "bands shown";
    Release(Green());
    EXPECT_EQ(Green(), -1) << "the bands hide after a boost";
    EXPECT_FLOAT_EQ(phys->maxSpeed, 20) << "the speed limit doubles";
    EXPECT_TRUE(rope->isImmortal);
    Seconds(0.06f);
    EXPECT_FLOAT_EQ(tug.ship->AccelerationCoef, 6);
    Seconds(3.24f);  // 3.30 s
    EXPECT_GT(tug.ship->AccelerationCoef, 1);
    Seconds(0.1f);  // 3.40 s
    EXPECT_FLOAT_EQ(tug.ship->AccelerationCoef, 1);
    EXPECT_TRUE(rope->isImmortal) << "the boost state lasts 0.2 s longer";
    Seconds(0.2f);  // 3.60 s
    EXPECT_FALSE(rope->isImmortal);
    EXPECT_FLOAT_EQ(phys->maxSpeed, 10);
    EXPECT_GT(boost->m_PlatformBrakeLeft, 0) << "the barge brake follows";
}

TEST_F(BoostTest, AYellowBoostIsWeakerAndShorter) {
    WaveAhead();
    // A release 0.06 below the centre misses the green band but is still inside the lower yellow
    // one.
    Release(Green() - 0.06f);
    Seconds(0.06f);
    EXPECT_FLOAT_EQ(tug.ship->AccelerationCoef, 3);
    // The push ends between 1.00 and 1.10 s and the boost state between 1.10 and 1.30 s, so the
    // state outlasts the push here as well.
    Seconds(0.94f);  // 1.00 s
    EXPECT_GT(tug.ship->AccelerationCoef, 1);
    Seconds(0.1f);  // 1.10 s
    EXPECT_FLOAT_EQ(tug.ship->AccelerationCoef, 1);
    EXPECT_TRUE(rope->isImmortal);
    Seconds(0.2f);  // 1.30 s
    EXPECT_FALSE(rope->isImmortal);
}

TEST_F(BoostTest, NoBoostWhenSlowDamagedOutsideTheBandsOrTwicePerWave) {
    WaveAhead();
    // The speed is compared with the limit: 3 of 10 is 30 %, too slow even for a release at the
    // exact centre.
    tug.ship->currentSpeed = 3;  // below 35 % of 10
    Release(Green());
    EXPECT_FALSE(boost->IsBoosting());
    tug.ship->currentSpeed = 8;
    Release(0.0f);  // outside: the check goes on
    EXPECT_FALSE(boost->IsBoosting());
    // Neither refused release has used up the wave, so the bands are still there for another try.
    EXPECT_GT(Green(), 0);
    tug.ship->set_Heals(99);  // any health change counts as damage
    EXPECT_EQ(Green(), -1);
    // A fixed gauge value is used because the bands are hidden and their centre now reads -1.
    Release(0.875007f);
    EXPECT_FALSE(boost->IsBoosting()) << "no boost after damage during the wave";
    // The wave passes; the next one starts a fresh check with fresh flags.
    hub->distanceToWaveAbsolute = -6;
    // The check has to see the wave behind the tug and end. Without this frame the next wave would
    // continue the old check, with the damage still held against it.
    Frames(1);
    EXPECT_FALSE(boost->m_IsCheckWave);
    WaveAhead();
    Release(Green());
    EXPECT_TRUE(boost->IsBoosting());
    Release(0.875007f);
    Seconds(4);
    EXPECT_FLOAT_EQ(tug.ship->AccelerationCoef, 1) << "one boost per wave";
}

TEST_F(BoostTest, AnEngineOutsideItsWorkingRangeWaitsForTheCheck) {
    // This is above the maximum of 90, so the check does not start although the wave is near and
    // the speed is high enough.
    tug.ship->_temperature = 95;
    WaveAhead();
    EXPECT_FALSE(boost->m_IsCheckWave);
    tug.ship->_temperature = 60;
    // The same wave is still ahead, so an overheated engine only delays the check and does not
    // forfeit the wave.
    Frames(1);
    EXPECT_TRUE(boost->m_IsCheckWave);
}

TEST_F(BoostTest, TheBargeBrakeRunsOneAndAHalfGameSecondsOfFixedSteps) {
    barge->hull = FreeBody("Hull", 5);
    barge->cargo = FreeBody("Cargo", 1);
    auto hullPoint = std::make_shared<PhysicsPoint>();
    hullPoint->body = barge->hull;
    barge->bodys = {hullPoint};
    // The tug's main body is entry 2 of its hull points.
    engine::Rigidbody2D* tugBody = FreeBody("TugBody", 5);
    tug.ship->Bodys[2]->body = tugBody;
    tugBody->set_velocity({2, 0});
    barge->hull->set_velocity({5, 0});
    barge->cargo->set_velocity({5, 0});

    // Called directly, so the brake is measured without a boost changing the speeds first.
    boost->PlatformBraking();
    engine::Time::set_timeScale(0);
    Frames(10);
    EXPECT_FLOAT_EQ(boost->m_PlatformBrakeLeft, 1.5f) << "a paused game holds the brake";
    EXPECT_FLOAT_EQ(barge->hull->velocity().x, 5);
    engine::Time::set_timeScale(1);
    // At normal speed one frame is one fixed step of 0.02 s. The hull gets 10 x 3 = 30 on a mass
    // of 5, which is 6 a second and 0.12 a step, so 5 becomes 4.88. The cargo gets 2 x 3 = 6 on a
    // mass of 1 and slows equally.
    Frames(1);
    // One step: the hull takes m_AllMass x 3 leftwards, the cargo OriginMass x 3.
    EXPECT_NEAR(barge->hull->velocity().x, 5 - 10.0f * 3 / 5 * 0.02f, 1e-3f);
    EXPECT_NEAR(barge->cargo->velocity().x, 5 - 2.0f * 3 / 1 * 0.02f, 1e-3f);
    EXPECT_NEAR(boost->m_PlatformBrakeLeft, 1.48f, 1e-5f);
    // At half speed (two frames per fixed step) the brake still lasts 75 fixed steps.
    engine::Time::set_timeScale(0.5f);
    // 1.48 s are left, which is 74 steps. These 147 frames complete 73 of them and half of the
    // last, and the next two frames finish it.
    Frames(147);  // 73.5 more steps
    EXPECT_GT(boost->m_PlatformBrakeLeft, 0);
    Frames(2);
    EXPECT_EQ(boost->m_PlatformBrakeLeft, 0);
    const float v = barge->hull->velocity().x;
    // Four frames are two more fixed steps. With no gravity on the hull, an unchanged speed means
    // that no braking force is left.
    Frames(4);
    EXPECT_FLOAT_EQ(barge->hull->velocity().x, v) << "the brake has ended";
}

// In the lesson the press itself gives the boost, with no gauge value set and no release. Both
// lesson flags are then cleared, so later boosts are judged in the normal way.
TEST_F(BoostTest, TheLessonGivesAPerfectBoostOnPressing) {
    boost->isTutorial = true;
    boost->SetNeededSlide();
    WaveAhead();
    ASSERT_TRUE(boost->m_IsCheckWave);
    EXPECT_FLOAT_EQ(Green(), 0.875007f);
    tug.ship->onTurboEnable.Invoke(true);
    EXPECT_TRUE(boost->IsBoosting());
    EXPECT_FALSE(boost->isTutorial);
    EXPECT_FALSE(boost->isNeededSlide);
}

}  // namespace
