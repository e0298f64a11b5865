#pragma once
// One requirement line of a stage in the missions menu: the cargo, how much of it the power
// station holds against what the stage asks, coloured by the stage's state.
#include <string>
#include <vector>

#include "core/records/DM_track.h"
#include "platform/Platform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

struct DM_cargo;

class MissionRecordItem : public engine::Component {
  public:
    using StatusType = DM_mission::StatusType;

    engine::Ref<engine::Text> m_NameText, m_CountText;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::GameObject> m_CompleteIcon;
    std::vector<engine::Color> m_textColors;  // by status: Default, Complete, Current
    DM_cargo* m_CargoData = nullptr;

    void Init(DM_cargo* data, int count, int request, const std::string& prefix, StatusType status);
    void SetTextColor(StatusType status);

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
