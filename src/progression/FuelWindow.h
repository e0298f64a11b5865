#pragma once
// FuelWindow: the menu's fuel prompt. Shows the tank against the fuel station's capacity and
// sells fuel for gold or for a video, or sends the player to the fuel station on the map.
// Every purchase is saved at once.
#include <string>

#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;

class FuelWindow : public engine::Component {
  public:
    engine::Ref<engine::Slider> ProgressFuel;
    engine::Ref<engine::Text> CostGoldText, plusFuelGoldText, plusFuelAdsText, FuelText;
    engine::Ref<engine::Button> GoldButton;
    int CostGold = 20;
    int CountFuelGold = 100;
    int CountFuelAds = 50;
    int FuelStantionID = 3;

    engine::Ref<DataManager> _data;

    // Bound to the prompt's opening.
    void Open();
    void goFuelStantion();
    void buyGold();
    void Ads();

    bool IsWaitingAds() const { return waitAds_; }
    // The tank against the station's capacity: "fuel / capacity", or, above the capacity,
    // "capacity / capacity +rest"; the fuel alone when the station has no capacity.
    static std::string TankText(float fuel, float capacity);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

  private:
    bool waitAds_ = false;
};

}  // namespace rivertow
