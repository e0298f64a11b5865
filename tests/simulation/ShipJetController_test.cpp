/*
 * Drives a ShipJetController through setForce and watches its alpha and its materials follow over
 * time. The alpha starts slowly, lands on the force after about a second, and then the material is
 * no longer written until a new force arrives.
 */
#include "simulation/ShipJetController.h"

#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

TEST_F(SimFixture, TheWashFadesGentlyThenReachesTheThrottleIn100Steps) {
    auto* go = engine::GameObject::Create("Jet");
    // The object stays inactive until its particle systems are assigned, so the jet first runs
    // with them in place.
    go->SetActive(false);
    auto* jet = go->AddComponent<ShipJetController>();
    engine::ParticleSystem* systems[5];
    for (int i = 0; i < 5; ++i) {
        systems[i] = engine::GameObject::Create("S" + std::to_string(i), go->transform())
                         ->AddComponent<engine::ParticleSystem>();
    }
    jet->Jet = systems[0];
    jet->Swerl1 = systems[1];
    jet->Swerl2 = systems[2];
    jet->Swerl3 = systems[3];
    jet->Bubbles = systems[4];
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(jet->Alpha(), 0);
    jet->setForce(1);
    // Steps of 0.01 s, each closing timer x the gap: slow first, then faster.
    Seconds(0.1f);
    const float early = jet->Alpha();
    EXPECT_GT(early, 0);
    // An even fade over one second would be at 0.1 by now, so a lower value shows the gentle
    // start.
    EXPECT_LT(early, 0.1f);
    Seconds(0.9f);
    EXPECT_NEAR(jet->Alpha(), 1, 1e-4f) << "the timer has reached 1";
    EXPECT_NEAR(jet->Swerl3Material->GetFloat("_Alpha"), 1, 1e-4f);
    jet->setForce(0);
    Seconds(1.02f);
    EXPECT_NEAR(jet->Alpha(), 0, 1e-4f);
}

TEST_F(SimFixture, AWashAtItsForceLeavesItsMaterialsAlone) {
    auto* go = engine::GameObject::Create("Jet");
    go->SetActive(false);
    auto* jet = go->AddComponent<ShipJetController>();
    jet->Jet = engine::GameObject::Create("S", go->transform())->AddComponent<engine::ParticleSystem>();
    go->SetActive(true);
    Frames(1);
    ASSERT_TRUE(jet->JetMaterial);
    EXPECT_TRUE(jet->JetMaterial->HasProperty("_Alpha"));  // written from the first step, force 0
    jet->setForce(0.5f);
    Seconds(2);
    ASSERT_EQ(jet->Alpha(), 0.5f);
    const std::uint64_t settled = jet->JetMaterial->version();
    Seconds(1);
    // An equal version means no write at all in that second, which comparing alpha values alone
    // could not show.
    EXPECT_EQ(jet->JetMaterial->version(), settled);
    EXPECT_EQ(jet->Alpha(), 0.5f);
    // A new force moves it again.
    jet->setForce(1);
    Seconds(0.1f);
    EXPECT_GT(jet->JetMaterial->version(), settled);
    EXPECT_GT(jet->Alpha(), 0.5f);
}

}  // namespace
