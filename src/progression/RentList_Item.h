#pragma once
// RentList_Item: one running ship rent, in the list of all rents or in a station's rent pane.
// It shows the ship, the money paid and to come, the time left and the gold earned so far,
// and offers the videos that take an hour off (three at most) or raise the gold by a tenth
// (once), and the collect button once the rent is done.
//
// The row holds its rent by station, never by address: the live list of rents moves its
// records when a rent is added or removed. A rent pays once: collecting pays only a rent
// that is really removed from the list.
#include <string>

#include "platform/Platform.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
struct DM_rent;
struct DM_ship;

class RentList_Item : public engine::Component {
  public:
    static constexpr int kMaxReducedHours = 3;
    static constexpr double kEndVideoFactor = 1.1;
    static constexpr float kDestroyDelay = 0.3f;

    engine::Ref<engine::Text> NameShip, InvestSilver, ProfitGold, FuelCost, TimerText, ProgressProfit,
        AdsReduceText;
    engine::Ref<engine::Image> FlagBG, IconShip;
    engine::Ref<engine::Slider> ProfitSlider, AdsReduceProgress;
    engine::Ref<engine::GameObject> ProgressPanel, ButtonPanel, ReduceContainer;
    engine::Ref<engine::Button> ReturnButton, AdsReturnButton, ReduceTimeButton;
    bool isDisableProgressOnDone = true;
    bool isDestroyOnDone = true;

    DM_ship* _ship = nullptr;
    DataManager* _data = nullptr;
    // Raised once the rent has been collected.
    engine::Event<> onCollected;

    void Set(const DM_rent& rent, DataManager* _d);
    // The rent this row shows, or null once it is gone.
    DM_rent* rent() const;
    void UpdateValue();
    void SetReduceTimeUI();
    void ReduseTimeByAds();
    void AdsEnd();
    void End();
    void ReduceRentTime();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine updater();
    void endVideoReward();
    int stantion_ = -1;
    int shipId_ = -1;
    bool reduceHidden_ = false;
    engine::Coroutine UpdaterCor;
};

}  // namespace rivertow
