#pragma once
// One requirement of the power station's current stage in the map's widget: the cargo's icon
// and how much of it the station holds against what the stage asks.
#include <string>

#include "platform/Platform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

class RequiredResource : public engine::Component {
  public:
    engine::Ref<engine::Image> m_Icon, m_CompleteBorder;
    engine::Ref<engine::Text> m_ProgressText;
    engine::Color m_CompleteColor{0.18f, 0.42f, 0.31f, 1};
    engine::Color m_DefaultColor{0.11f, 0.21f, 0.34f, 1};

    // The text is min(max(current, 0), required) + "/" + required, coloured complete from there.
    void Init(const std::string& _icon, int _currentCount, int _requiredCount);

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
