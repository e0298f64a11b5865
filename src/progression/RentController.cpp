/*
 * Runs a station's rent pane from the choice of a ship to the collected gold, and also fills the
 * window that lists the rents. Open takes the station from the station window and looks up its
 * live rent, SetRentShip shows the offer or the running rent, and StartRent charges for the offer
 * and adds the rent to the shared DataManager. The progress row pays out and then raises
 * onCollected, which resets the pane through EndRent. Open has to come first, because it sets the
 * station the other steps work on.
 */
#include "progression/RentController.h"

#include <cmath>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "core/Scene_names.h"
#include "map/StantionWindow.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "progression/RentList_Item.h"
#include "progression/SelectShip.h"
#include "ui/TextMeshExtensions.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->set_text(s);
}
// An image with an empty sprite name is hidden, so it does not go on showing the previous ship.
void ShowPicture(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->set_sprite(sprite);
    image->gameObject()->SetActive(!sprite.empty());
}
}  // namespace

void RentController::Reflect(engine::FieldVisitor& v) {
    v.field("SilverCost", SilverCost)
        .field("GoldProfit", GoldProfit)
        .field("FuelCost", FuelCost)
        .field("RentTimeK", RentTimeK)
        .field("MaxValue", MaxValue)
        .field("SliderCount", SliderCount)
        .field("SilverPrice", SilverPrice)
        .field("GoldPrice", GoldPrice)
        .field("FuelPrice", FuelPrice)
        .field("CountSlide", CountSlide)
        .field("TimerText", TimerText)
        .field("IconShip", IconShip)
        .field("FlagBG", FlagBG)
        .field("SelectedShip", SelectedShip)
        .field("noSelectedShip", noSelectedShip)
        .field("Panel", Panel)
        .field("SelectShipButton", SelectShipButton)
        .field("RentPrompt", RentPrompt)
        .field("ProgressItem", ProgressItem)
        .field("selectShip", selectShip)
        .field("stantionWindow", stantionWindow);
}

void RentController::Awake() {
    // The pane is driven by two events: a pick in the ship list arrives in SetRentShip, and a
    // collected rent arrives in EndRent. OnDestroy takes both handlers off again.
    if (SelectShip* list = selectShip.get()) list->onSelect.Add(this, &RentController::SetRentShip);
    if (RentList_Item* row = ProgressItem.get()) row->onCollected.Add(this, &RentController::EndRent);
    engine::Ref<RentController> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
}

void RentController::OnDestroy() {
    if (SelectShip* list = selectShip.get()) list->onSelect.RemoveOwner(this);
    if (RentList_Item* row = ProgressItem.get()) row->onCollected.RemoveOwner(this);
}

int RentController::units() const {
    // The slider value is cut to a whole unit, so 3.7 counts as 3; a pane without a slider rents
    // one unit.
    return SliderCount ? static_cast<int>(SliderCount->value()) : 1;
}

int RentController::fuelPerUnit() const {
    if (!_stantion) return 0;
    const int level = _stantion->GetConvertedCurLevel();
    if (level < 0 || static_cast<std::size_t>(level) >= FuelCost.size()) {
        engine::Log::Errorf("RentController: FuelCost has no entry for level {}", level);
        return 0;
    }
    return FuelCost[static_cast<std::size_t>(level)];
}

void RentController::Open() {
    if (!_data) return;
    _stantion = stantionWindow ? stantionWindow->stantion : nullptr;
    if (!_stantion) {
        engine::Log::Error("RentController: no station is shown");
        return;
    }
    // A pick of an earlier opening may have been rented meanwhile: every opening starts afresh.
    _ship = nullptr;
    // The live rent decides (the map refreshes the station's flags only once a second).
    DM_rent* rent = _data->getRent(_stantion->id);
    // Has to be set before SetRentShip runs, which chooses between the offer and the progress row
    // by this flag.
    isRentRuning = rent != nullptr;
    if (!rent && (_stantion->isRent || _stantion->isRentComplited)) {
        engine::Log::Warningf("RentController: station {} was marked as renting without a rent",
                              _stantion->id);
        _stantion->isRent = _stantion->isRentComplited = false;
    }
    DM_ship* ship = rent ? _data->getShip(rent->id_data) : nullptr;
    const int level = _stantion->GetConvertedCurLevel();
    if (level >= 0 && static_cast<std::size_t>(level) < RentTimeK.size()) {
        _RentTimeMinutes = RentTimeK[static_cast<std::size_t>(level)];
    } else {
        engine::Log::Errorf("RentController: RentTimeK has no entry for level {}", level);
        _RentTimeMinutes = 0;
    }
    Show(noSelectedShip.get(), !isRentRuning);
    // The ship is null without a rent, and _ship was cleared above, so the pane then opens with
    // nothing picked.
    SetRentShip(ship);
    Show(RentPrompt.get(), _data->getCountOpenShips() < 2);
}

