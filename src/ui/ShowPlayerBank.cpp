/*
 * Fills one text from one of two sources, chosen in Awake by isShipFuel. The ship's fuel arrives
 * as an event argument and FuelShip writes it directly; a bank balance is read from the data store
 * by UpdateText, which passes it to SetNumericText for counting. Each subscription is made when
 * its source is handed over and is taken back in OnDestroy.
 */
#include "ui/ShowPlayerBank.h"

#include <cmath>

#include "core/DataManager.h"
#include "core/SceneConteiner.h"
#include "ui/CurrencyManager.h"
#include "ui/TextMeshExtensions.h"

namespace rivertow {

void ShowPlayerBank::Reflect(engine::FieldVisitor& v) {
    v.field("Text", Text).field("ShowType", ShowType).field("isShipFuel", isShipFuel);
}

void ShowPlayerBank::Awake() {
    if (!Text) Text = GetComponent<engine::Text>();
    // The callbacks hold a Ref and test it before use, so a source handed over after this object
    // is gone is ignored.
    engine::Ref<ShowPlayerBank> self(this);
    if (isShipFuel) {
        // The tug's own tank: it needs the tug, not the data store, and reads the tank at once
        // rather than the bank it was filled from.
        // The scene's tug, seen through the fuel interface it implements.
        engine::SceneRegistry::Of(this).AskAs<ShipController, IShipFuelSource>(
            this, [self](IShipFuelSource* fuel) {
                ShowPlayerBank* me = self.get();
                // The Ref in `ship` needs an engine object, and it later tells whether the raw
                // shipFuel_ pointer may still be used. A ship already taken is kept, so
                // FuelChanged is not subscribed twice.
                auto* owner = dynamic_cast<engine::Object*>(fuel);
                if (!me || me->ship || !owner) return;
                me->ship = engine::Ref<engine::Object>(owner);
                me->shipFuel_ = fuel;
                fuel->FuelChanged().Add(me, &ShowPlayerBank::FuelShip);
                me->FuelShip(fuel->CurrentFuel());
            });
        return;
    }
    DataManager::getInstance([self](DataManager* d) {
        ShowPlayerBank* b = self.get();
        if (!b) return;
        b->m_Data = d;
        // The starting balance is written without counting; changes reported by OnBankUpdate are
        // animated.
        b->UpdateText(false);
        d->player.OnBankUpdate.Add(b, &ShowPlayerBank::OnBankUpdate);
    });
}

void ShowPlayerBank::OnDestroy() {
    if (DataManager* d = m_Data.get()) d->player.OnBankUpdate.Remove(this, &ShowPlayerBank::OnBankUpdate);
    // `ship` is tested first because shipFuel_ dangles once the tug is destroyed.
    if (ship && shipFuel_) shipFuel_->FuelChanged().Remove(this, &ShowPlayerBank::FuelShip);
}

void ShowPlayerBank::UpdateText(bool _isAnimate) {
    DataManager* d = m_Data.get();
    if (!d) return;
    int value = 0;
    switch (ShowType) {
        case BankType::Silver:
            value = d->player.Silver;
            break;
        case BankType::Gold:
            value = d->player.Gold;
            break;
        case BankType::Fuel:
            // The fraction is cut off, not rounded: 49.9 shows as 49, the same as in FuelShip.
            value = static_cast<int>(std::trunc(d->player.Fuel));
            break;
        case BankType::Energy:
            value = d->player.Energy;
            break;
        case BankType::Expirience:
            value = d->player.Expirience;
            break;
        default:
            value = 0;
            break;
    }
    CurrencyManager* flights = CurrencyManager::Instance();
    const float delay = flights ? flights->GetUpdateDelay(ShowType) : 0.0f;
    TextMeshExtensions::SetNumericText(Text.get(), value, _isAnimate, "", delay, delay == 0 ? 0.45f : 0.75f);
}

void ShowPlayerBank::FuelShip(float v) {
    if (engine::Text* t = Text.get()) t->set_text(std::to_string(static_cast<int>(std::trunc(v))));
}

REGISTER_COMPONENT(ShowPlayerBank) {
    t.method("UpdateText", &ShowPlayerBank::UpdateText);
}

}  // namespace rivertow
