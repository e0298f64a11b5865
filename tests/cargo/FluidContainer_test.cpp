/*
 * The tests hang tanks on a barge and follow the fill as it is set, poured in or knocked out,
 * along with the body mass, bar, hatch motor and filling area that depend on it. Tanks must be
 * added before InitBarge, which gives each its body and material. Pouring goes through the barge:
 * a filling collider entering a tank's area makes that tank the barge's current one, and addFluid
 * reaches only the current tank.
 */
#include "cargo/FluidContainer.h"

#include <gtest/gtest.h>

#include "core/HPBarRound.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/BargeRig.h"
#include "support/WaterRig.h"

namespace {

using rivertow::FluidContainer;

// A barge with tanks: each tank has a hatch on a motor hinge, a filling trigger, a fill bar
// and a spill effect.
class FluidTest : public simtest::SimFixture {
  protected:
    void SetUp() override {
        SimFixture::SetUp();
        dm = MakeStore();
        rig = simtest::MakeBarge(true);
    }

    // Wires by hand the parts a tank expects and lists it in the barge's FluidContainers. The fill
    // is written straight to progress, so it is simply the state that the barge's Init finds.
    FluidContainer* AddTank(float x = 0, float fill = 0) {
        auto* go = engine::GameObject::Create("Tank", rig.go->transform());
        go->transform()->set_position({x, 0.5f, 0});
        auto* t = go->AddComponent<FluidContainer>();
        auto* hatch = engine::GameObject::Create("Hatch", go->transform());
        hatch->AddComponent<engine::Rigidbody2D>()->set_mass(0.1f);
        auto* hinge = hatch->AddComponent<engine::HingeJoint2D>();
        hinge->set_connectedBody(rig.bodies[2]);
        t->Hatch = engine::Ref<engine::Transform>(hatch->transform());
        t->Hinge = engine::Ref<engine::HingeJoint2D>(hinge);
        auto* trig = engine::GameObject::Create("Trigger", go->transform());
        trig->AddComponent<engine::BoxCollider2D>()->set_isTrigger(true);
        t->Trigger = engine::Ref<engine::GameObject>(trig);
        auto* bar = engine::GameObject::Create("Bar", go->transform());
        t->hpBar = engine::Ref<rivertow::HPBarRound>(bar->AddComponent<rivertow::HPBarRound>());
        auto* fx = engine::GameObject::Create("Spill", go->transform());
        auto* ps = fx->AddComponent<engine::ParticleSystem>();
        ps->Stop();  // plays only when a knock spills
        t->FX = engine::Ref<engine::ParticleSystem>(ps);
        t->progress = fill;
        rig.pc->FluidContainers.emplace_back(t);
        return t;
    }
    // The ready flag is set by hand after Init.
    void InitBarge() {
        rig.pc->Init(dm);
        rig.pc->isInit = true;
    }
    // A collider of the filling kind ("CargoItem" tag) or another one.
    engine::Collider2D* Filler(const std::string& tag = "CargoItem") {
        // It is never placed over a tank; the tests hand it to the enter and exit handlers
        // themselves, so only its tag matters.
        auto* go = engine::GameObject::Create("Stream");
        go->set_tag(tag);
        auto* c = go->AddComponent<engine::BoxCollider2D>();
        c->set_isTrigger(true);
        return c;
    }

