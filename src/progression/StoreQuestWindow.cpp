/*
 * Shows one pop-up in three forms and runs the caller's action when the player agrees. The two
 * list forms, for a store product and for a given set of rewards, fill MorePanel with rows cloned
 * from templates and need the store object; the exchange form fills OnePanel from its arguments
 * alone. The forms share a single stored callback, which each Open replaces, so Yes acts on the
 * latest offer. Yes and No both close through the close button, and only Yes runs the callback.
 */
#include "progression/StoreQuestWindow.h"

#include <charconv>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/StoreBase.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

void StoreQuestWindow::Reflect(engine::FieldVisitor& v) {
    v.field("OpenButton", OpenButton)
        .field("CloseButton", CloseButton)
        .field("YesButton", YesButton)
        .field("MorePanel", MorePanel)
        .field("Name", Name)
        .field("IconProduct", IconProduct)
        .field("Cost2", Cost2)
        .field("ListReward", ListReward)
        .field("m_AdsButton", m_AdsButton)
        .field("m_ClaimButton", m_ClaimButton)
        .field("m_MoreBuyButton", m_MoreBuyButton)
        .field("OnePanel", OnePanel)
        .field("NameMini", NameMini)
        .field("IconProduct2", IconProduct2)
        .field("Count", Count)
        .field("Cost", Cost)
        .field("IconCurencyGold", IconCurencyGold)
        .field("IconCurrencySilver", IconCurrencySilver)
        .field("FuelPrefab", FuelPrefab)
        .field("BoxPrefab", BoxPrefab)
        .field("GoldPrefab", GoldPrefab)
        .field("SilverPrefab", SilverPrefab)
        .field("ExpPrefab", ExpPrefab);
}

void StoreQuestWindow::Init() {
    engine::Ref<StoreQuestWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (StoreQuestWindow* w = self.get()) {
            w->_data = d;
            // Published only once the data store has answered; until then this window is not
            // registered.
            _instance = w;
        }
    });
}

void StoreQuestWindow::OnDestroy() {
    // Only the registered window clears the pointer, so destroying an old one leaves a newer
    // window registered.
    if (_instance.get() == this) _instance.reset();
}

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* x = t.get()) x->set_text(s);
}
void CopySprite(const engine::Ref<engine::Image>& to, engine::Image* from) {
    // Without a source image the previous picture stays. The colour is copied too, so a tinted
    // icon looks the same here.
    if (engine::Image* i = to.get(); i && from) {
        i->set_sprite(from->sprite());
        i->set_color(from->color());
    }
}
}  // namespace

namespace {
// The pop-up's window buttons sit on objects that may never have been shown: bind them to the
// scene's general window manager before their first use.
void Press(const engine::Ref<WindowButton>& button) {
    WindowButton* b = button.get();
    if (!b) return;
    if (!b->windowManager && WindowManager::instance) b->Init(WindowManager::instance.get());
    b->click();
}
}  // namespace

void StoreQuestWindow::openPopup() {
    Press(OpenButton);
}

void StoreQuestWindow::clearRows() {
    engine::Transform* list = ListReward.get();
    if (!list) return;
    // Backwards, because detaching a child shifts the later ones down: going up, removing child 0
    // would move child 1 to 0 and skip it.
    for (int i = list->childCount() - 1; i >= 0; --i) {
        engine::GameObject* row = list->GetChild(i)->gameObject();
        // The templates may sit in the list themselves: they stay.
        if (row == FuelPrefab.get() || row == BoxPrefab.get() || row == GoldPrefab.get() ||
            row == SilverPrefab.get() || row == ExpPrefab.get())
            continue;
        // Destroy may leave the object pending for a while, so the row is detached first and
        // cannot show or be counted among the new rows.
        row->transform()->SetParent(nullptr, false);
        engine::Object::Destroy(row);
    }
}

void StoreQuestWindow::addRow(engine::GameObject* prefab, int value) {
    engine::Transform* list = ListReward.get();
    if (!prefab || !list) return;
    engine::GameObject* row = engine::Instantiate(prefab, list);
    // A clone takes over its template's state, and a template may be inactive.
    row->SetActive(true);
    if (engine::Text* t = row->GetComponentInChildren<engine::Text>(true))
        t->set_text("+" + std::to_string(value));
}

std::vector<std::string> StoreQuestWindow::RowTexts() const {
    std::vector<std::string> out;
    engine::Transform* list = ListReward.get();
    if (!list) return out;
    for (int i = 0; i < list->childCount(); ++i) {
        engine::GameObject* row = list->GetChild(i)->gameObject();
        // Passes over hidden templates kept in the list and rows on their way out.
        if (row->isDestroyPending() || !row->activeSelf()) continue;
        if (engine::Text* t = row->GetComponentInChildren<engine::Text>(true)) out.push_back(t->text());
    }
    return out;
}

void StoreQuestWindow::Open(engine::Image* _icon, const std::string& _name, const std::string& _product_id,
                            std::function<void()> Callback) {
    if (!storeBase) {
        engine::Ref<StoreQuestWindow> self(this);
        // The store may answer later, so the icon is held by a Ref that can come back null, while
        // name, id and callback are copied.
        engine::Ref<engine::Image> icon(_icon);
        StoreBase::getInstance([self, icon, _name, _product_id, Callback](StoreBase* s) {
            StoreQuestWindow* w = self.get();
            if (!w) return;
            w->storeBase = s;
            w->Open(icon.get(), _name, _product_id, Callback);
        });
        return;
    }
    openPopup();
    Show(OnePanel, false);
    Show(MorePanel, true);
    Show(m_MoreBuyButton, true);
    Show(m_AdsButton, false);
    Show(m_ClaimButton, false);
    SetText(Name, _name);
    CopySprite(IconProduct, _icon);
    // Null for an unknown id: the form still opens, with an empty price and no rows.
    product = storeBase->GetProduct(_product_id);
    SetText(Cost2, product ? product->price : std::string());
    clearRows();
    if (product) {
        for (const auto& p : product->payouts) {
            const int n = StoreBase::Truncate(p.quantity);
            // Other subtypes, such as Enegry or no_ads, add no row.
            if (p.subtype == "Fuel") {
                addRow(FuelPrefab.get(), n);
            } else if (p.subtype == "Gold") {
                addRow(GoldPrefab.get(), n);
            } else if (p.subtype == "Silver") {
                addRow(SilverPrefab.get(), n);
            } else if (p.subtype == "Experience") {
                addRow(ExpPrefab.get(), n);
            } else if (p.subtype == "Box") {
                // A box payout's number comes from data, not quantity. The whole text must be one
                // number: "3" gives 3, while "3x", an empty text or a value beyond int gives 1.
                int count = 1;
                const char* first = p.data.data();
                const char* last = first + p.data.size();
                const auto [end, ec] = std::from_chars(first, last, count);
                if (ec != std::errc() || end != last || p.data.empty()) {
                    // Reset by hand, because from_chars has already stored 3 when it stops at the
                    // x of "3x".
                    count = 1;
                    Utils::DebugLog("Parse error. '" + p.data + "'");
                }
                addRow(BoxPrefab.get(), count);
            }
        }
    }
    callback = std::move(Callback);
}

void StoreQuestWindow::Open(engine::Image* _icon, const std::string& _name, int count, int cost,
                            BankType type, std::function<void()> Callback) {
    Show(OnePanel, true);
    Show(MorePanel, false);
    SetText(NameMini, _name);
    CopySprite(IconProduct2, _icon);
    SetText(Count, "+" + std::to_string(count));
    SetText(Cost, std::to_string(cost));
    DataManager* d = _data ? _data.get() : DataManager::instance;
    if (type == BankType::Silver || type == BankType::Gold) {
        // Without a data store the balance counts as 0. With 40 gold and a cost of 50 Yes is
        // disabled; with exactly 50 it can be pressed.
        const int balance = !d ? 0 : type == BankType::Silver ? d->player.Silver : d->player.Gold;
        if (engine::Button* yes = YesButton.get()) yes->set_interactable(balance >= cost);
        Show(IconCurrencySilver, type == BankType::Silver);
        Show(IconCurencyGold, type == BankType::Gold);
    }
    callback = std::move(Callback);
    openPopup();
}

void StoreQuestWindow::Open(engine::Image* _icon, const std::string& _name,
                            const std::vector<PackReward>& _rewards, bool _isClaim,
                            std::function<void()> _allback) {
    if (!storeBase) {
        engine::Ref<StoreQuestWindow> self(this);
        engine::Ref<engine::Image> icon(_icon);
        StoreBase::getInstance([self, icon, _name, _rewards, _isClaim, _allback](StoreBase* s) {
            StoreQuestWindow* w = self.get();
            if (!w) return;
            w->storeBase = s;
            w->Open(icon.get(), _name, _rewards, _isClaim, _allback);
        });
        return;
    }
    openPopup();
    Show(OnePanel, false);
    Show(MorePanel, true);
    Show(m_MoreBuyButton, false);
    // Exactly one of these two is switched on, by _isClaim; the buy button belongs to the product
    // form and is hidden above.
    Show(m_AdsButton, !_isClaim);
    Show(m_ClaimButton, _isClaim);
    SetText(Name, _name);
    CopySprite(IconProduct, _icon);
    SetText(Cost2, "");
    // The exchange form may have disabled Yes for a short balance; this form has no cost to check.
    if (engine::Button* yes = YesButton.get()) yes->set_interactable(true);
    clearRows();
    for (const auto& r : _rewards) {
        switch (r.CurrencyType) {
            case BankType::Silver:
                addRow(SilverPrefab.get(), r.Value);
                break;
            case BankType::Gold:
                addRow(GoldPrefab.get(), r.Value);
                break;
            case BankType::Fuel:
                addRow(FuelPrefab.get(), r.Value);
                break;
            case BankType::Expirience:
                addRow(ExpPrefab.get(), r.Value);
                break;
            case BankType::Box:
                addRow(BoxPrefab.get(), r.Value);
                break;
            // Energy has no template among the prefabs, so it adds no row.
            case BankType::Energy:
                break;
        }
    }
    callback = std::move(_allback);
}

void StoreQuestWindow::Yes() {
    // The copy keeps the function alive while it runs: it may call Open, which assigns a new
    // callback over the stored one.
    if (auto cb = callback) cb();
    Press(CloseButton);
}

// The callback stays stored but unrun until the next Open replaces it.
void StoreQuestWindow::No() {
    Press(CloseButton);
}

REGISTER_COMPONENT(StoreQuestWindow) {
    t.method("Init", &StoreQuestWindow::Init)
        .method("Yes", &StoreQuestWindow::Yes)
        .method("No", &StoreQuestWindow::No);
}

}  // namespace rivertow
