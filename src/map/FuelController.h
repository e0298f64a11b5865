#pragma once
// FuelController: the fuel port pane of the station window. It starts the port's generation
// run (GenerateFuelEnegry) and shows it, the starts left today, and the two rewarded videos
// that pay fuel or energy a few times per three-hour window. While the pane is open it
// refreshes the video windows every frame, so a window that ends unlocks its button at once.
//
// A video pays the port level's amount (50 + 10 x the level, the level as the port's records
// have it, clamped to its table), only from the advert's reward callback.
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class DubleSlider;
class StantionWindow;

class FuelController : public engine::Component {
  public:
    static constexpr int kBaseReward = 50;
    static constexpr int kRewardPerLevel = 10;
    static constexpr double kAdsWindowHours = 3;

    engine::Ref<engine::Button> m_FuelGenerationButton;
    engine::Ref<engine::GameObject> buttonActivateFuel, buttonTimerFuel, m_FuelNotice;
    engine::Ref<DubleSlider> fuelSlider;
    engine::Ref<engine::Text> FuelTimer, SliderTextFuel, CountActivateFuel, FuelDescription;
    engine::Ref<engine::Button> m_FuelADSButton, m_EnergyAdsButton;
    engine::Ref<engine::Text> FuelAdsTimer, EnergyAdsTimer, m_FuelAttemptCount, m_EnergyAttemptCount,
        m_FuelRewardText, m_EnergyRewardText;
    int m_FuelMaxCount = 3;
    int m_EnergyMaxCount = 3;
    int RewardCount = kBaseReward;
    engine::Ref<StantionWindow> stantionWindow;
    DataManager* _data = nullptr;

    void Init(DataManager* d, StantionWindow* s);
    void Open();
    void Close();
    void StartFuelTimer();
    void BuyFuelAds();
    void BuyEnegryAds();
    void SetButtons();
    void setSliderText();
    void CheckAdsData();
    void UpdateFuelTimer(TimeSpan time);
    void SetFuelCountZeroTutorial();
    // The amount one port video pays at a port level.
    static int VideoReward(int level) { return level * kRewardPerLevel + kBaseReward; }
    bool isRefreshing() const { return refreshing_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void bankChanged();
    // The reward of one port video of either kind.
    void payVideo(bool fuel, engine::Vector3 from);
    std::string description_;  // FuelDescription as the scene wrote it, with "%value%"
    bool refreshing_ = false;
    bool openPending_ = false;
    bool initialised_ = false;
};

// The station window's fuel gauge: the player's fuel against the port level's capacity, drawn
// over the rectangle of the port's level.
class FuelProgressBar : public engine::Component {
  public:
    std::vector<engine::Ref<engine::RectTransform>> Level;
    engine::Ref<engine::RectTransform> sliderRect;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text, addFuel;
    engine::Color CurrentFuelColor{0.9f, 0.3f, 0.2f, 1};

    void setLevel(int L, int current, int max);
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
