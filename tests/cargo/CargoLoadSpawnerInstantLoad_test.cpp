// Instant loading: the yard fills the barge at once, per cargo kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "cargo/CargoItem.h"
#include "cargo/FluidContainer.h"
#include "cargo/LadleController.h"
#include "platform/physics/Physics2D.h"
#include "support/LoadersRig.h"

namespace {

using loaderstest::kFrame;
using rivertow::DM_cargo;

// Fixture for the CargoPlaceAds tests. MakeYard supplies a bare yard and barge, and each helper
// below wires one more object into them, so a test sets up just the parts its cargo kind needs.
class InstantLoadTest : public loaderstest::LoadersFixture {
  protected:
    // Tanks fill in the order they are added: with 50 of liquid and two tanks of 40, the first
    // ends at 40 and the second at 10. DepthContainer is the level at which a tank counts as full.
    rivertow::FluidContainer* AddTank(loaderstest::Yard& y, float capacity) {
        auto* go = engine::GameObject::Create("Tank");
        go->transform()->SetParent(y.barge.go->transform());
        auto* t = go->AddComponent<rivertow::FluidContainer>();
        t->DepthContainer = capacity;
        y.barge.pc->FluidContainers.emplace_back(t);
        return t;
    }
    // The barge's instant-load area: 6 x 3, centred at x.
    void AddLoadArea(loaderstest::Yard& y, float x) {
        // With x = 10 the box spans x 7 to 13 and y 1.5 to 4.5; pieces are centred on its x.
        auto* go = engine::GameObject::Create("LoadArea");
        go->transform()->set_position({x, 3, 0});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->set_isTrigger(true);
        box->set_size({6, 3});
        y.barge.pc->CargoPlaceAds = box;
    }
    // A yard area 10 wide at the left of the barge.
    void AddYardArea(loaderstest::Yard& y) {
        auto* go = engine::GameObject::Create("YardArea");
        go->transform()->set_position({-20, 1, 0});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->set_isTrigger(true);
        box->set_size({10, 2});
        // Both pointers start on the same box, so a test can later compare them to see that a load
        // left Trigger on the yard's own area.
        y.yard->Trigger = y.yard->OriginalTrigger = box;
    }
    // Makes a loose 1 x 1 piece. It belongs to no yard until the caller puts it in _cargos.
    rivertow::CargoItem* PieceAt(float x, float y) {
        auto* go = engine::GameObject::Create("Piece");
        go->transform()->set_position({x, y, 0});
        go->AddComponent<engine::BoxCollider2D>()->set_size({1, 1});
        auto* ci = go->AddComponent<rivertow::CargoItem>();
        ci->GenCollider = go->GetComponent<engine::BoxCollider2D>();
        return ci;
    }
};

TEST_F(InstantLoadTest, BulkLoadsWhatTheCapacityAllowsAndEmptiesTheLadleASecondLater) {
    auto y = MakeYard(2, DM_cargo::TypePhysic::Bulk, DM_cargo::TypeManipulator::Ladle, 20,
                      [](DM_cargo& c) { c.Weight = 10; });
    y.barge.pc->LoadCapacity = 100;  // 100 / 10.01 floors to 9 units, not 10
    auto* sand = MakeSand("BargeSand", 0, 0);
    y.barge.pc->Sand = sand;
    auto* pile = MakeSand("Pile", -20, 0.3f);
    y.yard->_originSand = pile;
    auto* ladle = engine::GameObject::Create("Ladle")->AddComponent<rivertow::LadleController>();
    // Nothing else in this test links the ladle to the yard; it is reached through this static
    // pointer.
    rivertow::LadleController::instance = ladle;
    ladle->isSandLoad = 5;

    y.yard->CargoPlaceAds();
    // Rather than fixed heights, a second sand body is set to the level 9 units should give. The
    // comparison is exact, so both bodies must come from MakeSand with the same shape.
    auto* expected = MakeSand("Reference", 50, 0);
    expected->setProgress(sand->Depth / sand->KMass * 9);
    EXPECT_EQ(sand->getParts(), expected->getParts());
    for (float h : pile->getParts()) EXPECT_NEAR(h, 0, 1e-6f);
    EXPECT_EQ(y.yard->SandSpawnedCount, 9);
    EXPECT_TRUE(y.yard->isOneAdsPlace);
    EXPECT_FALSE(y.yard->isAdsLoadExecute);
    // This physics setting is global, so the load must not leave it switched on.
    EXPECT_FALSE(engine::Physics2D::autoSyncTransforms());

    // The two waits bracket the one-second delay: at 0.9 s the ladle still holds 5, at 1.1 s it is
    // empty.
    Seconds(0.9f, kFrame);
    EXPECT_FLOAT_EQ(ladle->isSandLoad, 5);
    Seconds(0.2f, kFrame);
    EXPECT_FLOAT_EQ(ladle->isSandLoad, 0);
}

TEST_F(InstantLoadTest, LiquidFillsTheTanksButNeverBeyondTheStationsStock) {
    struct Case {
        float stock, alreadyInFirst, first, second;
    };
    // Stock units x 50 of liquid; two tanks of 40.
    const Case cases[] = {
        {100, 0, 40, 40},  // plenty: every tank full, whatever the mission count
        {1, 0, 40, 10},    // 50 in all
        {1, 5, 40, 10},    // the tube already gave 5 of the 50: 45 more
        {0, 0, 0, 0},      // nothing at the station
    };
    auto y = MakeYard(9, DM_cargo::TypePhysic::Fluid, DM_cargo::TypeManipulator::Tube, 1);
    auto* a = AddTank(y, 40);
    auto* b = AddTank(y, 40);
    // No total can be -1, so the first case also proves that the callback ran.
    float reported = -1;
    y.barge.pc->onCargoChange.Add([&](float v) { reported = v; });
    for (const auto& c : cases) {
        // All cases share one yard, so stock and both levels are set again before each load. In
        // the third case the first tank takes 35 of the remaining 45, which leaves 10 for the
        // second.
        y.station->Inventory[0].count_cargo = c.stock;
        a->progress = c.alreadyInFirst;
        b->progress = 0;
        y.yard->CargoPlaceAds();
        EXPECT_FLOAT_EQ(a->progress, c.first) << c.stock << " " << c.alreadyInFirst;
        EXPECT_FLOAT_EQ(b->progress, c.second) << c.stock << " " << c.alreadyInFirst;
        EXPECT_FLOAT_EQ(reported, c.first + c.second);  // the yard's texts and GO follow
    }
}

TEST_F(InstantLoadTest, CentringShiftsEachRowOntoTheLoadArea) {
    auto y = MakeYard(1, DM_cargo::TypePhysic::Rigid, DM_cargo::TypeManipulator::Manipulator, 5);
    AddLoadArea(y, 10);
    // Row one at x 1, 3, 5 (centre 3: shifted by 7); row two at x 0, 2 (centre 1: by 9).
    const float xs[] = {1, 3, 5, 0, 2};
    const float ys[] = {0, 0, 0, 2, 2};
    std::vector<rivertow::CargoItem*> pieces;
    for (int i = 0; i < 5; ++i) {
        pieces.push_back(PieceAt(xs[i], ys[i]));
        y.yard->_cargos.emplace_back(pieces.back());
    }
    // Rows are told apart by y, and each moves as a block, so gaps within a row stay as they were:
    // 1, 3, 5 become 8, 10, 12.
    y.yard->CargoCentring();
    const float want[] = {8, 10, 12, 9, 11};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(pieces[static_cast<std::size_t>(i)]->transform()->position().x, want[i]) << i;
        EXPECT_FLOAT_EQ(pieces[static_cast<std::size_t>(i)]->transform()->position().y, ys[i]);
    }
    // The working state must be cleared between rows and after the last one. If row one's limits
    // leaked into row two, its span would be 0 to 5, its centre 2.5 and its shift 7.5 instead of
    // 9.
    EXPECT_TRUE(y.yard->CentringItems.empty());
    EXPECT_FLOAT_EQ(y.yard->minPos, 1000);
    EXPECT_FLOAT_EQ(y.yard->maxPos, -1000);
}

