/*
 * Fills the window for one station and switches it between the ordinary layout and the port's.
 * Open waits for the store, settles which station is meant, keeps it in stantion, fills the header
 * and the trade lists or the fuel bar, and hands over to the fuel and crafting panes. OpenFuel and
 * OpenMissionStantion set their state first and then call Open, and Close resets the flags. The
 * Notice functions answer prices from the controllers, or kUnaffordable when there is none.
 */
#include "map/StantionWindow.h"

#include <limits>
#include <vector>

#include "core/DataManager.h"
#include "map/Camera_controller.h"
#include "map/CraftController.h"
#include "map/FuelController.h"
#include "map/IRentTerms.h"
#include "map/InventoryController.h"
#include "map/InvestController.h"
#include "map/MapStantionProgressBar.h"
#include "map/Map_river.h"
#include "map/Map_rivers_drawer.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "ui/WindowManager.h"

namespace rivertow {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// A header picture without a sprite is hidden rather than drawn as a blank square.
void ShowPicture(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (!image) return;
    image->set_sprite(sprite);
    image->gameObject()->SetActive(!sprite.empty());
}
}  // namespace

// The text keys are separate from the member names: "CraftController" is the key of
// craftController, so renaming a member does not rename its key.
void StantionWindow::Reflect(engine::FieldVisitor& v) {
    v.field("StName", StName)
        .field("StNameFuel", StNameFuel)
        .field("Icon", Icon)
        .field("IconFuel", IconFuel)
        .field("IconType", IconType)
        .field("levelProgressBar", levelProgressBar)
        .field("LevelProgressBarFuel", LevelProgressBarFuel)
        .field("normalTop", normalTop)
        .field("NormalButtonPanel", NormalButtonPanel)
        .field("fuelTop", fuelTop)
        .field("FuelPortButtonPanel", FuelPortButtonPanel)
        .field("ImportCargos", ImportCargos)
        .field("ExportCargos", ExportCargos)
        .field("CraftController", craftController)
        .field("FuelController", fuelController)
        .field("fuelProgresBar", fuelProgresBar)
        .field("InvestController", investController)
        .field("RentController", rentController)
        .field("CameraController", CameraController)
        .field("stantions", stantions);
}

void StantionWindow::Awake() {
    engine::Ref<StantionWindow> self(this);
    DataManager::getInstance([self](DataManager* d) {
        StantionWindow* w = self.get();
        if (!w) return;
        w->_data = d;
        if (w->investController) w->investController->Init(d);
        if (w->fuelController) w->fuelController->Init(d, w);
        if (w->ImportCargos) w->ImportCargos->Init(d);
        if (w->ExportCargos) w->ExportCargos->Init(d);
        // Set last, once the store has answered and the panes are initialised, so whoever finds
        // the window here finds it with its store.
        instance = w;
    });
}

namespace {
constexpr int kUnaffordable = std::numeric_limits<int>::max();
int PriceAt(const std::vector<int>& table, int level) {
    // With a table of 100 and -1, level 0 costs 100, while level 1 (negative) and level 2 (past
    // the end) both give kUnaffordable. The largest int makes a plain "enough silver" comparison
    // fail without a special case.
    if (level < 0 || level >= static_cast<int>(table.size())) return kUnaffordable;
    const int price = table[static_cast<std::size_t>(level)];
    return price < 0 ? kUnaffordable : price;  // a negative entry is "not for sale"
}
}  // namespace

int StantionWindow::NoticeRentSilverCost() {
    // The cast gives null both when no controller is set and when the one set does not implement
    // IRentTerms, so one test covers both.
    const auto* rent = dynamic_cast<const IRentTerms*>(rentController.get());
    return rent ? rent->RentSilverCost() : kUnaffordable;
}

int StantionWindow::NoticeLevelUpSilverCost(int currentLevel) {
    return investController ? PriceAt(investController->CostsSilver, currentLevel) : kUnaffordable;
}

int StantionWindow::NoticePortLevelUpSilverCost(int currentLevel) {
    return investController ? PriceAt(investController->FuelCostsSilver, currentLevel) : kUnaffordable;
}

