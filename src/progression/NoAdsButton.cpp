/*
 * Decides at each enable whether the plain no-ads button stays visible, and CheckOffer switches
 * the matching offer on or off in the store along the way. A purchase through the store button on
 * the same object hides the button and its pop-up.
 */
#include "progression/NoAdsButton.h"

#include <algorithm>

#include "core/DataManager.h"
#include "progression/StoreButton.h"
#include "services/AppLovinBase.h"

namespace rivertow {

namespace {
constexpr const char* kNoAdsOffer = "noads_pack_kettlow";
}

void NoAdsButton::Reflect(engine::FieldVisitor& v) {
    v.field("NoAdsPopUp", NoAdsPopUp);
}

void NoAdsButton::OnEnable() {
    // OnEnable can run many times; hooked_ keeps the purchase listener single, and a missing
    // StoreButton is looked for again next time.
    if (!hooked_) {
        if (StoreButton* sb = GetComponent<StoreButton>()) {
            hooked_ = true;
            sb->OnPay.Add(engine::Delegate<>(this, "noads_paid", [this] { Payed(); }));
        }
    }
    DataManager* d = DataManager::instance;
    if (!d || !d->_isLoad) return;
    const AppLovinBase* ads = AppLovinBase::Instance();
    const bool isRu = ads && ads->IsCurrentCountry("ru");
    // The tests short-circuit: once no-ads is owned, or in Russia, CheckOffer is not called and
    // the offer record stays untouched.
    if (d->player.NoAds || isRu || CheckOffer(isRu)) HideNoAdsUI();
}

// Returns true when the offer is running or in its last chance, which tells OnEnable to hide this
// button. It also changes and saves the offer, so it is more than a query.
bool NoAdsButton::CheckOffer(bool _isFromRussia) {
    DataManager* d = DataManager::instance;
    if (!d) return false;
    const DateTime first = d->player.FirstSession;
    const bool late = first.AddHours(24) < DateTime::Now();
    auto offer = std::find_if(d->Offers.begin(), d->Offers.end(),
                              [](const DM_Offer& o) { return o.PurchaiseID == kNoAdsOffer; });
    if (offer == d->Offers.end()) return false;
    // A player without a stored first session is treated like an owner, so the offer is not
    // activated.
    const bool owned = d->player.NoAds || !first.IsSet();
    if (!_isFromRussia && !owned) {
        auto ship =
            std::find_if(d->ships.begin(), d->ships.end(), [](const DM_ship& s) { return s.isAdsShip; });
        // With an open ads ship the offer must have been shown before and 24 hours must have
        // passed; otherwise the 24 hours suffice. A first session at 10:00 on Monday counts as
        // late after 10:00 on Tuesday.
        const bool holds = ship != d->ships.end() && ship->isOpen ? offer->IsShowed && late : late;
        if (holds) {
            offer->ActivateOffer();
            d->SaveData();
            return offer->IsAvailable(*d) || offer->IsLastChanse();
        }
    }
    offer->DeactivateOffer();
    d->SaveData();
    return false;
}

void NoAdsButton::HideNoAdsUI() {
    gameObject()->SetActive(false);
    if (NoAdsPopUp) NoAdsPopUp->SetActive(false);
}

void NoAdsButton::Payed() {
    HideNoAdsUI();
}

REGISTER_COMPONENT(NoAdsButton) {
    t.method("Payed", &NoAdsButton::Payed);
    t.method("HideNoAdsUI", &NoAdsButton::HideNoAdsUI);
}

}  // namespace rivertow
