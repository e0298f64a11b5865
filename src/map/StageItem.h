#pragma once
// One stage of the power station in the missions menu: a header button with the stage's name
// and state, and when expanded its cargo requirements and its missions, one row per source
// station and cargo. The current stage makes its missions when the menu is made; a later or
// finished stage makes them the first time it is expanded.
//
// The missions of a stage follow every recipe down to its raw cargo, reserving what the
// sources hold for the current stage, merge the missions of one source, destination and cargo,
// and sort those already covered first. A mission that no river route serves (its source is
// its destination, or no chain of rivers joins them) is never offered.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/records/DM_stantion.h"
#include "core/records/DM_track.h"
#include "platform/Platform.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

// Fits a list of rows copied from `templ` under `parent` to n: rows of an earlier making are kept
// to be filled again, those past n destroyed, and the missing ones made in one go, each named
// `prefix` and its index and shown. A copy that could not be made leaves the list shorter.
template <class Row>
void FitRows(std::vector<engine::Ref<Row>>& rows, std::size_t n, const engine::GameObject* templ,
             engine::Transform* parent, const std::string& prefix) {
    while (rows.size() > n) {
        if (rows.back()) engine::Object::Destroy(rows.back()->gameObject());
        rows.pop_back();
    }
    if (rows.size() >= n) return;
    for (engine::GameObject* go : engine::SceneLoader::CloneMany(templ, parent, n - rows.size())) {
        go->set_name(prefix + std::to_string(rows.size()));
        go->SetActive(true);
        rows.emplace_back(go->GetComponent<Row>());
    }
}

class DataManager;
class Map_stantions_controller;
class MissionItem;
class MissionRecordItem;
class AnimPropertyStageMission;

class StageItem : public engine::Component {
  public:
    using StatusType = DM_mission::StatusType;
    using MissionPtr = std::shared_ptr<DM_mission>;

    engine::Ref<engine::GameObject> m_RecordsContainer, m_MissionsContainer;
    engine::Ref<MissionRecordItem> m_RecordTemplate;
    engine::Ref<MissionItem> m_MissionTemplate;
    engine::Ref<engine::Text> m_StageName;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Button> m_StageButton;
    std::vector<std::string> m_StageButtonSprites;   // by status: Default, Complete, Current
    std::vector<engine::Color> m_StageButtonColors;  // by status, the header's tint
    engine::Ref<engine::GameObject> m_TutorialGlow;
    engine::Ref<engine::GameObject> m_Body;  // what an expanded stage shows below its header
    // Expands and collapses the row; the row's height follows it. Found on the row when unset.
    engine::Ref<AnimPropertyStageMission> m_Animation;
    float m_HeaderHeight = 140;
    float m_RecordsHeight = 110;
    float m_MissionSpacing = 14;

    StatusType m_CurrentStatus = StatusType::Default;
    DM_stantion::Level* m_LevelData = nullptr;
    DM_stantion* m_AesStation = nullptr;
    DataManager* m_Data = nullptr;
    Map_stantions_controller* m_Stations = nullptr;  // the route check; none in a map-less test
    std::vector<MissionPtr> m_MissionsData;
    std::vector<engine::Ref<MissionItem>> m_MissionsItems;
    std::vector<engine::Ref<MissionRecordItem>> m_Records;
    bool m_IsOpen = false;
    bool m_Generated = false;  // the missions of this making of the menu are there

    bool IsCurrent() const { return m_CurrentStatus == StatusType::Current; }
    engine::GameObject* GetTutorialGlow() const { return m_TutorialGlow.get(); }
    const std::vector<engine::Ref<MissionItem>>& GetMissions() const { return m_MissionsItems; }
    MissionItem* GetTutorialMission() const;

    void Init(DataManager* data, DM_stantion::Level* levelData, int currentLevel);
    void ButtonClick();
    void Click(bool isOpen, bool isFast);
    void ScrollToMission();
    void SetStageButtonSprite(StatusType status);

    void CreateRecords();
    // Generates the stage's missions into m_MissionsData, then makes their rows.
    void CreateMissions();
    std::vector<MissionPtr> FindMinCraft(int idCargo, int count, DM_stantion* endST);
    void MissionDuplicates();
    void addMissionExist(std::vector<MissionPtr>& list, const MissionPtr& m);
    void SortMissions();
    // The rows refreshed with the stations' stock and, for the current stage, put in order again.
    void RefreshMissions();
    // The height of the row as it stands: the header, and when open its body (while the row
    // expands or collapses, the height it has reached).
    float Height() const;
    // Puts the mission rows under each other and sizes the row.
    void UpdateMissionItems();

    void OnEnable() override;
    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    std::vector<MissionPtr> FindMinCraft(int idCargo, int count, DM_stantion* endST,
                                         std::set<std::pair<int, int>>& visiting);
    bool Routable(const DM_mission& m) const;
    void MakeMissionRows();
    void ApplyHeight();
    float appliedHeight_ = -1;
    bool bound_ = false;
};

}  // namespace rivertow
