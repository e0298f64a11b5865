// The garage on the menu's window tree with the shipped designer data: the ship tab shows the
// player's current ship, the barge tab the chosen barge's figures, and the tutorial's handle on
// the window lives exactly as long as the window.
#include "progression/GarageWindow.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>

#include "cargo/PlatformController.h"
#include "core/Utils.h"
#include "map/Platform_item.h"
#include "map/Platform_selector.h"
#include "platform/ui/Button.h"
#include "support/WorkshopRig.h"

namespace progtest {
namespace {

using namespace rivertow;

class GarageTest : public WorkshopFixture {
  protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        if (HasFatalFailure()) return;
        garage = Find<GarageWindow>("MenuWindows/Garage");
        ASSERT_NE(garage, nullptr);
    }
    void OpenGarage() {
        ClickPath("MenuWindows/General/GarageButton");
        Seconds(0.5f);
        ASSERT_TRUE(garage->gameObject()->activeInHierarchy()) << Complaints();
    }
    static float WeightBar(const DM_platform& p) {
        return Utils::remap(0.5f, 0.8f, 0.1f, 0.9f, 1 - p.CargoMassK * 0.5f) * 5;  // five cells
    }
    GarageWindow* garage = nullptr;
};

TEST_F(GarageTest, OpeningShowsTheCurrentShipWithItsPartsOnTheBars) {
    DM_ship& ship = *store->getShip(-1);
    ship.currentEngine = 3;  // an upgraded engine: the current speed exceeds the base speed
    OpenGarage();
    if (HasFatalFailure()) return;

    EXPECT_EQ(garage->_dm_ship, &ship);
    EXPECT_EQ(garage->ShipPreview->sprite() ? garage->ShipPreview->sprite()->name() : "", ship.getIcon());
    EXPECT_EQ(garage->ShipName->text(), ship.getName());
    EXPECT_EQ(garage->DescShip->text(), ship.getHistory());
    EXPECT_TRUE(garage->PropertyShip->activeInHierarchy());
    EXPECT_FALSE(garage->PropertyPlatform->activeInHierarchy());
    EXPECT_TRUE(garage->SelectShip->isDrawn());
    EXPECT_GT(garage->Speed->Value2, garage->Speed->Value1);
    EXPECT_GT(garage->RopeF->Value1, 0.0f) << "the best bought rope's force is shown";
}

TEST_F(GarageTest, PickingAShipInTheListShowsItAndOnlyABoughtOneBecomesCurrent) {
    OpenGarage();
    if (HasFatalFailure()) return;
    const int before = store->player.CurrentShip;
    DM_ship* locked = nullptr;
    for (auto& s : store->ships)
        if (!s.isOpen) locked = &s;
    ASSERT_NE(locked, nullptr);

    garage->SelectShip->onSelect.Invoke(locked);
    EXPECT_EQ(garage->_dm_ship, locked);
    EXPECT_EQ(garage->ShipName->text(), locked->getName());
    EXPECT_EQ(store->player.CurrentShip, before) << "a ship not bought never becomes the tug";

    locked->isOpen = true;
    garage->SelectShip->onSelect.Invoke(locked);
    EXPECT_EQ(store->player.CurrentShip, locked->id);
}

TEST_F(GarageTest, TheBargeTabRaisesItsEventAndShowsTheChosenBargesBars) {
    OpenGarage();
    if (HasFatalFailure()) return;
    int shown = 0, shipShown = 0;
    garage->onPlatformShow.AddListener(engine::Delegate<>([&] { ++shown; }));
    garage->onShipShow.AddListener(engine::Delegate<>([&] { ++shipShown; }));

    // The tabs are one group: the shown tab's own button is not pressable.
    auto tab = [](const char* name) {
        return engine::GameObject::Find(std::string("MenuWindows/Garage/") + name)
            ->GetComponent<engine::Button>();
    };
    EXPECT_FALSE(tab("ShipsTab")->interactable()) << "the window opens on the ship tab";
    EXPECT_TRUE(tab("BargesTab")->interactable());
    ClickPath("MenuWindows/Garage/BargesTab");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(tab("ShipsTab")->interactable());
    EXPECT_FALSE(tab("BargesTab")->interactable());
    EXPECT_TRUE(garage->PropertyPlatform->activeInHierarchy());
    EXPECT_FALSE(garage->PropertyShip->activeInHierarchy());
    EXPECT_FALSE(garage->SelectShip->gameObject()->activeInHierarchy());
    Platform_selector* barges = garage->SelectPlatform.get();
    ASSERT_TRUE(barges->gameObject()->activeInHierarchy());
    ASSERT_EQ(barges->Items.size(), store->platforms.size()) << "the garage lists every barge";
    ASSERT_EQ(garage->_dm_platform, &store->platforms.front()) << "the first barge is shown";
    EXPECT_EQ(garage->PlatformPreview->sprite() ? garage->PlatformPreview->sprite()->name() : "",
              store->platforms.front().icon);

    // A barge with another cargo factor moves the weight bar.
    size_t other = 0;
    for (size_t i = 0; i < store->platforms.size(); ++i)
        if (store->platforms[i].CargoMassK != store->platforms.front().CargoMassK) other = i;
    ASSERT_NE(other, 0u) << "the shipped barges differ in their cargo factor";
    Platform_item* row = barges->Items[other].get();
    ASSERT_TRUE(row && row->callback);
    row->callback();
    const DM_platform& p = store->platforms[other];
    EXPECT_EQ(garage->_dm_platform, &p);
    EXPECT_EQ(garage->PlatformName->text(), p.getName());
    EXPECT_NEAR(garage->platformWeight->Value1, WeightBar(p), 1e-4f);
    EXPECT_NE(garage->platformWeight->Value1, WeightBar(store->platforms.front()));

    ClickPath("MenuWindows/Garage/ShipsTab");
    EXPECT_EQ(shipShown, 1);
    EXPECT_TRUE(garage->PropertyShip->activeInHierarchy());
    EXPECT_FALSE(barges->gameObject()->activeInHierarchy());
}

TEST_F(GarageTest, EachBargesStabilityBarShowsTheCapItsBodiesDeriveFromTheirMass) {
    // The shipped barges leave maxSpeedUp at -1: each body then caps its rise by its share of
    // the barge's mass, so a lighter barge is the steadier one and no bar sits at an end.
    OpenGarage();
    if (HasFatalFailure()) return;
    ClickPath("MenuWindows/Garage/BargesTab");
    Platform_selector* barges = garage->SelectPlatform.get();
    ASSERT_EQ(barges->Items.size(), store->platforms.size());
    const float cells = 5;
    std::map<float, float> barByCap;
    for (size_t i = 0; i < store->platforms.size(); ++i) {
        const DM_platform& p = store->platforms[i];
        const float cap = PlatformController::ModelMaxSpeedUp(p.prefab);
        EXPECT_GE(cap, 1.0f) << p.name << ": a derived cap is never below 1";
        barges->Items[i]->callback();
        const float bar = garage->platformStability->Value1 / cells;
        EXPECT_GT(bar, 0.1f + 1e-3f) << p.name << " shows the weakest stability";
        EXPECT_LT(bar, 1.1f - 1e-3f) << p.name << " shows the strongest stability";
        barByCap[cap] = bar;
    }
    ASSERT_GE(barByCap.size(), 2u) << "the shipped barges differ in mass";
    for (auto a = barByCap.begin(), b = std::next(a); b != barByCap.end(); ++a, ++b)
        EXPECT_LT(a->second, b->second) << "a higher cap shows a steadier barge";
    // A model that is not there shows the weakest bar rather than a made-up figure.
    EXPECT_EQ(PlatformController::ModelMaxSpeedUp("no/such_barge"), 0.0f);
}

TEST_F(GarageTest, TheInstanceIsTheLiveGarageAndIsClearedWithIt) {
    EXPECT_EQ(GarageWindow::instance, garage) << "published once the store arrived, before any open";
    engine::Object::Destroy(garage->gameObject());
    Seconds(0.1f);
    EXPECT_EQ(GarageWindow::instance, nullptr);
}

}  // namespace
}  // namespace progtest
