/*
 * Offers one expired, unbought offer again on its card. Init waits for the data store, hooks the
 * cards' store buttons and starts CheckOffers, which hides the cards and has InitCurrentOffers
 * pick a record, fill its card and queue the window. Closing is steered by m_IsLastChanceShowed:
 * while it is false a close raises the overlay, afterwards a close hides the window. When the
 * window is disabled the check runs again, so another record that qualifies can be queued.
 */
#include "progression/LastChanceOfferWiindow.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/ServiceInterfaces.h"
#include "platform/ui/Button.h"
#include "progression/OfferItem.h"
#include "progression/StoreButton.h"

namespace rivertow {

void LastChanceOfferWiindow::Reflect(engine::FieldVisitor& v) {
    v.field("m_OfferObjects", m_OfferObjects)
        .field("m_LastChanceClose", m_LastChanceClose)
        .field("m_LastChanceAccept", m_LastChanceAccept)
        .field("m_LastChanceContainer", m_LastChanceContainer);
}

void LastChanceOfferWiindow::Awake() {
    if (engine::Button* b = m_LastChanceClose.get())
        b->onClick.AddListener(engine::Delegate<>(this, "last_chance_close", [this] {
            // The order matters: the first call sets m_IsLastChanceShowed, which makes the second
            // one hide the window. The other way round, CloseOfferWindow would take its overlay
            // branch and the window would stay open.
            CloseLastChanceWindow();
            CloseOfferWindow();
        }));
    // Accepting removes just the overlay, so the card can still be bought; the next close then
    // hides the window without asking again.
    if (engine::Button* b = m_LastChanceAccept.get())
        b->onClick.AddListener(
            engine::Delegate<>(this, "last_chance_accept", [this] { CloseLastChanceWindow(); }));
}

void LastChanceOfferWiindow::Init() {
    engine::Ref<LastChanceOfferWiindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        LastChanceOfferWiindow* w = self.get();
        if (!w) return;
        w->m_Data = d;
        // A card's purchase pays that card's extra rewards, then the window goes.
        for (const OfferData& slot : w->m_OfferObjects) {
            OfferItem* card = slot.OfferUI.get();
            StoreButton* sb = card ? card->m_StoreButton.get() : nullptr;
            // Buttons already hooked are skipped, so a repeated Init, or two slots sharing one
            // button, cannot pay the extra rewards twice for a purchase.
            if (!sb || std::find(w->payHooked_.begin(), w->payHooked_.end(), sb) != w->payHooked_.end())
                continue;
            w->payHooked_.push_back(sb);
            engine::Ref<OfferItem> cardRef(card);
            sb->OnPay.Add(engine::Delegate<>(w, "last_chance_paid", [w, cardRef] {
                // The card pays before the window is hidden, because disabling the window runs
                // CheckOffers, which may give a card another record.
                if (OfferItem* c = cardRef.get()) c->Payed();
                w->OfferPayed();
            }));
        }
        w->CheckOffers();
    });
}

void LastChanceOfferWiindow::OnDisable() {
    // Before Init has delivered the store there is nothing to check.
    if (m_Data) CheckOffers();
}

void LastChanceOfferWiindow::CheckOffers() {
    m_CurrentOffer = {};
    // Lowered for each new pick, so that the next offer gets its own overlay on the first close.
    m_IsLastChanceShowed = false;
    for (const OfferData& slot : m_OfferObjects)
        if (slot.OfferUI) slot.OfferUI->gameObject()->SetActive(false);
    InitCurrentOffers();
}

void LastChanceOfferWiindow::InitCurrentOffers() {
    DataManager* d = m_Data.get();
    if (!d) return;
    // A product bought while its offer ran has nothing left to offer a last time.
    auto record = std::find_if(d->Offers.begin(), d->Offers.end(), [&](const DM_Offer& o) {
        return o.IsLastChanse() && !d->player.IsPurchaised(o.PurchaiseID);
    });
    if (record == d->Offers.end()) return;
    auto slot = std::find_if(m_OfferObjects.begin(), m_OfferObjects.end(), [&](const OfferData& s) {
        return s.OfferUI && s.OfferUI->GetPurchaiseID() == record->PurchaiseID;
    });
    if (slot == m_OfferObjects.end()) {
        engine::Log::Errorf("LastChanceOfferWiindow: no card sells offer {} ({})", record->ID,
                            record->PurchaiseID);
        return;
    }
    // Data points into the store's Offers list and is not owned here. It must be set before the
    // slot is copied and before SetUI, which takes the record from the slot.
    slot->Data = &*record;
    m_CurrentOffer = *slot;
    OfferItem* card = slot->OfferUI.get();
    // The card pays from its own record, whether or not the offer window set it up.
    card->SetUI(*slot, d);
    card->gameObject()->SetActive(true);
    card->DisableTimer();
    if (IPromptQueue* q = IPromptQueue::Instance()) q->AddWindowToOpen(gameObject(), 1);
    // The record is marked when the window is queued, not when it is closed, and the mark is saved
    // at once.
    record->IsLastChanceShowed = true;
    d->SaveData();
}

void LastChanceOfferWiindow::CloseOfferWindow() {
    if (m_IsLastChanceShowed) {
        gameObject()->SetActive(false);
        return;
    }
    if (DataManager* d = m_Data.get()) d->SaveData();
    if (m_LastChanceContainer) m_LastChanceContainer->SetActive(true);
}

void LastChanceOfferWiindow::CloseLastChanceWindow() {
    if (m_LastChanceContainer) m_LastChanceContainer->SetActive(false);
    m_IsLastChanceShowed = true;
}

void LastChanceOfferWiindow::OfferPayed() {
    // A purchase hides the window directly, past the overlay.
    gameObject()->SetActive(false);
}

REGISTER_COMPONENT(LastChanceOfferWiindow) {
    t.method("Init", &LastChanceOfferWiindow::Init);
    t.method("CloseOfferWindow", &LastChanceOfferWiindow::CloseOfferWindow);
    t.method("CloseLastChanceWindow", &LastChanceOfferWiindow::CloseLastChanceWindow);
    t.method("OfferPayed", &LastChanceOfferWiindow::OfferPayed);
}

}  // namespace rivertow
