/*
 * Builds and redraws a grid of cargo cells, keeping its own cells alive between drawings. An
 * addItem call gets a cell from make, which draws on pool_ before it copies the template, appends
 * it to items and fills it through one of the cell's set overloads. Tap callbacks are wrapped by
 * selecting, so CurrentItem follows the taps. Clear hides the cells and returns the copied ones to
 * pool_. Init belongs before the first addItem: the cells get _data from it and show counts
 * without a unit word while it is null.
 */
#include "map/InventoryController.h"

#include <algorithm>

#include "core/DataManager.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/tween/TweenShortcuts.h"
#include "ui/WindowButton.h"

namespace rivertow {

void InventoryController::Reflect(engine::FieldVisitor& v) {
    v.field("InventoryList", InventoryList)
        .field("Prefab", Prefab)
        .field("scrollView", scrollView)
        .field("NormalColor", NormalColor)
        .field("ANormalColor", ANormalColor)
        .field("WButton", WButton)
        .field("isDebug", isDebug)
        .field("items", items);
}

void InventoryController::Init(DataManager* _d) {
    _data = _d;
    thisRect = engine::RectTransform::Of(gameObject());
}

Inventory_item* InventoryController::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items[static_cast<size_t>(index)].get();
}

Inventory_item* InventoryController::make(const std::string& name) {
    if (!Prefab || !InventoryList) {
        engine::Log::Errorf("InventoryController {}: no cell template or list to put cells in",
                            gameObject()->name());
        return nullptr;
    }
    // A cell cleared away earlier is used again: a window that redraws on every opening then
    // copies no template. It comes back as a fresh copy would: no listeners, nothing marked.
    while (!pool_.empty()) {
        engine::Ref<Inventory_item> cell = pool_.back();
        pool_.pop_back();
        // An empty reference is dropped and the search goes on with the entry before it.
        if (!cell) continue;
        cell->Reset();
        engine::GameObject* go = cell->gameObject();
        go->set_name(name);
        // A reused cell still has its old place among the list's children. Moving it last keeps
        // the child order equal to the order of items.
        go->transform()->SetAsLastSibling();
        go->SetActive(true);
        return cell.get();
    }
    engine::GameObject* go = engine::Instantiate(Prefab->gameObject(), InventoryList->transform());
    if (!go) return nullptr;
    go->set_name(name);
    go->SetActive(true);
    auto* cell = go->GetComponent<Inventory_item>();
    // made_ is how Clear later tells template copies, which are kept, from other children, which
    // are destroyed.
    if (cell) made_.emplace_back(cell);
    return cell;
}

Inventory_item::Callback InventoryController::selecting(Inventory_item::Callback then) {
    // The listener sits on a cell's button and may be called after this grid is gone, so it holds
    // a reference it can test instead of a bare this.
    engine::Ref<InventoryController> self(this);
    return [self, then](Inventory_item* cell) {
        // The highlight moves first, so `then` already finds CurrentItem set to the tapped cell.
        if (self) self->Select(cell);
        if (then) then(cell);
    };
}

void InventoryController::Select(Inventory_item* item) {
    // The old highlight goes off before the new one comes on, so selecting the current cell again
    // leaves it lit. A null item just clears the highlight.
    if (CurrentItem && CurrentItem->Selector) CurrentItem->Selector->SetActive(false);
    CurrentItem = item;
    if (item && item->Selector) item->Selector->SetActive(true);
}

// The null callback is passed to the cell as it is, not through selecting, so no listener is added
// and a tap does not move the highlight.
Inventory_item* InventoryController::addItem(int id, const std::string& icon, int count) {
    Inventory_item* cell = make("Cargo_" + std::to_string(id));
    if (!cell) return nullptr;
    items.emplace_back(cell);
    cell->set(_data, id, icon, count, nullptr);
    return cell;
}

Inventory_item* InventoryController::addItem(int id, const std::string& icon, int count,
                                             Inventory_item::Callback callback) {
    Inventory_item* cell = make("Cargo_" + std::to_string(id));
    if (!cell) return nullptr;
    items.emplace_back(cell);
    cell->isDebug = isDebug;
    cell->set(_data, id, icon, count, selecting(std::move(callback)));
    return cell;
}

Inventory_item* InventoryController::addItem(int id, const std::string& icon, int count, bool isProduct,
                                             Inventory_item::Callback callback) {
    Inventory_item* cell = make("Cargo_" + std::to_string(id));
    if (!cell) return nullptr;
    items.emplace_back(cell);
    cell->set(_data, id, icon, count, isProduct, NormalColor, ANormalColor, selecting(std::move(callback)));
    return cell;
}

