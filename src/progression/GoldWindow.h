#pragma once
// The shop's video-paid gold (its video layout): GoldUIItem is one offer of DataManager::AdsGold
// paying RewardValue gold after CountToReward videos, then resting DelayHours hours. Each
// video's kind (interstitial or reward) comes from the offer's AdsVideoSequence. GoldWindow,
// on the gold page, shows these offers instead of the product panel in the video layout.
//
// Progress survives leaving the menu: an offer restarts from no videos only once its rest
// after a claim is over.
#include <vector>

#include "core/DateTime.h"
#include "platform/Platform.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace rivertow {

class DataManager;
struct DM_AdsGold;

class GoldUIItem : public engine::Component {
  public:
    int m_ID = 0;  // position of the offer in DataManager::AdsGold
    engine::Ref<engine::Text> m_RewardText, m_ProgressText, m_TimerText;
    engine::Ref<engine::Slider> m_Progress;
    engine::Ref<engine::Button> m_AdsButton;
    engine::Ref<engine::GameObject> m_ProgressObject, m_ClaimBtnObject;

    engine::Ref<DataManager> m_Data;
    bool m_IsRewardAvailable = true;
    bool m_IsRewardClaimed = false;
    bool m_IsUpdateTimer = true;
    bool m_IsWaitAds = false;
    DateTime m_ResetTime;
    TimeSpan m_DeltaSpan;

    DM_AdsGold* GetGoldData() const;
    void Init(DataManager* _data);
    void SetState();
    void AdsButtonClick();
    void ShowAds();
    void ShowFirstAvailable();
    void AdsShowed();
    void ClaimReward();
    void ResetReward();

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

  private:
    bool bound_ = false;
};

class GoldWindow : public engine::Component {
  public:
    std::vector<engine::Ref<GoldUIItem>> m_Items;
    engine::Ref<engine::GameObject> m_PurchaseGold, m_AdsGold;
    engine::Ref<DataManager> m_Data;

    void SetGoldState();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow
