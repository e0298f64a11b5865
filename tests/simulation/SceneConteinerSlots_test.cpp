// The simulation's objects register in their scene's registry and ask it for their neighbours;
// the scene's `SceneConteiner` reads the same slots under its own names.
#include "core/SceneConteiner.h"
#include "support/BodilessTugRig.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct SceneSlotsTest : SimFixture {};

TEST_F(SceneSlotsTest, TheScenesRegistryReadsTheWaterTugAndWeather) {
    engine::GameObject::Create("Registry")->AddComponent<SceneConteiner>();
    SceneConteiner* sc = SceneConteiner::Conteiner();
    ASSERT_NE(sc, nullptr);
    ShipController* asked = nullptr;
    sc->GetShip([&](ShipController* s) { asked = s; });
    auto rig = MakeWater(false);  // the hub registers itself
    auto tug = simtest::MakeBodilessTug(0);
    engine::SceneRegistry::Of(tug.ship).Register<ShipController>(tug.ship);
    engine::SceneRegistry::Of(rig.weather).Register<WeatherController>(rig.weather);
    EXPECT_EQ(sc->Water(), rig.hub);
    EXPECT_EQ(sc->Ship(), tug.ship);
    EXPECT_EQ(asked, tug.ship);
    EXPECT_EQ(sc->Weather(), rig.weather);
}

TEST_F(SceneSlotsTest, InterfaceSlotsTakeTheirNeighboursAndReadAsTheirClassThroughTheRegistry) {
    engine::GameObject::Create("Registry")->AddComponent<SceneConteiner>();
    SceneConteiner* sc = SceneConteiner::Conteiner();
    auto* panel = engine::GameObject::Create("UI")->AddComponent<simtest::FakeUIPanel>();
    auto* parallax = engine::GameObject::Create("Parallax")->AddComponent<simtest::FakeParallax>();
    engine::SceneRegistry& links = engine::SceneRegistry::Of(panel);
    IShipControllerUIPanel* seen = nullptr;
    links.Ask<IShipControllerUIPanel>(nullptr, [&](IShipControllerUIPanel* p) { seen = p; });
    links.Register<IShipControllerUIPanel>(panel);
    sc->set_Parallax(parallax);
    EXPECT_EQ(seen, panel);
    EXPECT_EQ(links.Find<IParallax>(), parallax);
    // Through the scene's names a slot reads as the class asked for (by default the one the
    // slot is declared with).
    EXPECT_EQ(sc->Parallax<simtest::FakeParallax>(), parallax);
    EXPECT_EQ(sc->Controller_UI<simtest::FakeUIPanel>(), panel);
}

}  // namespace