Inventory_item* InventoryController::addItem(int id, const std::string& name, const std::string& icon,
                                             int count, int request, Inventory_item::Callback callback) {
    Inventory_item* cell = make("Cargo_" + std::to_string(id));
    if (!cell) return nullptr;
    items.emplace_back(cell);
    cell->set(_data, id, name, icon, count, request, NormalColor, ANormalColor,
              selecting(std::move(callback)));
    return cell;
}

void InventoryController::Clear() {
    items.clear();
    CurrentItem = nullptr;
    if (!InventoryList) return;
    // Cells made from the template are hidden and kept for the next drawing; anything else in
    // the list goes.
    engine::Transform* list = InventoryList->transform();
    // Walks the list's children, not items, so cells that have already left items are collected
    // too. Counting down keeps the remaining indexes valid if a child drops out.
    for (int i = list->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = list->GetChild(i)->gameObject();
        auto* cell = child->GetComponent<Inventory_item>();
        auto holds = [cell](const std::vector<engine::Ref<Inventory_item>>& cells) {
            return std::any_of(cells.begin(), cells.end(),
                               [cell](const engine::Ref<Inventory_item>& c) { return c.get() == cell; });
        };
        const bool mine = cell && holds(made_);
        child->SetActive(false);
        if (mine) {
            // Pooled cells stay children of the list, so the next Clear meets them again. Without
            // this check a cell could enter the pool twice and then be handed out for two places
            // in the grid.
            if (!holds(pool_)) pool_.emplace_back(cell);
        } else {
            engine::Object::Destroy(child);
        }
    }
}

// Tops the grid up to kMinCells with blank cells: 4 items get two blanks, 6 or more get none.
void InventoryController::FillNullButtons() {
    while (Count() < kMinCells) {
        Inventory_item* cell = make("Cargo_null");
        // A failed make leaves Count unchanged, so going on would loop forever.
        if (!cell) return;
        items.emplace_back(cell);
        cell->set();
        if (cell->Selector) cell->Selector->SetActive(false);
    }
}

void InventoryController::SelectAndScroolToItem(int index) {
    Inventory_item* cell = At(index);
    if (!cell) return;
    // Runs the cell's own tap listeners, so the highlight and the caller's callback happen just as
    // for a real tap.
    if (cell->button) cell->button->onClick.Invoke();
    if (!scrollView || !scrollView->content) return;
    float height = 0;
    if (auto* rt = engine::RectTransform::Of(cell->gameObject())) height = rt->rect().height;
    // The integer division gives the row: index 7 is in row 2, and with cells 100 high the content
    // moves to (100 + 20) * 2 = 240.
    const float y = (height + kRowSpacing) * static_cast<float>(index / kColumns);
    if (scroll_.IsActive()) scroll_.Kill();
    scroll_ = engine::DOAnchorPosY(scrollView->content.get(), y, kScrollTime).SetRealtime(true).SetLink(this);
}

// Here count is the number of units to add, not the new stock, and the first cell with this id
// takes them.
void InventoryController::RefrashCurrentItem(int id, int count) {
    for (auto& cell : items)
        if (cell && cell->id == id) {
            cell->SmoothAddCount(count);
            return;
        }
}

// Updates each cell with this id. A count of -1 keeps the held amount: setItem(5, -1, 10) on a
// cell holding 3 shows "10/3" in ANormalColor. The empty strings and null callback leave its name,
// picture and tap as they are.
void InventoryController::setItem(int id, int count, int request) {
    for (auto& cell : items)
        if (cell && cell->id == id)
            cell->set(_data, id, "", "", count == -1 ? cell->count : count, request, NormalColor,
                      ANormalColor, nullptr);
}

void InventoryController::removeItem(int id) {
    for (auto it = items.begin(); it != items.end(); ++it)
        if (*it && (*it)->id == id) {
            items.erase(it);
            return;
        }
}

void InventoryController::OnDisable() {
    // The scroll is stopped before the content goes back to its origin, so that it cannot move the
    // content away again.
    if (scroll_.IsActive()) scroll_.Kill();
    if (scrollView && scrollView->content) scrollView->content->transform()->set_localPosition({0, 0, 0});
}

REGISTER_COMPONENT(InventoryController) {}

}  // namespace rivertow
