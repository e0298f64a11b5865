/*
 * Hands three colliders straight to the destroyer's trigger handler and checks a frame later that
 * the one piece removed is the one with both the loose-cargo tag and a CargoItem component.
 */
#include "cargo/CargoDestroyer.h"

#include <gtest/gtest.h>

#include "cargo/CargoItem.h"
#include "support/LoadersRig.h"

namespace {

using rivertow::DM_cargo;

class CargoDestroyerTest : public loaderstest::LoadersFixture {};

TEST_F(CargoDestroyerTest, RemovesTaggedYardPiecesOnly) {
    auto y = MakeYard(1, DM_cargo::TypePhysic::Rigid, DM_cargo::TypeManipulator::Manipulator, 5);
    auto* destroyer = engine::GameObject::Create("Destroyer")->AddComponent<rivertow::CargoDestroyer>();
    destroyer->Spawner = y.yard;
    auto piece = [&](const char* tag, bool withItem) {
        auto* go = engine::GameObject::Create("Piece");
        go->set_tag(tag);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        if (withItem) y.yard->_cargos.emplace_back(go->AddComponent<rivertow::CargoItem>());
        return box;
    };
    auto* loose = piece("CargoItem", true);
    auto* held = piece("CargoItemGrapped", true);
    auto* rock = piece("CargoItem", false);
    // Refs turn false once their object is destroyed, so they can still be tested after the frame,
    // when the raw collider pointers may dangle.
    engine::Ref<engine::GameObject> looseGo(loose->gameObject()), heldGo(held->gameObject()),
        rockGo(rock->gameObject());
    for (auto* c : {loose, held, rock}) destroyer->OnTriggerEnter2D(c);
    Frames(1, loaderstest::kFrame);
    EXPECT_FALSE(looseGo);
    EXPECT_TRUE(heldGo);  // a held piece is not the destroyer's
    EXPECT_TRUE(rockGo);  // tagged, but not a cargo piece
    // Two pieces were registered with the yard, loose and held; rock never was. Removing loose
    // leaves 2 - 1 = 1.
    EXPECT_EQ(y.yard->liveCargoCount(), 1);
}

}  // namespace
