/*
 * Checks the buoyancy of a floating point at three stages: the controller as plain arithmetic, a
 * single point pushing its rigid body, and the water measuring a list of points during an engine
 * frame. The test bodies have neither gravity nor drag, so a change of velocity over a step can be
 * read back as the lift that caused it. Depth links the stages: the water writes it from the
 * surface height, and the point reads it to decide whether to push, with positive values above the
 * surface.
 */
#include "simulation/PhysicsPoint.h"

#include <cmath>

#include "platform/physics/Rigidbody2D.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct BuoyancyTest : SimFixture {
    engine::Rigidbody2D* body(float mass = 3, float y = 0) {
        auto* go = engine::GameObject::Create("Body");
        go->transform()->set_position({0, y, 0});
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->set_mass(mass);
        rb->set_gravityScale(0);
        rb->set_drag(0);
        return rb;
    }
    // The y velocity a point's last lift gave its body over one step.
    float liftAfterStep(engine::Rigidbody2D* rb) {
        // Force is mass times velocity change over time: a mass of 3 that gains 0.667 in 0.02 s
        // reads as 100. Call this after ExecuteBody, because the push takes effect when the frame
        // integrates it.
        const float before = rb->velocity().y;
        eng->Frame(0.02f);
        return (rb->velocity().y - before) * rb->mass() / 0.02f;
    }
};

TEST_F(BuoyancyTest, ControllerEvaluationIsPIDOverTheFixedStep) {
    PhysicsPoint p;
    p.Init(100, 0.5f, 2);
    // The integral is a running sum, so the expected values below hold only if it begins at zero.
    p.I = 0;
    // e = 1 - 0.25 = 0.75: P 75, I 0.75 x 0.02 x 0.5, D 0.75 / 0.02 x 2.
    EXPECT_NEAR(p.PID(1, 0.25f), 75 + 0.5f * 0.015f + 2 * 37.5f, 1e-3f);
    EXPECT_FLOAT_EQ(p.P, 0.75f);
    EXPECT_FLOAT_EQ(p.Er, 0.75f);
    // Same error again: no derivative, the integral grows.
    EXPECT_NEAR(p.PID(1, 0.25f), 75 + 0.5f * 0.03f, 1e-3f);
    // Gains of zero switch their terms off (the integral then stays).
    p.Init(10, 0, 0);
    const float I = p.I;
    EXPECT_FLOAT_EQ(p.PID(0, 1), -10);
    EXPECT_EQ(p.I, I);
}

TEST_F(BuoyancyTest, MassBasedSpeedCapIsSetOnceFromTheBaseMass) {
    struct Case {
        float mass, cap;
    } cases[] = {{3, 8}, {40, 1}, {35, 1}, {-400, 100}};
    for (const auto& c : cases) {
        PhysicsPoint p;
        // A cap of -1 counts as not chosen yet, so the first Init replaces it. The second Init
        // runs with a mass of 1 and must leave the chosen cap alone.
        p.ForceY = -1;
        p.StandartMass = c.mass;
        p.Init(250, 0.15f, 7.5f);
        EXPECT_FLOAT_EQ(p.ForceY, c.cap) << c.mass;
        p.StandartMass = 1;
        p.Init(250, 0.15f, 7.5f);
        EXPECT_FLOAT_EQ(p.ForceY, c.cap) << "once replaced, the cap stays";
    }
}

TEST_F(BuoyancyTest, ConstructedPointStartsAboveTheSurfaceWithItsBodyMassBounds) {
    auto* rb = body(2.5f);
    PhysicsPoint p(rb, 123456, 1.25f);
    EXPECT_EQ(p.Depth, 5);
    EXPECT_EQ(p.I, 10);
    EXPECT_EQ(p.point.get(), rb->transform());
    EXPECT_EQ(p.StandartMass, 2.5f);
    EXPECT_EQ(p.MaxMass, 25000) << "the maxMass argument is not used";
    EXPECT_EQ(p.offsetPointStart, 1.25f);
    EXPECT_EQ(p.Kp, 250);
}

