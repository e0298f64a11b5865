/*
 * Shows one ship's health and the price of mending it, and restores it to 100 for silver or for a
 * watched video. Open and setShip choose the ship, Set draws it, and both ways of paying end in
 * the same order: repair, Set, CloseAfterRepair. The marks isSilverExecute and isAdsExecute keep
 * one payment from starting during the other. Open and ShipHPLost ask for the data manager
 * themselves if it has not arrived yet.
 */
#include "progression/RepairShip.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ui/NumberFormat.h"
#include "services/AppLovinBase.h"
#include "ui/WindowButton.h"

namespace rivertow {

void RepairShip::Reflect(engine::FieldVisitor& v) {
    v.field("CostPerPercent", CostPerPercent)
        .field("OpenLessPercent", OpenLessPercent)
        .field("OpenLessPercentPermoment", OpenLessPercentPermoment)
        .field("OpenRepairButton", OpenRepairButton)
        .field("m_CloseButton", m_CloseButton)
        .field("m_CloserObject", m_CloserObject)
        .field("Flag", Flag)
        .field("Icon", Icon)
        .field("Name", Name)
        .field("HealsText", HealsText)
        .field("PriceText", PriceText)
        .field("HealsSlider", HealsSlider)
        .field("PayButton", PayButton)
        .field("AdsButton", AdsButton)
        .field("onRepair", onRepair);
}

void RepairShip::Awake() {
    engine::Ref<RepairShip> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
}

// Opens the repair window when the current ship's health is at or below the given limit: with 20,
// a ship at 20 opens it and one at 21 does not. Before the data has arrived it returns false and
// asks for it once; the check that follows then uses a limit of 0, not the caller's.
bool RepairShip::ShipHPLost(float heals) {
    if (!_data) {
        if (_waitingForData) return false;
        _waitingForData = true;
        engine::Ref<RepairShip> self(this);
        DataManager::getInstance([self](DataManager* d) {
            if (!self) return;
            self->_data = d;
            self->_waitingForData = false;
            self->ShipHPLost(0);
        });
        return false;
    }
    DM_ship* ship = _data->getShip(-1);
    if (!ship || ship->currentHeals > heals) return false;
    if (WindowButton* b = OpenRepairButton.get()) b->click();
    return true;
}

void RepairShip::Open() {
    if (!_data) {
        engine::Ref<RepairShip> self(this);
        DataManager::getInstance([self](DataManager* d) {
            if (!self) return;
            // Stored before Open is called again, or the second call would only ask for the data
            // once more.
            self->_data = d;
            self->Open();
        });
        return;
    }
    if (DM_ship* s = _data->getShip(-1))
        setShip(*s);
    else
        engine::Log::Errorf("RepairShip: the current ship {} does not exist", _data->player.CurrentShip);
}

void RepairShip::setShip(int id) {
    if (!_data) return;
    if (DM_ship* s = _data->getShip(id))
        setShip(*s);
    else
        engine::Log::Errorf("RepairShip: ship {} does not exist", id);
}

void RepairShip::setShip(DM_ship& ship) {
    // The address is kept, not a copy, so repair() changes the very record that was passed in.
    _ship = &ship;
    Set();
}

int RepairShip::Price(const DM_ship& ship) const {
    // Only whole missing percents are charged: at 62.4 health 37.6 are missing and 37 are paid,
    // and at 99.5 the price is 0. The lower bound keeps health above 100 from giving a negative
    // price.
    const float missing = std::max(0.0f, 100.0f - ship.currentHeals);
    return CostPerPercent * static_cast<int>(missing);
}

void RepairShip::Set() {
    isSilverExecute = false;
    isAdsExecute = false;
    if (!_ship) return;
    const DM_ship& s = *_ship;
    if (Flag && !s.Flag.empty()) Flag->set_sprite(s.GetFlag());
    if (Icon) Icon->set_sprite(s.getIcon());
    if (Name) Name->set_text(s.getName());
    if (HealsSlider) HealsSlider->set_value(s.currentHeals / 100.0f);
    if (HealsText) HealsText->set_text(engine::FormatNumber(s.currentHeals, "N0") + "%");
    const int price = Price(s);
    if (PriceText) PriceText->set_text(std::to_string(price));
    const bool damaged = s.currentHeals < 100;
    // Until the data is there, the player counts as having no silver.
    const int silver = _data ? _data->player.Silver : 0;
    // The gate uses the price that is charged, so a player who sees enough silver can pay.
    if (PayButton) PayButton->set_interactable(damaged && price <= silver);
    if (AdsButton) AdsButton->set_interactable(damaged);
}

// Charges silver, whatever the name says, and stays out while a video repair is under way.
void RepairShip::RepairGold() {
    if (isAdsExecute || !_ship || !_data) return;
    if (_ship->currentHeals >= 100) return;
    isSilverExecute = true;
    const int price = Price(*_ship);
    // A spend of 0 would mark the player as a buyer: a fraction of a percent is mended free.
    if (price == 0 || _data->player.GetSilver(price)) {
        engine::Log::Infof("Ship {} repaired for {} silver", _ship->id, price);
        // The health is restored before Set, so the window is redrawn at 100 and both buttons turn
        // off.
        repair();
        Set();
        CloseAfterRepair();
    }
    isSilverExecute = false;
}

void RepairShip::RepairADS() {
    if (isSilverExecute || isAdsExecute || !_ship) return;
    if (_ship->currentHeals >= 100) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Info("RepairShip: no advertising facade; video press ignored");
        return;
    }
    // Marked before the video starts, so that further presses of either button are ignored while
    // it plays.
    isAdsExecute = true;
    engine::Ref<RepairShip> self(this);
    ads->ShowRewardAd(
        [self] {
            // The window may have been destroyed while the video played.
            RepairShip* r = self.get();
            if (!r) return;
            if (r->_ship) engine::Log::Infof("Ship {} repaired for a video", r->_ship->id);
            r->repair();
            r->Set();
            r->CloseAfterRepair();
            r->isAdsExecute = false;
        },
        [self] {
            if (self) self->isAdsExecute = false;
        },
        "ship_repair");
}

// Listeners of onRepair are told last, when the health is already full and the save has been
// requested.
void RepairShip::repair() {
    if (!_ship) return;
    _ship->currentHeals = 100;
    if (_data) _data->SaveData(true);
    onRepair.Invoke();
}

// The close button is preferred, so closing goes through its own click; without one the window
// activates m_CloserObject and hides itself.
void RepairShip::CloseAfterRepair() {
    if (m_CloseButton) {
        m_CloseButton->Click();
        return;
    }
    if (m_CloserObject) m_CloserObject->SetActive(true);
    gameObject()->SetActive(false);
}

REGISTER_COMPONENT(RepairShip) {
    t.method("Open", &RepairShip::Open)
        .method("RepairGold", &RepairShip::RepairGold)
        .method("RepairADS", &RepairShip::RepairADS)
        .method("CloseAfterRepair", &RepairShip::CloseAfterRepair)
        .method("setShip", static_cast<void (RepairShip::*)(int)>(&RepairShip::setShip));
}

}  // namespace rivertow
