#pragma once
// InvestController: the level-up pane of the station window. It sets the station's current
// level beside the next one (what crafting, rent and, at the fuel port, generation and videos
// give at each) and raises the level for silver or for gold.
//
// A level is for sale only below the top and only when the price table has an entry for it:
// a missing entry is "not for sale" (shown "-", refused), never a free level. The price shown
// is the price charged: both come from getCost.
#include <string>
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rivertow {

class CraftController;
class DataManager;
class FuelController;
class IRentTerms;
class StantionWindow;
struct DM_stantion;

class InvestController : public engine::Component {
  public:
    static constexpr int kSilverShopPage = 3;
    static constexpr int kGoldShopPage = 2;
    static constexpr int kNotForSale = -1;

    // Price of going from level i to i + 1.
    std::vector<int> CostsSilver, CostsGold, FuelCostsSilver, FuelCostsGold;

    engine::Ref<engine::Text> CurrentLevel, NextLevel, CostCraft, NextCostCraft, TimeRent, NextTimeRent,
        FuelCount, NextFuelCount, EnergyCount, NextEnergyCount, FuelConsCount, NextFuelConsCount,
        CurrentResourceCount, NextResourceCount, CostGold, CostSilver;
    engine::Ref<engine::Button> PayGoldButton, PaySilverButton;
    engine::Ref<engine::GameObject> CostCraftPanel, SpeedCraftPanel, FuelConsPanel, FuelCountPanel,
        RewardResourcePanel, EnergyCountPanel, PortUpgradeNotice, StantionUpgradeNotice;
    engine::Ref<StantionWindow> stantionWindow;
    engine::Ref<CraftController> craftController;
    engine::Ref<engine::Component> rentController;  // the rent pane (its IRentTerms)
    engine::Ref<FuelController> fuelController;

    DM_stantion* _stantion = nullptr;
    DataManager* _data = nullptr;

    void Init(DataManager* d) { _data = d; }
    bool isPort() const;
    // The price of raising a station from `Level` in that currency; kNotForSale when the
    // table has no entry for it.
    int getCost(int Level, BankType type) const;
    // Whether the station shown can be raised at all (below its top level).
    bool CanLevelUp() const;
    void Open();
    void PaySilver();
    void PayGold();
    void OpenNextLevel();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void pay(BankType type);
    void fillFigures(int current, int next);
    const IRentTerms* rentTerms() const;
};

}  // namespace rivertow
