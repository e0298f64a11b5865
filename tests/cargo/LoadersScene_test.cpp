// Liquid and bulk missions in the real loading scene: the tube filling a tank of the tank barge
// through the player's inputs, and the instant load of sand, each ending with GO.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "cargo/CargoLoadSpawner.h"
#include "cargo/FluidContainer.h"
#include "cargo/LadleController.h"
#include "cargo/Manipulator.h"
#include "cargo/PlatformController.h"
#include "cargo/SandShaderController.h"
#include "cargo/TubeController.h"
#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"
#include "support/YardSceneRig.h"

namespace {

using rivertow::CargoLoadSpawner;
using rivertow::Manipulator;

constexpr int kCrudeOil = 9;
constexpr int kSand = 2;
constexpr int kHopperBarge = 2;
constexpr int kTankBarge = 3;

class LoadersSceneTest : public YardSceneTest {
  protected:
    LoadersSceneTest() : YardSceneTest(91, "loaders-scene") {}
};

TEST_F(LoadersSceneTest, TubeFillsATankOfTheTankBargeAndGoStoresIt) {
    Mission(kCrudeOil, 2, kTankBarge);
    LoadYard();
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    ASSERT_TRUE(yard && yard->isInit);
    rivertow::PlatformController* barge = yard->_platformController.get();
    ASSERT_TRUE(barge);
    ASSERT_FALSE(barge->FluidContainers.empty());
    Manipulator* crane = Manipulator::instance;
    auto* tube = dynamic_cast<rivertow::TubeController*>(crane->currentHead());
    ASSERT_TRUE(tube);
    EXPECT_FLOAT_EQ(tube->AvailableLiquid(), 2.0f * static_cast<float>(dm->Fuel_In_PCB));

    // Down into the first tank's filling opening: the tank tells the crane it may deliver.
    rivertow::FluidContainer* tank = barge->FluidContainers.front().get();
    ASSERT_TRUE(tank && tank->Trigger);
    auto* openingBox = tank->Trigger->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(openingBox);
    Step(200);  // the barge settles on the water first
    const engine::Vector3 opening = openingBox->bounds().center;
    ASSERT_TRUE(DriveHeadTo(opening.x, opening.y + 2));
    ASSERT_TRUE(DriveHeadTo(opening.x, opening.y, [&] { return crane->isAvaiblePos(); }))
        << Errors() << " opening at " << openingBox->bounds().center.y << ", head at "
        << crane->currentHead()->Position().y;
    ASSERT_TRUE(crane->isAvaiblePos());

    crane->setAction();  // open: the liquid flows into that tank
    ASSERT_TRUE(tube->isOpen());
    Step(100);
    EXPECT_GT(tank->progress, 0);
    // It flows until the tank is full, or until the bobbing barge takes the opening away.
    ASSERT_TRUE(StepUntil([&] { return !tube->isOpen(); }, 50 * 60)) << tank->progress;
    EXPECT_GT(tank->progress, 0.3f);
    EXPECT_LE(tank->progress, tank->DepthContainer);
    EXPECT_NEAR(tube->CountFluid, tank->progress, 1e-4f);
    Step(150);
    EXPECT_TRUE(yard->GObutton->interactable());

    yard->SaveCargo();
    EXPECT_FLOAT_EQ(dm->player.mission.Count, barge->getCargoCount());
    EXPECT_GT(dm->player.mission.Count, 0);
    EXPECT_EQ(dm->player.CurrentScene, "Gameplay");
}

TEST_F(LoadersSceneTest, InstantLoadOfSandFillsTheHopperAndGoStoresIt) {
    Mission(kSand, 20, kHopperBarge);
    LoadYard();
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    ASSERT_TRUE(yard && yard->isInit);
    rivertow::PlatformController* barge = yard->_platformController.get();
    ASSERT_TRUE(barge && barge->Sand);
    ASSERT_TRUE(dynamic_cast<rivertow::LadleController*>(Manipulator::instance->currentHead()));
    EXPECT_EQ(rivertow::LadleController::instance, Manipulator::instance->currentHead());

    yard->CargoPlaceAds();
    const int expected = std::min(
        static_cast<int>(std::floor(barge->LoadCapacity / (dm->getCargo(kSand)->Weight * 1.001f))), 20);
    EXPECT_EQ(yard->SandSpawnedCount, expected);
    Step(100);
    EXPECT_GT(barge->getCargoCount(), 0);
    EXPECT_TRUE(yard->GObutton->interactable());
    yard->SaveCargo();
    EXPECT_FLOAT_EQ(dm->player.mission.Count, barge->getCargoCount());
    EXPECT_EQ(dm->player.CurrentScene, "Gameplay");
}

}  // namespace
