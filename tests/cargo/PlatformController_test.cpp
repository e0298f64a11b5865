/*
 * Puts rigid pieces, tanks or sand on a barge rig, runs the controller's Init against a data store
 * and checks what it counts, damages, saves and reports. Pieces go on before Init, which lists
 * them. Afterwards onCargoChange links the parts: firing it makes the controller weigh its load
 * and record the overweight flag in the store, and that flag decides whether the sinking timeline
 * runs and what the end of the pump does. The closing test repeats one stormy run and compares the
 * two results value by value.
 */
#include "cargo/PlatformController.h"

#include <gtest/gtest.h>

#include "cargo/FluidContainer.h"
#include "cargo/SandShaderController.h"
#include "core/CollisionTransmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "support/BargeRig.h"
#include "support/WaterRig.h"

namespace {

using rivertow::DM_cargo;
using simtest::AddPiece;
using simtest::BargeRig;
using simtest::MakeBarge;

// Plays the voyage side for the controller: a test sets finishOpen for it to read, and
// lastPumpTime keeps the last value it sent. The start value of -1 stands for no call yet.
class FakeHooks : public rivertow::IPlatformVoyageHooks {
  public:
    bool finishOpen = false;
    float lastPumpTime = -1;
    bool IsFinishOpen() const override { return finishOpen; }
    void SetPumpTime(float s) override { lastPumpTime = s; }
};

// Each test gets a fresh store and a barge on which Init has not run, so it can still add pieces
// and set mass or capacity first.
class PlatformControllerTest : public simtest::SimFixture {
  protected:
    void SetUp() override {
        SimFixture::SetUp();
        dm = MakeStore();
        rig = MakeBarge();
    }
    // Lists the pieces, runs Init and answers the water request without a water object.
    void InitBarge() {
        rig.pc->Init(dm);
        rig.pc->isInit = true;
    }
    float Health(rivertow::CargoItem* c) { return c->hpBar->Heals(); }

