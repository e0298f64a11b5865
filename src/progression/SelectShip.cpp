/*
 * Draws the list of ships, tracks which one is picked and which is in use, and sells ships for
 * silver, gold or watched videos. Open starts drawRows, which builds or reuses the rows and passes
 * each to setItem; a tap on a row goes through selectShip to setShip, which either holds a damaged
 * ship back for repair or announces it through onSelect and onSelectEvent. Buy acts on _ship, the
 * ship last given to setShip, and ends in SelectPurchasedShip. _selectedItem is the highlighted
 * row, while _CurItem is the row of the ship in use, so the two differ while a ship not yet owned
 * is being looked at.
 */
#include "progression/SelectShip.h"

#include <algorithm>

#include "core/DataManager.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "progression/RepairShip.h"
#include "progression/ShipList_Item.h"
#include "services/EventManager.h"
#include "ui/QuestWindow.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

void SelectShip::Reflect(engine::FieldVisitor& v) {
    v.field("ShipList", ShipList)
        .field("Template", Template)
        .field("WButton", WButton)
        .field("Closer", Closer)
        .field("PrewLockPanel", PrewLockPanel)
        .field("RepairWindow", RepairWindow)
        .field("isSelectOnlyAvaible", isSelectOnlyAvaible)
        .field("isOpenRepairLowHP", isOpenRepairLowHP)
        .field("isShowOnlyOpen", isShowOnlyOpen)
        .field("isLockCloseShip", isLockCloseShip)
        .field("isPrewLockShip", isPrewLockShip)
        .field("isHideCurrentShip", isHideCurrentShip)
        .field("isRent", isRent)
        .field("onSelectEvent", onSelectEvent)
        .field("onBuyShip", onBuyShip);
}

void SelectShip::Awake() {
    engine::Ref<SelectShip> self(this);
    DataManager::getInstance([self](DataManager* d) {
        if (!self) return;
        self->_data = d;
        // Rows placed under the list in the scene are only stand-ins for the drawn ones.
        if (engine::GameObject* list = self->ShipList.get())
            for (const auto& c : list->children()) engine::Object::Destroy(c.get());
    });
}

// Children already marked for destruction may still hang under the list, so counting them would
// make a cleared list look full.
int SelectShip::liveChildren() const {
    if (!ShipList) return 0;
    int n = 0;
    for (const auto& c : ShipList->children())
        if (!c->isDestroyPending()) ++n;
    return n;
}

void SelectShip::Open() {
    isOpening = true;
    if (!_data) return;
    if (PrewLockPanel) PrewLockPanel->SetActive(false);
    if (RepairWindow) RepairWindow->gameObject()->SetActive(false);
    // setItem chains each row to the one before it through these two, so a new drawing has to
    // start with them empty.
    lastItem = nullptr;
    lastPremiumItem = nullptr;
    // Two drawings running together would both add to _items and mix up the chain of previous
    // ships.
    if (_drawing) StopCoroutine(_drawing);
    _drawn = false;
    _drawing = StartCoroutine(drawRows());
    isOpening = false;
}

// Draws one row per step and waits briefly after each, which spreads the work out. The pointers in
// order, like _ship, lead into the ships vector, so no record may be added or removed while they
// are in use.
engine::Routine SelectShip::drawRows() {
    DataManager* d = _data;
    if (!d || !ShipList) {
        _drawn = true;
        co_return;
    }
    const int records = static_cast<int>(d->ships.size());
    // Rows are kept only for an unfiltered list with one row per record. Ships left out last time
    // make the counts differ, and the list is then built from nothing.
    if (isShowOnlyOpen || liveChildren() != records) {
        for (const auto& c : ShipList->children()) engine::Object::Destroy(c.get());
        _items.clear();
    }
    const DM_ship* current = d->getShip(-1);
    std::vector<DM_ship*> order;
    order.reserve(d->ships.size());
    for (DM_ship& s : d->ships) order.push_back(&s);
    // Owned ships move to the front and both groups keep their order: closed, open, closed, open
    // becomes second, fourth, first, third.
    if (_isTutorial && isRent)
        std::stable_partition(order.begin(), order.end(), [](const DM_ship* s) { return s->isOpen; });

    const bool rebuild = isShowOnlyOpen || static_cast<int>(_items.size()) != records;
    for (size_t i = 0; i < order.size(); ++i) {
        DM_ship* ship = order[i];
        if (ship->isBusy) continue;
        if (isShowOnlyOpen && !ship->isOpen) continue;
        if (isHideCurrentShip && ship == current) continue;
        ShipList_Item* row = nullptr;
        if (rebuild) {
            if (!Template) {
                engine::Log::Error("SelectShip: no row template; the list stays empty");
                break;
            }
            engine::GameObject* go = engine::Instantiate(Template->gameObject(), ShipList->transform());
            go->SetActive(true);
            row = go->GetComponent<ShipList_Item>();
            if (!row) {
                engine::Log::Error("SelectShip: the row template has no ShipList_Item");
                break;
            }
            _items.emplace_back(row);
            row->IsRent = isRent;
        } else {
            // Reuse relies on row i belonging to order[i], which is why a full set of rows is
            // required above.
            row = _items[i].get();
            if (!row) continue;  // a row destroyed from outside: refilled at the next rebuild
        }
        setItem(row, ship);
        if (ship == current) _selectedItem = row;
        co_await engine::WaitForSecondsRealtime(0.0001f);
    }
    _drawn = true;
}