void StantionWindow::OnDestroy() {
    // Cleared only by the window it points to, so destroying an older window leaves a newer one
    // registered.
    if (instance == this) instance = nullptr;
}

bool StantionWindow::IsPortLayout(bool _isFuel, const DM_stantion* st) const {
    // The flag alone is enough. Without it the station must be the port's record, so opening the
    // window the ordinary way with the port selected also gives the port layout.
    return _isFuel || (st && _data && st->id == _data->id_stantion_port);
}

void StantionWindow::Open(bool _isFuel) {
    // 1. The store first; the window opens again once it answers.
    if (!_data) {
        engine::Ref<StantionWindow> self(this);
        // The flag is captured so that the repeated opening is of the same kind as the one asked
        // for.
        DataManager::getInstance([self, _isFuel](DataManager* d) {
            if (!self) return;
            self->_data = d;
            if (self->investController) self->investController->Init(d);
            self->Open(_isFuel);
        });
        return;
    }
    // 2. A map window shows the map's selection; without one there is nothing to show. The
    // port's entry shows the port whatever is selected, so it selects the port first: the map's
    // prompts open it when nothing is selected yet.
    if (_isFuel && stantions && !stantions->selected_stantion)
        stantions->Select_stantion(stantions->getStantion(_data->id_stantion_port), false);
    // This also stops a port opening when the port could not be selected just above.
    if (stantions && !stantions->selected_stantion) {
        engine::Log::Error("StantionWindow: no current stantion selected");
        return;
    }
    // 3.
    if (WindowManager* wm = WindowManager::instance.get())
        if (WindowItem* last = wm->LastWindow.get(); last && last->WindowName == "Missions")
            isOpenFromMission = true;
    // 4. The port is selected on the map, without opening anything.
    if (_isFuel && stantions)
        stantions->Select_stantion(stantions->getStantion(_data->id_stantion_port), false);
    // 5.
    int id = _data->player.mission.StartStantionID;
    // Without a map the window falls back to the start station of the player's mission. With one,
    // the selection can be followed here because the check above has returned when there was none.
    if (stantions) id = _isFuel ? _data->id_stantion_port : stantions->selected_stantion->id_data;
    DM_stantion* st = _data->getStantion(id);
    if (!st) return;  // the store has logged the missing record
    // Must be set before the trade lists are drawn, since DrawImportCargo and DrawExportCargo read
    // it and do nothing while it is null.
    stantion = st;
    // 6.
    const std::string name = st->getName();
    if (StName) StName->set_text(name);
    if (StNameFuel) StNameFuel->set_text(name);
    // 7. Stations without levels keep their header pictures.
    if (!st->levels.empty()) {
        DM_stantion::Level* level = st->getLevel();
        const std::string icon = level ? level->Icon : std::string();
        ShowPicture(Icon, icon);
        ShowPicture(IconFuel, icon);
        ShowPicture(IconType, st->IconMini);
        const int levels = static_cast<int>(st->levels.size());
        for (MapStantionProgressBar* bar : {levelProgressBar.get(), LevelProgressBarFuel.get()})
            if (bar)
                bar->SetProgress(st->GetConvertedCurLevel(), levels);  // remade only when the count differs
    }
    // 8.
    const bool port = IsPortLayout(_isFuel, st);
    // All four panels are set on each opening, because the window may last have shown the other
    // layout.
    Show(normalTop, !port);
    Show(NormalButtonPanel, !port);
    Show(fuelTop, port);
    Show(FuelPortButtonPanel, port);
    // 9.
    if (!port) {
        DrawImportCargo();
        DrawExportCargo();
    } else if (fuelProgresBar) {
        const DM_stantion::Level* level = st->levels.empty() ? nullptr : st->getLevel();
        // The bar gets the player's fuel cut to a whole number against the level's maxFuelCount; a
        // station without levels gives a maximum of 0.
        fuelProgresBar->setLevel(st->GetConvertedCurLevel(), static_cast<int>(_data->player.Fuel),
                                 level ? level->maxFuelCount : 0);
    }
    // The port pane draws itself whenever the port is shown.
    if (fuelController) {
        // The pane is closed here as well, since the window can go from the port to another
        // station without its own Close in between.
        if (port)
            fuelController->Open();
        else
            fuelController->Close();
    }
    // 10.
    if (craftController) craftController->Init(_data, st, this);
    // Raised last, when stantion and the panes are filled in; the early returns above do not raise
    // it.
    onOpen.Invoke();
}

