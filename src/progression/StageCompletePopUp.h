#pragma once
// StageCompletePopUp: the stage reward prompt. When a scene that holds it starts and the
// staged station's current stage is fully supplied but unclaimed, it queues itself first in
// the prompt queue and shows the stage's rewards; the player claims them, or first watches a
// video that doubles them. The claim follows the shared stage rule (StageClaim), so the prompt
// and the stages window can never pay one stage twice, and the video's extra is paid at most
// once whatever the number of taps or late reward callbacks. At the same start it may queue
// the fuel port, and when it shows it asks the rating prompt to queue itself.
#include <string>
#include <vector>

#include "core/records/DM_stantion.h"
#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class Review;
class WindowButton;

// One reward row of the prompt.
struct RewardUIItem {
    engine::Ref<engine::GameObject> RewardObject;
    engine::Ref<engine::Text> ValueText;
    BankType RewardType = BankType::Silver;
    engine::Ref<engine::Image> RewardIcon;
    int RewardValue = 0;

    bool IsBoxes() const { return RewardType == BankType::Box; }
    void SetRewardValue(int rewardValue);
    // The video's multiplier: the value grows `coef` times and the text counts up to it.
    void AdsReward(int coef);
    void Reflect(engine::FieldVisitor& v);
};

class StageCompletePopUp : public engine::Component {
  public:
    engine::Ref<engine::Button> m_ClaimButton, m_AdsButton;
    std::vector<RewardUIItem> m_Items;
    std::vector<std::string> m_BoxIcons;  // one picture per loot-box record, by index
    engine::Ref<engine::GameObject> m_UiContainer;
    engine::Ref<WindowButton> m_PortButton;
    engine::Ref<Review> m_ReviewWindow;
    float HideDelay = 0.5f;  // seconds from the claim to the prompt hiding

    DataManager* m_Data = nullptr;
    DM_stantion* m_StantionData = nullptr;
    DM_stantion::Level* m_CurrentLevel = nullptr;
    int m_RewardCoef = 1;

    // Start-up entry of the scene's start-up list.
    void MyAwake();
    bool IsShowPopUp() const;
    void ClaimButtonClick();
    void AdsButtonClick();
    void SetItemState(RewardUIItem& item, int value, bool isActive, const std::string& icon);
    void OpenStantionForGeneration();

    bool IsClaimed() const { return claimed_; }
    int ShownLevel() const { return level_; }

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void SetUp();
    void OnAdsReward();
    int level_ = -1;  // the stage the prompt offers, fixed when it decides to show
    bool claimed_ = false;
    bool bound_ = false;
};

}  // namespace rivertow
