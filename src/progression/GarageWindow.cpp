/*
 * Drives the garage's two tabs, one for the selected ship and one for the selected barge. The
 * lists report a pick through onSelect, which Awake connects to setCurrentShip and
 * setCurrentPlatform; these remember the item and redraw its picture, texts and bars. ShowShips
 * and ShowPlatforms switch the same objects in opposite directions and then raise their event.
 * Ships and barges are held as plain pointers that this window does not own.
 */
#include "progression/GarageWindow.h"

#include "cargo/PlatformController.h"
#include "core/DataManager.h"
#include "core/Utils.h"
#include "map/Platform_selector.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "progression/SelectShip.h"
#include "progression/WorkShopWindow.h"

namespace rivertow {

void GarageWindow::Reflect(engine::FieldVisitor& v) {
    v.field("SelectShip", SelectShip)
        .field("SelectPlatform", SelectPlatform)
        .field("SpawnShipParent", SpawnShipParent)
        .field("spawnPlatformParent", spawnPlatformParent)
        .field("PropertyShip", PropertyShip)
        .field("PropertyPlatform", PropertyPlatform)
        .field("ShipPreview", ShipPreview)
        .field("PlatformPreview", PlatformPreview)
        .field("Speed", Speed)
        .field("Reliability", Reliability)
        .field("Force", Force)
        .field("Stability", Stability)
        .field("RopeF", RopeF)
        .field("platformWeight", platformWeight)
        .field("platformStability", platformStability)
        .field("DescShip", DescShip)
        .field("ShipName", ShipName)
        .field("PlatformName", PlatformName)
        .field("DescPlatform", DescPlatform)
        .field("onPlatformShow", onPlatformShow)
        .field("onShipShow", onShipShow);
}

void GarageWindow::Awake() {
    engine::Ref<GarageWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        GarageWindow* w = self.get();
        if (!w) return;
        w->_data = d;
        // A store without a fleet (a bare test store) has nothing to show yet.
        if (!d->ships.empty()) w->setCurrentShip(d->getShip(-1));
        if (w->SelectShip) {
            // Dropping this window's earlier handlers first leaves exactly one subscription even
            // if Awake runs again, as it does for the barge list in Open.
            w->SelectShip->onSelect.RemoveOwner(w);
            w->SelectShip->onSelect.Add(engine::Delegate<DM_ship*>(w, &GarageWindow::setCurrentShip));
        }
        if (w->SelectPlatform) {
            w->SelectPlatform->onSelect.RemoveOwner(w);
            w->SelectPlatform->onSelect.Add(
                engine::Delegate<DM_platform*>(w, &GarageWindow::setCurrentPlatform));
        }
        // Published last, so code that finds the garage through instance gets one whose store and
        // list handlers are already in place.
        instance = w;
    });
}

void GarageWindow::OnDestroy() {
    if (SelectShip) SelectShip->onSelect.RemoveOwner(this);
    if (SelectPlatform) SelectPlatform->onSelect.RemoveOwner(this);
    // Another garage may have taken over instance in the meantime; only the window's own entry is
    // cleared.
    if (instance == this) instance = nullptr;
}

void GarageWindow::Open() {
    // The barge list fetches the store when it is created; it may have been created before
    // the store existed, so it asks again.
    if (SelectPlatform) SelectPlatform->Awake();
    if (_data && !_data->ships.empty()) setCurrentShip(_data->getShip(-1));
    ShowShips();
}

void GarageWindow::ShowShips() {
    if (SelectShip) SelectShip->gameObject()->SetActive(true);
    if (PropertyShip) PropertyShip->SetActive(true);
    if (SelectPlatform) SelectPlatform->gameObject()->SetActive(false);
    if (PropertyPlatform) PropertyPlatform->SetActive(false);
    if (SelectShip) SelectShip->Open();
    if (SpawnShipParent) SpawnShipParent->SetActive(true);
    if (spawnPlatformParent) spawnPlatformParent->SetActive(false);
    // Raised after both sides have been switched, so listeners see the ship tab in its final
    // state.
    onShipShow.Invoke();
}

void GarageWindow::ShowPlatforms() {
    if (SelectShip) SelectShip->gameObject()->SetActive(false);
    if (PropertyShip) PropertyShip->SetActive(false);
    if (SelectPlatform) SelectPlatform->gameObject()->SetActive(true);
    if (PropertyPlatform) PropertyPlatform->SetActive(true);
    if (SpawnShipParent) SpawnShipParent->SetActive(false);
    if (spawnPlatformParent) spawnPlatformParent->SetActive(true);
    if (SelectPlatform) SelectPlatform->DrawAllPlatforms();  // selects the first barge
    onPlatformShow.Invoke();
}

void GarageWindow::Close() {
    // Restores the ship side of the spawn parents whichever tab was open. The lists and property
    // panels are left alone, since the next Open resets them through ShowShips.
    if (SpawnShipParent) SpawnShipParent->SetActive(true);
    if (spawnPlatformParent) spawnPlatformParent->SetActive(false);
}

void GarageWindow::RefrashShip() {
    if (!_dm_ship) return;
    if (ShipPreview) ShipPreview->set_sprite(_dm_ship->getIcon());
    if (ShipName) ShipName->set_text(_dm_ship->getName());
    UpdateShipBars();
}

void GarageWindow::RefrashWindow() {
    if (SelectShip && gameObject()->activeInHierarchy()) SelectShip->RedrawAll();
}