// Fills one row and links it to its predecessor. Rows must be passed in list order, because
// lastItem carries over from one call to the next.
void SelectShip::setItem(ShipList_Item* row, DM_ship* ship) {
    if (!row || !ship || !_data) return;
    const bool current = ship == _data->getShip(-1);
    if (current) _CurItem = row;
    // Normally the nearest earlier ship that is not premium; the first row gets null.
    DM_ship* prev = lastItem ? lastItem->_ship : nullptr;
    engine::Ref<SelectShip> self(this);
    row->Set(
        _data, ship, prev, current, isLockCloseShip, isPrewLockShip,
        [self](ShipList_Item* r) {
            if (self) self->selectShip(r);
        },
        [self] {
            if (self) self->Buy();
        });
    if (current) {
        if (_selectedItem && _selectedItem.get() != row) _selectedItem->Deselect();
        _selectedItem = row;
        row->Select();
        setShip(ship->id);
    }
    if (ship->isPremium) {
        lastPremiumItem = row;
    } else {
        lastItem = row;
    }
    // A premium ship counts as a predecessor only when it is owned and its isAvaibleUpgrade is
    // false. In the order A, premium P, B, the ship before B is P in that case and A otherwise.
    if (lastPremiumItem && lastPremiumItem->_ship && lastPremiumItem->_ship->isOpen &&
        !lastPremiumItem->_ship->isAvaibleUpgrade()) {
        lastItem = lastPremiumItem;
        lastPremiumItem = nullptr;
    }
}

// Fills a row again with the previous ship and lock it already has. Unlike setItem it leaves
// lastItem and the selection alone, so it can be used on a single row at any time after drawing.
void SelectShip::refill(ShipList_Item* row) {
    if (!row || !row->_ship || !_data) return;
    engine::Ref<SelectShip> self(this);
    row->Set(
        _data, row->_ship, row->_PrewShip, row->_ship == _data->getShip(-1), isLockCloseShip, row->isPrewLock,
        [self](ShipList_Item* r) {
            if (self) self->selectShip(r);
        },
        [self] {
            if (self) self->Buy();
        });
}

ShipList_Item* SelectShip::rowOf(const DM_ship* ship) const {
    for (const auto& r : _items)
        if (r && r->_ship == ship) return r.get();
    return nullptr;
}

// A ship not yet owned is only highlighted and becomes _ship for Buy; _CurItem moves only to an
// owned one.
void SelectShip::selectShip(ShipList_Item* row) {
    if (!row || !row->_ship) return;
    if (_selectedItem && _selectedItem.get() != row) _selectedItem->Deselect();
    _selectedItem = row;
    row->Select();
    setShip(row->_ship->id);
    if (row->_ship->isOpen) {
        if (_CurItem && _CurItem.get() != row && _CurItem->CurrentPanel)
            _CurItem->CurrentPanel->SetActive(false);
        _CurItem = row;
        row->Redraw(true);
    }
    if (PrewLockPanel) PrewLockPanel->SetActive(!row->IsBuyable());
}

