#pragma once
// The missions menu of the map: every stage of the power station as a collapsible row with its
// cargo requirements and its missions (StageItem). Choosing a mission writes the voyage track
// and hands over to the barge choice, as the missions list does; a row's station button opens
// that station's window and brings the menu back when the window closes. The menu has no stage
// claim of its own: the stage reward prompt and the stages window claim.
#include <memory>
#include <string>
#include <vector>

#include "core/records/DM_track.h"
#include "platform/Platform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace rivertow {

class DataManager;
class FuelQuestWindow;
class Map_stantions_controller;
class MissionItem;
class MissionRecordItem;
class Platform_selector;
class StageItem;
class WindowButton;
struct DM_platform;
struct DM_stantion;

class MissionsMenu : public engine::Component {
  public:
    using MissionPtr = std::shared_ptr<DM_mission>;

    static inline MissionsMenu* Instance = nullptr;

    engine::Ref<StageItem> m_StageTemplate;
    engine::Ref<engine::GameObject> m_StagesContainer;
    // The row templates every stage uses (kept once here rather than in every stage row).
    engine::Ref<MissionRecordItem> m_RecordTemplate;
    engine::Ref<MissionItem> m_MissionTemplate;
    engine::Ref<engine::ScrollRect> m_Scroll;
    engine::Ref<FuelQuestWindow> m_FuelQuestWindow;
    engine::Ref<Map_stantions_controller> m_Stations;
    engine::Ref<Platform_selector> m_PlatformSelector;
    engine::Ref<WindowButton> m_PlatformSelectButton;
    engine::Ref<WindowButton> m_MenuButton;  // opens this menu again after a station's window
    float m_StageScrollStep = 150;           // content offset per stage before the current one
    float LoadDelay = 0.3f;                  // real seconds from a barge choice to the loading yard
    engine::SceneEvent<> onMissionClick, onClickToStantion, onClickPlatform;

    DataManager* m_Data = nullptr;
    DM_stantion* m_AesStantion = nullptr;
    std::vector<engine::Ref<StageItem>> m_Stages;
    MissionPtr m_SelectedMission;
    int m_CurrentStage = 0;
    bool m_IsCrafted = false;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Makes the stage rows; the current stage's missions with them.
    void CreateUI();
    void MissionSelected(const MissionPtr& misisonData);
    void OpenStation(const MissionPtr& misisonData);
    void PlatformSelected(DM_platform* platform);
    void CargoCrafted();
    void CloseMissionsMenu();
    void ScrollToMission(engine::RectTransform* missionRect);
    void ActivateOnTutorial();
    void ActivateTutorialStage(bool setState);

    StageItem* CurrentStage() const;

  private:
    void OnWindowOpened(const std::string& name);
    void setContentY(float y);
    bool reopenAfterStation_ = false;
    bool stationShown_ = false;
    bool listening_ = false;
};

}  // namespace rivertow
