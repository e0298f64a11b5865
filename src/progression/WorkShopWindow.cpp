/*
 * Shows one ship of the fleet and keeps the player's current ship in step with it. A pick in the
 * SelectShip list arrives at setCurrentShip, which stores the ship through InstShip and then
 * refreshes part rows, hull health and stat bars through UpdateAllData. SelectedShip feeds the
 * rows and the health, while _dm_ship feeds the picture and the bars; setCurrentShip sets both. A
 * locked ship can be looked at, but only an open one becomes the player's. The window works once
 * Awake has received the DataManager.
 */
#include "progression/WorkShopWindow.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "progression/SelectShip.h"
#include "ui/WindowButton.h"

namespace rivertow {

namespace {

// A number field of the first component of `type` in a model's prefab data, or `fallback`.
float ModelField(const engine::Json* root, const char* type, const char* field, float fallback) {
    // Searches the object tree with a stack instead of recursion. A node's own components come
    // before its children, and the last child is taken first, so with the type on two sibling
    // children the later one wins. The pointers stay valid because the tree is not changed here.
    if (!root) return fallback;
    std::vector<const engine::Json*> stack{root};
    while (!stack.empty()) {
        const engine::Json* o = stack.back();
        stack.pop_back();
        if (auto c = o->find("components"); c != o->end() && c->is_array())
            for (const auto& comp : *c)
                if (comp.is_object() && comp.value("type", "") == type) {
                    auto v = comp.find(field);
                    // The search ends at the first component of the type, even if the field is
                    // missing there or is no number.
                    return v != comp.end() && v->is_number() ? v->get<float>() : fallback;
                }
        if (auto ch = o->find("children"); ch != o->end() && ch->is_array())
            for (const auto& child : *ch) stack.push_back(&child);
    }
    return fallback;
}

float Map01(engine::Vector2 range, float value) {
    return Utils::remap(range.x, range.y, 0, 1, value);
}

}  // namespace

// A ship without prefab data, or with a field missing, keeps the factor 1 from ModelStats, so its
// bars then follow the ship's own values alone.
WorkShopWindow::ModelStats WorkShopWindow::StatsOf(const DM_ship& ship) {
    ModelStats m;
    const engine::Json* j = ship.prefab.empty() ? nullptr : engine::SceneLoader::PrefabData(ship.prefab);
    m.maxSpeed = ModelField(j, "ShipPhysic", "maxSpeed", m.maxSpeed);
    m.maxForce = ModelField(j, "ShipPhysic", "maxForce", m.maxForce);
    m.maxSpeedUp = ModelField(j, "ShipPhysic", "maxSpeedUp", m.maxSpeedUp);
    m.maxTemp = ModelField(j, "ShipController", "maxTemp", m.maxTemp);
    return m;
}

void WorkShopWindow::Reflect(engine::FieldVisitor& v) {
    v.field("SelectShip", SelectShip)
        .field("ShipName", ShipName)
        .field("DescShip", DescShip)
        .field("ShipPreview", ShipPreview)
        .field("HelpPanel", HelpPanel)
        .field("RepairButton", RepairButton)
        .field("UpdateButtons", UpdateButtons)
        .field("Speed", Speed)
        .field("Reliability", Reliability)
        .field("Force", Force)
        .field("Stability", Stability)
        .field("Winch", Winch)
        .field("Details", Details)
        .field("RepairProgress", RepairProgress)
        .field("WButtonOpen", WButtonOpen)
        .field("m_UpgradesData", m_UpgradesData);
}

void WorkShopWindow::Awake() {
    engine::Ref<WorkShopWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        WorkShopWindow* w = self.get();
        if (!w) return;
        w->_data = d;
        // A store without a fleet (a bare test store) has nothing to show yet.
        if (DM_ship* cur = d->ships.empty() ? nullptr : d->getShip(-1)) {
            // InstShip comes first because setCurrentShip ignores a ship with an empty prefab;
            // this way such a ship still gets its picture and button states. Open keeps the same
            // order.
            w->InstShip(cur, true);
            w->setCurrentShip(cur);
        }
        // The delegate holds a plain pointer to this window, so it is added once and OnDestroy has
        // to remove it; a later pick would otherwise call a destroyed object.
        if (w->SelectShip && !w->_listening) {
            w->_listening = true;
            w->SelectShip->onSelect.Add(engine::Delegate<DM_ship*>(w, &WorkShopWindow::setCurrentShip));
        }
    });
}

