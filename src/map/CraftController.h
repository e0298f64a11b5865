#pragma once
// CraftController: the crafting pane of the station window. It lists the station's products
// (its exports) and raw materials with their stock, shows the recipe of the selected product
// against the station's stock, lets the player choose how many units to make with hold
// buttons, and turns ingredient stock into product stock at that station for energy. Tapping
// an ingredient flies the map to a station that makes it and reopens the window there.
//
// The energy price of a unit is the product's craft price less the station level's
// reduction, never below 0; energy is taken only for a craft that goes ahead.
#include <functional>
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class InventoryController;
class Inventory_item;
class Map_stantions_controller;
class PressedButton;
class StantionWindow;
class WindowButton;
struct DM_stantion;

class CraftController : public engine::Component {
  public:
    static constexpr float kDeselectDelay = 0.2f;
    static constexpr float kReselectDelay = 0.1f;
    static constexpr int kTutorialCount = 3;
    static constexpr int kEnergyShopPage = 4;

    engine::Ref<engine::Text> CountText, CountAvaibleText, EnergyCount, EnergyCountTop, EnergyCountTopAll,
        NameCraftText, NameInvenory;
    engine::Ref<engine::Image> IconCraft, IconInventory;
    engine::Ref<InventoryController> CraftList;
    engine::Ref<InventoryController> Resources;
    engine::Ref<PressedButton> _minusProduction, _plusProduction;
    engine::Ref<engine::Button> CraftButton, MoveButton;
    engine::Ref<WindowButton> goMissionButton, goFuelStantion;
    engine::Ref<engine::GameObject> CraftPanel, InventoryPanel;
    // The per-unit energy reduction at each station level.
    std::vector<int> Energy;

    int willSelectCargo = -1;
    engine::Event<> onCraft;
    bool isTutorialFuel = false;

    int _curCraftCargo = -1;
    int _curInventoryCargo = -1;
    int _curCountCraft = 1;
    bool isCraftWindow = true;
    std::vector<Inventory_item*> _inventoryItems;
    DataManager* _data = nullptr;
    DM_stantion* _stantion = nullptr;
    Map_stantions_controller* _stantions = nullptr;
    StantionWindow* _stantionWindow = nullptr;

    void Init(DataManager* d, DM_stantion* st, StantionWindow* _stWindow);
    int GetCargoEnergyPrice() const;
    // The station level's reduction (0 without a table).
    int EnergyReduction() const;
    void DrawProducts();
    void SelectInvoke();
    void setProduct(int id, bool _isCraft);
    void DrawCraft(int id, int request);
    void setCount(int addCount);
    int getIdInventory(int id_cargo) const;
    void Craft();
    void MoveTo();
    void DeselectWillProduct() { willSelectCargo = -1; }
    void SetFuelTutorial() { isTutorialFuel = true; }
    void Delay(float T, std::function<void()> callback);
    // Whether the station holds every ingredient for the chosen number of units.
    bool CanCraft();

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    engine::Routine delay(float T, std::function<void()> callback);
    void showTopEnergy();
    void showAvailable(int id);
    void showStock(int countingIn);
    void updateCraftButton();
    engine::Ref<DataManager> bankListened_;  // the store whose bank changes redraw the top text
};

}  // namespace rivertow
