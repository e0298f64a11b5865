#pragma once
// RentController: the rent pane of the station window. The player picks one of their idle
// ships, chooses a number of units, pays silver and fuel per unit, and after the rent time
// (set by the station's level) collects gold per unit; the ship is busy meanwhile.
//
// Starting works out the offer again from the pane's settings and the slider, checks both
// prices, spends both, and only then makes the ship busy and adds the rent. The pane forgets
// its pick on every opening, so a ship rented here is never offered twice.
#include <string>
#include <vector>

#include "map/IRentTerms.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class RentList_Item;
class SelectShip;
class StantionWindow;
class WindowButton;
struct DM_rent;
struct DM_ship;
struct DM_stantion;

class RentController : public engine::Component, public IRentTerms {
  public:
    static constexpr int kFuelShopPage = 5;
    static constexpr int kSilverShopPage = 3;

    int SilverCost = 100;
    int GoldProfit = 100;
    std::vector<int> FuelCost;
    std::vector<float> RentTimeK;
    int MaxValue = 10;

    engine::Ref<engine::Slider> SliderCount;
    engine::Ref<engine::Text> SilverPrice, GoldPrice, FuelPrice, CountSlide, TimerText;
    engine::Ref<engine::Image> IconShip, FlagBG;
    engine::Ref<engine::GameObject> SelectedShip, noSelectedShip, Panel, SelectShipButton, RentPrompt;
    engine::Ref<RentList_Item> ProgressItem;
    engine::Ref<SelectShip> selectShip;
    engine::Ref<StantionWindow> stantionWindow;

    DM_stantion* _stantion = nullptr;
    DM_ship* _ship = nullptr;
    bool isRentRuning = false;
    float _RentTimeMinutes = 0;
    int fuelCount = 0;
    int SilverCount = 0;
    DataManager* _data = nullptr;

    void Open();
    void SetRentShip(DM_ship* _s);
    void ChangeValue();
    void Plus();
    void Minus();
    // False (and nothing changes) when the offer cannot start; the shop opens when money is short.
    bool StartRent();
    void EndRent();
    void OpenMenuWorkshop();

    // IRentTerms
    const std::vector<int>& RentFuelCosts() const override { return FuelCost; }
    const std::vector<float>& RentTimes() const override { return RentTimeK; }
    int RentSilverCost() const override { return SilverCost; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    int units() const;
    int fuelPerUnit() const;
};

// The window listing every running rent, one row each (or one "no rents" row).
class RentListController : public engine::Component {
  public:
    static constexpr float kCloseDelay = 0.35f;

    engine::Ref<engine::GameObject> RentList;  // parent of the rows
    engine::Ref<RentList_Item> Prefab;
    engine::Ref<engine::GameObject> zeroPrefab;
    engine::Ref<WindowButton> m_BackButton;  // closes the list
    DataManager* _data = nullptr;

    void Open();
    void RentCountChnaged(int _count);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace rivertow