    rivertow::DataManager* dm = nullptr;
    BargeRig rig;
};

TEST_F(PlatformControllerTest, InitSharesHullMassAndCountsLoadFourTimes) {
    rig.pc->mass = 6;
    AddPiece(rig, 0.5f);
    AddPiece(rig, 0.25f);
    InitBarge();
    for (auto* b : rig.bodies) EXPECT_FLOAT_EQ(b->mass(), 2.0f);
    EXPECT_FLOAT_EQ(rig.pc->Bodys[0]->StandartMass, 2.0f);
    // Each unit of load counts four times: 0.5 + 0.25 = 0.75 gives 3, so the total is 9.
    EXPECT_FLOAT_EQ(rig.pc->GetAllMAss(), 6 + 4 * 0.75f);
    EXPECT_FLOAT_EQ(rig.pc->WaveForce, 3 * 9.0f);
    EXPECT_EQ(engine::SceneRegistry::Of(nullptr).Find<rivertow::IPlatform>(), rig.pc);
    EXPECT_FALSE(rig.pc->Collider.empty());  // taken from the main body
}

TEST_F(PlatformControllerTest, CountWeightAndOverweightSplit) {
    struct Case {
        std::vector<float> masses;
        float capacity;
        float weight;
        bool over;
    };
    const Case cases[] = {
        {{}, 1, 0, false},
        {{0.5f, 0.5f}, 1, 1.0f, false},  // exactly at capacity is not over
        {{0.5f, 0.75f}, 1, 1.25f, true},
        {{2, 2, 2}, 5, 6, true},
    };
    for (const auto& c : cases) {
        BargeRig r = MakeBarge();
        r.pc->LoadCapacity = c.capacity;
        for (float m : c.masses) AddPiece(r, m);
        r.pc->Init(dm);
        // The event carries 0 in every case, so the flag can only come from the weight the
        // controller works out itself: 1.25 against a capacity of 1 is over.
        r.pc->onCargoChange.Invoke(0);
        EXPECT_FLOAT_EQ(r.pc->getCargoCount(), static_cast<float>(c.masses.size()));
        EXPECT_FLOAT_EQ(r.pc->getCargoWeigth(), c.weight);
        EXPECT_EQ(dm->player.PlatformIsOverWeigth, c.over) << c.weight;
    }
}

TEST_F(PlatformControllerTest, DestroyedPiecesAreDroppedFromCountAndWeight) {
    AddPiece(rig, 1);
    auto* b = AddPiece(rig, 2);
    InitBarge();
    engine::Engine::Get().DestroyImmediate(b->gameObject());
    EXPECT_FLOAT_EQ(rig.pc->getCargoCount(), 1);
    EXPECT_FLOAT_EQ(rig.pc->getCargoWeigth(), 1);
    EXPECT_EQ(rig.pc->Cargos.size(), 1u);
}

TEST_F(PlatformControllerTest, KnockAmountsPerRelativeSpeed) {
    // A hull hit at relative speed s is KickCargos(s / 8); each piece loses 2 x that.
    struct Case {
        float speed;
        bool boosted;  // flag booster 2 active with coefficient 0.5
        float loss;
    };
    // The third case halves the second: 40 / 8 = 5, doubled to 10, times the coefficient 0.5
    // leaves a loss of 5.
    const Case cases[] = {{8, false, 2}, {40, false, 10}, {40, true, 5}, {0, false, 0}};
    for (const auto& c : cases) {
        BargeRig r = MakeBarge();
        auto* p = AddPiece(r, 1);
        // The store is shared by all cases, so the slot is written each time; otherwise the boost
        // would stay on for the next case.
        dm->FlagSlots[2].IsActivated = c.boosted;
        dm->FlagSlots[2].Coeficient = 0.5f;
        r.pc->Init(dm);
        r.pc->KickCargos(c.speed * 0.125f);
        EXPECT_FLOAT_EQ(Health(p), 100 - c.loss) << c.speed;
    }
}

TEST_F(PlatformControllerTest, KnockSparesImmortalPiecesAndTutorialBargeKeepsThemAlive) {
    auto* normal = AddPiece(rig, 1);
    auto* immortal = AddPiece(rig, 1);
    immortal->isImmortal = true;
    InitBarge();
    // This flag belongs to the barge, not the piece: knocks still hurt, but a piece that would end
    // below 10 is put back to 50. The piece's own flag, set above, blocks the loss altogether.
    rig.pc->isImmortal = true;
    int damages = 0;
    rig.pc->onCargoDamage.Add([&] { ++damages; });
    rig.pc->KickCargos(46);  // 100 - 92 = 8 < 10
    EXPECT_FLOAT_EQ(Health(normal), 50);
    EXPECT_FLOAT_EQ(Health(immortal), 100);
    EXPECT_EQ(damages, 1);
}

TEST_F(PlatformControllerTest, KnockThatKillsEveryPieceLosesThemAll) {
    std::vector<rivertow::CargoItem*> pieces;
    for (int i = 0; i < 4; ++i) pieces.push_back(AddPiece(rig, 1, -1.5f + i));
    InitBarge();
    std::vector<float> changes;
    // Every lost piece leaves Cargos during the knock and reports the number still aboard, hence
    // 3, 2, 1, 0. The knock must cope with the list shrinking as it works through it, or some
    // pieces would be skipped.
    rig.pc->onCargoChange.Add([&](float v) { changes.push_back(v); });
    rig.pc->KickCargos(60);  // 120 damage each
    for (auto* p : pieces) EXPECT_TRUE(p->broken);
    EXPECT_TRUE(rig.pc->Cargos.empty());
    EXPECT_EQ(changes, (std::vector<float>{3, 2, 1, 0}));
    EXPECT_FLOAT_EQ(rig.pc->getCargoCount(), 0);
}

TEST_F(PlatformControllerTest, HullCollisionIgnoredInYardAndFromPieces) {
    auto* p = AddPiece(rig, 1);
    InitBarge();
    engine::Collision2D c;
    // 16 / 8 = 2, doubled, takes 4 from the health of 100; the two later hits must leave it at 96.
    c.relativeVelocity = {0, 16};
    auto* relay = rig.bodies[2]->gameObject()->GetComponent<rivertow::CollisionTransmitter>();
    ASSERT_NE(relay, nullptr);
    relay->onCollisionEnter.Invoke(c);
    EXPECT_FLOAT_EQ(Health(p), 96);
    c.gameObject = p->gameObject();
    relay->onCollisionEnter.Invoke(c);
    EXPECT_FLOAT_EQ(Health(p), 96);
    c.gameObject = nullptr;
    rig.pc->isCargoLoad = true;
    relay->onCollisionEnter.Invoke(c);
    EXPECT_FLOAT_EQ(Health(p), 96);
}

TEST_F(PlatformControllerTest, SetTypeNeedsTheEquipment) {
    EXPECT_TRUE(rig.pc->setType(DM_cargo::TypePhysic::Rigid, DM_cargo::TypeManipulator::Manipulator));
    EXPECT_FALSE(rig.pc->setType(DM_cargo::TypePhysic::Fluid, DM_cargo::TypeManipulator::Tube));
    EXPECT_FALSE(rig.pc->setType(DM_cargo::TypePhysic::Bulk, DM_cargo::TypeManipulator::Ladle));
    // A refused request still changes CurrentType, so only the return value tells whether the
    // barge can carry the type.
    EXPECT_EQ(rig.pc->CurrentType, DM_cargo::TypePhysic::Bulk);
    BargeRig bare = MakeBarge();
    bare.pc->RigidCargoTrigger = nullptr;
    EXPECT_FALSE(bare.pc->setType(DM_cargo::TypePhysic::Rigid, DM_cargo::TypeManipulator::Manipulator));
}

TEST_F(PlatformControllerTest, SaveCargoWritesPiecesInBargeOrder) {
    auto* a = AddPiece(rig, 1.5f, -1, 3, 0);
    auto* b = AddPiece(rig, 2.5f, 0.5f, 4, 2);
    auto* c = AddPiece(rig, 0.5f, 1, 5, 1);
    // The pieces hang under the hull body and are stored relative to it: x 0.5 with the body at 2
    // is saved as -1.5.
    for (auto* p : {a, b, c}) p->transform()->SetParent(rig.bodies[2]->transform());
    auto* img = b->gameObject()->AddComponent<engine::SpriteRenderer>();
    img->sortingOrder = 17;
    b->image = img;
    b->transform()->set_angle(30);
    InitBarge();
    b->rb->set_mass(9);  // the stored mass is the spawn mass, not the current body mass
    rig.pc->SaveCargo(dm, DM_cargo::TypePhysic::Rigid);
    ASSERT_EQ(dm->player.Cargos.size(), 3u);
    const auto& r = dm->player.Cargos[1];
    EXPECT_EQ(r.idCargo, 4);
    EXPECT_EQ(r.variantPrefab, 2);
    EXPECT_FLOAT_EQ(r.Mass, 2.5f);
    EXPECT_EQ(r.layer, 17);
    EXPECT_NEAR(r.LocalPosition.x, 0.5f - 2, 1e-4f);  // main body at x 2
    EXPECT_NEAR(r.LocalPosition.y, 1.0f, 1e-4f);
    EXPECT_NEAR(r.Angle.angle(), 30, 1e-3f);
    EXPECT_EQ(r.typePhysic, DM_cargo::TypePhysic::Rigid);
    EXPECT_TRUE(r.SandArray.empty());
    EXPECT_FLOAT_EQ(r.progressFluid, 0);
    EXPECT_EQ(dm->player.Cargos[0].idCargo, 3);
    EXPECT_EQ(dm->player.Cargos[2].idCargo, 5);

    // Saving again replaces the list, so there are 3 records and not 6. For bulk the records carry
    // no piece data: id and mass are 0.
    rig.pc->SaveCargo(dm, DM_cargo::TypePhysic::Bulk);
    ASSERT_EQ(dm->player.Cargos.size(), 3u);
    EXPECT_EQ(dm->player.Cargos[0].idCargo, 0);
    EXPECT_FLOAT_EQ(dm->player.Cargos[0].Mass, 0);

    rig.pc->SaveCargo(nullptr, DM_cargo::TypePhysic::Rigid);  // no store: nothing happens
}

// A barge with two tanks and a sand object beside its cargo area.
class TankBargeTest : public PlatformControllerTest {
  protected:
    // Adds a tank under the barge with its own bar and lists it in FluidContainers directly. The
    // fill is written to the field, so it is in place before Init.
    rivertow::FluidContainer* AddTank(float fill) {
        auto* go = engine::GameObject::Create("Tank", rig.go->transform());
        auto* t = go->AddComponent<rivertow::FluidContainer>();
        auto* bar = engine::GameObject::Create("Bar", go->transform());
        t->hpBar = engine::Ref<rivertow::HPBarRound>(bar->AddComponent<rivertow::HPBarRound>());
        t->progress = fill;
        rig.pc->FluidContainers.emplace_back(t);
        return t;
    }
};

TEST_F(TankBargeTest, FluidTypeNeedsTanksAndEachTypeSwitchesTheOthersOff) {
    EXPECT_FALSE(rig.pc->setType(DM_cargo::TypePhysic::Fluid, DM_cargo::TypeManipulator::Tube));
    auto* a = AddTank(0);
    auto* b = AddTank(0);
    auto* sandGo = engine::GameObject::Create("Sand", rig.go->transform());
    rig.pc->Sand = sandGo->AddComponent<rivertow::SandShaderController>();
    InitBarge();
    EXPECT_TRUE(rig.pc->setType(DM_cargo::TypePhysic::Fluid, DM_cargo::TypeManipulator::Tube));
    EXPECT_TRUE(a->gameObject()->activeSelf() && b->gameObject()->activeSelf());
    EXPECT_FALSE(sandGo->activeSelf());
    EXPECT_FALSE(rig.pc->RigidCargoTrigger->enabled());
    EXPECT_TRUE(rig.pc->setType(DM_cargo::TypePhysic::Bulk, DM_cargo::TypeManipulator::Ladle));
    EXPECT_FALSE(a->gameObject()->activeSelf() || b->gameObject()->activeSelf());
    EXPECT_TRUE(sandGo->activeSelf());
    EXPECT_TRUE(rig.pc->setType(DM_cargo::TypePhysic::Rigid, DM_cargo::TypeManipulator::Crane));
    EXPECT_FALSE(a->gameObject()->activeSelf() || b->gameObject()->activeSelf());
    EXPECT_FALSE(sandGo->activeSelf());
    EXPECT_TRUE(rig.pc->RigidCargoTrigger->enabled());
}

TEST_F(TankBargeTest, KnockSpillsASpeedOverTwentyFourFromEveryTank) {
    // Each tank loses speed / 24: KickCargos gets speed / 8 and a third of that is spilled. Speed
    // 12 gives 1.5 and then 0.5; speed 48 would give 2, but only the 0.8 in the tank can go.
    struct Case {
        float speed, spill;
    } cases[] = {{2.4f, 0.1f}, {12, 0.5f}, {48, 0.8f}, {0, 0}};  // the last tanks never go below empty
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        auto* a = AddTank(0.8f);
        auto* b = AddTank(0.8f);
        InitBarge();
        rig.pc->setType(DM_cargo::TypePhysic::Fluid, DM_cargo::TypeManipulator::Tube);
        // Sets the level once more after setType, so the knock starts from 0.8 whatever the switch
        // did to the tanks.
        for (auto* t : {a, b}) t->setProgress(0.8f, false, true);
        std::vector<float> counts;
        rig.pc->onCargoChange.Add([&](float v) { counts.push_back(v); });
        rig.pc->KickCargos(c.speed * 0.125f);
        EXPECT_NEAR(a->progress, 0.8f - c.spill, 1e-5f) << c.speed;
        EXPECT_NEAR(b->progress, 0.8f - c.spill, 1e-5f) << c.speed;
        // One report per knock, with the sum of both tanks: speed 12 leaves 2 x 0.3 = 0.6. A knock
        // of 0 reports as well.
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_NEAR(counts[0], 2 * (0.8f - c.spill), 1e-5f);
    }
}

