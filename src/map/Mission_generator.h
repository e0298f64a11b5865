#pragma once
// Delivery missions derived from what the power station's current stage still needs:
// suppliers with reservations, ingredient chains through the recipes, merge, measure, sort.
#include <memory>
#include <set>
#include <vector>

#include "core/records/DM_track.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager;
struct DM_stantion;
class FuelQuestWindow;
class Map_stantions_controller;
class Mission_item;
class Platform_selector;
class WindowButton;
struct DM_platform;

class Mission_generator : public engine::Component {
  public:
    using Mission = DM_mission;
    using MissionPtr = std::shared_ptr<Mission>;

    static inline Mission_generator* instance = nullptr;

    int General_stantion_id = 16;
    int Current_stantion_ID = 16;
    bool isFuelCheck = true;
    std::vector<MissionPtr> Missions;
    std::vector<engine::Ref<Mission_item>> Items;
    engine::Ref<Map_stantions_controller> stantions;
    // The missions window: the list, the row and level-done templates (kept inactive), the
    // barge window's button, the low-fuel prompt and the barge selector.
    engine::Ref<engine::GameObject> MissionList;
    engine::Ref<Mission_item> Template;
    engine::Ref<engine::GameObject> LevelDoneTemplate;
    engine::Ref<WindowButton> PlatformSelectButton;
    engine::Ref<FuelQuestWindow> fuelQuestWindow;
    engine::Ref<Platform_selector> platform_Selector;
    float LoadDelay = 0.3f;     // real seconds from a barge choice to the loading yard
    float MarkInterval = 0.5f;  // real seconds between two passes over the map's mission marks
    engine::SceneEvent<> onMissionClick, onClickToStantion, onClickPlatform;
    DataManager* data = nullptr;

    // Set-up: waits for the data store, then listens to the barge choice.
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Rebuilds the list and its rows (bound to the opening of the missions window).
    void generateMissionsImport();
    // A row's start button: the low-fuel check, then the mission is chosen and the barge
    // window opens.
    void OnMissionRowClick(const MissionPtr& m);
    // A row's station buttons: select the start station without opening its window.
    void OnStantionRowClick(const MissionPtr& m);
    void OnSelectPlatform(DM_platform* platform);
    void TutorialSetActiveFirstElement();

    std::vector<MissionPtr>& GetMissions();
    void CreateMissions();
    std::vector<MissionPtr> FindeMinCraft(int idCargo, int count, DM_stantion* endST);
    void addMissionExist(const MissionPtr& m);
    void CalcMissionsDistance();
    void SortMissions();
    // The list logic of the missions window: needs, measure, sort; and drops every mission
    // that no route can serve (start equal to destination or no river chain).
    void BuildMissionList();
    void setNoCheckFuel() { isFuelCheck = false; }

    // The stations a mission of the current needs starts from: the stations the map marks.
    // Leaves `Missions` (the list the window shows) and the player's route as they were.
    std::set<int> StantionsWithMissions();
    // Shows the mission mark on each map station that has a mission and hides the others.
    void UpdateMissionMarks();

    // A row's start press. fuelPromptOpened: the low-fuel check has just opened its prompt.
    // Returns true when the mission was chosen (track written, stored in the player record).
    bool MissionClick(const MissionPtr& m, bool fuelPromptOpened);

  private:
    engine::Routine missionMarkTimer();
    std::vector<MissionPtr> FindeMinCraft(int idCargo, int count, DM_stantion* endST,
                                          std::set<std::pair<int, int>>& visiting);
};

}  // namespace rivertow