void RentController::SetRentShip(DM_ship* _s) {
    // A null argument keeps the present pick and only redraws; clearing the pick is left to Open
    // and EndRent.
    if (_s) _ship = _s;
    ShowPicture(IconShip.get(), _ship ? _ship->getIcon() : std::string());
    ShowPicture(FlagBG.get(), _ship ? _ship->GetFlag() : std::string());
    // No pick shows the select button and the empty panel, a pick without a rent shows the offer,
    // and a running rent shows the progress row instead.
    const bool offer = _ship && !isRentRuning;
    Show(SelectedShip.get(), offer);
    Show(Panel.get(), offer);
    Show(SelectShipButton.get(), !_ship);
    Show(ProgressItem ? ProgressItem->gameObject() : nullptr, isRentRuning);
    Show(noSelectedShip.get(), !offer && !isRentRuning);
    if (isRentRuning && ProgressItem && _data && _stantion)
        if (DM_rent* rent = _data->getRent(_stantion->id)) ProgressItem->Set(*rent, _data);
    // This is the full length of a rent at the station's level, cut to whole seconds: 2.51 minutes
    // make 150.6 and are shown as 150 seconds. The time left of a running rent is on the progress
    // row.
    if (TimerText)
        TextMeshExtensions::SetTimer(TimerText.get(),
                                     TimeSpan::FromSeconds(std::trunc(_RentTimeMinutes * 60)));
    ChangeValue();
}

// Works out the offer from the slider and leaves the two prices in fuelCount and SilverCount,
// where StartRent reads them. With 3 units, the default settings and 4 fuel for the level, the
// count reads 3 / 10, silver and gold read 300 each, and fuel reads -12.
void RentController::ChangeValue() {
    const int n = units();
    fuelCount = n * fuelPerUnit();
    SilverCount = n * SilverCost;
    SetText(CountSlide.get(), std::to_string(n) + " / " + std::to_string(MaxValue));
    SetText(GoldPrice.get(), std::to_string(n * GoldProfit));
    SetText(SilverPrice.get(), std::to_string(SilverCount));
    SetText(FuelPrice.get(), "-" + std::to_string(fuelCount));
}

void RentController::Plus() {
    if (SliderCount) SliderCount->set_value(SliderCount->value() + 1);
    ChangeValue();
}

void RentController::Minus() {
    if (SliderCount) SliderCount->set_value(SliderCount->value() - 1);
    ChangeValue();
}

bool RentController::StartRent() {
    if (!_data || !_stantion) return false;
    const int n = units();
    if (!_ship || n < 1) {
        engine::Log::Warning("RentController: a rent needs a ship and at least one unit");
        return false;
    }
    // The pick may be older than this press, so the ship's state is read again here.
    if (_ship->isBusy || !_ship->isOpen) {
        engine::Log::Warningf("RentController: ship {} is not free to rent", _ship->id);
        return false;
    }
    if (_data->getRent(_stantion->id)) {
        engine::Log::Warningf("RentController: station {} already has a rent", _stantion->id);
        return false;
    }
    // The offer as it stands now, whatever the texts last showed.
    ChangeValue();
    const int fuel = fuelCount;
    const int silver = SilverCount;
    DM_player& p = _data->player;
    // Both balances are compared before either is touched. When both are short the fuel page
    // opens, since fuel is tested first.
    if (p.Fuel < fuel || p.Silver < silver) {
        if (WindowManager* wm = WindowManager::instance.get())
            wm->TryOpenShop(p.Fuel < fuel ? kFuelShopPage : kSilverShopPage, false);
        return false;
    }
    if (!p.GetSilver(silver)) return false;
    if (!p.GetFuel(static_cast<float>(fuel))) {
        p.AddSilver(silver);  // give the silver back: no rent without both payments
        return false;
    }
    _ship->isBusy = true;
    DM_rent rent;
    rent.id_data = _ship->id;
    rent.id_stantion = _stantion->id;
    rent.Data_start = DateTime::Now();
    rent.Data_end = rent.Data_start.AddMinutes(_RentTimeMinutes);
    // The record keeps the amounts of this moment, so moving the slider later does not alter what
    // the row shows or pays.
    rent.InvestSilver = silver;
    rent.ProfitGold = n * GoldProfit;
    rent.FuelCost = fuel;
    // Must come before ProgressItem->Set below: the row looks its rent up again by station, and
    // without a record in the list its timer and buttons would stay idle.
    _data->AddRent(rent);
    _stantion->isRent = true;
    isRentRuning = true;
    Show(Panel.get(), false);
    Show(SelectedShip.get(), false);
    Show(noSelectedShip.get(), false);
    if (ProgressItem) {
        ProgressItem->gameObject()->SetActive(true);
        ProgressItem->Set(rent, _data);
    }
    _data->Tutorial.isRentStarted = true;
    _data->SaveData();
    return true;
}

