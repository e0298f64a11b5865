#pragma once
// StageInfo: the construction stage number on the map, for the staged station. It follows the
// station's stage completions; past stage 10 the number is hidden.
#include "platform/Platform.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
struct DM_stantion;

class StageInfo : public engine::Component {
  public:
    engine::Ref<engine::Text> StageMapText;

    void DrawNameToMap(int lvl);
    void StageComplete();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Ref<DataManager> _data;
    DM_stantion* m_AesStation = nullptr;
};

}  // namespace rivertow