void GarageWindow::setCurrentShip(DM_ship* ship) {
    // Null means redraw the ship already shown; if none has been shown yet, the call does nothing.
    if (!ship) ship = _dm_ship;
    if (!ship || !_data) return;
    // A ship that is not open can still be viewed, but it does not replace the player's current
    // ship.
    if (ship->isOpen) _data->player.CurrentShip = ship->id;  // saved with the next save
    _dm_ship = ship;
    RefrashShip();
    if (DescShip) DescShip->set_text(ship->getHistory());
}

void GarageWindow::UpdateShipBars() {
    DM_ship* ship = _dm_ship;
    if (!ship || !_data) return;
    const auto& mm = _data->shipsMinMax;
    const WorkShopWindow::ModelStats m = WorkShopWindow::StatsOf(*ship);
    const DM_ship::Skin* skin = ship->getSkin();
    const float k = skin ? skin->multiplier : 1.0f;
    // Places a figure within a range from shipsMinMax, with x landing on 0 and y on 1. Using the
    // same ranges for whichever ship is shown makes the bars comparable between ships.
    const auto map01 = [](engine::Vector2 r, float v) { return Utils::remap(r.x, r.y, 0, 1, v); };

    // The same getters are read twice, first with the zero-level switch on for the base figures,
    // then with it off for the current ones. The switch sits on the ship object itself, so a
    // return added between the two calls would leave other readers of this ship with base figures.
    ship->setZeroLevel(true);
    const float baseSpeed = ship->getSpeed() * m.maxSpeed;
    const float baseRel = ship->getReliability() * m.maxTemp;
    const float baseForce = ship->getForce() * m.maxForce;
    // Stability divides where the other three factors multiply: a maxSpeedUp of 6 becomes 4 with a
    // factor of 1.5 and 3 with a factor of 2.
    const float baseStab = m.maxSpeedUp / ship->getStability();
    ship->setZeroLevel(false);
    const float speed = ship->getSpeed() * m.maxSpeed;
    const float rel = ship->getReliability() * m.maxTemp;
    const float force = ship->getForce() * m.maxForce;
    const float stab = m.maxSpeedUp / ship->getStability();

    const auto bar = [](const engine::Ref<ProgressBarSliders>& b, float base, float now) {
        if (b) b->setProgress(base, now);
    };
    // The skin multiplier scales the finished fraction rather than the ship's figure, and only its
    // current part: fractions of 0.4 and 0.5 with a multiplier of 1.2 are passed as 0.4 and 0.6. A
    // product above 1 is passed on uncapped.
    bar(Speed, map01(mm.shipPhysic_maxSpeed, baseSpeed), map01(mm.shipPhysic_maxSpeed, speed) * k);
    bar(Reliability, map01(mm.maxTemp, baseRel), map01(mm.maxTemp, rel) * k);
    bar(Force, map01(mm.shipPhysic_maxForce, baseForce), map01(mm.shipPhysic_maxForce, force) * k);
    bar(Stability, map01(mm.shipPhysic_maxSpeedUp, baseStab), map01(mm.shipPhysic_maxSpeedUp, stab) * k);

    // The tow rope the tug would carry: the best bought rope.
    const int ropeId = _data->getRope();
    const DM_rope* rope = nullptr;
    for (const auto& r : _data->Ropes)
        if (r.id == ropeId) rope = &r;
    if (!rope && !_data->Ropes.empty()) {
        engine::Log::Errorf("GarageWindow: rope {} does not exist; showing the first rope", ropeId);
        rope = &_data->Ropes.front();
    }
    // Power at the lower end of the range gives 0.1 and at the upper end 0.9, so the weakest rope
    // still shows a little. An empty rope list falls back to the same 0.1.
    const float p = rope ? Utils::remap(mm.RopeForce.x, mm.RopeForce.y, 0.1f, 0.9f, rope->power) : 0.1f;
    bar(RopeF, p, p);
}

void GarageWindow::setCurrentPlatform(DM_platform* barge) {
    if (!barge || !_data) return;
    // Unlike picking a ship, this only records what is displayed; nothing is written to the
    // player's data.
    _dm_platform = barge;
    if (PlatformPreview) PlatformPreview->set_sprite(barge->icon);
    if (PlatformName) PlatformName->set_text(barge->getName());
    if (DescPlatform) DescPlatform->set_text(barge->History);
    // A smaller CargoMassK fills the bar further: 0.4 gives 1 - 0.2 = 0.8 and so 0.9 on the bar,
    // while 1 gives 0.5 and so 0.1. Base and current are the same value, as no upgrade is shown
    // for a barge.
    const float w = Utils::remap(0.5f, 0.8f, 0.1f, 0.9f, 1 - barge->CargoMassK * 0.5f);
    if (platformWeight) platformWeight->setProgress(w, w);
    const auto& st = _data->shipsMinMax.Stability;
    const float speedUp = PlatformController::ModelMaxSpeedUp(barge->prefab);
    // The lower end is raised by 30 percent and the output runs past 1. For a range of 2 to 4, a
    // figure of 2.6 gives 0.1 and a figure of 4 gives 1.1.
    const float s = Utils::remap(st.x * 1.3f, st.y, 0.1f, 1.1f, speedUp);
    if (platformStability) platformStability->setProgress(s, s);
}

REGISTER_COMPONENT(GarageWindow) {
    t.method("Open", &GarageWindow::Open)
        .method("Close", &GarageWindow::Close)
        .method("ShowShips", &GarageWindow::ShowShips)
        .method("ShowPlatforms", &GarageWindow::ShowPlatforms)
        .method("RefrashShip", &GarageWindow::RefrashShip)
        .method("RefrashWindow", &GarageWindow::RefrashWindow);
}

}  // namespace rivertow
