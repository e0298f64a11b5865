/*
 * Checks the shared slots through which the tug, water, weather, panel and parallax find one
 * another. A Get call made before anything is registered waits, and the registration answers the
 * waiters in the order they asked. A slot keeps its first object until that object is destroyed,
 * and a waiter tied to a destroyed asker is dropped.
 */
#include "simulation/SimulationLinks.h"

#include "core/SceneConteiner.h"
#include "support/BodilessTugRig.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct LinksTest : SimFixture {};

TEST_F(LinksTest, FirstLiveRegistrationWinsAndWaitersRunInOrder) {
    std::vector<int> order;
    SimulationLinks::GetShip(nullptr, [&](ShipController*) { order.push_back(1); });
    SimulationLinks::GetShip(nullptr, [&](ShipController*) {
        order.push_back(2);
        // Asking again while being answered is answered at once.
        SimulationLinks::GetShip(nullptr, [&](ShipController*) { order.push_back(3); });
    });
    auto a = simtest::MakeBodilessTug(0);
    auto b = simtest::MakeBodilessTug(5);
    // This one call answers both waiters, and the request nested in the second adds 3 before the
    // call returns.
    SimulationLinks::RegisterShip(a.ship);
    // The slot is taken by a live tug, so this changes nothing and is not kept for later: once a
    // is destroyed the slot reads empty, and b has to register again.
    SimulationLinks::RegisterShip(b.ship);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SimulationLinks::Ship(), a.ship);
    engine::Object::DestroyImmediate(a.go);
    EXPECT_EQ(SimulationLinks::Ship(), nullptr) << "a destroyed object counts as empty";
    SimulationLinks::RegisterShip(b.ship);
    EXPECT_EQ(SimulationLinks::Ship(), b.ship);
}

TEST_F(LinksTest, AWaiterDestroyedBeforeTheAnswerIsNeverCalled) {
    auto* asker = engine::GameObject::Create("Asker")->AddComponent<simtest::FakeParallax>();
    bool called = false;
    SimulationLinks::GetWater(asker, [&](WaveGenerator*) { called = true; });
    engine::Object::DestroyImmediate(asker->gameObject());
    // Building the water is enough to register its hub, which would have answered the waiter had
    // its asker lived.
    auto rig = MakeWater(false);
    EXPECT_EQ(SimulationLinks::Water(), rig.hub);
    EXPECT_FALSE(called);
}

TEST_F(LinksTest, TheScenesRegistryLearnsOfTheWaterTugAndWeather) {
    // The registry is created first, so it is there to be told of each object that follows.
    engine::GameObject::Create("Registry")->AddComponent<SceneConteiner>();
    ASSERT_NE(SceneConteiner::Conteiner(), nullptr);
    auto rig = MakeWater(false);
    auto tug = simtest::MakeBodilessTug(0);
    SimulationLinks::RegisterShip(tug.ship);
    SimulationLinks::RegisterWeather(rig.weather);
    EXPECT_EQ(SceneConteiner::Conteiner()->Water(), rig.hub);
    EXPECT_EQ(SceneConteiner::Conteiner()->Ship(), tug.ship);
    EXPECT_EQ(SceneConteiner::Conteiner()->Weather(), rig.weather);
}

TEST_F(LinksTest, InterfaceSlotsTakeTheirNeighbours) {
    auto* panel = engine::GameObject::Create("UI")->AddComponent<simtest::FakeUIPanel>();
    auto* parallax = engine::GameObject::Create("Parallax")->AddComponent<simtest::FakeParallax>();
    IShipControllerUIPanel* seen = nullptr;
    // Asked before a panel exists, so seen is filled only when the panel registers.
    SimulationLinks::GetUIController(nullptr, [&](IShipControllerUIPanel* p) { seen = p; });
    SimulationLinks::RegisterUIController(panel);
    SimulationLinks::RegisterParallax(parallax);
    EXPECT_EQ(seen, panel);
    EXPECT_EQ(SimulationLinks::Parallax(), parallax);
}

}  // namespace
