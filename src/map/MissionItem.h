#pragma once
// One mission row of a stage in the missions menu: the cargo, its pay per kilometre, the
// source station's stock, what the stage still asks of that source and the progress, with one
// of three button groups: a later stage, a finished mission, or the start and station buttons
// of an unfinished mission of the current stage.
#include <memory>
#include <string>
#include <vector>

#include "core/records/DM_track.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
struct DM_cargo;

class MissionItem : public engine::Component {
  public:
    using StatusType = DM_mission::StatusType;

    engine::Ref<engine::Text> m_CountText, m_RequirementText, m_NameText, m_RewardText, m_ProgressText;
    engine::Ref<engine::Image> m_Icon, m_ProgressImage;
    engine::Ref<engine::Button> m_StartButton, m_StationButton, m_CreateCargoButton;
    std::vector<engine::Ref<engine::GameObject>> m_ButtonObjects;  // later stage, finished, unfinished
    std::vector<engine::Ref<engine::GameObject>> m_TutorialGlow;
    std::shared_ptr<DM_mission> m_MissionData;
    bool m_IsComplete = false;
    std::string Prefix;
    bool m_IsOpenStantion = false;
    bool m_IsLastCrafted = true;

    const std::shared_ptr<DM_mission>& GetMissionData() const { return m_MissionData; }
    bool IsShowMission() const { return m_IsOpenStantion; }
    bool IsLastCrafted() const { return m_IsLastCrafted; }

    void Init(DM_cargo* cargo, std::shared_ptr<DM_mission> data, const std::string& prefix);
    void SetButtonsState();
    void UpdateInventoryCount(DataManager* data);
    void StartMission();
    void OpenStation();
    void EnableButtonsOnTutorial();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void refreshTexts();
    bool bound_ = false;
};

}  // namespace rivertow
