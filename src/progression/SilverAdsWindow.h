#pragma once
// SilverAdsWindow: the shop's video panel. Four tiles: three pay silver or gold (the first,
// when it pays silver, needs no video); with those three taken the last, general tile offers
// energy for one more video. The first tile taken starts a cycle of HourRestart hours; when it
// ends every tile is offered again. Amounts come from the power station's current level; which
// tiles are taken and when the cycle ends are kept in the player record.
//
// Reopening the panel inside a running cycle keeps what was taken: the tiles are offered again
// only when the cycle has ended or none was ever started.
#include <vector>

#include "core/DateTime.h"
#include "core/records/DM_stantion.h"
#include "platform/Platform.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace rivertow {

class DataManager;

class SilverAdsWindow : public engine::Component {
  public:
    struct AdsPanel {
        engine::Ref<engine::Image> SilverIcon, SilverPanel;
        engine::Ref<engine::Text> SilverText;
        engine::Ref<engine::GameObject> AdsButton, OkObject, NoticeObject;
        bool isLock = false;
        int AdsButtonNum = 0;
        DM_stantion::Level::AdsReward Reward;
        bool hasReward = false;  // the station level lists a reward for AdsButtonNum
        void Reflect(engine::FieldVisitor& v);
    };

    // Settings
    std::vector<AdsPanel> AdsPanels;
    engine::Ref<engine::Slider> AdsProgress;
    engine::Ref<engine::Text> ProgressText, TimerText;
    engine::Ref<engine::GameObject> TimerContainer, progressPanel, EnergyButton;
    engine::Color LockColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color NormalColor{1, 1, 1, 1};
    float HourRestart = 4;

    // State
    engine::Ref<DataManager> _data;
    DateTime Timer;
    bool m_IsUpdateTimer = true;
    TimeSpan timerSpan;
    bool isTimerRun = false;

    AdsPanel* GeneralPanel();
    void ShowAdsSilver(int id);
    void ShowAdsGold(int id);
    void ShowEnergyAds();
    void SetRewards();
    void setPanel(AdsPanel& panel, bool isLock, bool dataIgnore);
    void setPanel();
    void UpdateMarkers();
    void UpdateTimer();
    void RefreshAdsRewards();
    // The panel laid out from the saved state.
    void Build();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

  private:
    AdsPanel* tile(int id, const char* what);
    void take(int id, BankType type);
    void paid(int id, BankType type);
    float barMax() const;
};

}  // namespace rivertow