TEST_F(TankBargeTest, TankLoadCountsFillsWeighsNothingAndSavesOneFillPerTank) {
    AddTank(0.5f);
    AddTank(0.25f);
    AddTank(1.0f);
    rig.pc->LoadCapacity = 0.1f;
    InitBarge();
    EXPECT_FLOAT_EQ(rig.pc->getCargoCount(), 1.75f);
    EXPECT_FLOAT_EQ(rig.pc->getCargoWeigth(), 0);
    rig.pc->onCargoChange.Invoke(0);
    EXPECT_FALSE(dm->player.PlatformIsOverWeigth);
    rig.pc->SaveCargo(dm, DM_cargo::TypePhysic::Fluid);
    EXPECT_EQ(dm->player.FluidContainers, (std::vector<float>{0.5f, 0.25f, 1.0f}));
    EXPECT_TRUE(dm->player.Cargos.empty());
    // A barge without tanks leaves the stored fills alone.
    BargeRig other = MakeBarge();
    other.pc->SaveCargo(dm, DM_cargo::TypePhysic::Rigid);
    EXPECT_EQ(dm->player.FluidContainers.size(), 3u);
}

// The overweight timeline of a voyage barge: the sinking window starts full, so the first
// cycle starts once the start depth is measured (3 s), the warning follows 10 s later and the
// cycle repeats every 25 s.
class PlatformTimelineTest : public PlatformControllerTest {
  protected:
    void SetUp() override {
        PlatformControllerTest::SetUp();
        piece = AddPiece(rig, 2);
        rig.pc->LoadCapacity = 1;
        rig.pc->voyageHooks = &hooks;
        InitBarge();
        rig.pc->onCargoChange.Invoke(0);  // records the overweight state
        rig.pc->onPlatformDown.Add([&] { downs.push_back(static_cast<float>(engine::Time::time())); });
    }
    // 1 is the normal load; a sinking barge drives it up to 4 by raising the body mass over the
    // spawn mass.
    float Multiplier() { return piece->rb->mass() / piece->OriginMass; }