TEST_F(BuoyancyTest, MassChangesStayInBoundsAndReportTheFill) {
    auto* rb = body(2);
    PhysicsPoint p(rb, 0, 0);
    // The fill is the share of the range from base mass 2 to maximum 6: a mass of 4 gives (4 - 2)
    // / (6 - 2) = 0.5, and the two oversized changes stop at 1 and 0.
    p.MaxMass = 6;
    std::vector<float> fills;
    p.onMassChange.Add(engine::Delegate<float>([&](float f) { fills.push_back(f); }));
    p.addMass(2);
    EXPECT_FLOAT_EQ(rb->mass(), 4);
    p.addMass(100);
    EXPECT_FLOAT_EQ(rb->mass(), 6);
    p.subMass(100);
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    EXPECT_EQ(fills, (std::vector<float>{0.5f, 1.0f, 0.0f}));
}

TEST_F(BuoyancyTest, LiftOnlyWhileSubmergedAndBelowTheSpeedCap) {
    auto* rb = body(3);
    PhysicsPoint p(rb, 0, 1.5f);  // target depth 0
    p.Init(100, 0, 0);
    // 0.001 above the surface: no lift, controller untouched.
    p.Depth = 0.001f;
    // A marker value: had the controller run, it would have overwritten this with the current
    // error.
    p.Er = 7;
    p.ExecuteBody();
    EXPECT_EQ(p.force, 0);
    EXPECT_EQ(p.Er, 7);
    EXPECT_NEAR(liftAfterStep(rb), 0, 1e-4f);
    // Exactly at the surface it is lifted: target 0 - depth 0 gives 0; below it pushes up.
    p.offsetPoint = 2.5f;  // target +1
    p.Depth = 0;
    p.ExecuteBody();
    EXPECT_FLOAT_EQ(p.force, 100);
    EXPECT_NEAR(liftAfterStep(rb), 100, 0.05f);
    // Rising faster than the cap: no force, but the controller still runs.
    rb->set_velocity({0, 2});
    // The body rises at 2 against a cap of 1. The error still becomes 1 - (-0.5) = 1.5, which
    // shows that the cap blocks the push and not the evaluation.
    p.ForceY = 1;
    p.Depth = -0.5f;
    p.ExecuteBody();
    EXPECT_FLOAT_EQ(p.Er, 1.5f);
    EXPECT_NEAR(liftAfterStep(rb), 0, 1e-3f);
    // ForceK 0: no lift, controller evaluated.
    rb->set_velocity({0, 0});
    p.ForceK = 0;
    p.Depth = -1;
    p.ExecuteBody();
    EXPECT_EQ(p.force, 0);
    EXPECT_FLOAT_EQ(p.Er, 2);
}

TEST_F(BuoyancyTest, WaterMeasuresEveryPointAgainstTheSurfaceAndSkipsBrokenEntries) {
    auto rig = MakeWater(false);
    rig.physic->Kp = 40;
    rig.physic->Ki = 0;
    rig.physic->Kd = 0;
    rig.physic->Init();
    auto* rb = body(1, -0.7f);
    auto p = std::make_shared<PhysicsPoint>(rb, 0, 1.5f);
    auto orphan = std::make_shared<PhysicsPoint>();  // no transform
    // The two unusable entries come first, so a loop that gave up on them would leave the real
    // point unmeasured.
    rig.hub->ObjectsInWater = {nullptr, orphan, p};
    Waves set(1, 0.1f, 0, 30);
    set.set_StartPosition(3);
    set.AddWave();
    rig.hub->set_WavesSet(&set);
    eng->Frame(0.02f);
    const float surface = rig.physic->StaticWaves(0) + WaterPhysic::DynamicWaves(0, set.WaveParams()[0]);
    EXPECT_NEAR(p->Depth, -0.7f - surface, 1e-5f);
    EXPECT_EQ(p->Kp, 40) << "the water's gains";
    EXPECT_EQ(orphan->Depth, 5) << "skipped";
    EXPECT_NEAR(p->force, 40 * (0 - p->Depth), 1e-3f);
    EXPECT_EQ(rig.hub->Points.size(), 90u);
}

}  // namespace
