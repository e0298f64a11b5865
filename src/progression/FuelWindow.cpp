/*
 * Draws the fuel gauge and the offers from the data store, and adds fuel paid for with gold or
 * earned by a rewarded video. Open serves both as the entry and as the redraw: buyGold and the
 * reward callback change the player's fuel, save, and call Open again so that texts, bar and gold
 * button match the new balance.
 */
#include "progression/FuelWindow.h"

#include <string>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "core/Scene_names.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "services/AppLovinBase.h"
#include "services/EventManager.h"

namespace rivertow {

void FuelWindow::Reflect(engine::FieldVisitor& v) {
    v.field("ProgressFuel", ProgressFuel)
        .field("CostGoldText", CostGoldText)
        .field("plusFuelGoldText", plusFuelGoldText)
        .field("plusFuelAdsText", plusFuelAdsText)
        .field("FuelText", FuelText)
        .field("GoldButton", GoldButton)
        .field("CostGold", CostGold)
        .field("CountFuelGold", CountFuelGold)
        .field("CountFuelAds", CountFuelAds)
        .field("FuelStantionID", FuelStantionID);
}

std::string FuelWindow::TankText(float fuel, float capacity) {
    // The bank is not capped by the station (the start fuel alone is above the first level's
    // capacity): the gauge shows the tank full and the rest beside it, as the port's gauge does.
    const int have = static_cast<int>(fuel);
    if (capacity <= 0) return std::to_string(have);
    const int cap = static_cast<int>(capacity);
    if (have <= cap) return std::to_string(have) + " / " + std::to_string(cap);
    // With a capacity of 100, fuel of 130.7 is cut to 130 and reads "100 / 100 +30", while 100.9
    // is cut to 100 and takes the plain form above.
    return std::to_string(cap) + " / " + std::to_string(cap) + " +" + std::to_string(have - cap);
}

void FuelWindow::Awake() {
    engine::Ref<FuelWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
}

void FuelWindow::Open() {
    if (!_data) _data = DataManager::instance;
    if (!_data) return;
    const DM_player& p = _data->player;
    float capacity = 0;
    if (DM_stantion* st = _data->getStantion(FuelStantionID))
        if (DM_stantion::Level* l = st->getLevel()) capacity = static_cast<float>(l->maxFuelCount);
    if (capacity <= 0)
        engine::Log::Warningf("FuelWindow: station {0} has no fuel capacity; the bar shows full",
                              FuelStantionID);
    if (ProgressFuel) {
        // Without a capacity the fuel itself becomes the maximum. The lower bound of 1 keeps the
        // range from collapsing to zero when the tank is empty. The maximum is set before the
        // value so that the value is placed in the new range.
        ProgressFuel->set_maxValue(capacity > 0 ? capacity : std::max(p.Fuel, 1.0f));
        ProgressFuel->SetValueWithoutNotify(p.Fuel);
    }
    if (FuelText) FuelText->set_text(TankText(p.Fuel, capacity));
    if (CostGoldText) CostGoldText->set_text(std::to_string(CostGold));
    if (plusFuelGoldText) plusFuelGoldText->set_text("+" + std::to_string(CountFuelGold));
    if (plusFuelAdsText) plusFuelAdsText->set_text("+" + std::to_string(CountFuelAds));
    if (GoldButton) GoldButton->set_interactable(p.Gold >= CostGold);
}

void FuelWindow::buyGold() {
    // The button's state dates from the last Open, so the payment itself decides here; a refusal
    // leaves fuel and save untouched.
    if (!_data || !_data->player.GetGold(CostGold)) return;
    if (EventManager* em = EventManager::Instance()) em->GoldWastingEvent("buy_fuel", CostGold);
    _data->player.AddFuel(static_cast<float>(CountFuelGold), false);
    _data->SaveData(true);
    Open();
}

void FuelWindow::Ads() {
    if (!_data || waitAds_) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Warning("FuelWindow: no advertising facade; the video is not offered");
        return;
    }
    // Set before the request, so that a callback arriving during the call finds it set and can
    // clear it; set afterwards, it would stay on and block later requests.
    waitAds_ = true;
    engine::Ref<FuelWindow> self(this);
    ads->ShowRewardAd(
        [self] {
            FuelWindow* w = self.get();
            // Clearing the flag before the fuel is added means a repeated reward callback for the
            // same video stops at this test.
            if (!w || !w->waitAds_ || !w->_data) return;
            w->waitAds_ = false;
            w->_data->player.AddFuel(static_cast<float>(w->CountFuelAds), false);
            w->_data->SaveData(true);
            w->Open();
        },
        [self] {
            // This callback adds no fuel; it only lets the player ask for a video again.
            if (self) self->waitAds_ = false;
        },
        "menu_fuel");
}

void FuelWindow::goFuelStantion() {
    if (!_data) return;
    Scene_manager::load_scene_and_open(Scene_names::Map, "FuelStantion");
}

REGISTER_COMPONENT(FuelWindow) {
    t.method("Open", &FuelWindow::Open)
        .method("goFuelStantion", &FuelWindow::goFuelStantion)
        .method("buyGold", &FuelWindow::buyGold)
        .method("Ads", &FuelWindow::Ads);
}

}  // namespace rivertow