    FakeHooks hooks;
    rivertow::CargoItem* piece = nullptr;
    std::vector<float> downs;
};

TEST_F(PlatformTimelineTest, OverweightWithoutPumpSinksAndWarnsEveryCycle) {
    ASSERT_TRUE(dm->player.PlatformIsOverWeigth);
    Seconds(3.5f);
    EXPECT_TRUE(rig.pc->isDownOffset);
    EXPECT_TRUE(downs.empty());
    // The clock reaches 13.5 s: the cycle began at 3 s, so its 10 s rise and the warning at 13 s
    // are both just over. The next warning is due at 13 + 25 = 38 s.
    Seconds(10);
    EXPECT_NEAR(Multiplier(), 4, 1e-3f);  // reached over 10 s
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_NEAR(downs[0], 13.0f, 0.1f);
    Seconds(25);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_NEAR(downs[1], 38.0f, 0.1f);
}

TEST_F(PlatformTimelineTest, PumpStartedDuringCycleSilencesItsWarningAndRaisesLoad) {
    // The cycle is 2 s old after this and would warn at 13 s; the check at 20 s shows the pump has
    // cancelled it.
    Seconds(5);
    rig.pc->StartPump();
    Seconds(15);
    EXPECT_TRUE(downs.empty());
    EXPECT_FALSE(rig.pc->isDownOffset);
    EXPECT_NEAR(Multiplier(), 1, 1e-3f);
    EXPECT_GT(hooks.lastPumpTime, 0);
    // The pump runs out (90 s) with the barge still overweight: sinking restarts at once.
    Seconds(76);
    EXPECT_FALSE(rig.pc->getPumpStatus());
    EXPECT_TRUE(rig.pc->isDownOffset);
    // The pump ran from 5 s to 95 s, so the new cycle warns at 105 s; the clock now reaches 106.5
    // s.
    Seconds(10.5f);
    EXPECT_EQ(downs.size(), 1u);
}