TEST_F(InstantLoadTest, SolidLaysTheLightestModelOnTheBargeAndASecondLoadReplacesIt) {
    auto y = MakeYard(1, DM_cargo::TypePhysic::Rigid, DM_cargo::TypeManipulator::Manipulator, 5,
                      [](DM_cargo& c) { c.MinMassPrefab = "loaders/light_crate"; });
    // By the record's weight 2 would fit; by the lightest model's own mass (0.5) 4 do.
    y.barge.pc->LoadCapacity = 2;
    AddLoadArea(y, 10);
    AddYardArea(y);
    y.yard->spawnCargos(3, false, false);  // pieces already in the yard
    ASSERT_EQ(y.yard->liveCargoCount(), 3);
    // A copy is needed because the load refills _cargos; these refs still point at the old pieces
    // and turn false once those are gone.
    std::vector<engine::Ref<rivertow::CargoItem>> yardPieces = y.yard->_cargos;

    y.yard->CargoPlaceAds();
    // A frame has to pass before the refs are read, so that the removal has taken effect.
    Frames(1, kFrame);
    for (auto& p : yardPieces) EXPECT_FALSE(p);  // the yard was cleared
    // Asserted rather than expected, since the average below divides by 4.
    ASSERT_EQ(y.yard->liveCargoCount(), 4);
    float sum = 0;
    for (auto& p : y.yard->_cargos) {
        ASSERT_TRUE(p);
        // A mass of 0.5 shows that the pieces came from MinMassPrefab, which is why 2 / 0.5 = 4 of
        // them fit.
        EXPECT_FLOAT_EQ(p->OriginMass, 0.5f);
        sum += p->transform()->position().x;
    }
    EXPECT_NEAR(sum / 4, 10, 0.6f);  // centred on the load area
    EXPECT_EQ(y.yard->SandSpawnedCount, 4);
    // The pieces went to the load area, yet Trigger must point at the yard area again afterwards.
    EXPECT_EQ(y.yard->Trigger.get(), y.yard->OriginalTrigger.get());
    EXPECT_TRUE(y.yard->isFirstSpawn);
    EXPECT_FALSE(y.yard->isPlatform);

    std::vector<engine::Ref<rivertow::CargoItem>> first = y.yard->_cargos;
    // The first load's pieces must not count against the capacity: the result is 4 again, not 8
    // and not 0.
    y.yard->CargoPlaceAds();
    Frames(1, kFrame);
    for (auto& p : first) EXPECT_FALSE(p);
    EXPECT_EQ(y.yard->liveCargoCount(), 4);
}

