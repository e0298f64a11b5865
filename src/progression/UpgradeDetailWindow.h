#pragma once
// UpgradeDetailWindow: the part window of the workshop. It shows what the next level of one
// part adds to the shown ship and sells that level for silver; levels go 0 to 3, in order.
#include <vector>

#include "core/records/DM_ship.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ProgressBarSliders.h"

namespace rivertow {

class DataManager;
class WorkShopWindow;

class UpgradeDetailWindow : public engine::Component {
  public:
    static constexpr int kMaxLevel = 3;

    // Settings (scene data).
    engine::Ref<WorkShopWindow> workShopWindow;
    engine::Ref<engine::GameObject> TitleEngine, TitleScrwes, TitleTurbine, TitleTransmission, TitleColling,
        TitleWinch;
    engine::Ref<engine::Text> PriceText, LevelText;
    engine::Ref<ProgressBarSliders> SpeedProgress, ReliabilityProgress, ForceProgress, StabilityProgress,
        WinchPowerProgress, WinchTimerProgress;
    engine::Ref<engine::Button> ApplyButton;
    engine::Ref<engine::Image> m_UpgradeIcon;
    // The silver price of the next level, by the part's current level.
    std::vector<int> UpgradesPrice{400, 600, 1000};
    engine::SceneEvent<> onDetailUpgrade;

    // State.
    DM_ship* _ship = nullptr;
    int _detail = 0;
    ShipUpgradeType _detailType = ShipUpgradeType::engine;
    int Cost = 0;

    void Open(int detail);
    void Apply();
    void SetTypeByID();
    bool isAvaibleLevel() const;
    int CalcCost() const;
    // The level field of the shown part, or null when there is no ship.
    int* LevelField() const;
    // The price of the next level from a level (entry 0 at level 0 and below, the last entry at
    // the top); 0 for an empty table.
    static int PriceAt(const std::vector<int>& prices, int level);

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    DataManager* _data = nullptr;
};

}  // namespace rivertow
