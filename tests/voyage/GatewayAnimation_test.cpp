// The lock's moving parts built in code: gate timings that follow the distance still to go,
// gears that turn with the gate's travel, and a structure move that is already at its end.
#include "voyage/GatewayAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineRig.h"

using namespace engine;
using rivertow::GatewayAnimation;

namespace {

class GatewayAnimationTest : public rigs::RigTest<rigs::EngineRig> {
  protected:
    // The gate has 10 units to travel in 4 seconds, or 2.5 units per second, while its cap slides
    // 2 units sideways. The parts are assigned before the first frame runs, so the component finds
    // them in place.
    void SetUp() override {
        StartEngine();
        GameObject* root = GameObject::Create("Structure");
        anim = root->AddComponent<GatewayAnimation>();
        auto child = [&](const char* name, Vector3 at) {
            GameObject* g = GameObject::Create(name, root->transform());
            g->transform()->set_localPosition(at);
            return g->transform();
        };
        GatewayAnimation::Gate& g = anim->_gateLeft;
        g.gate = child("Gate", {-5, -6, 0});
        g.gatePositionClose = {-5, -6, 0};
        g.gatePositionOpen = {-5, 4, 0};
        g.gateCap = child("Cap", {-5, 5, 0});
        g.gateCapPositionClose = {-5, 5, 0};
        g.gateCapPositionOpen = {-7, 5, 0};
        g.gearFirst = child("G1", {});
        g.gearFirstBack = child("G1b", {});
        g.gearSecond = child("G2", {});
        g.gearSecondBack = child("G2b", {});
        g.gearRadius = 0.5f;
        anim->_OpenTime = 4;
        anim->_gatewayPositionUp = {0, 0, 0};
        anim->_gatewayPositionDown = {0, -4, 0};
        Step(1);
    }
    // Angle difference folded into (-180, 180].
    static float Turn(float a, float b) {
        // fmod keeps the sign of the dividend and stays within one circle, so a single correction
        // is enough: 350 against 10 gives 340, then -20. A difference of exactly -180 becomes 180.
        float d = std::fmod(a - b, 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }
    float gateY() const { return anim->_gateLeft.gate->localPosition().y; }
    GatewayAnimation* anim = nullptr;
};

TEST_F(GatewayAnimationTest, HalfOpenGateClosesAndReopensInHalfTheTime) {
    anim->GateUse(anim->_gateLeft, GatewayAnimation::GateActions::Open);
    Seconds(2);
    EXPECT_NEAR(gateY(), -1, 0.2f) << "linear: halfway after half the time";
    EXPECT_TRUE(anim->_gateLeft.inAnimation());
    // From height -1 the gate has 5 of its 10 units left to the open position, hence 2 of the 4
    // seconds.
    EXPECT_NEAR(anim->RemainingOpenTime(anim->_gateLeft, -1), 2, 1e-4);
    EXPECT_NEAR(anim->_gateLeft.gateCap->localPosition().x, -6, 0.1f);
    // Reversed midway: closing takes the half it has travelled.
    const float from = gateY();
    anim->GateUse(anim->_gateLeft, GatewayAnimation::GateActions::Close);
    // The share already travelled sets the time: from -1 it is 5 / 10 of 4 seconds, so 2 seconds.
    // The two waits that follow end 0.2 seconds before and after that moment, which catches a gate
    // that closes too fast as well as one too slow.
    const float needed = 4 * (from + 6) / 10;
    Seconds(needed - 0.2f);
    EXPECT_FALSE(anim->_gateLeft.IsOpen());
    EXPECT_GT(gateY(), -6 + 0.1f);
    Seconds(0.4f);
    EXPECT_NEAR(gateY(), -6, 1e-3);
    EXPECT_FALSE(anim->_gateLeft.inAnimation());
    // From closed, opening takes the whole time and then runs the gate's callback.
    int done = 0;
    // Set after the earlier moves have ended, so the counter sees this opening alone.
    anim->_gateLeft.callBack = [&] { ++done; };
    anim->GateUse(anim->_gateLeft, GatewayAnimation::GateActions::Open);
    Seconds(3.8f);
    EXPECT_EQ(done, 0);
    Seconds(0.4f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(anim->OpenGateLeft());
}

TEST_F(GatewayAnimationTest, GearsTurnOneCirclePerPerimeterOfTravelTheSecondPairBackwards) {
    // A circle of radius 0.5 measures about 3.14, so the travel makes roughly 3.18 turns. The
    // angles are compared through Turn so that whole circles drop out.
    const float turns = 10 / anim->_gateLeft.Perimeter();  // 10 units of travel
    anim->GateUse(anim->_gateLeft, GatewayAnimation::GateActions::Open);
    Seconds(4.2f);
    auto& g = anim->_gateLeft;
    // Opening moves the gate up: d = (y now - target) / perimeter is negative.
    EXPECT_NEAR(Turn(g.gearFirst->localAngle(), -turns * 360), 0, 0.5f);
    EXPECT_NEAR(Turn(g.gearFirstBack->localAngle(), -turns * 360), 0, 0.5f);
    EXPECT_NEAR(Turn(g.gearSecond->localAngle(), turns * 360), 0, 0.5f);
    EXPECT_NEAR(Turn(g.gearSecondBack->localAngle(), turns * 360), 0, 0.5f);
    // The snap turns them back at once.
    anim->set_OpenGateLeft(false);
    // No frame runs between the snap and these checks, so gears, gate and cap must all be back
    // when the call returns.
    EXPECT_NEAR(Turn(g.gearFirst->localAngle(), 0), 0, 0.5f);
    EXPECT_NEAR(gateY(), -6, 1e-4);
    EXPECT_NEAR(g.gateCap->localPosition().x, -5, 1e-4);
}

TEST_F(GatewayAnimationTest, StructureAtItsTargetArrivesAtOnceAndPositionsRoundToCents) {
    // Moving the structure along x must not change whether it counts as up.
    anim->relocate(300);
    EXPECT_TRUE(anim->IsUp());
    EXPECT_FLOAT_EQ(anim->transform()->localPosition().x, 300);
    int arrived = 0;
    // The structure is already up, so the callback has to run inside the call; the next line
    // checks it before any frame passes.
    anim->GatewayUse(GatewayAnimation::GatewayActions::Up, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    anim->GatewayUse(GatewayAnimation::GatewayActions::Down, [&] { ++arrived; });
    // Half of the 4 units down after 2.5 seconds means 5 seconds for the whole way, which the
    // second wait passes by 0.2.
    Seconds(2.5f);
    EXPECT_NEAR(anim->transform()->localPosition().y, -2, 0.1f);
    Seconds(2.7f);
    EXPECT_EQ(arrived, 2);
    EXPECT_FALSE(anim->IsUp());
    EXPECT_TRUE(GatewayAnimation::SamePosition({1.004f, 0, 0}, {1.0f, 0, 0}));
    EXPECT_FALSE(GatewayAnimation::SamePosition({1.006f, 0, 0}, {1.0f, 0, 0}));
    // 0.125 is exact in binary, so it is a true half: 12.5 hundredths round to 12 and match, where
    // rounding halves up would give 13.
    EXPECT_TRUE(GatewayAnimation::SamePosition({0.125f, 0, 0}, {0.12f, 0, 0})) << "halves to even";
}

}  // namespace
