/*
 * Renames the current ship from the text typed into a field, paid by gold or by a rewarded video.
 * Open fills the window and disables both pay buttons, and ChangeText enables them as the player
 * types. GoldName and AdsName each take their payment and then meet in SaveName, which stores the
 * name, saves and calls Open again to reset the window. Two flags, isGoldExecute and isAdsExecute,
 * keep one payment from starting while another is in progress.
 */
#include "progression/ShipNameChangeWindow.h"

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ui/Utf8.h"
#include "services/AppLovinBase.h"
#include "services/EventManager.h"

namespace rivertow {

void ShipNameChangeWindow::Reflect(engine::FieldVisitor& v) {
    v.field("FlagImage", FlagImage)
        .field("ShipIcon", ShipIcon)
        .field("NameShip", NameShip)
        .field("GoldButton", GoldButton)
        .field("AdsButton", AdsButton)
        .field("InputText", InputText)
        .field("GoldCost", GoldCost)
        .field("MaxCharacter", MaxCharacter)
        .field("onNameChange", onNameChange);
}

// The data manager arrives through a callback, so _data may still be null when Open is called;
// Open then does nothing.
void ShipNameChangeWindow::Awake() {
    engine::Ref<ShipNameChangeWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
}

void ShipNameChangeWindow::Open() {
    if (!_data) return;
    // An id of -1 asks for the current ship, as the error text below and SaveName also take it.
    _ship = _data->getShip(-1);
    if (!_ship) {
        engine::Log::Errorf("ShipNameChangeWindow: the current ship {} does not exist",
                            _data->player.CurrentShip);
        return;
    }
    if (FlagImage && !_ship->Flag.empty()) FlagImage->set_sprite(_ship->GetFlag());
    if (ShipIcon) ShipIcon->set_sprite(_ship->getIcon());
    if (NameShip) NameShip->set_text(_ship->BortName);
    if (InputText) {
        if (MaxCharacter > 0) InputText->set_characterLimit(MaxCharacter);
        // Open runs again after a rename, so the listener is added once only; otherwise one edit
        // would call ChangeText several times.
        if (!bound_) {
            bound_ = true;
            engine::Ref<ShipNameChangeWindow> self(this);
            InputText->onValueChanged.AddListener(
                engine::Delegate<std::string>(this, "name", [self](std::string t) {
                    if (self) self->ChangeText(t);
                }));
        }
    }
    // Both buttons start disabled and wait for ChangeText, so a payment needs typed text first.
    if (GoldButton) GoldButton->set_interactable(false);
    if (AdsButton) AdsButton->set_interactable(false);
}

// Runs on each edit. The video button needs only some text, while the gold button also needs a
// balance of at least GoldCost: with a cost of 140, 139 gold leaves it disabled and 140 enables
// it.
void ShipNameChangeWindow::ChangeText(const std::string& t) {
    const bool any = !t.empty();
    if (GoldButton) GoldButton->set_interactable(any && _data && _data->player.Gold >= GoldCost);
    if (AdsButton) AdsButton->set_interactable(any);
    const std::string upper = engine::Utf8::ToUpper(t);
    // Writing back without notification keeps this from calling itself, and the comparison skips
    // the write when the text is already upper case.
    if (InputText && InputText->text() != upper) InputText->SetTextWithoutNotify(upper);
}

void ShipNameChangeWindow::GoldName() {
    if (isAdsExecute || isGoldExecute) return;
    if (!_data) return;
    if (!InputText || InputText->text().empty()) return;  // an empty name is never paid for
    isGoldExecute = true;
    // The balance is checked again by the payment itself; if it returns false, neither the event
    // nor the rename happens and the typed text stays.
    if (_data->player.GetGold(GoldCost)) {
        if (EventManager* em = EventManager::Instance()) em->GoldWastingEvent("ship_name_change", GoldCost);
        SaveName();
    }
    engine::Ref<ShipNameChangeWindow> self(this);
    // The flag is held for one second whether or not the payment succeeded, so a quick second
    // press can't charge twice.
    Invoke(
        [self] {
            if (self) self->isGoldExecute = false;
        },
        1.0f, true);
}

void ShipNameChangeWindow::AdsName() {
    if (isGoldExecute || isAdsExecute) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Info("ShipNameChangeWindow: no advertising facade; video press ignored");
        return;
    }
    // Set before the request and cleared by both callbacks, so a video that fails or is abandoned
    // lets the player try again.
    isAdsExecute = true;
    engine::Ref<ShipNameChangeWindow> self(this);
    ads->ShowRewardAd(
        [self] {
            if (!self) return;
            self->SaveName();
            self->isAdsExecute = false;
        },
        [self] {
            if (self) self->isAdsExecute = false;
        },
        "ship_name_change");
}

void ShipNameChangeWindow::SaveName() {
    if (!InputText || InputText->text().empty() || !_data) return;
    // The ship is looked up again instead of using _ship, so the name goes to the ship that is
    // current at the moment of saving.
    DM_ship* ship = _data->getShip(-1);
    if (!ship) return;
    ship->BortName = engine::Utf8::ToUpper(InputText->text());
    engine::Log::Infof("Ship {} renamed {}", ship->id, ship->BortName);
    // Clearing without notification doesn't reach ChangeText, so the buttons would stay enabled;
    // the Open call below disables them and also shows the new name.
    InputText->SetTextWithoutNotify("");
    _data->SaveData(true);
    Open();
    onNameChange.Invoke();
}

REGISTER_COMPONENT(ShipNameChangeWindow) {
    t.method("Open", &ShipNameChangeWindow::Open)
        .method("GoldName", &ShipNameChangeWindow::GoldName)
        .method("AdsName", &ShipNameChangeWindow::AdsName)
        .method("SaveName", &ShipNameChangeWindow::SaveName);
}

}  // namespace rivertow