// Makes a ship the subject of Buy and then decides whether to announce the pick. An unknown id
// leaves the earlier _ship in place.
void SelectShip::setShip(int id) {
    if (!_data) return;
    DM_ship* ship = _data->getShip(id);
    if (!ship) {
        engine::Log::Errorf("SelectShip: ship {} does not exist; the selection is ignored", id);
        return;
    }
    _ship = ship;
    if (isOpenRepairLowHP && RepairWindow) {
        if (_isTutorial) {
            // The tutorial sails whatever it picks: the ship is mended at once, once.
            if (!_tutorialRepair) {
                _tutorialRepair = true;
                if (_selectedItem) _selectedItem->Deselect();
                ship->currentHeals = 100;
                refill(_selectedItem.get());
                _tutorialRepair = false;
            }
        } else {
            RepairShip* repair = RepairWindow.get();
            // At 70 heals the repair window opens and Closer is hidden; at 100 it is the other way
            // round.
            repair->gameObject()->SetActive(ship->currentHeals < 100);
            repair->setShip(*ship);
            engine::Ref<SelectShip> self(this);
            // One listener from this list at a time: a new selection replaces the last one's.
            repair->onRepair.RemoveListener(_repairListener);
            _repairListener = engine::Delegate<>([self] {
                SelectShip* s = self.get();
                if (!s) return;
                if (s->_selectedItem) {
                    s->_selectedItem->Deselect();
                    s->refill(s->_selectedItem.get());
                }
                if (s->RepairWindow) s->RepairWindow->gameObject()->SetActive(false);
            });
            repair->onRepair.AddListener(_repairListener);
            if (Closer) Closer->SetActive(ship->currentHeals == 100);
        }
    }
    // A damaged ship stays picked as _ship but is not announced, even when no RepairWindow is set.
    // A ship mended by the tutorial branch is at 100 by now and passes.
    if (isOpenRepairLowHP && ship->currentHeals != 100) return;
    if (isOpening) return;
    if (isSelectOnlyAvaible && !ship->isOpen) return;
    onSelect(ship);
    onSelectEvent.Invoke();
    if (WButton) WButton->click();
}

// The checks go from ownership through the lock to the price, and the last step for silver and
// gold is the player's confirmation. Nothing is charged before that answer.
void SelectShip::Buy() {
    if (!_data || !_ship) return;
    DM_ship& ship = *_ship;
    if (ship.isOpen) {
        engine::Log::Infof("SelectShip: ship {} is already owned; nothing to buy", ship.id);
        return;
    }
    if (ShipList_Item* row = rowOf(&ship); row && !row->IsBuyable()) {
        engine::Log::Infof("SelectShip: ship {} waits for the previous ship's upgrades; not sold", ship.id);
        return;
    }
    if (ship.isAdsShip) {
        // For these ships SilverCost is a number of videos. With 5, an adsCount of 4 does nothing
        // and 5 completes the purchase; silver is not touched either way.
        if (ship.adsCount >= ship.SilverCost) {
            engine::Log::Infof("Ship {} bought for {} videos", ship.id, ship.SilverCost);
            SelectPurchasedShip();
        }
        return;
    }
    DM_player& p = _data->player;
    const bool gold = ship.isPremium;
    // Premium ships keep their price in SilverCost too, but it is compared with and taken from
    // gold.
    const int cost = ship.SilverCost;
    if ((gold ? p.Gold : p.Silver) < cost) {
        if (WindowManager* wm = WindowManager::instance.get()) wm->TryOpenShop(gold ? 2 : 3, false);
        return;
    }
    QuestWindow* quest = QuestWindow::instance();
    if (!quest) {
        engine::Log::Warning("SelectShip: no confirmation dialog; the purchase is not made");
        return;
    }
    engine::Ref<SelectShip> self(this);
    const int id = ship.id;
    // The id is captured rather than the record and looked up again on the answer. Currency and
    // cost are captured as well, so the amount charged is the one checked before the question.
    quest->Open([self, id, gold, cost] {
        SelectShip* s = self.get();
        if (!s || !s->_data) return;
        DM_ship* target = s->_data->getShip(id);
        // The answer may come after the list moved on: it buys the ship it was asked about.
        if (!target || target->isOpen || s->_ship != target) return;
        DM_player& pl = s->_data->player;
        // The balance may have changed while the dialog was open, so the earlier comparison is not
        // enough; a refusal here leaves the ship unsold.
        if (!(gold ? pl.GetGold(cost) : pl.GetSilver(cost))) return;
        if (gold) {
            if (EventManager* em = EventManager::Instance()) em->GoldWastingEvent("buy_ship", cost);
        }
        engine::Log::Infof("Ship {} bought for {} {}", id, cost, gold ? "gold" : "silver");
        s->SelectPurchasedShip();
    });
}