void WorkShopWindow::OnDestroy() {
    if (SelectShip) SelectShip->onSelect.RemoveOwner(this);
}

void WorkShopWindow::Open() {
    if (!_data) return;
    DM_ship* cur = _data->getShip(-1);
    if (!cur) {
        engine::Log::Errorf("WorkShopWindow: the current ship {} does not exist", _data->player.CurrentShip);
        return;
    }
    InstShip(cur, true);
    setCurrentShip(cur);
    // The help stays visible while the second ship of the fleet is still locked.
    if (HelpPanel) HelpPanel->SetActive(_data->ships.size() > 1 && !_data->ships[1].isOpen);
    if (SelectShip) SelectShip->Open();
}

// Puts the picture back on the player's current ship, in case a locked one was being looked at.
void WorkShopWindow::Close() {
    if (!_data || _data->ships.empty()) return;
    InstShip(_data->getShip(-1), true);
}

void WorkShopWindow::RefrashWindow() {
    // A hidden window skips the redraw.
    if (SelectShip && gameObject()->activeInHierarchy()) SelectShip->RedrawAll();
}

void WorkShopWindow::ShipRefrash() {
    if (ShipPreview && _dm_ship) ShipPreview->set_sprite(_dm_ship->getIcon());
}

// Null means the ship already shown. A locked ship changes the picture and disables the upgrade
// buttons, but leaves the player's CurrentShip untouched.
void WorkShopWindow::InstShip(DM_ship* ship, bool /*isSetButton*/) {
    if (!ship) ship = _dm_ship;
    if (!ship || !_data) return;
    if (ship->isOpen) _data->player.CurrentShip = ship->id;
    for (const auto& b : UpdateButtons)
        if (b) b->set_interactable(ship->isOpen);
    _dm_ship = ship;
    ShipRefrash();
}

// The listener for picks in the ship list, also called by Awake and Open.
void WorkShopWindow::setCurrentShip(DM_ship* ship) {
    if (!ship || ship->prefab.empty()) return;
    InstShip(ship, false);
    SelectedShip = ship;
    _dm_ship = ship;
    if (ship->isOpen && _data) _data->player.CurrentShip = ship->id;
    // A first setting only: UpdateAllData, called next, reaches UpdateFuelProgress, which also
    // hides the button at full health.
    if (RepairButton) RepairButton->SetActive(ship->isOpen);
    UpdateAllData();
    if (ShipName) ShipName->set_text(ship->getName());
    if (DescShip) DescShip->set_text(ship->getHistory());
}

// The order matters little between the three, but both ship pointers must be set before the call,
// since each part returns early without its own.
void WorkShopWindow::UpdateAllData() {
    UpdateDetail();
    UpdateFuelProgress();
    UpdatePropertys();
}

// Refreshes the part rows, then watches for the ship becoming fully upgraded. isOnce limits the
// list redraw to the first call that finds no upgrade left, and it is armed again by a ship that
// still has one.
void WorkShopWindow::UpdateDetail() {
    if (!SelectedShip) return;
    for (const auto& d : Details)
        if (d) d->UpdateItem(*SelectedShip, m_UpgradesData);
    if (_dm_ship && !_dm_ship->isAvaibleUpgrade()) {
        // A fully upgraded ship lets the next silver ship out of its previous-ship lock.
        if (isOnce && SelectShip) SelectShip->RedrawAllNoSelect();
        isOnce = false;
    } else {
        isOnce = true;
    }
}

// Despite its name this shows hull health: currentHeals runs to 100 and the slider takes a
// fraction, so 75 gives 0.75.
void WorkShopWindow::UpdateFuelProgress() {
    if (!SelectedShip) return;
    if (RepairProgress) RepairProgress->set_value(SelectedShip->currentHeals / 100.0f);
    if (RepairButton) RepairButton->SetActive(SelectedShip->isOpen && SelectedShip->currentHeals != 100);
}

