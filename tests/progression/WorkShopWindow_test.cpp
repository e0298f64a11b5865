// The workshop in the real game: an engine level bought in the menu is the tug's speed in
// the next voyage, and the current ship is the tug that sails.
#include <gtest/gtest.h>

#include "core/Scene_manager.h"
#include "simulation/ShipController.h"
#include "simulation/ShipPhysic.h"
#include "support/GameRoadRig.h"

namespace e2e {
namespace {

using namespace rivertow;

class WorkshopRoad : public GameRoad {
  protected:
    // Sails a short free voyage straight from the menu (the way the yard's GO leaves for it:
    // the route written, the gameplay scene loaded); `tug` is the voyage's tug.
    void SailFromTheMenu() {
        DataManager& d = *DataManager::instance;
        DM_track::TrackPart leg, last;
        leg.Distance = 2000;
        leg.ToChangeDistance = -1;
        leg.id_start = 1;
        leg.id_finish = 2;
        last.id_start = 2;  // the destination: a part of no length
        last.id_finish = -1;
        d.player.Track.Parts = {leg, last};
        d.player.Fuel = 340;
        Scene_manager::load_scene("Gameplay", false, false);
        ASSERT_GE(StepUntil([] { return Ready("Gameplay"); }, 3000), 0) << Complaints();
        ASSERT_GE(StepUntil([&] {
                      tug = engine::FindObjectOfType<ShipController>();
                      return tug && tug->isInit;
                  }),
                  0);
    }
    ShipController* tug = nullptr;
};

TEST_F(WorkshopRoad, AnEngineLevelBoughtInTheMenuIsTheTugsSpeedInTheVoyage) {
    sdk->ScriptLogin({true, false}, 1);
    BootSeeded();
    ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0) << Complaints();
    DataManager* store = DataManager::instance;
    ASSERT_NE(store, nullptr);
    store->SkipAllTutorial();
    store->player.Fuel = 150;
    store->player.Silver = 1000;
    Step(60);
    DM_ship* ship = store->getShip(-1);
    ASSERT_NE(ship, nullptr);
    const float speed0 = ship->getSpeed();

    ClickPath("MenuWindows/General/WorkshopButton");
    Step(30);
    ClickPath("MenuWindows/Workshop/Parts/Engine");
    ClickPath("MenuWindows/Workshop/UpgradePanel/Card/ApplyButton");
    EXPECT_EQ(ship->currentEngine, 1);
    EXPECT_EQ(store->player.Silver, 600);
    ClickPath("MenuWindows/Workshop/UpgradePanel/Card/CloseButton");
    ClickPath("MenuWindows/Workshop/CloseButton");
    Step(30);

    SailFromTheMenu();
    if (HasFatalFailure()) return;
    ASSERT_EQ(tug->dm_ship, ship) << "the voyage spawns the player's current ship";
    ShipPhysic* phys = tug->GetComponent<ShipPhysic>();
    ASSERT_NE(phys, nullptr);
    const float prefabSpeed = 5.0f;  // the pioneer model's top speed before its factors
    EXPECT_GT(ship->getSpeed(), speed0);
    EXPECT_NEAR(phys->maxSpeed, prefabSpeed * ship->getSpeed(), 1e-3f);
}

}  // namespace
}  // namespace e2e
