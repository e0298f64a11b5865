#pragma once
// RepairShip: the repair panel. It mends a ship's hull to 100 for silver per missing percent
// (whole percents: the shown price is the price charged) or for one rewarded video, and
// answers the barge choice's question whether the current ship is too damaged to sail.
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class WindowButton;
struct DM_ship;

class RepairShip : public engine::Component {
  public:
    // Settings (scene data).
    int CostPerPercent = 50;
    float OpenLessPercent = 90;
    float OpenLessPercentPermoment = 0;
    engine::Ref<WindowButton> OpenRepairButton;
    engine::Ref<engine::Button> m_CloseButton;
    engine::Ref<engine::GameObject> m_CloserObject;
    // Display parts.
    engine::Ref<engine::Image> Flag, Icon;
    engine::Ref<engine::Text> Name, HealsText, PriceText;
    engine::Ref<engine::Slider> HealsSlider;
    engine::Ref<engine::Button> PayButton, AdsButton;

    // State.
    DM_ship* _ship = nullptr;
    bool isSilverExecute = false;
    bool isAdsExecute = false;

    engine::SceneEvent<> onRepair;

    bool ShipHPLost(float heals);
    void Open();
    void setShip(int id);
    void setShip(DM_ship& ship);
    void RepairGold();
    void RepairADS();
    void repair();
    void Set();
    void CloseAfterRepair();

    // The silver a repair of `ship` costs: whole missing percents times CostPerPercent.
    int Price(const DM_ship& ship) const;

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    DataManager* _data = nullptr;
    bool _waitingForData = false;
};

}  // namespace rivertow
