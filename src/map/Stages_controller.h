#pragma once
// The construction stages window of the map: one row per stage of the staged station (the
// power station) with its cargo requirements; the current stage shows the station's stock,
// and once all of it is there its row offers the reward. The rows are made once and redrawn
// in place, one per frame. The claim itself follows the shared stage rule (StageClaim).
#include <vector>

#include "core/records/DM_stantion.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class Map_stantion;
class Stage_item;

class Stages_controller : public engine::Component {
  public:
    int StantionID = 16;
    engine::Ref<engine::GameObject> StagesList;
    engine::Ref<Stage_item> StageTemplate;
    engine::Ref<engine::GameObject> Group;  // the rows' layout, hidden and shown to rebuild it

    DM_stantion* Stantion = nullptr;
    engine::Ref<Map_stantion> m_stantion;
    std::vector<engine::Ref<Stage_item>> stages;
    DM_stantion::Level* curLevel = nullptr;
    DataManager* data = nullptr;

    engine::SceneEvent<> onStageChange;
    engine::Event<> OnDebugStageChange;

    bool isTutorialFirstElement = false;
    bool isTutorialFirstElementDisable = false;

    // Bound to the window's opening: (re)draws the rows.
    void Open();
    // Claims the stage that is current now.
    void ClaimReward();
    // Claims stage `level`, as its row offered it; refused unless that stage is still current,
    // unclaimed and fully supplied.
    bool ClaimLevel(int level);
    // Moves the station by `l` stages (debug buttons); a move up marks the stage left claimed.
    void addLevel(int l);
    void RefrashItems();
    void FirstElementTutorial();
    void FirstElementTutorialDisabled();

    bool IsDrawing() const { return drawing_; }

    void Reflect(engine::FieldVisitor& v) override;
    void OnDisable() override;

  private:
    engine::Routine Draw();
    Stage_item* rowAt(std::size_t i);
    void setRow(std::size_t i, int level, bool isCurrent);
    engine::Coroutine drawRoutine_{};
    bool drawing_ = false;
};

}  // namespace rivertow
