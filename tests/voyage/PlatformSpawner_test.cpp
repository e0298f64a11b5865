/*
 * Runs the barge spawner in the voyage fixture's world and checks what it spawns, or declines to
 * spawn, from the player's stored data. Spawning is reached in two ways: through MyAwake, which
 * decides for itself whether to spawn, and through SpawnPlatform, which returns the barge
 * directly. MakeSpawners comes first each time, because it provides the spawners the tests then
 * configure. The last test adds cargo and follows the barge's cargo event to the mass bar and the
 * overweight alert.
 */
#include "voyage/PlatformSpawner.h"

#include "cargo/SandShaderController.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "support/VoyageWorldRig.h"
#include "voyage/ProgressBar.h"

using namespace voyagetest;
using namespace rivertow;

namespace {

class PlatformSpawnerTest : public VoyageFixture {};

TEST_F(PlatformSpawnerTest, LoadingSceneSpawnsTheEmptyBargeTetheredWhereItStands) {
    data->player.CurrentPlatform = kHopper;
    // With false, MyAwake spawns the barge at once; with true it leaves the spawner empty, as the
    // next test shows.
    MakeSpawners(false);
    PlatformController* seen = nullptr;
    // The listener is added before MyAwake because the spawn happens inside that call, and a later
    // listener would miss it.
    platformSpawner->onSpawn.Add([&](PlatformController* p) { seen = p; });
    platformSpawner->isCargoLoad = true;
    platformSpawner->MyAwake();

    PlatformController* barge = platformSpawner->getPlatform();
    ASSERT_NE(barge, nullptr);
    EXPECT_EQ(seen, barge);
    EXPECT_TRUE(barge->isCargoLoad);
    EXPECT_TRUE(barge->Cargos.empty());
    ASSERT_TRUE(barge->Sand);
    EXPECT_EQ(barge->Sand->progress, 0);
    // x = -(the barge's own spawn point x), y = offsetWater - world y of the first body.
    const engine::Vector3 lp = barge->transform()->localPosition();
    // By the formula above, a spawn point at x = -1 gives 1.
    EXPECT_FLOAT_EQ(lp.x, 1.0f);
    EXPECT_FLOAT_EQ(lp.y, 0.5f);

    auto* tether = barge->Bodys[0]->body->gameObject()->GetComponent<engine::DistanceJoint2D>();
    ASSERT_NE(tether, nullptr);
    // A joint that limits only the maximum works like a rope: the barge may drift freely within 2
    // units and is held beyond that. Automatic distance is off so the 2 is kept.
    EXPECT_TRUE(tether->maxDistanceOnly());
    EXPECT_FALSE(tether->autoConfigureDistance());
    EXPECT_TRUE(tether->autoConfigureConnectedAnchor());
    EXPECT_FLOAT_EQ(tether->distance(), 2.0f);
    EXPECT_EQ(tether->connectedBody(), nullptr);  // the world
}

TEST_F(PlatformSpawnerTest, GameplaySpawnerWaitsForTheShipSpawner) {
    MakeSpawners(true);
    platformSpawner->MyAwake();
    EXPECT_EQ(platformSpawner->getPlatform(), nullptr);
}

TEST_F(PlatformSpawnerTest, MissingBargeRecordSpawnsNothing) {
    // No barge record has the id 99. The spawner logs that and leaves its platform null.
    data->player.CurrentPlatform = 99;
    MakeSpawners(false);
    platformSpawner->MyAwake();
    EXPECT_EQ(platformSpawner->getPlatform(), nullptr);
    EXPECT_TRUE(engine::Log::CapturedContains("platform with id 99 not found"));
}

TEST_F(PlatformSpawnerTest, PumpsFollowTheDisableFlag) {
    for (bool disabled : {false, true}) {
        MakeSpawners();
        // The flag is set before spawning, and the barge has to carry it as soon as SpawnPlatform
        // returns.
        platformSpawner->isDisablePumps = disabled;
        PlatformController* barge = platformSpawner->SpawnPlatform(data);
        ASSERT_NE(barge, nullptr);
        EXPECT_EQ(barge->isPumpDisabled, disabled);
    }
}

TEST_F(PlatformSpawnerTest, SaveCargoWithoutAStoreIsIgnored) {
    MakeSpawners();
    // The two entries must survive: a save with nothing spawned must not replace the list with an
    // empty one.
    data->player.Cargos.resize(2);
    platformSpawner->SaveCargo(DM_cargo::TypePhysic::Rigid);  // nothing spawned, no store yet
    EXPECT_EQ(data->player.Cargos.size(), 2u);
}

TEST_F(PlatformSpawnerTest, OverweightBlinksUntilTheWeightFallsBackAndThenHidesTheAlert) {
    MakeSpawners();
    auto* barGo = engine::GameObject::Create("MassBar");
    platformSpawner->MassBar = barGo->AddComponent<ProgressBar>();
    auto* alertGo = engine::GameObject::Create("Alert");
    auto* alert = alertGo->AddComponent<engine::Image>();
    // The alert begins transparent and inactive, so being active with some alpha later can only
    // come from the blink.
    alert->set_color(engine::Color(1, 0, 0, 0));
    alertGo->SetActive(false);
    platformSpawner->OverWeightAlert = alert;
    PlatformController* barge = platformSpawner->SpawnPlatform(data);
    ASSERT_NE(barge, nullptr);
    // The capacity is set by hand after the spawn, so the overload depends on 10 and not on the
    // barge's record.
    barge->LoadCapacity = 10;

    StorePieces(2, 8);  // 8 + 9 = 17 > 10
    cargoSpawner->SpawnCargo(data, barge);
    barge->onCargoChange.Invoke(2);
    EXPECT_TRUE(platformSpawner->isWeightAlertRunning());
    Step(20);
    EXPECT_TRUE(alertGo->activeSelf());
    EXPECT_GT(alert->color().a, 0.0f);
    // The bar gets weight over capacity, 17 / 10 = 1.7, and is not cut off at 1.
    EXPECT_NEAR(platformSpawner->MassBar->CurrentValue, 1.7f, 1e-4);

    // A further change while overloaded restarts the blink.
    barge->onCargoChange.Invoke(2);
    EXPECT_TRUE(platformSpawner->isWeightAlertRunning());

    // Now 17 is under 100. No frame runs between the event and the checks, so the handler itself
    // has to stop the blink, hide the alert and put its alpha back to 0.
    barge->LoadCapacity = 100;
    barge->onCargoChange.Invoke(2);
    EXPECT_FALSE(platformSpawner->isWeightAlertRunning());
    EXPECT_FALSE(alertGo->activeSelf());
    EXPECT_EQ(alert->color().a, 0.0f);
}

}  // namespace
