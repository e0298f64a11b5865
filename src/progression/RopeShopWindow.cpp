/*
 * Fills the rope rows from DataManager's records, shows the details of the picked rope and sells
 * the next rope in order. Open walks rows and records side by side and gives each row a callback
 * into Select, which remembers the row that PayRope later acts on. PayRope marks that rope as
 * open, calls Open again to redraw, then saves and tells the listeners. All of this works on
 * _data, which Init fetches; while it is null nothing is drawn or sold.
 */
#include "progression/RopeShopWindow.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "progression/UpgradeMenu.h"
#include "ui/btnTween.h"

namespace rivertow {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void RopeList_item::Reflect(engine::FieldVisitor& v) {
    v.field("button", button)
        .field("costPanel", costPanel)
        .field("AvaiblePanel", AvaiblePanel)
        .field("SelectedPanel", SelectedPanel)
        .field("LockPanel", LockPanel)
        .field("Cost", Cost)
        .field("Icon", Icon)
        .field("NormalColor", NormalColor)
        .field("AvaibleColor", AvaibleColor);
}

// May be called repeatedly on one row, as Open does after a purchase. With a null rope the row
// keeps its old look, and Select and PayRope ignore it.
void RopeList_item::Init(DM_rope* rope, bool payAvaible, bool isSelected,
                         std::function<void(RopeList_item*)> callback) {
    _dm_rope = rope;
    isPayAvaible = payAvaible;
    _callback = std::move(callback);
    if (!rope) return;
    const bool bought = rope->isOpen;
    // Exactly one of the four panels ends up on: an owned rope shows AvaiblePanel or, if selected,
    // SelectedPanel; an unowned one shows costPanel when it is next in line and LockPanel
    // otherwise.
    Show(costPanel, payAvaible && !bought);
    Show(LockPanel, !bought && !payAvaible);
    Show(AvaiblePanel, bought && !isSelected);
    Show(SelectedPanel, bought && isSelected);
    if (Cost) Cost->set_text(std::to_string(rope->cost));
    if (Icon) {
        if (!rope->icon.empty()) Icon->set_sprite(rope->icon);
        Icon->set_color(payAvaible || bought ? NormalColor : AvaibleColor);
    }
    if (button) {
        // Owned ropes at the head of the list also have payAvaible true, so they can still be
        // picked to look at; rows past the first unowned rope do not respond.
        button->set_interactable(payAvaible);
        // The click listener is added once per row. It reads _callback when clicked, so a later
        // Init swaps the callback without a second listener firing.
        if (!bound_) {
            bound_ = true;
            engine::Ref<RopeList_item> self(this);
            button->onClick.AddListener(engine::Delegate<>(this, "rope", [self] {
                if (self && self->_callback) self->_callback(self.get());
            }));
        }
    }
}

void RopeShopWindow::Reflect(engine::FieldVisitor& v) {
    v.field("upgradeMenu", upgradeMenu)
        .field("Ropes", Ropes)
        .field("IconWinch", IconWinch)
        .field("button", button)
        .field("LevelT", LevelT)
        .field("DescriptionT", DescriptionT)
        .field("CostT", CostT)
        .field("ProgressBar", ProgressBar)
        .field("NotifyObject", NotifyObject)
        .field("onRopeChange", onRopeChange);
}

void RopeShopWindow::Init() {
    engine::Ref<RopeShopWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
    if (button)
        if (btnTween* t = button->GetComponent<btnTween>()) t->setButton();
}

void RopeShopWindow::Open() {
    // Init's callback may not have filled _data by the time it returns, hence the second test.
    if (!_data) {
        Init();
        if (!_data) return;
    }
    CurrentIdWinch = _data->getRope();
    if (Ropes.size() != _data->Ropes.size())
        engine::Log::Warningf("RopeShopWindow: {} rows for {} ropes; the extra ones are left out",
                              Ropes.size(), _data->Ropes.size());
    // Stays true up to and including the first unowned rope. With owned, owned, unowned, unowned
    // the rows get true, true, true, false.
    bool purchasable = true;
    engine::Ref<RopeShopWindow> self(this);
    const size_t n = std::min(Ropes.size(), _data->Ropes.size());
    for (size_t i = 0; i < n; ++i) {
        RopeList_item* row = Ropes[i].get();
        DM_rope& rope = _data->Ropes[i];
        if (!row) continue;
        const bool current = rope.id == CurrentIdWinch;
        row->Init(&rope, purchasable, current, [self](RopeList_item* r) {
            if (self) self->Select(r);
        });
        if (current) Select(row);
        purchasable = purchasable && rope.isOpen;
    }
}

// Changes only the detail part of the window, not the rows' panels. CurrentIdWinch holds the
// picked rope's id from here until Open or CheckAvaibleRope sets it back to the rope in use.
void RopeShopWindow::Select(RopeList_item* row) {
    if (!row || !row->_dm_rope || !_data) return;
    const DM_rope& rope = *row->_dm_rope;
    currentRopeItem = row;
    CurrentIdWinch = rope.id;
    if (IconWinch && !rope.icon.empty()) IconWinch->set_sprite(rope.icon);
    if (LevelT) LevelT->set_text(rope.getName());
    if (DescriptionT) DescriptionT->set_text(rope.getDesc());
    if (CostT) CostT->set_text(std::to_string(rope.cost));
    // Owned ropes cannot be bought again. At a cost of 300 the button is off with 299 silver and
    // on with exactly 300.
    if (button) button->set_interactable(!rope.isOpen && _data->player.Silver >= rope.cost);
    if (ProgressBar) {
        const engine::Vector2 r = _data->shipsMinMax.RopeForce;
        const float p = Utils::remap(r.x, r.y, 0.1f, 0.9f, rope.power);
        ProgressBar->setProgress(p, p);
    }
}

void RopeShopWindow::PayRope() {
    if (!_data || !currentRopeItem || !currentRopeItem->_dm_rope) return;
    DM_rope& rope = *currentRopeItem->_dm_rope;
    // Only the first rope not yet bought is for sale, whatever pressed the button.
    if (rope.isOpen || !currentRopeItem->isPayAvaible) return;
    // The last condition before the purchase: if GetSilver refuses, the rope stays closed and
    // nothing is redrawn or saved.
    if (!_data->player.GetSilver(rope.cost)) return;
    rope.isOpen = true;
    engine::Log::Infof("Rope {} bought for {} silver", rope.id, rope.cost);
    if (upgradeMenu) upgradeMenu->onPayAnyway.Invoke();
    // Needs isOpen already set, so that the redraw shows this rope as owned and unlocks the next
    // row.
    Open();
    _data->SaveData(true);
    CheckAvaibleRope();
    onRopeChange.Invoke();
}

void RopeShopWindow::CheckAvaibleRope() {
    if (!_data) return;
    CurrentIdWinch = _data->getRope();
    int maxWinch = 0;
    for (const auto& s : _data->ships)
        if (s.isOpen) maxWinch = std::max(maxWinch, s.MaxLevelWinch);
    // Only owned ships count. If their highest MaxLevelWinch is 4, the mark shows while the rope
    // in use has id 3 and goes away at id 4.
    Show(NotifyObject, maxWinch > CurrentIdWinch);
}

REGISTER_COMPONENT(RopeList_item) {}

REGISTER_COMPONENT(RopeShopWindow) {
    t.method("Init", &RopeShopWindow::Init)
        .method("Open", &RopeShopWindow::Open)
        .method("PayRope", &RopeShopWindow::PayRope)
        .method("CheckAvaibleRope", &RopeShopWindow::CheckAvaibleRope);
}

}  // namespace rivertow
