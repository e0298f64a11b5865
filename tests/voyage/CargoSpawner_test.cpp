/*
 * Tests how stored cargo is put back on a barge at the start of a voyage, for solid pieces, fluid
 * tanks and bulk sand. Player data names the barge and the cargo; the platform spawner builds the
 * barge from it, and the cargo spawner then fills that barge from the stored lists. Stored pieces,
 * fills or columns must therefore be written before SpawnCargo, and the barge must exist by then.
 * For solid cargo the result of SpawnCargo is the number of pieces created.
 */
#include "voyage/CargoSpawner.h"

#include "cargo/FluidContainer.h"
#include "cargo/SandShaderController.h"
#include "platform/render/SpriteRenderer.h"
#include "support/VoyageWorldRig.h"

using namespace voyagetest;
using namespace rivertow;

namespace {

// Spawn makes only the barge; each test stores its own cargo and calls SpawnCargo itself, so it
// can alter the data or the barge in between.
class CargoSpawnerTest : public VoyageFixture {
  protected:
    PlatformController* Spawn(int bargeId, int cargoId) {
        data->player.CurrentPlatform = bargeId;
        data->player.mission.idCargo = cargoId;
        MakeSpawners();
        PlatformController* barge = platformSpawner->SpawnPlatform(data);
        // gtest's ASSERT macros need a function that returns void, so a null barge is recorded
        // here as a failure without ending the test.
        EXPECT_NE(barge, nullptr);
        return barge;
    }
};

TEST_F(CargoSpawnerTest, SolidPiecesComeBackWithTheirStoredStateAndJoinsByHead) {
    struct Case {
        int cargo;
        bool joined;
    };
    // Logs and pipes go through the same checks on the same deck; the only expected difference is
    // the joint, which logs have and pipes lack.
    for (Case c : {Case{kLogs, true}, Case{kPipes, false}}) {
        PlatformController* barge = Spawn(kDeck, c.cargo);
        StorePieces(3);
        EXPECT_EQ(cargoSpawner->SpawnCargo(data, barge), 3);
        ASSERT_EQ(barge->Cargos.size(), 3u);
        engine::Transform* main = barge->getGeneralRB()->body->transform();
        for (int i = 0; i < 3; ++i) {
            CargoItem* p = barge->Cargos[i].get();
            const DM_CargoItem& s = data->player.Cargos[i];
            // Stored positions are relative to the barge's main body, so the parent must be right
            // for the local coordinates below to mean anything.
            EXPECT_EQ(p->transform()->parent(), main);
            EXPECT_FLOAT_EQ(p->transform()->localPosition().x, s.LocalPosition.x);
            EXPECT_FLOAT_EQ(p->transform()->localPosition().y, s.LocalPosition.y);
            EXPECT_NEAR(p->transform()->angle(), s.Angle.angle(), 1e-3);
            // The mass is held twice, in the physics body and in the item, and both must match the
            // stored value.
            EXPECT_FLOAT_EQ(p->rb->mass(), s.Mass);
            EXPECT_FLOAT_EQ(p->mass, s.Mass);
            EXPECT_EQ(p->image->sortingOrder, s.layer);
            EXPECT_TRUE(p->isOnPlatform);
            EXPECT_EQ(p->platformController.get(), barge);
            EXPECT_EQ(static_cast<bool>(p->joint), c.joined) << "cargo " << c.cargo;
            EXPECT_FALSE(p->transform()->Find("HookZone")->gameObject()->activeSelf());
        }
    }
}

// The yard lays an instant load inside that area; on a voyage it would only overlap every piece,
// every step. The cargo area, which does hear the load, stays on. The test barge has neither
// area, so both are added over the deck where the stored pieces lie (pipes: loose pieces, so
// no joint to the deck keeps them from meeting the deck's triggers).
TEST_F(CargoSpawnerTest, TheYardsLoadingAreaMakesNoContactsOnAVoyage) {
    PlatformController* barge = Spawn(kDeck, kPipes);
    engine::Transform* deck = barge->getGeneralRB()->body->transform();
    auto area = [deck](const char* name) {
        auto* go = engine::GameObject::Create(name, deck);
        // Centred 0.8 above the deck's origin and 8 by 3 in size, the box spans x -4..4 and y
        // -0.7..2.3, enough to enclose the pieces.
        go->transform()->set_localPosition({0, 0.8f, 0});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->set_isTrigger(true);
        box->set_size({8, 3});
        return box;
    };
    // Both areas must be on the barge before SpawnCargo, because that call is expected to treat
    // them differently.
    barge->CargoPlaceAds = area("CargoPlaceAds");
    barge->RigidCargoTrigger = area("CargoArea");
    StorePieces(3);
    ASSERT_EQ(cargoSpawner->SpawnCargo(data, barge), 3);
    // Contacts are only found by physics steps, so IsTouching means nothing straight after
    // spawning.
    Step(10);
    EXPECT_FALSE(barge->CargoPlaceAds->enabled());
    EXPECT_TRUE(barge->RigidCargoTrigger->isActiveAndEnabled());
    for (const auto& p : barge->Cargos) {
        EXPECT_FALSE(p->GenCollider->IsTouching(barge->CargoPlaceAds.get()));
        // The two boxes have the same place and size. Touching this one proves that the pieces do
        // lie inside, so the missing contact with the other comes from its being disabled.
        EXPECT_TRUE(p->GenCollider->IsTouching(barge->RigidCargoTrigger.get()));
    }
}

TEST_F(CargoSpawnerTest, EmptyListGivesAnEmptyBargeAndAMissingCargoRecordSpawnsNothing) {
    PlatformController* barge = Spawn(kDeck, kLogs);
    data->player.Cargos.clear();
    EXPECT_EQ(cargoSpawner->SpawnCargo(data, barge), 0);
    EXPECT_TRUE(barge->Cargos.empty());

    // No cargo record has this id, so the two stored pieces have nothing to be built from: the
    // count is 0 and cargo stays null.
    data->player.mission.idCargo = 77;
    StorePieces(2);
    EXPECT_EQ(cargoSpawner->SpawnCargo(data, barge), 0);
    EXPECT_TRUE(barge->Cargos.empty());
    EXPECT_EQ(cargoSpawner->cargo, nullptr);
}

TEST_F(CargoSpawnerTest, AStoredPieceWithAnUnknownModelIsSkippedAndLogged) {
    PlatformController* barge = Spawn(kDeck, kLogs);
    StorePieces(2);
    data->player.Cargos[1].variantPrefab = 9;
    // A bad entry costs only itself: piece 0 is still created and counted.
    EXPECT_EQ(cargoSpawner->SpawnCargo(data, barge), 1);
    EXPECT_TRUE(engine::Log::CapturedContains("has no model 9"));
}

TEST_F(CargoSpawnerTest, TankFillsFollowTheStoredListOrAllEmptyOnAMismatch) {
    struct Case {
        std::vector<float> stored;
        std::vector<float> expected;
        bool warned;
    };
    // One stored value for two containers cannot be matched up, so it is dropped as a whole: the
    // expected fills are 0 and 0, not 30 and 0.
    for (const Case& c : {Case{{30, 45}, {30, 45}, false}, Case{{30}, {0, 0}, true}}) {
        engine::Log::StartCapture();
        PlatformController* barge = Spawn(kTanks, kOil);
        data->player.FluidContainers = c.stored;
        cargoSpawner->SpawnCargo(data, barge);
        ASSERT_EQ(barge->FluidContainers.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(barge->FluidContainers[i]->progress, c.expected[i]);
            EXPECT_FALSE(barge->FluidContainers[i]->isOpen);
        }
        EXPECT_EQ(engine::Log::CapturedContains("the number of containers does not match"), c.warned);
        // Fluid lives in the barge's containers, so no loose pieces may appear.
        EXPECT_TRUE(barge->Cargos.empty());
    }
}

TEST_F(CargoSpawnerTest, BulkKeepsItsColumnProfileAndStartsAtFourTimesItsFill) {
    PlatformController* barge = Spawn(kHopper, kSand);
    // The sand is already visible once the barge is built, before any cargo is spawned.
    EXPECT_TRUE(barge->Sand->gameObject()->activeInHierarchy());
    std::vector<float> parts(SandShaderController::kColumns);
    // The heights repeat every 7 columns, from 0.2 up to about 0.457 (0.2 + 0.3 x 6 / 7). An
    // uneven profile would expose columns that were levelled, averaged or shifted.
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i] = 0.2f + 0.3f * static_cast<float>(i % 7) / 7.0f;
    data->player.SandParts = parts;
    cargoSpawner->SpawnCargo(data, barge);
    SandShaderController* sand = barge->Sand.get();
    ASSERT_NE(sand, nullptr);
    // Compared exactly, without tolerance: the stored columns must come back unchanged, with no
    // smoothing or rescaling.
    EXPECT_EQ(sand->getParts(), parts);
    EXPECT_GT(sand->progress, 0);
    EXPECT_FLOAT_EQ(sand->StartPercent, sand->progress * 4);
    // The sand is restored at rest, so the profile does not start to flow by itself.
    EXPECT_FALSE(sand->isRunning());
    EXPECT_TRUE(sand->gameObject()->activeInHierarchy());
    EXPECT_EQ(sand->GetComponent<engine::SpriteRenderer>()->sortingOrder, -100);
}

TEST_F(CargoSpawnerTest, SolidCargoOnAHopperHidesTheSand) {
    PlatformController* barge = Spawn(kHopper, kLogs);
    StorePieces(1);
    EXPECT_EQ(cargoSpawner->SpawnCargo(data, barge), 1);
    // Since the barge comes with its sand shown, SpawnCargo has to switch it off when the cargo is
    // solid.
    EXPECT_FALSE(barge->Sand->gameObject()->activeSelf());
}

}  // namespace