TEST_F(InstantLoadTest, RefusedAfterGo) {
    auto y = MakeYard(2, DM_cargo::TypePhysic::Bulk, DM_cargo::TypeManipulator::Ladle, 20);
    y.barge.pc->Sand = MakeSand("BargeSand", 0, 0);
    // Once this flag is set the call must change nothing: no units counted and isOneAdsPlace still
    // false, where the bulk test above gets 9 and true.
    y.yard->isStartExecute = true;
    y.yard->CargoPlaceAds();
    EXPECT_EQ(y.yard->SandSpawnedCount, 0);
    EXPECT_FALSE(y.yard->isOneAdsPlace);
}

TEST_F(InstantLoadTest, SolidForTheTubeClearsTheYardButLaysNothing) {
    auto s = MakeYard(1, DM_cargo::TypePhysic::Rigid, DM_cargo::TypeManipulator::Tube, 5);
    AddLoadArea(s, 10);
    auto* old = PieceAt(0, 0);
    s.yard->_cargos.emplace_back(old);
    // The raw pointer cannot show that the piece was destroyed; the Ref can.
    engine::Ref<rivertow::CargoItem> oldRef(old);
    s.yard->CargoPlaceAds();
    Frames(1, kFrame);
    EXPECT_FALSE(oldRef);                    // removed
    EXPECT_EQ(s.yard->liveCargoCount(), 0);  // and none laid: the tube brings its own
}

}  // namespace
