#include "cargo/TubeController.h"

#include <gtest/gtest.h>

#include "cargo/CargoItem.h"
#include "cargo/FluidContainer.h"
#include "support/LoadersRig.h"

namespace {

using loaderstest::kFrame;
using rivertow::DM_cargo;
using rivertow::TubeController;

class TubeTest : public loaderstest::LoadersFixture {
  protected:
    // A liquid mission of `stock` units of crude oil (not the fuel cargo) into one big tank.
    void MakeLiquid(float stock) {
        y = MakeYard(9, DM_cargo::TypePhysic::Fluid, DM_cargo::TypeManipulator::Tube, stock,
                     [](DM_cargo& c) { c.prefab = {"loaders/stream"}; });
        auto* tankGo = engine::GameObject::Create("Tank");
        tankGo->transform()->SetParent(y.barge.go->transform());
        tank = tankGo->AddComponent<rivertow::FluidContainer>();
        tank->DepthContainer = 1000;
        y.barge.pc->FluidContainers = {engine::Ref<rivertow::FluidContainer>(tank)};
        y.barge.pc->CurrentFluidContainer = tank;
        MakeHead();
    }
    void MakeSolid(float stock) {
        y = MakeYard(1, DM_cargo::TypePhysic::Rigid, DM_cargo::TypeManipulator::Tube, stock);
        MakeHead();
    }
    void MakeHead() {
        auto* head = engine::GameObject::Create("Tube");
        head->transform()->set_position({0, 5, 0});
        tube = head->AddComponent<TubeController>();
        auto* outlet = engine::GameObject::Create("Outlet");
        outlet->transform()->SetParent(head->transform());
        outlet->transform()->set_localPosition({});
        tube->SpawnPoint = outlet->transform();
        MakeCrane(y, head);
    }
    // Runs until the tube closes by itself or `limit` seconds pass; returns the seconds.
    float RunUntilClosed(float limit) {
        int frames = 0;
        while (tube->isOpen() && frames * kFrame < limit) {
            Frames(1, kFrame);
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }

    loaderstest::Yard y;
    rivertow::FluidContainer* tank = nullptr;
    TubeController* tube = nullptr;
};

TEST_F(TubeTest, LiquidFlowsUntilExactlyTheMissionCargosStockIsDelivered) {
    MakeLiquid(2);          // 2 units x 50 per unit; the station's 10 fuel units must not count
    tube->speedFluid = 30;  // 0.6 per step: the last step is a 0.4 remainder
    EXPECT_FLOAT_EQ(tube->AvailableLiquid(), 100);
    ASSERT_TRUE(tube->liquidCargo);
    EXPECT_FALSE(tube->liquidCargo->activeSelf());

    y.crane->set_isAvaiblePos(true);
    tube->Open();
    ASSERT_TRUE(tube->isOpen());
    EXPECT_TRUE(tube->liquidCargo->activeSelf());
    const float t = RunUntilClosed(10);
    EXPECT_NEAR(t, 100.0f / 30.0f, 2 * kFrame);
    EXPECT_FALSE(tube->isOpen());
    EXPECT_FLOAT_EQ(tube->CountFluid, 100);
    EXPECT_FLOAT_EQ(tank->progress, 100);  // not a hair more than the station holds
    EXPECT_FALSE(tube->liquidCargo->activeSelf());

    tube->Open();  // nothing left to give
    EXPECT_FALSE(tube->isOpen());
    Frames(5, kFrame);
    EXPECT_FLOAT_EQ(tank->progress, 100);
}

// A tank smaller than the station's stock: the step that fills it spills its remainder, and
// only what went in counts as delivered.
TEST_F(TubeTest, ThePourThatFillsATankCountsOnlyWhatWentIn) {
    MakeLiquid(2);
    tank->DepthContainer = 10.3f;
    tube->speedFluid = 30;  // 0.6 per step: the 18th step would take the tank to 10.8
    y.crane->set_isAvaiblePos(true);
    tube->Open();
    Seconds(1, kFrame);
    EXPECT_FLOAT_EQ(tank->progress, 10.3f);
    EXPECT_FLOAT_EQ(tube->CountFluid, tank->progress);
}

TEST_F(TubeTest, OpensOnlyOverADeliveryPlaceAndClosesWhenTheCraneLeaves) {
    MakeLiquid(2);
    tube->speedFluid = 5;
    tube->Open();  // not over a tank
    EXPECT_FALSE(tube->isOpen());
    EXPECT_TRUE(tube->isCargo());
    y.crane->set_isAvaiblePos(true);
    tube->Open();
    EXPECT_TRUE(tube->isOpen());
    EXPECT_TRUE(tube->IsEmpty());
    Seconds(1, kFrame);
    const float filled = tank->progress;
    EXPECT_NEAR(filled, 5, 0.11f);
    y.crane->set_isAvaiblePos(false);
    EXPECT_FALSE(tube->isOpen());
    Seconds(1, kFrame);
    EXPECT_FLOAT_EQ(tank->progress, filled);
}

TEST_F(TubeTest, SolidDropperDropsAtItsRateWithADownwardKick) {
    MakeSolid(10);
    y.crane->set_isAvaiblePos(true);
    tube->Open();
    ASSERT_TRUE(tube->isOpen());
    ASSERT_EQ(y.yard->liveCargoCount(), 1);  // the first piece at once
    rivertow::CargoItem* first = y.yard->_cargos.front().get();
    ASSERT_TRUE(first && first->rb);
    // Right after the drop, before gravity adds its share: a kick of 6..10 per unit of mass.
    EXPECT_LE(first->rb->velocity().y, -6.0f);
    EXPECT_GE(first->rb->velocity().y, -10.0f);
    Frames(1, kFrame);
    Seconds(0.98f, kFrame);
    const int dropped = y.yard->liveCargoCount();
    EXPECT_GE(dropped, 3);
    EXPECT_LE(dropped, 4);
    tube->Close();
    Seconds(1, kFrame);
    EXPECT_EQ(y.yard->liveCargoCount(), dropped);
}

TEST_F(TubeTest, SolidDropperStopsAtTheRemainingStock) {
    MakeSolid(2);
    y.crane->set_isAvaiblePos(true);
    tube->Open();
    const float t = RunUntilClosed(5);
    EXPECT_LT(t, 1.0f);
    EXPECT_EQ(y.yard->liveCargoCount(), 2);
    EXPECT_EQ(tube->RemainingPieces(), 0);
    tube->Open();  // nothing left at the station
    EXPECT_FALSE(tube->isOpen());

    // A piece lost from the yard no longer counts against the stock.
    y.yard->RemoveCargo(y.yard->_cargos.front().get());
    Frames(1, kFrame);
    EXPECT_EQ(tube->RemainingPieces(), 1);
    tube->Open();
    EXPECT_TRUE(tube->isOpen());
    RunUntilClosed(2);
    EXPECT_EQ(y.yard->liveCargoCount(), 2);
}

}  // namespace
