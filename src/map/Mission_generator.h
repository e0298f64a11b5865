#pragma once
// Delivery missions derived from what the power station's current stage still needs:
// suppliers with reservations, ingredient chains through the recipes, merge, measure, sort.
#include <memory>
#include <set>
#include <vector>

#include "core/records/DM_track.h"
#include "platform/Component.h"

namespace rivertow {

class DataManager;
struct DM_stantion;
class Map_stantions_controller;

class Mission_generator : public engine::Component {
  public:
    using Mission = DM_mission;
    using MissionPtr = std::shared_ptr<Mission>;

    static inline Mission_generator* instance = nullptr;

    int General_stantion_id = 16;
    int Current_stantion_ID = 16;
    bool isFuelCheck = true;
    std::vector<MissionPtr> Missions;
    Map_stantions_controller* stantions = nullptr;
    DataManager* data = nullptr;

    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Reflect(engine::FieldVisitor& v) override;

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

    // A row's start press. fuelPromptOpened: the low-fuel check has just opened its prompt.
    // Returns true when the mission was chosen (track written, stored in the player record).
    bool MissionClick(const MissionPtr& m, bool fuelPromptOpened);

  private:
    std::vector<MissionPtr> FindeMinCraft(int idCargo, int count, DM_stantion* endST,
                                          std::set<std::pair<int, int>>& visiting);
};

}  // namespace rivertow
