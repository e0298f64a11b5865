#pragma once
// The map's small widget with the power station's current stage: one row per cargo the stage
// asks for, with the station's stock against it. It is rebuilt when a stage is claimed, and
// hidden while the main tutorial runs.
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class RequiredResource;
struct DM_stantion;

class MapRequiredResources : public engine::Component {
  public:
    engine::Ref<RequiredResource> m_Template;
    engine::Ref<engine::GameObject> m_Container;  // where the rows go (this object when empty)
    DM_stantion* m_AesStation = nullptr;
    std::vector<engine::Ref<RequiredResource>> m_Items;

    void Init();
    void ClearItems();

    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    DataManager* data_ = nullptr;
    bool listening_ = false;
};

}  // namespace rivertow