    rivertow::DataManager* dm = nullptr;
    simtest::BargeRig rig;
};

TEST_F(FluidTest, InitWeldsALightBodyToTheMainBodyAndClosesTheFillingArea) {
    FluidContainer* t = AddTank(0, 0.5f);
    rig.pc->mass = 5;
    InitBarge();
    ASSERT_NE(t->Body.get(), nullptr);
    ASSERT_NE(t->Fixed.get(), nullptr);
    EXPECT_EQ(t->Fixed->connectedBody(), rig.bodies[2]);
    EXPECT_FALSE(t->Trigger->activeSelf());
    EXPECT_EQ(t->platform, rig.pc);
    // The total is 405: the barge's own 5 plus 400 for one half-full tank. That is not the sum of
    // the body masses, as setProgress gives the tank's body 100 at the same fill.
    EXPECT_FLOAT_EQ(rig.pc->GetAllMAss(), 5 + 4 * 200 * 0.5f);
    ASSERT_NE(t->FluidMaterial, nullptr);
    EXPECT_EQ(t->sprite.get(), nullptr);  // a tank without a sprite still gets its own material
}

TEST_F(FluidTest, SetProgressShowsTheFillAndWeighsItUnclamped) {
    FluidContainer* t = AddTank();
    InitBarge();
    struct Case {
        float fill, fullness, bar, mass;
    } cases[] = {{0.5f, 0.5f, 50, 100}, {1.0f, 1, 100, 200}, {1.5f, 1, 100, 300}, {0.25f, 0.25f, 25, 50}};
    // Progress and mass follow the raw value, so 1.5 weighs 300, while the material stops at 1 and
    // the bar at 100. The last case goes back down to show that nothing sticks at the top.
    for (const Case& c : cases) {
        // The second argument opens the tank for filling, the third shows the bar.
        t->setProgress(c.fill, false, true);
        EXPECT_FLOAT_EQ(t->progress, c.fill);
        EXPECT_FLOAT_EQ(t->FluidMaterial->GetFloat("_Fullnes"), c.fullness);
        EXPECT_FLOAT_EQ(t->hpBar->Heals(), c.bar);
        EXPECT_FLOAT_EQ(t->Body->mass(), c.mass);
        EXPECT_TRUE(t->hpBar->gameObject()->activeSelf());
    }
    t->setProgress(0, true, false);  // the yard: emptied, open, no bar
    EXPECT_FALSE(t->hpBar->gameObject()->activeSelf());
    EXPECT_TRUE(t->isOpen);
    EXPECT_TRUE(t->Trigger->activeSelf());
    EXPECT_TRUE(t->Hinge->useMotor());
    // A negative motor speed swings the hatch open; closing uses the same speed with the sign
    // turned.
    EXPECT_FLOAT_EQ(t->Hinge->motor().motorSpeed, -300);
}

TEST_F(FluidTest, PouringFillsUpToCapacityThenClosesTheTank) {
    FluidContainer* t = AddTank();
    InitBarge();
    t->setProgress(0, true, false);
    struct Case {
        float pour, fill;
        bool open;
    } steps[] = {
        {0.4f, 0.4f, true}, {0.4f, 0.8f, true}, {0.3f, 1.0f, false}, {0.3f, 1.0f, false}, {-2, 0, false}};
    // Two pours of 0.4 give 0.8 and the tank stays open. The next 0.3 would make 1.1, so the fill
    // stops at 1 and the tank closes. Taking 2 away stops at 0 and does not open it again.
    t->TriggerEnter(Filler());
    ASSERT_EQ(rig.pc->CurrentFluidContainer.get(), t);
    for (const Case& s : steps) {
        // Made current again before each pour, since an overflow clears the barge's current tank.
        rig.pc->CurrentFluidContainer = engine::Ref<FluidContainer>(t);
        t->AddProgress(s.pour);
        EXPECT_NEAR(t->progress, s.fill, 1e-5f) << s.pour;
        EXPECT_EQ(t->isOpen, s.open) << s.pour;
        // The expected mass has a floor of 0.001, so an empty tank's body is not expected to be
        // massless.
        EXPECT_NEAR(t->Body->mass(), std::max(0.001f, 200 * s.fill), 1e-3f);
    }
    // The overflow cleared the current tank and closed the hatch with the motor.
    t->setProgress(1, true, false);
    // The tank is full yet still open here, so the closing checked below can only come from the
    // pour that overflows.
    rig.pc->setContainer(t, true);
    t->AddProgress(0.3f);
    EXPECT_EQ(rig.pc->CurrentFluidContainer.get(), nullptr);
    EXPECT_FLOAT_EQ(t->progress, 1);
    EXPECT_FALSE(t->Trigger->activeSelf());
    EXPECT_FLOAT_EQ(t->Hinge->motor().motorSpeed, 300);
}

TEST_F(FluidTest, TheFillingAreaPicksTheCurrentTank) {
    FluidContainer* a = AddTank(-1);
    FluidContainer* b = AddTank(1);
    InitBarge();
    a->TriggerEnter(Filler("Untagged"));
    EXPECT_EQ(rig.pc->CurrentFluidContainer.get(), nullptr);  // not a filling collider
    // One collider serves both tanks, so what tells them apart is which tank gets the call, not
    // the collider.
    engine::Collider2D* stream = Filler();
    a->TriggerEnter(stream);
    EXPECT_EQ(rig.pc->CurrentFluidContainer.get(), a);
    a->TriggerEnter(stream);  // again without an exit: still current
    EXPECT_EQ(rig.pc->CurrentFluidContainer.get(), a);
    b->TriggerExit(stream);  // leaving another tank does not clear this one
    EXPECT_EQ(rig.pc->CurrentFluidContainer.get(), a);
    // The barge is given the fluid, not a tank; that a gains it and b does not proves the routing.
    rig.pc->addFluid(0.25f);
    EXPECT_FLOAT_EQ(a->progress, 0.25f);
    EXPECT_FLOAT_EQ(b->progress, 0);
    a->TriggerExit(stream);
    EXPECT_EQ(rig.pc->CurrentFluidContainer.get(), nullptr);
    rig.pc->addFluid(0.25f);  // no current tank: nothing poured
    EXPECT_FLOAT_EQ(a->progress, 0.25f);
    // A full tank is not offered.
    b->setProgress(1, true, false);
    // This tank was set full but open, so it is refused for its fill and not for a closed hatch.
    b->TriggerEnter(stream);
    EXPECT_EQ(rig.pc->CurrentFluidContainer.get(), nullptr);
}

TEST_F(FluidTest, TheTriggerRelayReachesTheTank) {
    FluidContainer* t = AddTank();
    InitBarge();
    // The fixture adds no relay to the trigger object, so finding one shows that initialising the
    // tank put it there.
    auto* relay = t->Trigger->GetComponent<rivertow::TriggerTransmitter>();
    ASSERT_NE(relay, nullptr);
    engine::Collider2D* stream = Filler();
    relay->OnTriggerEnter2D(stream);
    EXPECT_EQ(rig.pc->CurrentFluidContainer.get(), t);
    relay->OnTriggerExit2D(stream);
    EXPECT_EQ(rig.pc->CurrentFluidContainer.get(), nullptr);
}

TEST_F(FluidTest, AKnockSpillsSwingsTheHatchAndClosesItAfterAMoment) {
    FluidContainer* t = AddTank();
    InitBarge();
    t->setProgress(0.8f, false, true);
    t->knockHatch(0.1f);
    EXPECT_NEAR(t->progress, 0.7f, 1e-5f);
    EXPECT_NEAR(t->hpBar->Heals(), 70, 1e-3f);
    EXPECT_TRUE(t->isOpen);
    EXPECT_FALSE(t->Hinge->useMotor());  // swings freely
    // A hatch knocked open counts as open, yet the filling area stays off, unlike a tank opened
    // through setProgress.
    EXPECT_FALSE(t->Trigger->activeSelf());
    EXPECT_TRUE(t->FX->isPlaying());
    Seconds(1.0f);
    // The knocks come at 0 and 1 s and the checks at 1.6 and 2.6 s. The second knock does not put
    // off the close already pending from the first, and its own close must do no harm to a shut
    // hatch.
    t->knockHatch(0.1f);  // a second knock before the first close
    Seconds(0.6f);
    EXPECT_FALSE(t->isOpen);  // the first close
    EXPECT_TRUE(t->Hinge->useMotor());
    EXPECT_FLOAT_EQ(t->Hinge->motor().motorSpeed, 300);
    Seconds(1.0f);  // the second finds it closed
    EXPECT_FALSE(t->isOpen);
    EXPECT_NEAR(t->progress, 0.6f, 1e-5f);
}

TEST_F(FluidTest, AKnockOnAnEmptyTankSpillsNothingAndShowsNoSpill) {
    FluidContainer* t = AddTank();
    InitBarge();
    t->setProgress(0, false, true);
    t->knockHatch(0.2f);
    // The knock of 0.2 would take the fill to -0.2; it stops at 0, and with nothing lost the
    // effect does not start.
    EXPECT_FLOAT_EQ(t->progress, 0);
    EXPECT_FALSE(t->FX->isPlaying());
}

// The shipped tank barges: each tank's spill effect waits for a knock, it neither plays on
// its own when the barge appears nor loops once started.
TEST_F(FluidTest, ShippedTankSpillsWaitForAKnock) {
    for (const char* model : {"barges/tank_barge", "barges/river_tanker"}) {
        engine::GameObject* barge = eng->Instantiate(model);
        ASSERT_NE(barge, nullptr) << model;
        // A few frames let an effect that plays on its own show itself. No barge Init is called,
        // so the model's own settings are what is tested.
        Frames(5);
        std::vector<FluidContainer*> tanks;
        barge->GetComponentsInChildren<FluidContainer>(tanks, true);
        // Without this check a model with no tanks would pass, as the loop below would have
        // nothing to test.
        ASSERT_FALSE(tanks.empty()) << model;
        for (FluidContainer* t : tanks) {
            ASSERT_NE(t->FX.get(), nullptr) << model;
            EXPECT_FALSE(t->FX->isPlaying()) << model << " " << t->gameObject()->name();
            EXPECT_FALSE(t->FX->main.loop) << model << " " << t->gameObject()->name();
        }
        // Removed before the next model is made, so the two barges never share the scene.
        engine::Object::DestroyImmediate(barge);
    }
}

}  // namespace
