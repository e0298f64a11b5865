// The cargo models of bulk and liquid cargo: every such record's model loads cleanly and has
// what the yard and the crane heads use (the heap's heightfield and surface collider, the
// stream at the tube's outlet). In the real loading scene a bulk mission gets its heap on the
// conveyor, and the ladle scoops from it and pours onto the hopper barge; a liquid mission gets
// the stream under the tube, shown only while the tube flows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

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
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/YardSceneRig.h"

namespace {

using rivertow::CargoLoadSpawner;
using rivertow::DM_cargo;
using rivertow::Manipulator;

constexpr int kSand = 2;
constexpr int kCrudeOil = 9;
constexpr int kHopperBarge = 2;
constexpr int kTankBarge = 3;

// The sand a heightfield holds, in the units the ladle carries: column heights summed and
// weighted by the field's depth.
float Amount(const rivertow::SandShaderController* f) {
    return f->progress * static_cast<float>(rivertow::SandShaderController::kColumns) * f->Depth;
}

class BulkLiquidModelsTest : public YardSceneTest {
  protected:
    BulkLiquidModelsTest() : YardSceneTest(53, "bulk-liquid-models") {}
};

TEST_F(BulkLiquidModelsTest, EveryBulkAndLiquidCargoModelLoadsWithWhatTheYardUses) {
    int bulk = 0, liquid = 0;
    for (const DM_cargo& rec : dm->cargos) {
        if (rec.PhysicType == DM_cargo::TypePhysic::Rigid) continue;
        ASSERT_FALSE(rec.prefab.empty()) << rec.Name;
        for (const std::string& model : rec.prefab) {
            SCOPED_TRACE(model);
            engine::Log::ClearCaptured();
            engine::GameObject* go = eng->Instantiate(model);
            ASSERT_TRUE(go);
            Step();
            EXPECT_EQ(Errors(), "");

            if (rec.PhysicType == DM_cargo::TypePhysic::Bulk) {
                ++bulk;
                auto* heap = go->GetComponent<rivertow::SandShaderController>();
                ASSERT_TRUE(heap);
                ASSERT_TRUE(heap->Collider);
                // The ladle recognises sand by the tag of what its trigger touches.
                EXPECT_EQ(go->tag(), "CargoItem");
                EXPECT_FALSE(heap->Collider->isTrigger());
                // The yard stands the heap on its area by the collider's half height: the
                // model's outline covers the whole sand image, so its bottom is the sand's.
                const engine::Bounds b = heap->Collider->bounds();
                const engine::Vector3 s = go->transform()->localScale();
                EXPECT_NEAR(b.size.x, 4.096f * s.x, 1e-3f);
                EXPECT_NEAR(b.size.y, 4.096f * s.y, 1e-3f);
                // The image's width in world units matches the outline, so a scoop at a world
                // x takes the columns drawn there.
                EXPECT_NEAR(heap->WidthSandImage, b.size.x, 1e-3f);

                // The yard's start of a heap gives a mound: sand in the middle, inside the
                // image, and none lost over the edges while it settles.
                heap->Init(false, true);
                heap->AddSand(CargoLoadSpawner::_spawnSandCount, true);
                const float start = heap->progress;
                EXPECT_GT(start, 0.01f);
                const auto& parts = heap->getParts();
                EXPECT_GT(parts[64], parts[2]);
                EXPECT_LT(*std::max_element(parts.begin(), parts.end()), 1.0f);
                Step(100);
                EXPECT_NEAR(heap->progress, start, start * 0.02f);
                EXPECT_EQ(Errors(), "");
            } else {
                ++liquid;
                // A stream is drawn and carries no collider: a collider switched on and off
                // with the stream would tell the tank that the tube came and went.
                EXPECT_FALSE(go->GetComponentsInChildren<engine::SpriteRenderer>(true).empty());
                EXPECT_FALSE(go->GetComponentsInChildren<engine::ParticleSystem>(true).empty());
                EXPECT_TRUE(go->GetComponentsInChildren<engine::Collider2D>(true).empty());
            }
            eng->DestroyImmediate(go);
        }
    }
    EXPECT_GE(bulk, 3);
    EXPECT_GE(liquid, 2);
}

TEST_F(BulkLiquidModelsTest, LadleScoopsFromTheYardHeapAndPoursOntoTheHopper) {
    Mission(kSand, 20, kHopperBarge);
    LoadYard();
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    ASSERT_TRUE(yard && yard->isInit);
    Step(100);  // the barge settles on the water
    EXPECT_EQ(Errors(), "");

    rivertow::SandShaderController* heap = yard->_originSand.get();
    ASSERT_TRUE(heap) << Errors();
    EXPECT_EQ(yard->SandSpawnedCount, 1);
    EXPECT_GT(heap->progress, 0.01f);
    // The heap stands at the conveyor's end, its sand resting on the yard area's floor.
    ASSERT_TRUE(yard->EndPosition && yard->Trigger);
    EXPECT_NEAR(heap->transform()->position().x, yard->EndPosition->position().x, 1e-3f);
    EXPECT_NEAR(heap->Collider->bounds().min().y, yard->Trigger->bounds().min().y, 0.05f);

    rivertow::PlatformController* barge = yard->_platformController.get();
    ASSERT_TRUE(barge && barge->Sand);
    Manipulator* crane = Manipulator::instance;
    auto* ladle = dynamic_cast<rivertow::LadleController*>(crane->currentHead());
    ASSERT_TRUE(ladle);
    ASSERT_TRUE(StepUntil([&] { return ladle->isOpen() && !ladle->isChangingState; }, 300));

    // Down onto the heap's middle until the ladle touches its sand.
    const float heapX = heap->transform()->position().x;
    const float heapTop = heap->Collider->bounds().min().y + 1.0f;
    ASSERT_TRUE(DriveHeadTo(heapX, heapTop + 3));
    ASSERT_TRUE(DriveHeadTo(heapX, heapTop - 2, [&] { return ladle->isSuitablePlace; }))
        << "head at " << ladle->Position().y;
    const float heapBefore = Amount(heap);
    crane->setAction();  // close: scoop
    ASSERT_TRUE(
        StepUntil([&] { return !ladle->isScooping() && !ladle->isOpen() && !ladle->isChangingState; }, 400));
    EXPECT_GT(ladle->isSandLoad, 0.1f);
    const float carried = ladle->isSandLoad;
    // What the ladle holds is what left the heap.
    EXPECT_NEAR(heapBefore - Amount(heap), carried, carried * 0.02f);

    // Over the hopper, open: the load goes onto the barge's sand.
    const float bargeBefore = Amount(barge->Sand.get());
    const float heapFull = Amount(heap);
    const float countBefore = barge->getCargoCount();
    const float bargeX = barge->Sand->transform()->position().x;
    ASSERT_TRUE(DriveHeadTo(bargeX, barge->Sand->transform()->position().y + 3));
    crane->setAction();  // open: pour
    ASSERT_TRUE(StepUntil([&] { return !ladle->isPouring() && ladle->isOpen(); }, 400));
    Step(5);
    EXPECT_EQ(ladle->isSandLoad, 0);
    // The load lands on the barge; what the pour spreads beyond the barge's sand goes back to
    // the heap, so none is lost and none is made (the pour takes exactly its steps).
    const float onBarge = Amount(barge->Sand.get()) - bargeBefore;
    const float backToHeap = Amount(heap) - heapFull;
    EXPECT_GT(onBarge, 0.01f);
    EXPECT_GE(backToHeap, -1e-4f);
    EXPECT_NEAR(onBarge + backToHeap, carried, carried * 0.005f + 1e-4f);
    EXPECT_GT(barge->getCargoCount(), countBefore);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BulkLiquidModelsTest, TubeShowsTheStreamOnlyWhileItFlows) {
    Mission(kCrudeOil, 2, kTankBarge);
    LoadYard();
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    ASSERT_TRUE(yard && yard->isInit);
    Step(200);
    EXPECT_EQ(Errors(), "");
    Manipulator* crane = Manipulator::instance;
    auto* tube = dynamic_cast<rivertow::TubeController*>(crane->currentHead());
    ASSERT_TRUE(tube);
    ASSERT_TRUE(tube->liquidCargo) << Errors();
    EXPECT_TRUE(tube->liquidCargo->transform()->IsChildOf(tube->SpawnPoint.get()));
    EXPECT_FALSE(tube->liquidCargo->activeSelf());

    rivertow::PlatformController* barge = yard->_platformController.get();
    ASSERT_TRUE(barge && !barge->FluidContainers.empty());
    rivertow::FluidContainer* tank = barge->FluidContainers.front().get();
    ASSERT_TRUE(tank && tank->Trigger);
    auto* openingBox = tank->Trigger->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(openingBox);
    const engine::Vector3 opening = openingBox->bounds().center;
    ASSERT_TRUE(DriveHeadTo(opening.x, opening.y + 2));
    ASSERT_TRUE(DriveHeadTo(opening.x, opening.y, [&] { return crane->isAvaiblePos(); }));

    crane->setAction();  // open
    ASSERT_TRUE(tube->isOpen());
    EXPECT_TRUE(tube->liquidCargo->activeInHierarchy());
    auto* drops = tube->liquidCargo->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_TRUE(drops);
    EXPECT_TRUE(drops->isPlaying());
    Step(20);
    // Switching the stream on leaves the crane's delivery place as it was.
    EXPECT_TRUE(crane->isAvaiblePos());
    EXPECT_GT(tank->progress, 0);
    crane->setAction();  // close
    EXPECT_FALSE(tube->isOpen());
    EXPECT_FALSE(tube->liquidCargo->activeSelf());
    Step(20);
    EXPECT_TRUE(crane->isAvaiblePos());
    EXPECT_EQ(Errors(), "");
}

}  // namespace
