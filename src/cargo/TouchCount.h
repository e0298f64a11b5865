#pragma once
// TouchCount: a debug widget that shows the number of touches on the screen.
#include "platform/Platform.h"
#include "platform/ui/Text.h"

namespace rivertow {

class TouchCount : public engine::Component {
  public:
    engine::Ref<engine::Text> text;

    void Reflect(engine::FieldVisitor& v) override { v.field("text", text); }
    void Update() override;
};

}  // namespace rivertow
