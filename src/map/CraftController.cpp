/*
 * Runs a station's craft pane: it lists the station's cargoes, shows the recipe of the selected
 * product and turns energy and ingredients into stock. Init binds the pane to a station and must
 * come first, as the other steps need _data and _stantion. A selection passes through setProduct
 * to DrawCraft and setCount, which bring count, price and button into line. Craft spends and
 * redraws the stock, while MoveTo leaves for a station that supplies the wanted cargo. The
 * selected ids and the count are shared by these steps, with -1 for no cargo.
 */
#include "map/CraftController.h"

#include <algorithm>

#include "core/DataManager.h"
#include "map/InventoryController.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "map/PressedButton.h"
#include "map/StantionWindow.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "ui/WindowButton.h"
#include "ui/WindowManager.h"

namespace rivertow {

namespace {
// A panel reference left unset is skipped.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Whole amounts lose their decimals: 12.0 reads "12", while 2.5 stays "2.5".
std::string StockText(float v) {
    return fmt::format("{:g}", static_cast<double>(v));
}
}  // namespace

void CraftController::Reflect(engine::FieldVisitor& v) {
    v.field("CountText", CountText)
        .field("CountAvaibleText", CountAvaibleText)
        .field("EnergyCount", EnergyCount)
        .field("EnergyCountTop", EnergyCountTop)
        .field("EnergyCountTopAll", EnergyCountTopAll)
        .field("NameCraftText", NameCraftText)
        .field("NameInvenory", NameInvenory)
        .field("IconCraft", IconCraft)
        .field("IconInventory", IconInventory)
        .field("CraftList", CraftList)
        .field("Resources", Resources)
        .field("_minusProduction", _minusProduction)
        .field("_plusProduction", _plusProduction)
        .field("CraftButton", CraftButton)
        .field("MoveButton", MoveButton)
        .field("goMissionButton", goMissionButton)
        .field("goFuelStantion", goFuelStantion)
        .field("CraftPanel", CraftPanel)
        .field("InventoryPanel", InventoryPanel)
        .field("Energy", Energy)
        .field("isTutorialFuel", isTutorialFuel);
}

void CraftController::Init(DataManager* d, DM_stantion* st, StantionWindow* _stWindow) {
    // 1. A new station starts with nothing selected: a product of the last station shown must
    // never be crafted here.
    _stantionWindow = _stWindow;
    _data = d;
    _stantion = st;
    // willSelectCargo is not reset with these two, because SelectInvoke below still has to read
    // it.
    _curCraftCargo = -1;
    _curInventoryCargo = -1;
    // Timers and coroutines begun for the previous station would otherwise fire on this one.
    StopAllCoroutines();
    CancelAllInvokes();
    Invoke([this] { DeselectWillProduct(); }, kDeselectDelay, true);
    // 2.
    const bool fuelStation = st && d && st->id == d->id_stantion_fuel;
    // The two buttons exclude each other; without a station or data the mission button is the one
    // shown.
    if (goMissionButton) goMissionButton->gameObject()->SetActive(!fuelStation);
    if (goFuelStantion) goFuelStantion->gameObject()->SetActive(fuelStation);
    // 3.
    if (CraftList) CraftList->Init(d);
    if (Resources) Resources->Init(d);
    DrawProducts();
    SelectInvoke();
    // The second pass reads willSelectCargo as it stands when the delay ends.
    Invoke([this] { SelectInvoke(); }, kReselectDelay, true);
    // 4.
    _stantions = Map_stantions_controller::instance;
    // 5. The top text follows every change of the bank from now on, not only this pane's own.
    showTopEnergy();
    // Init runs again for another station, so the handler is added only when the DataManager
    // changes; adding it each time would pile up calls for one bank update.
    if (d && bankListened_.get() != d) {
        if (DataManager* old = bankListened_.get()) old->player.OnBankUpdate.RemoveOwner(this);
        d->player.OnBankUpdate.Add(this, &CraftController::showTopEnergy);
        bankListened_ = engine::Ref<DataManager>(d);
    }
    // 6.
    engine::Ref<CraftController> self(this);
    // The buttons keep this action and may outlive the pane, hence a checked Ref instead of a bare
    // this.
    auto step = [self](int add) {
        if (self) self->setCount(add);
    };
    if (_minusProduction) _minusProduction->SetAction(step);
    if (_plusProduction) _plusProduction->SetAction(step);
}

// Without this the bank would go on calling a pane that is gone.
void CraftController::OnDestroy() {
    if (DataManager* d = bankListened_.get()) d->player.OnBankUpdate.RemoveOwner(this);
    bankListened_ = {};
}

// Looks up the reduction by station level, clamped to the table: with {0, 2, 5}, level 1 gives 2
// and level 7 gives 5. An empty table means no reduction.
int CraftController::EnergyReduction() const {
    if (Energy.empty() || !_stantion) return 0;
    const int last = static_cast<int>(Energy.size()) - 1;
    return Energy[static_cast<size_t>(engine::Mathf::Clamp(_stantion->GetConvertedCurLevel(), 0, last))];
}

// The price of one unit; callers multiply by the count. A craft price of 10 with a reduction of 3
// costs 7, and with a reduction of 12 it costs 0.
int CraftController::GetCargoEnergyPrice() const {
    if (_curCraftCargo < 0 || !_data) return 0;
    const DM_cargo* c = _data->getCargo(_curCraftCargo);
    if (!c) return 0;
    // A reduction above the craft price makes crafting free, never a source of energy.
    return std::max(0, c->CraftPrice - EnergyReduction());
}

// Also the handler of bank updates. EnergyCountTopAll takes precedence and shows the player's
// energy; without it EnergyCountTop shows the price of a single unit.
void CraftController::showTopEnergy() {
    if (EnergyCountTopAll) {
        if (_data) EnergyCountTopAll->set_text(std::to_string(_data->player.Energy));
    } else if (EnergyCountTop) {
        EnergyCountTop->set_text(std::to_string(GetCargoEnergyPrice()));
    }
}

// Exports go in first, then imports. getIdInventory computes positions from that same order, so
// the two must change together.
void CraftController::DrawProducts() {
    // Emptied before the early returns, so no cell of the previous station stays in it.
    _inventoryItems.clear();
    if (!CraftList) return;
    CraftList->Clear();
    if (!_stantion || !_data) return;
    // The cast drops fractions, so a stock of 3.9 shows as 3 in the cell.
    auto stock = [this](int id) { return static_cast<int>(_stantion->getInventoryCount(id, false)); };
    auto icon = [this](int id) {
        DM_cargo* c = _data->getCargo(id);
        return c ? c->icon : std::string();
    };
    engine::Ref<CraftController> self(this);
    for (int id : _stantion->id_cargo_export) {
        // The cell keeps its callback after this method ends, so it captures a Ref and its own
        // copy of the id.
        Inventory_item* cell = CraftList->addItem(id, icon(id), stock(id), true, [self, id](Inventory_item*) {
            if (self) self->setProduct(id, true);
        });
        if (cell) _inventoryItems.push_back(cell);
    }
    for (int id : _stantion->id_cargo_import) {
        // Imports are listed for their stock only: with no callback given, they do not lead to
        // setProduct from here.
        Inventory_item* cell = CraftList->addItem(id, icon(id), stock(id), false, nullptr);
        if (cell) _inventoryItems.push_back(cell);
    }
    CraftList->FillNullButtons();
}

// Finds a cargo's position in the list as DrawProducts builds it. With exports {4, 7} and imports
// {9, 2}, cargo 7 is at 1 and cargo 2 at 3; a cargo in both lists gets its export position, an
// unknown one -1.
int CraftController::getIdInventory(int id_cargo) const {
    if (!_stantion) return -1;
    const auto& ex = _stantion->id_cargo_export;
    const auto& im = _stantion->id_cargo_import;
    if (auto it = std::find(ex.begin(), ex.end(), id_cargo); it != ex.end())
        return static_cast<int>(it - ex.begin());
    if (auto it = std::find(im.begin(), im.end(), id_cargo); it != im.end())
        return static_cast<int>(ex.size()) + static_cast<int>(it - im.begin());
    return -1;
}

// Uses the first export when willSelectCargo is not an export here, or -1 when the station has
// none. A preselected export is left to the list's own selection.
void CraftController::SelectInvoke() {
    if (!_stantion) return;
    const auto& ex = _stantion->id_cargo_export;
    const bool preselectsProduct =
        willSelectCargo != -1 && std::find(ex.begin(), ex.end(), willSelectCargo) != ex.end();
    // A preselected cargo that is not a product here still leaves a product of this station
    // on the recipe panel.
    if (!preselectsProduct) setProduct(ex.empty() ? -1 : ex.front(), true);
    if (willSelectCargo != -1 && CraftList) CraftList->SelectAndScroolToItem(getIdInventory(willSelectCargo));
}

void CraftController::updateCraftButton() {
    if (CraftButton) CraftButton->set_interactable(_curCraftCargo >= 0 && CanCraft());
}

// An empty answer from isAvaibleCraft means nothing stands in the way. Energy is not compared
// here: Craft does that before calling this, so it can offer the shop.
bool CraftController::CanCraft() {
    if (!_stantion || _curCraftCargo < 0) return false;
    return _stantion->isAvaibleCraft(_curCraftCargo, _curCountCraft, false).empty();
}

// _isCraft decides whether the id becomes the craft or the inventory selection; setting one leaves
// the other as it was. A negative id returns before the panels are switched.
void CraftController::setProduct(int id, bool _isCraft) {
    // 1.
    isCraftWindow = _isCraft;
    // Stays off until updateCraftButton has judged the new selection; the path for a negative id
    // never gets that far.
    if (CraftButton) CraftButton->set_interactable(false);
    // 2. Nothing to make: nothing stays selected, and no recipe is shown.
    if (id < 0) {
        if (_isCraft) _curCraftCargo = -1;
        if (NameCraftText) NameCraftText->set_text("Не выбрано");
        if (IconCraft) IconCraft->set_sprite("");
        if (Resources)
            for (auto& slot : Resources->items)
                if (slot) slot->gameObject()->SetActive(false);
        if (CountText) CountText->set_text(std::to_string(_curCountCraft));
        if (EnergyCount) EnergyCount->set_text("0");
        showTopEnergy();
        return;
    }
    // 3.
    if (_isCraft)
        _curCraftCargo = id;
    else
        _curInventoryCargo = id;
    // 4.
    DM_cargo* c = _data ? _data->getCargo(id) : nullptr;
    // An unknown cargo gives an empty name and icon, which wipes those of the previous selection.
    const std::string name = c ? c->getName() : std::string();
    if (NameCraftText) NameCraftText->set_text(name);
    if (NameInvenory) NameInvenory->set_text(name);
    showAvailable(id);
    // 5.
    showTopEnergy();
    const std::string icon = c ? c->icon : std::string();
    if (IconCraft) IconCraft->set_sprite(icon);
    if (IconInventory) IconInventory->set_sprite(icon);
    // 6.
    if (_isCraft)
        DrawCraft(_curCraftCargo, _curCountCraft);
    else if (Resources)
        Resources->Clear();
    // 7.
    Show(CraftPanel.get(), _isCraft);
    Show(InventoryPanel.get(), !_isCraft);
    if (CraftButton) CraftButton->gameObject()->SetActive(isCraftWindow);
    if (MoveButton) MoveButton->gameObject()->SetActive(!isCraftWindow);
    // 8.
    updateCraftButton();
}

// Without a station or a known cargo the old text stays. The amount is not cut to a whole number
// as in the cells: 3.5 with the word "t" reads "3.5 t".
void CraftController::showAvailable(int id) {
    DM_cargo* c = _data ? _data->getCargo(id) : nullptr;
    if (!CountAvaibleText || !_stantion || !c) return;
    const std::string word = _data->getPrefix(c->Prefix);
    CountAvaibleText->set_text(StockText(_stantion->getInventoryCount(id, false)) +
                               (word.empty() ? "" : " " + word));
}

// Every stock figure of the pane reads the station again. The selected product's cell shows the
// stock less `countingIn`, the units it is about to count in.
void CraftController::showStock(int countingIn) {
    if (!_stantion || !_data) return;
    auto stock = [this](int id) { return static_cast<int>(_stantion->getInventoryCount(id, false)); };
    // The station already holds the new units: after crafting 3 on top of 10 it reports 13, the
    // cell shows 10, and Craft hands the 3 to RefrashCurrentItem.
    if (CraftList)
        for (auto& cell : CraftList->items)
            if (cell && cell->id >= 0)
                cell->ShowCount(stock(cell->id) - (cell->id == _curCraftCargo ? countingIn : 0));
    // Passes real stock figures, since crafting has just used up ingredients.
    if (Resources && _curCraftCargo >= 0)
        for (int ing : _data->getCraft(_curCraftCargo)) Resources->setItem(ing, stock(ing), _curCountCraft);
    showAvailable(_curCraftCargo);
}

void CraftController::DrawCraft(int id, int request) {
    // Drawing a recipe starts the count afresh, so a count chosen for one product does not carry
    // over to the next.
    _curCountCraft = isTutorialFuel ? kTutorialCount : 1;
    if (Resources && _data && _stantion) {
        const std::vector<int> recipe = _data->getCraft(id);
        auto& slots = Resources->items;
        // Too long a recipe is only logged; the loop below runs over the slots, so with 4 slots a
        // fifth ingredient gets no cell.
        if (recipe.size() > slots.size())
            engine::Log::Errorf(
                "CraftController: the recipe of cargo {} has {} ingredients and the pane {} slots", id,
                recipe.size(), slots.size());
        engine::Ref<CraftController> self(this);
        for (size_t i = 0; i < slots.size(); ++i) {
            Inventory_item* slot = slots[i].get();
            if (!slot) continue;
            // Spare slots are hidden: 2 ingredients in 4 slots hide the last two.
            if (i >= recipe.size()) {
                slot->gameObject()->SetActive(false);
                continue;
            }
            const int ing = recipe[i];
            DM_cargo* c = _data->getCargo(ing);
            // The slot may have been hidden by a shorter recipe or by setProduct with a negative
            // id.
            slot->gameObject()->SetActive(true);
            // A click stores the ingredient in willSelectCargo before calling MoveTo, which would
            // otherwise use the cargo left there or the inventory selection.
            slot->set(_data, ing, c ? c->getName() : std::string(), c ? c->icon : std::string(),
                      static_cast<int>(_stantion->getInventoryCount(ing, false)), _curCountCraft,
                      Resources->NormalColor, Resources->ANormalColor, [self, ing](Inventory_item*) {
                          if (!self) return;
                          self->willSelectCargo = ing;
                          self->MoveTo();
                      });
        }
    }
    (void)request;
    setCount(0);
}

// The single place that adjusts the count and refreshes what depends on it. Calling it with 0
// keeps a valid count and just refreshes, as DrawCraft and Craft do.
void CraftController::setCount(int addCount) {
    if (!_stantion) return;
    // The count never drops below 1: a step of -1 from 1 leaves 1. No upper limit applies here;
    // the craft button goes dead when the stock falls short.
    _curCountCraft = std::max(1, _curCountCraft + addCount);
    if (CountText) CountText->set_text(std::to_string(_curCountCraft));
    // At 7 energy a unit, a count of 3 reads "-21".
    if (EnergyCount) EnergyCount->set_text("-" + std::to_string(GetCargoEnergyPrice() * _curCountCraft));
    updateCraftButton();
    if (Resources && _data && _curCraftCargo >= 0)
        for (int ing : _data->getCraft(_curCraftCargo)) Resources->setItem(ing, -1, _curCountCraft);
}

void CraftController::Craft() {
    // 1.
    if (_curCraftCargo == -1 || !_data || !_stantion) return;
    // 2.
    const int cost = GetCargoEnergyPrice() * _curCountCraft;
    if (_data->player.Energy < cost) {
        // Too little energy leads to the shop, with nothing spent and the selection kept.
        if (WindowManager* wm = WindowManager::instance.get()) wm->TryOpenShop(kEnergyShopPage, false);
        return;
    }
    // 3. The stock is checked before any energy goes: a refused craft costs nothing.
    if (!CanCraft()) return;
    if (!_data->player.GetEnergy(cost)) return;
    // The energy is already taken at this point, so a refusal by the station has to give it back.
    if (!_stantion->Craft(_curCraftCargo, _curCountCraft)) {
        _data->player.AddEnergy(cost);
        return;
    }
    // 4. The ingredients show what is left at once; the product counts its new units in, from
    // the stock it had before them even while an earlier count-in was still running.
    showStock(_curCountCraft);
    if (CraftList) CraftList->RefrashCurrentItem(_curCraftCargo, _curCountCraft);
    // 5.
    setCount(0);
    if (EnergyCountTopAll) EnergyCountTopAll->set_text(std::to_string(_data->player.Energy));
    // Listeners run once stock and energy have changed but before the save, so what they change in
    // the data can still be part of it.
    onCraft.Invoke();
    _data->SaveData(true);
}

// Takes the player to a station that supplies willSelectCargo, or the inventory selection if none
// is set. willSelectCargo stays set on the way, so SelectInvoke can pick that cargo when the pane
// is set up there.
void CraftController::MoveTo() {
    // 1.
    if (willSelectCargo == -1) willSelectCargo = _curInventoryCargo;
    if (!_data || willSelectCargo == -1) return;
    // 2.
    std::vector<DM_stantion*> suppliers = _data->getStantionCargo(willSelectCargo, 0);
    // The first supplier in the list is the one visited.
    if (suppliers.empty() || !suppliers.front()) return;
    // 3.
    Map_stantions_controller* map = _stantions ? _stantions : Map_stantions_controller::instance;
    Map_stantion* station = map ? map->getStantion(suppliers.front()->id) : nullptr;
    if (!station) return;
    // 4.
    WindowButton* reopen = Resources ? Resources->WButton.get() : nullptr;
    // Windows close only once the target station is known, so a search that finds none leaves the
    // pane open.
    if (reopen) reopen->CloseAll();
    // 5.
    StantionWindow* window = _stantionWindow ? _stantionWindow : StantionWindow::instance;
    if (!window) return;
    engine::Ref<Map_stantion> target(station);
    engine::Ref<WindowButton> button(reopen);
    const engine::Vector3 p = station->transform()->position();
    // The callback can run after this pane, the station or the button has gone, so it holds Refs,
    // checks them and asks for the map controller anew. The station is selected before the button
    // is clicked, so the click acts on the new selection.
    window->lookTo({p.x, p.y}, [target, button] {
        Map_stantions_controller* m = Map_stantions_controller::instance;
        if (!target || !m) return;
        m->Select_stantion(target.get(), false);
        if (button) button->click();
    });
}

void CraftController::Delay(float T, std::function<void()> callback) {
    StartCoroutine(delay(T, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine across the wait; a reference
// could dangle by then. Init stops a pending delay through StopAllCoroutines, and its callback
// then does not run.
engine::Routine CraftController::delay(float T, std::function<void()> callback) {
    co_await engine::WaitForSeconds(T);
    if (callback) callback();
}

REGISTER_COMPONENT(CraftController) {
    t.method("Craft", &CraftController::Craft)
        .method("MoveTo", &CraftController::MoveTo)
        .method("DeselectWillProduct", &CraftController::DeselectWillProduct)
        .method("SetFuelTutorial", &CraftController::SetFuelTutorial);
}

}  // namespace rivertow