// Entry 0 scales speed, 2 force, 4 the winch, and 5 is the skin multiplier; entries 1 and 3 stay
// 1. Without a valid captain the skin multiplier alone remains.
std::array<float, 6> WorkShopWindow::GetSkillsCoef(float skinCoef) const {
    std::array<float, 6> k{1, 1, 1, 1, 1, skinCoef};
    if (!_data) return k;
    const int c = _data->player.CurrentCapitan;
    if (c < 0 || static_cast<size_t>(c) >= _data->Capitans.size()) {
        engine::Log::Errorf("WorkShopWindow: captain {} does not exist; no skill counted", c);
        return k;
    }
    DM_capitan& cap = _data->Capitans[static_cast<size_t>(c)];
    DM_skill* s = nullptr;
    int level = 0;
    // isSkillExist fills s and level, which are reused from call to call, so they are read only
    // after it has returned true.
    if (cap.isSkillExist(DM_skill::Type::turbocharging, s, level) && s) k[0] *= s->GetValueByLevel(level);
    if (cap.isSkillExist(DM_skill::Type::Workhorse, s, level) && s) k[2] *= s->GetValueByLevel(level);
    if (cap.isSkillExist(DM_skill::Type::titaniumCable, s, level) && s) k[4] *= s->GetValueByLevel(level);
    if (cap.isSkillExist(DM_skill::Type::colorist, s, level) && s)
        k[5] = k[5] + (k[5] - 1) * (s->GetValueByLevel(level) - 1);
    return k;
}

// Works out each stat twice, once at level zero for the base mark and once with parts and captain,
// then maps both onto the fleet-wide range in shipsMinMax so that different ships can be compared.
void WorkShopWindow::UpdatePropertys() {
    DM_ship* ship = _dm_ship;
    if (!ship || !_data) return;
    const auto& mm = _data->shipsMinMax;
    const ModelStats m = StatsOf(*ship);
    const DM_ship::Skin* skin = ship->getSkin();
    const auto k = GetSkillsCoef(skin ? skin->multiplier : 1.0f);

    // The switch sits on the shared ship record, so it must be turned off again before anything
    // else reads the getters; do not add a return between the two calls.
    ship->setZeroLevel(true);
    const float baseSpeed = ship->getSpeed() * m.maxSpeed;
    const float baseRel = ship->getReliability() * m.maxTemp;
    const float baseForce = ship->getForce() * m.maxForce;
    // Stability divides instead of multiplying: a model value of 6 and a stability of 1.5 give 4.
    const float baseStab = m.maxSpeedUp / ship->getStability();
    const float baseWinch = ship->getWinchPower();
    ship->setZeroLevel(false);
    const float speed = ship->getSpeed() * m.maxSpeed * k[0];
    const float rel = ship->getReliability() * m.maxTemp;
    const float force = ship->getForce() * m.maxForce * k[2];
    const float stab = m.maxSpeedUp / ship->getStability();
    const float winch = ship->getWinchPower() * k[4];

    const auto bar = [](const engine::Ref<ProgressBarSliders>& b, float base, float now) {
        if (b) b->setProgress(base, now);
    };
    // Captain factors go in before the mapping, but the skin multiplies the mapped value: a bar at
    // 0.5 with a skin factor of 1.3 shows 0.65. The base marks carry neither, and the winch bar
    // takes no skin factor.
    bar(Speed, Map01(mm.shipPhysic_maxSpeed, baseSpeed), Map01(mm.shipPhysic_maxSpeed, speed) * k[5]);
    bar(Reliability, Map01(mm.maxTemp, baseRel), Map01(mm.maxTemp, rel) * k[5]);
    bar(Force, Map01(mm.shipPhysic_maxForce, baseForce), Map01(mm.shipPhysic_maxForce, force) * k[5]);
    bar(Stability, Map01(mm.shipPhysic_maxSpeedUp, baseStab), Map01(mm.shipPhysic_maxSpeedUp, stab) * k[5]);
    bar(Winch, Map01(mm.WinchPower, baseWinch), Map01(mm.WinchPower, winch));
}

REGISTER_COMPONENT(WorkShopWindow) {
    t.method("Open", &WorkShopWindow::Open)
        .method("Close", &WorkShopWindow::Close)
        .method("RefrashWindow", &WorkShopWindow::RefrashWindow)
        .method("ShipRefrash", &WorkShopWindow::ShipRefrash)
        .method("UpdateAllData", &WorkShopWindow::UpdateAllData);
}

}  // namespace rivertow