// Handler of the row's onCollected. By then the row has removed the rent, paid the gold and freed
// the ship, so only the station's flag and the pane's own state are left to reset. The next rent
// needs a new pick.
void RentController::EndRent() {
    if (_stantion) _stantion->isRent = false;
    Show(ProgressItem ? ProgressItem->gameObject() : nullptr, false);
    Show(noSelectedShip.get(), true);
    Show(SelectShipButton.get(), true);
    _ship = nullptr;
    isRentRuning = false;
}

void RentController::OpenMenuWorkshop() {
    Scene_manager::load_scene_and_open(Scene_names::Menu, "Workshop");
}

REGISTER_COMPONENT(RentController) {
    t.method("Open", &RentController::Open)
        .method("ChangeValue", &RentController::ChangeValue)
        .method("Plus", &RentController::Plus)
        .method("Minus", &RentController::Minus)
        .method("StartRent", &RentController::StartRent)
        .method("EndRent", &RentController::EndRent)
        .method("OpenMenuWorkshop", &RentController::OpenMenuWorkshop);
}

// ---- RentListController ----

void RentListController::Reflect(engine::FieldVisitor& v) {
    v.field("RentList", RentList)
        .field("Prefab", Prefab)
        .field("zeroPrefab", zeroPrefab)
        .field("m_BackButton", m_BackButton);
}

void RentListController::Awake() {
    engine::Ref<RentListController> self(this);
    DataManager::getInstance([self](DataManager* d) {
        RentListController* me = self.get();
        // The second test keeps the handler from being added twice should the callback run again.
        if (!me || me->_data) return;
        me->_data = d;
        d->onRentCountChange.Add(me, &RentListController::RentCountChnaged);
    });
}

void RentListController::OnDestroy() {
    if (_data) _data->onRentCountChange.RemoveOwner(this);
}

void RentListController::Open() {
    if (!_data || !RentList) return;
    for (const auto& c : RentList->children()) engine::Object::Destroy(c.get());
    int rows = 0;
    if (Prefab) {
        for (const DM_rent& rent : _data->Rents) {
            engine::GameObject* row = engine::Instantiate(Prefab->gameObject(), RentList->transform());
            // Activated before Set, because Set starts the row's refresh routine only on an object
            // that is active in the hierarchy.
            row->SetActive(true);
            if (auto* item = row->GetComponent<RentList_Item>()) item->Set(rent, _data);
            ++rows;
        }
    }
    if (rows == 0 && zeroPrefab)
        engine::Instantiate(zeroPrefab.get(), RentList->transform())->SetActive(true);
}

// Acts only once no rent is left; other counts leave the open list as it is. The wait of 0.35 s is
// a little longer than a collected row's destroy delay of 0.3 s, so the last row can disappear
// before the list closes.
void RentListController::RentCountChnaged(int _count) {
    if (_count > 0) return;
    Invoke(
        [self = engine::Ref<RentListController>(this)] {
            if (self && self->m_BackButton) self->m_BackButton->click();
        },
        kCloseDelay, true);
}

REGISTER_COMPONENT(RentListController) {
    t.method("Open", &RentListController::Open);
}

}  // namespace rivertow
