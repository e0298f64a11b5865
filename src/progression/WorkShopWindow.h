#pragma once
// WorkShopWindow: the workshop. Beside the ship list it shows one ship of the fleet (its
// picture, name and history), five stat bars that compare the ship's base with what its
// parts, skin and captain make of it, its part rows, and its hull health with the repair
// button. Picking a bought ship in the list makes it the player's current ship: the one the
// next voyage spawns.
#include <array>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/Detail_item_ui.h"
#include "ui/ProgressBarSliders.h"
#include "ui/UpgradeItemsData.h"

namespace rivertow {

class DataManager;
class SelectShip;
class WindowButton;
struct DM_ship;

class WorkShopWindow : public engine::Component {
  public:
    // Settings (scene data).
    engine::Ref<rivertow::SelectShip> SelectShip;
    engine::Ref<engine::Text> ShipName, DescShip;
    engine::Ref<engine::Image> ShipPreview;  // the still picture of the shown ship
    engine::Ref<engine::GameObject> HelpPanel, RepairButton;
    std::vector<engine::Ref<engine::Button>> UpdateButtons;
    engine::Ref<ProgressBarSliders> Speed, Reliability, Force, Stability, Winch;
    std::vector<engine::Ref<Detail_item_ui>> Details;
    engine::Ref<engine::Slider> RepairProgress;
    engine::Ref<WindowButton> WButtonOpen;
    UpgradeItemsData m_UpgradesData;

    // State.
    DM_ship* SelectedShip = nullptr;
    DM_ship* _dm_ship = nullptr;
    bool isOnce = true;

    const UpgradeItemsData& GetUpgradeDetails() const { return m_UpgradesData; }

    void Open();
    void Close();
    void RefrashWindow();
    void ShipRefrash();
    void setCurrentShip(DM_ship* ship);
    void InstShip(DM_ship* ship, bool isSetButton);
    void UpdateAllData();
    void UpdateDetail();
    void UpdateFuelProgress();
    void UpdatePropertys();
    // Six stat coefficients: all 1 but entry 5 (the skin's multiplier), changed by the learned
    // skills of the player's captain.
    std::array<float, 6> GetSkillsCoef(float skinCoef) const;

    // The values of the shown ship's model that the bars scale by (from the model's data).
    struct ModelStats {
        float maxSpeed = 1, maxTemp = 1, maxForce = 1, maxSpeedUp = 1;
    };
    static ModelStats StatsOf(const DM_ship& ship);

    DataManager* data() const { return _data; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    DataManager* _data = nullptr;
    bool _listening = false;
};

}  // namespace rivertow
