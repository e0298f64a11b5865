// The designer prefabs of the crane heads, the conveyor, the destroyer and the yard effects
// load without errors and come with their links resolved.
#include <gtest/gtest.h>

#include <string>

#include "cargo/AssamblyLine.h"
#include "cargo/CargoDestroyer.h"
#include "cargo/EnableParticle.h"
#include "cargo/LadleController.h"
#include "cargo/LightCargoLoad.h"
#include "cargo/TubeController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/EngineRig.h"

namespace {

// Loads prefabs through the engine's own Instantiate instead of building objects by hand, so a
// broken link or a missing component in the prefab data shows up here.
class LoadersPrefabsTest : public rigs::RigTest<rigs::EngineRig> {
  protected:
    void SetUp() override {
        rigs::EngineSetup s;
        // Turns off both the fixed clock and the in-memory preferences for this engine.
        s.fixedClock = s.prefsInMemory = false;
        StartEngine(s);
    }
    engine::GameObject* Load(const std::string& name) {
        engine::GameObject* go = eng->Instantiate("yard/" + name);
        EXPECT_TRUE(go) << name;
        // The first letter is left out so that both "Error" and "error" in the captured log are
        // found.
        EXPECT_FALSE(engine::Log::CapturedContains("rror")) << name;
        return go;
    }
};

TEST_F(LoadersPrefabsTest, HeadsConveyorDestroyerAndEffectsLoadLinked) {
    // The component is looked up on the prefab's root, so moving the controller to a child object
    // would fail the check that follows.
    auto* ladle = Load("LadleHead")->GetComponent<rivertow::LadleController>();
    ASSERT_TRUE(ladle);
    EXPECT_TRUE(ladle->LadleLeft && ladle->LadleRight && ladle->TubeCenter && ladle->GeneralTube);
    EXPECT_TRUE(ladle->VerticalSlideJoint && ladle->Sand_in_ladle && ladle->Adapter);
    EXPECT_EQ(ladle->Particles.size(), 2u);
    EXPECT_EQ(ladle->type(), rivertow::DM_cargo::TypeManipulator::Ladle);

    auto* tube = Load("TubeHead")->GetComponent<rivertow::TubeController>();
    ASSERT_TRUE(tube);
    EXPECT_TRUE(tube->SpawnPoint && tube->TubeSR && tube->VerticalSlideJoint && tube->LiquidSource);
    EXPECT_EQ(tube->type(), rivertow::DM_cargo::TypeManipulator::Tube);

    auto* line = Load("Conveyor")->GetComponent<rivertow::AssamblyLine>();
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->LineUp && line->LineDown && line->Rotor && line->mainCollider && line->Trigger);
    EXPECT_TRUE(line->Stopper);
    // A speed of 0 would pass all the link checks above and still leave the conveyor standing.
    EXPECT_GT(line->velocity.x, 0);

    EXPECT_TRUE(Load("Destroyer")->GetComponent<rivertow::CargoDestroyer>());
    auto* lights = Load("EffectLights")->GetComponent<rivertow::LightCargoLoad>();
    ASSERT_TRUE(lights);
    EXPECT_EQ(lights->AnimatedSpriteRenderers.size(), 3u);
    EXPECT_TRUE(lights->ParticleEffect);
    EXPECT_TRUE(Load("EffectSparkle")->GetComponent<rivertow::EnableParticle>());
}

TEST_F(LoadersPrefabsTest, HeadsKeepTheirLinksInsideTheCrane) {
    engine::GameObject* crane = Load("Crane");
    ASSERT_TRUE(crane);
    // The true argument includes inactive children, so a head is found even if the crane keeps it
    // switched off.
    auto* ladle = crane->GetComponentInChildren<rivertow::LadleController>(true);
    auto* tube = crane->GetComponentInChildren<rivertow::TubeController>(true);
    ASSERT_TRUE(ladle && tube);
    EXPECT_TRUE(ladle->LadleLeft && ladle->TubeCenter && ladle->VerticalSlideJoint);
    // A link that is merely set could still point outside this crane. Being a child of the head
    // proves that it was resolved to the nested copy's own part.
    EXPECT_TRUE(ladle->LadleLeft->transform()->IsChildOf(ladle->transform()));
    EXPECT_TRUE(tube->SpawnPoint && tube->SpawnPoint->IsChildOf(tube->transform()));
}

}  // namespace