TEST_F(PlatformTimelineTest, PumpEndAndResetLeaveALightenedBargeAlone) {
    Seconds(1);
    rig.pc->StartPump();
    dm->player.PlatformIsOverWeigth = false;  // a piece was repaired off / lost
    Seconds(95);
    EXPECT_FALSE(rig.pc->getPumpStatus());
    EXPECT_FALSE(rig.pc->isDownOffset);
    // ResetTimers goes by the flag in the store: with it false the barge stays up, with it true at
    // the end of the test the load sinks again.
    rig.pc->ResetTimers();
    EXPECT_FALSE(rig.pc->isDownOffset);
    Seconds(12);
    EXPECT_NEAR(Multiplier(), 1, 1e-3f);
    EXPECT_TRUE(downs.empty());
    // Still overweight after a repair: the load sinks again.
    dm->player.PlatformIsOverWeigth = true;
    rig.pc->ResetTimers();
    EXPECT_TRUE(rig.pc->isDownOffset);
}

TEST_F(PlatformTimelineTest, ResultScreenHoldsTheWarning) {
    Seconds(4);
    // Opened after the cycle has begun but before its warning at 13 s; by 16 s nothing has been
    // sent.
    hooks.finishOpen = true;
    Seconds(12);
    EXPECT_TRUE(downs.empty());
}

TEST_F(PlatformTimelineTest, DisabledPumpLogicNeverSinks) {
    rig.pc->SetPump(false);
    Seconds(30);
    EXPECT_FALSE(rig.pc->isDownOffset);
    EXPECT_TRUE(downs.empty());
}

