#pragma once
// Vertical_indicator: a column that fills its frame up to value / max_value.
#include "platform/Platform.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

class Vertical_indicator : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> Slider;  // the column
    engine::Ref<engine::RectTransform> _body;   // the frame; the own rectangle when not set
    float value = 0;
    float max_value = 0;

    void Init(float maxValue, float Value);
    void setValue(float Value);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow
