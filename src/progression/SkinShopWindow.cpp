/*
 * Fills three skin rows for the current ship, shows the picked skin's stats and price, and sells
 * or equips it. Open hands each row a skin slot; a row's click goes through its callback to
 * SelectSkin, which makes it CurrentSkin. The row of the equipped skin clicks itself while being
 * filled, so opening the window also makes a selection. BuySkin and Apply work on CurrentSkin, and
 * Apply runs Open again to redraw the rows. The rows keep raw pointers into the ship's Skins
 * vector, so it must not be resized while they are in use.
 */
#include "progression/SkinShopWindow.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "progression/UpgradeMenu.h"
#include "progression/WorkShopWindow.h"
#include "services/EventManager.h"
#include "ui/ButtonExtensions.h"
#include "ui/WindowManager.h"

namespace rivertow {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
float Map01(engine::Vector2 range, float value) {
    return Utils::remap(range.x, range.y, 0, 1, value);
}
}  // namespace

void SkinList_item::Reflect(engine::FieldVisitor& v) {
    v.field("BuyedPanel", BuyedPanel)
        .field("SelectedPanel", SelectedPanel)
        .field("AvaiblePanel", AvaiblePanel)
        .field("SilverIcon", SilverIcon)
        .field("GoldIcon", GoldIcon)
        .field("Selector", Selector)
        .field("Icon", Icon)
        .field("Cost", Cost)
        .field("button", button);
}

// A null skin hides the row and stops there; SelectSkin then ignores the row because its skin is
// null. With current 2, skin 2 shows SelectedPanel, an open skin 1 shows BuyedPanel, and a closed
// skin 3 shows AvaiblePanel.
void SkinList_item::Init(DM_ship::Skin* s, int current, int cost,
                         std::function<void(SkinList_item*)> callback) {
    skin = s;
    _callback = std::move(callback);
    gameObject()->SetActive(s != nullptr);
    if (!s) return;
    idSkin = s->id;
    isGold = s->isGold;
    if (Icon && !s->Icon.empty()) Icon->set_sprite(s->Icon);
    if (Cost) Cost->set_text(std::to_string(cost));
    Show(SilverIcon, !isGold);
    Show(GoldIcon, isGold);
    const bool equipped = idSkin == current;
    Show(SelectedPanel, equipped);
    Show(BuyedPanel, s->isOpen && !equipped);
    Show(AvaiblePanel, !s->isOpen);
    Show(Selector, false);
    // Init runs again on every Open, so the listener is added once; otherwise one tap would call
    // Click several times. The listener reaches _callback through the row, so it uses the latest
    // callback.
    if (button && !bound_) {
        bound_ = true;
        button->onClick.AddListener(engine::Delegate<>(this, &SkinList_item::Click));
    }
    // Has to stay last: the callback reads skin, idSkin and isGold from this row, and the Selector
    // was hidden just above.
    if (equipped) Click();
}

void SkinList_item::Click() {
    Show(Selector, true);
    if (_callback) _callback(this);
}

void SkinShopWindow::Reflect(engine::FieldVisitor& v) {
    v.field("upgradeMenu", upgradeMenu)
        .field("GeneralSkin", GeneralSkin)
        .field("SilverSkin", SilverSkin)
        .field("GoldSkin", GoldSkin)
        .field("Name", Name)
        .field("Cost", Cost)
        .field("SpeedBar", SpeedBar)
        .field("ForceBar", ForceBar)
        .field("StabilityBar", StabilityBar)
        .field("ReliabilityBar", ReliabilityBar)
        .field("BuyButton", BuyButton)
        .field("ApplyButton", ApplyButton)
        .field("SilverIcon", SilverIcon)
        .field("GoldIcon", GoldIcon)
        .field("onSkinChange", onSkinChange);
}

void SkinShopWindow::Init() {
    engine::Ref<SkinShopWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
}

void SkinShopWindow::Open() {
    // Init may deliver the data before it returns. If it does not, this call shows nothing and
    // Open has to be called again.
    if (!_data) {
        Init();
        if (!_data) return;
    }
    _ship = _data->getShip(-1);
    if (!_ship) {
        engine::Log::Errorf("SkinShopWindow: the current ship {} does not exist", _data->player.CurrentShip);
        return;
    }
    // Slot i is skin i; a ship with fewer skins shows fewer rows.
    const auto skinAt = [this](size_t i) { return i < _ship->Skins.size() ? &_ship->Skins[i] : nullptr; };
    if (_ship->Skins.size() < 3)
        engine::Log::Warningf("SkinShopWindow: ship {} has {} skins of 3", _ship->id, _ship->Skins.size());
    engine::Ref<SkinShopWindow> self(this);
    const auto select = [self](SkinList_item* r) {
        if (self) self->SelectSkin(r);
    };
    const int current = _ship->CurrentSkinId;
    // The cost passed to a row is just its label; BuySkin works out the price again from the
    // skin's isGold.
    if (GeneralSkin) GeneralSkin->Init(skinAt(0), current, 0, select);
    if (SilverSkin) SilverSkin->Init(skinAt(1), current, _ship->SilverSkinCost, select);
    if (GoldSkin) GoldSkin->Init(skinAt(2), current, _ship->GoldSkinCost, select);
    if (Name) Name->set_text(_ship->getName());
}

void SkinShopWindow::SelectSkin(SkinList_item* row) {
    if (!row || !row->skin || !_ship || !_data) return;
    const auto& mm = _data->shipsMinMax;
    const WorkShopWindow::ModelStats m = WorkShopWindow::StatsOf(*_ship);
    const float k = row->skin->multiplier;
    // Each bar gets the ship's own value and the value with the skin, both on the range's scale. A
    // value of 0.5 with multiplier 1.2 gives 0.5 and 0.6.
    const auto bar = [k](const engine::Ref<ProgressBarSliders>& b, float v) {
        if (b) b->setProgress(v, v * k);
    };
    bar(SpeedBar, Map01(mm.shipPhysic_maxSpeed, _ship->getSpeed() * m.maxSpeed));
    bar(ForceBar, Map01(mm.shipPhysic_maxForce, _ship->getForce() * m.maxForce));
    bar(StabilityBar, Map01(mm.shipPhysic_maxSpeedUp, _ship->getStability() * m.maxSpeedUp));
    bar(ReliabilityBar, Map01(mm.maxTemp, _ship->getReliability() * m.maxTemp));
    // A second click on the same row must not reach this, or it would hide the Selector that Click
    // has just shown.
    if (CurrentSkin && CurrentSkin.get() != row && CurrentSkin->Selector)
        CurrentSkin->Selector->SetActive(false);
    CurrentSkin = row;
    // One of the two buttons shows: Buy for a closed skin, Apply for an open one. Apply stays
    // visible but disabled on the skin already worn.
    const bool bought = row->skin->isOpen;
    if (BuyButton) BuyButton->gameObject()->SetActive(!bought);
    if (ApplyButton) {
        ApplyButton->gameObject()->SetActive(bought);
        ApplyButton->set_interactable(row->idSkin != _ship->CurrentSkinId);
    }
    Show(SilverIcon, !row->isGold);
    Show(GoldIcon, row->isGold);
    if (Cost) Cost->set_text(std::to_string(row->isGold ? _ship->GoldSkinCost : _ship->SilverSkinCost));
}

void SkinShopWindow::BuySkin() {
    if (!_data || !_ship || !CurrentSkin || !CurrentSkin->skin) return;
    DM_ship::Skin& skin = *CurrentSkin->skin;
    // Keeps a second tap from charging again for a skin that is already open.
    if (skin.isOpen) return;
    const bool gold = skin.isGold;
    const int price = gold ? _ship->GoldSkinCost : _ship->SilverSkinCost;
    DM_player& p = _data->player;
    const bool covers = (gold ? p.Gold : p.Silver) >= price;
    ButtonExtensions::PlayDefaultSound(BuyButton.get(), covers);
    if (!covers) {
        if (WindowManager* wm = WindowManager::instance.get()) wm->TryOpenShop(gold ? 2 : 3, false);
        return;
    }
    // Nothing is unlocked unless the payment call itself succeeds, even though the balance was
    // compared above.
    if (!(gold ? p.GetGold(price) : p.GetSilver(price))) return;
    if (gold) {
        if (EventManager* em = EventManager::Instance()) em->GoldWastingEvent("skin_unlock", price);
    }
    engine::Log::Infof("Skin {} of ship {} bought for {} {}", skin.id, _ship->id, price,
                       gold ? "gold" : "silver");
    // Must come before Apply, which refuses a skin that is not open.
    skin.isOpen = true;
    if (upgradeMenu) upgradeMenu->onPayAnyway.Invoke();
    Apply();
    _data->Tutorial.isPayedFlagSkinRope = true;
    // Apply has already saved, but the tutorial flag was set after that, so it needs this second
    // save.
    _data->SaveData(true);
}

void SkinShopWindow::Apply() {
    if (!_data || !_ship || !CurrentSkin || !CurrentSkin->skin) return;
    if (!CurrentSkin->skin->isOpen) return;  // only a bought skin is worn
    _ship->CurrentSkinId = CurrentSkin->idSkin;
    _data->SaveData(true);
    // Open compares the rows with CurrentSkinId, so the new id is set first. It also clicks the
    // equipped row again, which disables Apply, and listeners of onSkinChange run after that
    // redraw.
    Open();
    onSkinChange.Invoke();
}

REGISTER_COMPONENT(SkinList_item) {
    t.method("Click", &SkinList_item::Click);
}

REGISTER_COMPONENT(SkinShopWindow) {
    t.method("Init", &SkinShopWindow::Init)
        .method("Open", &SkinShopWindow::Open)
        .method("BuySkin", &SkinShopWindow::BuySkin)
        .method("Apply", &SkinShopWindow::Apply);
}

}  // namespace rivertow
