/*
 * Fills an offer card from its stored record and pays the extra rewards after a purchase. The
 * offer windows call SetUI first, which keeps the store and record that ApplyReward later pays
 * from; they also drive the timer and call Payed from the store button's event.
 */
#include "progression/OfferItem.h"

#include <string>

#include "core/DataManager.h"
#include "platform/ui/Text.h"
#include "progression/OfferWindow.h"
#include "progression/StoreButton.h"
#include "ui/CurrencyManager.h"
#include "ui/TextMeshExtensions.h"

namespace rivertow {

void RewardField::Reflect(engine::FieldVisitor& v) {
    v.field("Type", Type).field("CountField", CountField);
}

void OfferItem::Reflect(engine::FieldVisitor& v) {
    v.field("m_PurchaiseID", m_PurchaiseID)
        .field("m_TimerText", m_TimerText)
        .field("m_DiscontText", m_DiscontText)
        .field("m_DiscontTextShadow", m_DiscontTextShadow)
        .field("m_Rewards", m_Rewards)
        .field("m_StoreButton", m_StoreButton)
        .field("m_TimerContainer", m_TimerContainer);
}

// The record pointer is borrowed from the store's offer list. A null record is kept too: the texts
// then stay as they are, and a later purchase pays no extras.
void OfferItem::SetUI(const OfferData& _offerData, DataManager* _dataManager) {
    m_Data = _dataManager;
    m_OfferData = _offerData.Data;
    const DM_Offer* o = m_OfferData;
    if (!o) return;
    const std::string discount = std::to_string(o->DiscountPercent) + "%";
    if (engine::Text* t = m_DiscontText.get()) t->set_text(discount);
    if (engine::Text* t = m_DiscontTextShadow.get()) t->set_text(discount);
    // Fields that do not match the rewards in number keep their designer texts.
    if (m_Rewards.empty() || m_Rewards.size() != o->m_Rewards.size()) return;
    for (const OfferReward& r : o->m_Rewards)
        for (RewardField& f : m_Rewards)
            if (f.Type == r.Type) {
                // Fields are matched by type, not by position: rewards Gold 50 and Silver 200 fill
                // fields ordered Silver, Gold with 200 and 50. The break means that only the first
                // field of a type is used.
                if (engine::Text* t = f.CountField.get()) t->set_text(std::to_string(r.Value));
                break;
            }
}

void OfferItem::SetTimer(TimeSpan _timeSpan) {
    if (engine::Text* t = m_TimerText.get()) TextMeshExtensions::SetTimer(t, _timeSpan);
}

void OfferItem::DisableTimer() {
    if (m_TimerContainer) m_TimerContainer->SetActive(false);
}

void OfferItem::Payed() {
    // Paid before hiding, while the card is still active.
    ApplyReward();
    gameObject()->SetActive(false);
}

void OfferItem::ApplyReward() {
    DataManager* d = m_Data.get();
    const DM_Offer* o = m_OfferData;
    // Without SetUI there is no record to read the rewards from, so the purchase is logged and
    // just the extras are skipped.
    if (!d || !o) {
        engine::Log::Errorf("OfferItem: {} has no offer record; no extra reward paid", m_PurchaiseID);
        return;
    }
    // The currency animation starts at the store button, or at the card itself when it has none.
    const engine::Vector3 from =
        m_StoreButton ? m_StoreButton->transform()->position() : transform()->position();
    for (const OfferReward& r : o->m_Rewards) {
        d->player.AddToBank(r.Type, r.Value);  // boxes: the product's own payout brings them
        // The bank has already been credited, so a missing currency manager costs the animation
        // but not the reward.
        if (CurrencyManager* c = CurrencyManager::Instance()) c->AnimateCurrency(from, r.Type);
    }
    // One save after the loop covers all the rewards.
    d->SaveData();
}

REGISTER_COMPONENT(OfferItem) {
    t.method("Payed", &OfferItem::Payed);
    t.method("DisableTimer", &OfferItem::DisableTimer);
}

}  // namespace rivertow
