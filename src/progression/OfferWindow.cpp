/*
 * Sells the running offers in groups, one group of cards at a time. Init waits for the data store,
 * hooks the buttons and calls CheckOffers, which ties records to cards by product id, collects the
 * available ones, shares them out to the group buttons and opens a group. A looping sequence keeps
 * the cards' countdowns fresh, and the group buttons copy their text from there. A purchase pays
 * its card and then runs CheckOffers again.
 */
#include "progression/OfferWindow.h"

#include <algorithm>

#include "core/DataManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "progression/OfferButton.h"
#include "progression/OfferItem.h"
#include "progression/ScrollRectSnapTo.h"
#include "progression/StoreButton.h"

namespace rivertow {

void OfferData::Reflect(engine::FieldVisitor& v) {
    v.field("OfferUI", OfferUI).field("OpenButtonIcon", OpenButtonIcon);
}

void GroupButton::Reflect(engine::FieldVisitor& v) {
    v.field("GroupType", GroupType).field("OpenButton", OpenButton);
}

void OfferWindow::Reflect(engine::FieldVisitor& v) {
    v.field("m_Offers", m_Offers)
        .field("m_ScrollSnapScript", m_ScrollSnapScript)
        .field("m_OfferButtons", m_OfferButtons)
        .field("m_CloseButton", m_CloseButton);
}

void OfferWindow::Init() {
    if (initStarted_) return;
    // Set before the store is requested, so a second Init while the first still waits adds no
    // second set of listeners.
    initStarted_ = true;
    engine::Ref<OfferWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        OfferWindow* w = self.get();
        if (!w) return;
        w->m_Data = d;
        if (ScrollRectSnapTo* s = w->m_ScrollSnapScript.get()) s->Init();
        // During the tutorial the window gets its store but hooks no buttons and checks no offers.
        if (d->Tutorial.isTutorial()) return;
        w->InitOfferButtons();
        w->CheckOffers(false);
    });
}

void OfferWindow::InitOfferButtons() {
    for (const GroupButton& g : m_OfferButtons) {
        OfferButton* b = g.OpenButton.get();
        engine::Button* click = b ? b->GetComponent<engine::Button>() : nullptr;
        if (!click) continue;
        // The lambda keeps its own copy of the group, as the click comes long after this loop has
        // ended.
        const OfferGroupType group = g.GroupType;
        click->onClick.AddListener(
            engine::Delegate<>(this, "offer_group_open", [this, group] { OpenGroup(group); }));
    }
    if (engine::Button* close = m_CloseButton.get())
        close->onClick.AddListener(engine::Delegate<>(this, "offer_window_close", [this] { Close(); }));
    // Each card's purchase pays the card, then rebuilds the window.
    for (const OfferData& slot : m_Offers) {
        OfferItem* card = slot.OfferUI.get();
        StoreButton* sb = card ? card->m_StoreButton.get() : nullptr;
        // A store button shared by several slots is hooked once, so one purchase pays the extras
        // once.
        if (!sb || std::find(payHooked_.begin(), payHooked_.end(), sb) != payHooked_.end()) continue;
        payHooked_.push_back(sb);
        engine::Ref<OfferItem> cardRef(card);
        sb->OnPay.Add(engine::Delegate<>(this, "offer_paid", [this, cardRef] {
            // Payment must come first: OfferPayed rebuilds the window and calls SetUI again, while
            // the card pays from the record it holds now.
            if (OfferItem* c = cardRef.get()) c->Payed();
            OfferPayed();
        }));
    }
}

// Rebuilds everything from the store's records. _isPayed chooses what opens afterwards: after a
// purchase the current group stays open if it still has offers, otherwise the first available
// offer's group is opened.
void OfferWindow::CheckOffers(bool _isPayed) {
    DataManager* d = m_Data.get();
    if (!d) return;
    // Old links go first, because a non-null Data below means that the slot is taken: when two
    // records share a product id, the first one keeps the card.
    for (OfferData& slot : m_Offers) slot.Data = nullptr;
    for (DM_Offer& record : d->Offers) {
        auto slot = std::find_if(m_Offers.begin(), m_Offers.end(), [&](const OfferData& s) {
            return s.OfferUI && s.OfferUI->GetPurchaiseID() == record.PurchaiseID;
        });
        if (slot == m_Offers.end()) {
            // The noads offer may be sold by its own button alone; the rest need a card.
            engine::Log::Warningf("OfferWindow: no card sells offer {} ({})", record.ID, record.PurchaiseID);
            continue;
        }
        if (slot->Data) continue;
        slot->Data = &record;
        slot->OfferUI->SetUI(*slot, d);
    }
    m_AvailableOffers.clear();
    // These are copies of the slots, so they must be taken after Data is set. Each entry therefore
    // has a record, which the group tests below rely on.
    for (OfferData& slot : m_Offers)
        if (slot.Data && slot.Data->IsAvailable(*d)) m_AvailableOffers.push_back(slot);

    // With nothing to sell, the group buttons and the window are hidden, and the cleared links are
    // not followed by a new countdown sequence.
    if (m_AvailableOffers.empty()) {
        for (const GroupButton& g : m_OfferButtons)
            if (g.OpenButton) g.OpenButton->gameObject()->SetActive(false);
        Close();
        d->SaveData();
        return;
    }
    for (const GroupButton& g : m_OfferButtons) {
        OfferButton* b = g.OpenButton.get();
        if (!b) continue;
        std::vector<OfferData> ofGroup;
        for (const OfferData& o : m_AvailableOffers)
            if (o.Data->GroupType == g.GroupType) ofGroup.push_back(o);
        b->gameObject()->SetActive(!ofGroup.empty());
        // An emptied group is given its empty list as well, which drops the offers it held before.
        b->SetAvailableOffers(ofGroup);
    }
    if (_isPayed) {
        const bool left =
            std::any_of(m_AvailableOffers.begin(), m_AvailableOffers.end(),
                        [&](const OfferData& o) { return o.Data->GroupType == m_CurrentGroupType; });
        // If the purchase took the group's last offer, the window closes even though other groups
        // may still have some; their buttons stay usable.
        if (!left)
            Close();
        else
            SetGroupToOpen(m_CurrentGroupType);
    } else {
        SetGroupToOpen(m_AvailableOffers.front().Data->GroupType);
    }
    d->SaveData();

    // The previous sequence is killed first, so repeated checks leave a single one running.
    m_UpdateSequence.Kill();
    engine::Ref<OfferWindow> self(this);
    m_UpdateSequence = engine::Tweens::Sequence();
    m_UpdateSequence.AppendInterval(1)
        .OnUpdate([self] {
            if (OfferWindow* w = self.get()) w->UpdateOffers();
        })
        .SetLoops(-1)
        .SetLink(this);
    // Draws the countdowns now instead of waiting for the sequence's first update.
    UpdateOffers();
}

void OfferWindow::SetGroupToOpen(OfferGroupType _groupType) {
    m_CurrentGroupType = _groupType;
    // All available cards are hidden before the group's own are shown, so no card of the former
    // group stays visible.
    for (const OfferData& o : m_AvailableOffers)
        if (o.OfferUI) o.OfferUI->gameObject()->SetActive(false);
    for (OfferData& o : m_AvailableOffers) {
        if (!o.OfferUI || o.Data->GroupType != _groupType) continue;
        o.OfferUI->gameObject()->SetActive(true);
        // NoAdsButton::CheckOffer reads this mark when the ads ship is open.
        o.Data->IsShowed = true;
    }
    ScrollRectSnapTo* snap = m_ScrollSnapScript.get();
    if (!snap) return;
    // Called after the cards were switched, so the pagination is updated for the new set.
    snap->UpdatePagination();
    int index = 0;
    for (const GroupButton& g : m_OfferButtons)
        if (g.GroupType == _groupType && g.OpenButton) {
            // Opens at the offer whose icon the group button shows at the moment: with its second
            // icon visible the index is 1. Without a matching button it stays 0.
            index = g.OpenButton->GetOpenIndex();
            break;
        }
    snap->OpenByIndex(index);
}

void OfferWindow::UpdateOffers() {
    for (const OfferData& o : m_AvailableOffers)
        if (o.OfferUI && o.Data) o.OfferUI->SetTimer(o.Data->TimeLeft());
}

void OfferWindow::OfferPayed() {
    CheckOffers(true);
}

void OfferWindow::OpenGroup(OfferGroupType _groupType) {
    // Activated first, as Close leaves the whole object inactive.
    gameObject()->SetActive(true);
    SetGroupToOpen(_groupType);
    UpdateOffers();
}

void OfferWindow::Close() {
    gameObject()->SetActive(false);
}

void OfferWindow::OnDestroy() {
    // Stops the endless loop together with the window.
    m_UpdateSequence.Kill();
}

REGISTER_COMPONENT(OfferWindow) {
    t.method("Init", &OfferWindow::Init);
    t.method("OfferPayed", &OfferWindow::OfferPayed);
    t.method("Close", &OfferWindow::Close);
}

}  // namespace rivertow