TEST_F(PlatformTimelineTest, SmoothMassChangeCarriesOnFromCurrentMultiplier) {
    rig.pc->SetPump(false);
    rig.pc->SetMassCargoSmooth(4, 10);
    Seconds(5);
    const float mid = Multiplier();
    EXPECT_NEAR(mid, 2.5f, 0.05f);
    rig.pc->SetMassCargoSmooth(1, 10);  // replaces the first: no jump, no tug of war
    // One frame is enough to tell: a restart from 1 or 4 would leave the 0.1 band, and a first
    // ramp still running would push the value up.
    Frames(1);
    EXPECT_LT(Multiplier(), mid);
    EXPECT_GT(Multiplier(), mid - 0.1f);
    Seconds(10);
    EXPECT_NEAR(Multiplier(), 1, 1e-3f);
    EXPECT_NEAR(piece->rb->drag(), 0, 1e-4f);
}

TEST_F(PlatformControllerTest, LevellingTorqueAndDepthReport) {
    InitBarge();
    std::vector<float> depths;
    rig.pc->onCargoDepth.Add([&](float d) { depths.push_back(d); });
    Seconds(2);
    EXPECT_TRUE(depths.empty());  // start depth not measured yet
    Seconds(1.5f);
    ASSERT_FALSE(depths.empty());
    // The raw depth is -5, but the report is the change since the start depth, which is 0 for a
    // barge that has not moved.
    EXPECT_FLOAT_EQ(rig.pc->calcDepth(), -5.0f);  // points report Depth 5, offset 0
    EXPECT_FLOAT_EQ(depths.back(), 0);
}

TEST_F(PlatformControllerTest, WavePushOnlyFromWaveAhead) {
    BargeRig r = MakeBarge(false);
    for (auto* b : r.bodies) b->set_gravityScale(0);
    r.pc->mass = 3;
    auto water = MakeWater();
    water.go->SetActive(false);  // hold the wave values the test writes
    r.pc->Init(dm);
    r.pc->waveGen = water.hub;
    r.pc->isInit = true;
    r.pc->StartDetph = 0;
    r.bodies[2]->set_position({10, 0});
    water.hub->distancePlatformToWave = 10;
    water.hub->distancePlatformToWaveAbsolute = 10;
    water.hub->heightCurrentWave = 1;
    water.hub->SpeedCurrentWave = 5;
    Frames(5);
    EXPECT_LT(r.bodies[2]->velocity().x, 0);
    const float vx = r.bodies[2]->velocity().x;
    // The sign of this distance alone marks the wave as passed; the other distance stays at 10.
    water.hub->distancePlatformToWaveAbsolute = -10;  // passed waves do not push
    Frames(5);
    // The velocity is negative, so another push would take it below vx, while drag only brings it
    // closer to 0.
    EXPECT_GE(r.bodies[2]->velocity().x, vx - 1e-4f);  // only drag acts now
}

}  // namespace

namespace {

// A loaded barge on stormy water, run twice from the same seed, ends in the same state.
class PlatformDeterminismTest : public simtest::SimFixture {
  protected:
    // Builds the whole scene and returns x and y of every hull body, then the height of each
    // piece, then the depth. The order is the same in both runs, so equal indexes compare equal
    // things.
    std::vector<float> RunSegment() {
        auto* dm = MakeStore();
        MakeCamera();
        auto water = MakeWater(false);
        BargeRig r = MakeBarge(false);
        for (int i = 0; i < 6; ++i) AddPiece(r, 0.05f, -2 + 0.8f * static_cast<float>(i));
        r.pc->Init(dm);
        for (auto& c : r.pc->Cargos) c->jointNow();
        Seconds(8);
        std::vector<float> out;
        for (auto* b : r.bodies) {
            out.push_back(b->position().x);
            out.push_back(b->position().y);
        }
        for (auto& c : r.pc->Cargos) out.push_back(c->transform()->position().y);
        out.push_back(r.pc->Depth);
        (void)water;
        return out;
    }
};

TEST_F(PlatformDeterminismTest, SameSeedSameVoyage) {
    const auto first = RunSegment();
    TearDown();
    SetUp();
    const auto second = RunSegment();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality, with no tolerance: the slightest difference early on could grow over 8 s of
    // simulation.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