// Expects payment to be settled and _selectedItem to be the row of _ship. The ship is marked open
// first, because the redraws and setShip read that flag.
void SelectShip::SelectPurchasedShip() {
    if (!_data || !_ship) return;
    DM_ship* ship = _ship;
    ship->isOpen = true;
    if (_selectedItem) _selectedItem->Deselect();
    // The former ship's row gives up its current look before _CurItem moves to the new one;
    // afterwards the old row could no longer be reached through it.
    if (_CurItem) _CurItem->Redraw(false);
    if (_selectedItem) {
        _selectedItem->Select();
        _selectedItem->Redraw(true);
        _CurItem = _selectedItem;
    }
    setShip(ship->id);
    onBuyShip.Invoke();
    // Announced here whatever setShip did: with isOpenRepairLowHP it returns early for a ship
    // below 100 heals.
    onSelect(ship);
    onSelectEvent.Invoke();
    // Saving comes after the listeners, so changes they make to the data during the calls are
    // already in place.
    _data->SaveData(true);
    if (DM_ship* cur = _data->getShip(-1); cur && cur->isPremium) RedrawAllNoSelect();
}

void SelectShip::RedrawAll() {
    for (const auto& r : _items) {
        if (!r) return;
        r->Deselect();
        r->Redraw();
    }
    // Going through selectShip means this can announce the ship and click WButton;
    // RedrawAllNoSelect refreshes the rows without that.
    selectShip(_selectedItem.get());
}

void SelectShip::RedrawAllNoSelect() {
    // With a premium ship P in use whose isAvaibleUpgrade is false, the next row that is not
    // premium gets P as its previous ship. This is the link setItem makes while drawing, renewed
    // here without a full rebuild, and it must precede the redraws that show it.
    if (_CurItem && _CurItem->_ship && !_CurItem->_ship->isAvaibleUpgrade()) {
        auto at = std::find(_items.begin(), _items.end(), _CurItem);
        if (at != _items.end() && std::next(at) != _items.end()) {
            for (auto it = at; it != _items.end(); ++it) {
                if (*it && (*it)->_ship && !(*it)->_ship->isPremium) {
                    (*it)->_PrewShip = _CurItem->_ship;
                    break;
                }
            }
        }
    }
    for (const auto& r : _items) {
        if (!r) return;
        r->Redraw();
    }
}

void SelectShip::RedrawCurrentShip() {
    if (_selectedItem) _selectedItem->Redraw();
}

// Announces the ship the data holds as current, not the highlighted row, so leaving while looking
// at a ship not yet owned does not carry that ship along.
void SelectShip::Exit() {
    if (!_CurItem || !_data) return;
    DM_ship* cur = _data->getShip(-1);
    if (!cur) return;
    onSelect(cur);
    onSelectEvent.Invoke();
}

// Turns on the button of every owned ship's row, not just the first; rows of ships not owned keep
// their state.
void SelectShip::EnableFirstShipForTutorial() {
    for (const auto& r : _items)
        if (r && r->_ship && r->_ship->isOpen && r->RowButton) {
            r->RowButton->set_enabled(true);
            r->RowButton->set_interactable(true);
        }
}

REGISTER_COMPONENT(SelectShip) {
    t.method("Open", &SelectShip::Open)
        .method("Buy", &SelectShip::Buy)
        .method("RedrawAll", &SelectShip::RedrawAll)
        .method("RedrawAllNoSelect", &SelectShip::RedrawAllNoSelect)
        .method("RedrawCurrentShip", &SelectShip::RedrawCurrentShip)
        .method("Exit", &SelectShip::Exit)
        .method("setTutorial", &SelectShip::setTutorial)
        .method("RentTutorialEnd", &SelectShip::RentTutorialEnd)
        .method("EnableFirstShipForTutorial", &SelectShip::EnableFirstShipForTutorial);
}

}  // namespace rivertow
