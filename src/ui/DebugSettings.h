#pragma once
// DebugSettings: testers' controls of the power station's construction stage. A move forward
// marks the stage left as claimed (and tells the stage prompt first); a move back clears the
// claim of the stage reached. The station's stock is emptied and the store saved.
#include "platform/Platform.h"

namespace rivertow {

class DataManager;

class DebugSettings : public engine::Component {
  public:
    inline static engine::Ref<DebugSettings> Instance;
    engine::SceneEvent<> OnDebugStageChange;
    // The power station on the map (optional): asked to redraw for the new stage.
    engine::Ref<engine::Component> m_AesMapStation;
    engine::Ref<DataManager> m_Data;

    void ChangeStageLevel(int delta);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow
