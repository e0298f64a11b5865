#pragma once
// StantionWindow: the map scene's station window (the window "Inventory"). It shows the
// selected station: name, icon and level pips, and its import and export cargo lists, or the
// port layout with the fuel gauge for the fuel port; it hosts the crafting, fuel port and
// level-up panes, and asks the map camera to frame
// stations and rivers. Every Open redraws from the records; nothing here is saved.
#include <functional>

#include "platform/Platform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/NoticeUniversal.h"

namespace rivertow {

class Camera_controller;
class CraftController;
class DataManager;
class FuelController;
class FuelProgressBar;
class InvestController;
class InventoryController;
class Map_stantions_controller;
class MapStantionProgressBar;
struct DM_stantion;

class StantionWindow : public engine::Component, public INoticeStantionWindow {
  public:
    static inline StantionWindow* instance = nullptr;
    // Energy the tutorial hands out for its first craft.
    static constexpr int kTutorialEnergy = 90;

    DM_stantion* stantion = nullptr;
    bool isFuel = false;
    bool isOpenFromMission = false;

    engine::Ref<engine::Text> StName, StNameFuel;
    engine::Ref<engine::Image> Icon, IconFuel, IconType;
    engine::Ref<MapStantionProgressBar> levelProgressBar, LevelProgressBarFuel;
    engine::Ref<engine::GameObject> normalTop, NormalButtonPanel, fuelTop, FuelPortButtonPanel;
    engine::Ref<InventoryController> ImportCargos, ExportCargos;
    engine::Ref<CraftController> craftController;
    engine::Ref<FuelController> fuelController;
    engine::Ref<FuelProgressBar> fuelProgresBar;
    engine::Ref<InvestController> investController;
    engine::Ref<engine::Component> rentController;  // the rent pane (its IRentTerms)
    engine::Ref<Camera_controller> CameraController;
    engine::Ref<Map_stantions_controller> stantions;
    engine::Event<> onOpen;
    DataManager* _data = nullptr;

    void Open(bool _isFuel);
    void OpenFuel();
    void OpenMissionStantion();
    void Close();
    void LookToRiver();
    void lookTo(engine::Vector2 point1, std::function<void()> callback);
    void lookTo(engine::Vector2 point1, engine::Vector2 point2, std::function<void()> callback);
    void DrawImportCargo();
    void DrawExportCargo();
    void TutorialAddEnergy();
    // Whether a station gets the port layout when opened so.
    bool IsPortLayout(bool _isFuel, const DM_stantion* st) const;

    // INoticeStantionWindow: the badges read the station shown and the panes' silver prices.
    // A price the panes do not have (no pane, or no entry for the level) reads as
    // unaffordable, so its badge stays hidden.
    DM_stantion* NoticeStantion() override { return stantion; }
    int NoticeRentSilverCost() override;
    int NoticeLevelUpSilverCost(int currentLevel) override;
    int NoticePortLevelUpSilverCost(int currentLevel) override;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void drawList(InventoryController* grid, const std::vector<int>& ids);
};

}  // namespace rivertow
