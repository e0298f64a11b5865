/*
 * A hand-made collision is passed to the dust component, which puts its puffs under its own
 * object, and the frames then run until the puffs are gone.
 */
#include "cargo/DustCargoItem.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "support/EffectsRig.h"

namespace {

class DustCargoItemTest : public effectstest::EffectsFixture {};

TEST_F(DustCargoItemTest, DustPuffsAtBothContactPointsOnlyForCargoPieces) {
    auto* floor = engine::GameObject::Create("Floor");
    auto* dust = floor->AddComponent<rivertow::DustCargoItem>();
    dust->Dust = Model("DustModel");

    auto* other = engine::GameObject::Create("Rock");
    engine::Collision2D hit;
    hit.gameObject = other;
    hit.contactCount = 2;
    hit.contacts[0].point = {1, 2};
    hit.contacts[1].point = {3, 4};
    dust->OnCollisionEnter2D(hit);
    EXPECT_EQ(floor->transform()->childCount(), 0);  // not a cargo piece

    other->set_tag("CargoItem");
    dust->OnCollisionEnter2D(hit);
    ASSERT_EQ(floor->transform()->childCount(), 2);
    // Held as references, which turn false once the object is destroyed; plain pointers could not
    // be tested after that.
    std::vector<engine::Ref<engine::GameObject>> puffs;
    for (int i = 0; i < 2; ++i) puffs.emplace_back(floor->transform()->GetChild(i)->gameObject());
    EXPECT_EQ(puffs[0]->transform()->position(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(puffs[1]->transform()->position(), engine::Vector3(3, 4, 0));
    EXPECT_TRUE(puffs[0]->GetComponent<engine::ParticleSystem>()->isPlaying());

    // Removed after the duration plus the longest start lifetime: 0.5 + 0.7 s.
    Seconds(1.1f, kFrame);
    // 1.1 s is just short of the 1.2 s lifetime, and the further 0.2 s goes just past it.
    EXPECT_TRUE(puffs[0] && puffs[1]);
    Seconds(0.2f, kFrame);
    EXPECT_FALSE(puffs[0] || puffs[1]);

    // A single contact point puts both puffs at it.
    hit.contactCount = 1;
    // The second contact still holds (3, 4) from before, so the puff at (1, 2) shows that the
    // contact count decides, not what the array contains.
    dust->OnCollisionEnter2D(hit);
    ASSERT_EQ(floor->transform()->childCount(), 2);
    EXPECT_EQ(floor->transform()->GetChild(1)->position(), engine::Vector3(1, 2, 0));
}

}  // namespace