void StantionWindow::OpenFuel() {
    // Open does not touch isFuel, so the flag tells that this entry was used, not that the port
    // layout is showing. It lasts until Close.
    isFuel = true;
    Open(true);
}

void StantionWindow::OpenMissionStantion() {
    if (!_data) return;
    const DM_mission& m = _data->player.mission;
    // Set before Open, because Open initialises the crafting pane and the wanted cargo has to be
    // there by then.
    if (craftController) craftController->willSelectCargo = m.idCargo;
    // With a map, Open(false) shows the map's selection, so a mission that starts elsewhere than
    // the port needs its start station selected beforehand.
    Open(m.StartStantionID == _data->id_stantion_port);
}

void StantionWindow::Close() {
    // Open only ever turns this flag on, so without the reset a later opening from elsewhere would
    // still count as coming from the missions.
    isOpenFromMission = false;
    isFuel = false;
    if (fuelController) fuelController->Close();
}

void StantionWindow::LookToRiver() {
    Map_rivers_drawer* drawer = Map_rivers_drawer::Instance;
    if (!drawer || !drawer->m_CurrentRiver || !CameraController) return;
    float size = 0;
    engine::Vector3 centre;
    // Both arguments are filled by the call; of the centre only x and y go on to the camera.
    drawer->m_CurrentRiver->CaluculateCameraView(size, centre);
    CameraController->LookToRiver(size, {centre.x, centre.y}, nullptr);
}

void StantionWindow::lookTo(engine::Vector2 point1, std::function<void()> callback) {
    // One point is passed as both ends, so a single camera call serves both forms.
    lookTo(point1, point1, std::move(callback));
}

void StantionWindow::lookTo(engine::Vector2 point1, engine::Vector2 point2, std::function<void()> callback) {
    // Without a camera controller nothing moves and the callback is not run, so no needed step may
    // depend on it alone.
    if (CameraController) CameraController->LookToCircles(point1, point2, std::move(callback));
}

void StantionWindow::drawList(InventoryController* grid, const std::vector<int>& ids) {
    if (!grid) return;
    // Emptied first, or each opening would add its cells to those of the station shown before.
    grid->Clear();
    for (int id : ids) {
        DM_cargo* c = _data ? _data->getCargo(id) : nullptr;
        if (!c) {
            engine::Log::Warningf("StantionWindow: station {} trades cargo {}, which has no record",
                                  stantion ? stantion->id : -1, id);
            continue;
        }
        // The small icon is preferred and the full one is the fallback. The count of 1 only fills
        // the argument, as its text is hidden next.
        Inventory_item* cell = grid->addItem(id, c->iconMini.empty() ? c->icon : c->iconMini, 1);
        // The trade lists name the kinds a station deals in; the stock is the crafting pane's.
        if (cell && cell->CountText) cell->CountText->gameObject()->SetActive(false);
    }
}

void StantionWindow::DrawImportCargo() {
    if (stantion) drawList(ImportCargos.get(), stantion->id_cargo_import);
}

void StantionWindow::DrawExportCargo() {
    if (stantion) drawList(ExportCargos.get(), stantion->id_cargo_export);
}

void StantionWindow::TutorialAddEnergy() {
    // Through the bank, so the window's header and the bank panel show the new amount at once.
    if (_data) _data->player.AddEnergy(kTutorialEnergy);
}

REGISTER_COMPONENT(StantionWindow) {
    t.method("Open", &StantionWindow::Open)
        .method("OpenFuel", &StantionWindow::OpenFuel)
        .method("OpenMissionStantion", &StantionWindow::OpenMissionStantion)
        .method("Close", &StantionWindow::Close)
        .method("LookToRiver", &StantionWindow::LookToRiver)
        .method("TutorialAddEnergy", &StantionWindow::TutorialAddEnergy);
}

}  // namespace rivertow
