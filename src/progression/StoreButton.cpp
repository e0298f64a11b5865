/*
 * Takes a press through to a recorded purchase of one product. Bind waits for the store, attaches
 * the click and fills in the texts, then waits for the data store to learn whether the product is
 * already owned. A press goes through purchase, which asks in the confirmation window or buys at
 * once; the store then calls AnimatePurchase before it credits the payouts and completed after
 * they are saved. completed marks, redraws, records and saves before it raises OnPay, so its
 * listeners find the purchase on record.
 */
#include "progression/StoreButton.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Localization.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/StoreBase.h"
#include "progression/StoreQuestWindow.h"
#include "ui/AudioManager.h"
#include "ui/CurrencyManager.h"

namespace rivertow {

void StoreButton::Reflect(engine::FieldVisitor& v) {
    v.field("product_id", product_id)
        .field("isOnePay", isOnePay)
        .field("isShowQuestWindow", isShowQuestWindow)
        .field("Price", Price)
        .field("Name", Name)
        .field("RewardCount", RewardCount)
        .field("Icon", Icon)
        .field("SoundPurchais", SoundPurchais)
        .field("PriceText", PriceText)
        .field("PriceTerm", PriceTerm);
}

void StoreButton::Awake() {
    Bind();
}

void StoreButton::OnEnable() {
    if (isInit) UpdateUI(false);
}

void StoreButton::Bind() {
    if (isInit || isBound) return;
    if (product_id.empty()) {
        engine::Log::Warning("StoreButton: product not selected");
        return;
    }
    engine::Ref<StoreButton> self(this);
    StoreBase::getInstance([self](StoreBase* store) {
        StoreButton* b = self.get();
        // Two Bind calls can both be waiting for the store; the second answer must stop here, or
        // one press would start two purchases.
        if (!b || b->isBound) return;
        b->storeBase = store;
        b->isInit = StoreBase::isInit;
        if (!b->button) b->button = b->gameObject()->GetComponent<engine::Button>();
        engine::Button* btn = b->button.get();
        if (!btn) return;
        b->isBound = true;
        btn->onClick.AddListener(engine::Delegate<>(b, &StoreButton::StartPurchais));
        b->UpdateUI(false);
        DataManager::getInstance([self](DataManager* d) {
            StoreButton* sb = self.get();
            if (!sb) return;
            sb->_data = d;
            const bool pressable = !d->player.isExistPay(sb->product_id);
            if (engine::Button* bt = sb->button.get()) bt->set_interactable(pressable);
            sb->isPayed = !pressable;
            sb->ownerKnown_ = true;
            // Raised last, when isPayed and the button's state already hold the saved answer.
            sb->OnInit.Invoke();
        });
    });
}

void StoreButton::UpdateUI(bool isLock) {
    StoreBase* store = storeBase.get();
    if (const StoreProduct* p = store ? store->GetProduct(product_id) : nullptr) {
        if (engine::Text* t = Price.get()) {
            const std::string s =
                PriceTerm.empty() ? std::string() : engine::Localization::Translate(PriceTerm);
            t->set_text(s.empty() ? PriceText : s);
        }
        // Only the first payout is shown, cut to a whole number: 250.9 reads 250. Without payouts
        // the text stays as it was.
        if (engine::Text* t = RewardCount.get(); t && !p->payouts.empty())
            t->set_text(std::to_string(StoreBase::Truncate(p->payouts.front().quantity)));
    }
    engine::Button* btn = button.get();
    if (!btn) return;
    if (isLock) btn->set_interactable(false);
    // Comes after the lock so that ownership has the last word on a one-time product; isLock alone
    // decides only for a repeatable one.
    if (isOnePay) btn->set_interactable(!isPayed);
}

void StoreButton::StartPurchais() {
    if (!storeBase) {
        engine::Ref<StoreButton> self(this);
        StoreBase::getInstance([self](StoreBase* s) {
            if (StoreButton* b = self.get()) {
                b->storeBase = s;
                b->purchase();
            }
        });
        return;
    }
    purchase();
}

void StoreButton::purchase() {
    engine::Ref<StoreButton> self(this);
    // May run long after the press, from the window's Yes, so the button and the store are looked
    // up again here.
    auto buy = [self] {
        StoreButton* b = self.get();
        StoreBase* s = b ? b->storeBase.get() : nullptr;
        if (!s) return;
        s->PurchaisProduct(
            b->product_id,
            [self] {
                if (StoreButton* sb = self.get()) sb->completed();
            },
            [self] {
                if (StoreButton* sb = self.get()) sb->AnimatePurchase();
            });
    };
    StoreQuestWindow* q = StoreQuestWindow::instance();
    if (isShowQuestWindow && q) {
        q->Open(Icon.get(), Name ? Name->text() : std::string(), product_id, buy);
    } else {
        buy();
    }
    Utils::DebugLog("点击购买!!!!!!!!!!");
    // Verbose logging is a developer switch: only a player record in debug mode turns it on.
    if (DataManager* d = _data.get(); d && d->player.isdebug) Utils::isDebug = true;
}

void StoreButton::completed() {
    // Owned first: the refresh then keeps a one-time product's button disabled.
    isPayed = true;
    // False for a repeatable product, whose button stays pressable: UpdateUI reads isPayed only
    // for one-time ones.
    UpdateUI(isOnePay);
    Sound();
    AddPayedItem();
    OnPay.Invoke();
}

void StoreButton::Sound() {
    AudioManager* a = AudioManager::inctance();
    if (a && SoundPurchais) a->PlayEffect(SoundPurchais, 1);
}

void StoreButton::AddPayedItem() {
    DataManager* d = _data ? _data.get() : DataManager::instance;
    if (!d) return;
    if (isOnePay) d->player.StorePayedItem.push_back(product_id);
    // A repeatable product bought three times is in AllPayedItems once and in StorePayedItem not
    // at all.
    if (!d->player.IsPurchaised(product_id)) d->player.AllPayedItems.push_back(product_id);
    d->SaveData(true);
}

void StoreButton::AnimatePurchase() {
    StoreBase* s = storeBase.get();
    const StoreProduct* p = s ? s->GetProduct(product_id) : nullptr;
    CurrencyManager* flights = CurrencyManager::Instance();
    if (!p || !flights) return;
    for (const auto& payout : p->payouts) {
        const BankType type = StringToEnum(payout.subtype);
        // Box is also what StringToEnum returns for unlocks such as no_ads, so neither boxes nor
        // unlocks send a currency flight.
        if (type != BankType::Box) flights->AnimateCurrency(transform()->position(), type);
    }
}

BankType StoreButton::StringToEnum(const std::string& _type) {
    if (_type == "Gold") return BankType::Gold;
    if (_type == "Silver") return BankType::Silver;
    if (_type == "Fuel") return BankType::Fuel;
    // Spelled as in the catalogue's subtype; the usual spelling would fall through to Box and lose
    // its flight.
    if (_type == "Enegry") return BankType::Energy;
    if (_type == "Experience") return BankType::Expirience;
    return BankType::Box;
}

REGISTER_COMPONENT(StoreButton) {
    t.method("StartPurchais", &StoreButton::StartPurchais);
}

}  // namespace rivertow
