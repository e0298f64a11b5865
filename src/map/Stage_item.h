#pragma once
// One row of the construction stages window: the stage's name and icon, its cargo
// requirements with the station's stock for the current stage, the progress, and once all of
// it is there the reward with its claim button; a claimed stage shows a small completed panel.
#include <functional>
#include <string>
#include <vector>

#include "core/records/DM_stantion.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class Stage_resource_item;

class Stage_item : public engine::Component {
  public:
    engine::Ref<engine::GameObject> StagePanel, CurrentPanel, ComplitedPanel, ComplitedTitlePanel,
        RewardPanel, TutorialGlow;
    engine::Ref<engine::Text> Title, Title2, Title3, RewardSilver, RewardGold, RewardBox, ProgressText;
    engine::Ref<engine::Image> Icon, RewardBoxIcon;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::Button> ClaimButton;  // runs ApplayReward
    engine::Ref<engine::GameObject> ResourceList;
    engine::Ref<Stage_resource_item> ResourceTemplate;
    std::vector<engine::Ref<Stage_resource_item>> resources;
    DM_stantion::Level* CurLevel = nullptr;
    std::function<void()> callback;
    DataManager* data = nullptr;
    // The station whose stock the requirements show (the staged station).
    DM_stantion* stockStantion = nullptr;

    void Set(const std::string& title, const std::string& icon, DM_stantion::Level* level, DataManager* d,
             bool isCurrent, bool isComplited, std::function<void()> Callback);
    void SetRewards();
    void Show();
    void Hide();
    // The row's claim button.
    void ApplayReward();

    bool RewardShown() const { return RewardPanel && RewardPanel->activeSelf(); }

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void sizeTo(const engine::Ref<engine::GameObject>& panel);
    bool bound_ = false;
};

}  // namespace rivertow
