/*
 * Waits until the buttons of all listed items are bound and have their data, then picks one of two
 * layouts. Awake calls Bind, which has ItemInit recount the ready buttons, at once or when a late
 * button signals. Once the count equals the list size, Init lays the box out. Buttons it shows
 * call Init again on payment, so ownership is read afresh from the buttons.
 */
#include "progression/StoreSalesBox.h"

#include <algorithm>

#include "progression/StoreButton.h"
#include "services/AppLovinBase.h"

namespace rivertow {

void Sale_Item::Reflect(engine::FieldVisitor& v) {
    v.field("Button", Button);
}

StoreButton* Sale_Item::button() const {
    if (Button) return Button.get();
    return gameObject()->GetComponentInChildren<StoreButton>(true);
}

void StoreSalesBox::Reflect(engine::FieldVisitor& v) {
    v.field("m_PurchasePacks", m_PurchasePacks).field("m_AdsPacks", m_AdsPacks).field("items", items);
}

void StoreSalesBox::Awake() {
    Bind();
}

void StoreSalesBox::Bind() {
    if (bound_) return;
    bound_ = true;
    for (auto& it : items) {
        StoreButton* b = it ? it->button() : nullptr;
        if (!b) continue;
        b->Bind();
        if (b->isBound && b->_data) {
            ItemInit();
        } else {
            b->OnInit.Add(engine::Delegate<>(this, "sale_item_init", [this] { ItemInit(); }));
        }
    }
}

// Recounts from zero on each call, so a repeated signal from one button cannot count twice. With 3
// of 4 buttons ready nothing happens; the fourth makes 4 == 4 and Init runs.
void StoreSalesBox::ItemInit() {
    int n = 0;
    for (auto& it : items) {
        StoreButton* b = it ? it->button() : nullptr;
        if (b && b->isBound && b->_data) ++n;
    }
    countInit = n;
    if (countInit == static_cast<int>(items.size())) Init();
}

void StoreSalesBox::Init() {
    if (m_PurchasePacks) m_PurchasePacks->SetActive(false);
    if (m_AdsPacks) m_AdsPacks->SetActive(false);
    const AppLovinBase* ads = AppLovinBase::Instance();
    if (ads && ads->IsCurrentCountry("ru")) {
        if (m_AdsPacks) m_AdsPacks->SetActive(true);
        return;
    }
    if (m_PurchasePacks) m_PurchasePacks->SetActive(true);
    auto item = [this](std::size_t i) -> Sale_Item* { return i < items.size() ? items[i].get() : nullptr; };
    auto owned = [&](std::size_t i) {
        Sale_Item* s = item(i);
        StoreButton* b = s ? s->button() : nullptr;
        return b && b->isPayed;
    };
    for (auto& it : items) {
        StoreButton* b = it ? it->button() : nullptr;
        if (b && b->isBound) it->gameObject()->SetActive(false);
    }
    auto show = [&](std::size_t i, bool on) {
        Sale_Item* s = item(i);
        if (!s || !on) return;
        s->gameObject()->SetActive(true);
        StoreButton* b = s->button();
        // Init runs again after a purchase; payHooked_ keeps a button from getting a second OnPay
        // handler.
        if (b && std::find(payHooked_.begin(), payHooked_.end(), b) == payHooked_.end()) {
            payHooked_.push_back(b);
            b->OnPay.Add(engine::Delegate<>(this, "sale_item_pay", [this] { Init(); }));
        }
    };
    // With item 0 owned and item 1 not, items 1 and 2 show.
    show(0, !owned(0));
    show(1, !owned(1));
    show(2, owned(0));
    show(3, owned(1));
}

REGISTER_COMPONENT(Sale_Item) {}

REGISTER_COMPONENT(StoreSalesBox) {
    t.method("Init", &StoreSalesBox::Init);
}

}  // namespace rivertow
