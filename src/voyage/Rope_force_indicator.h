#pragma once
// Rope_force_indicator: a rope strain strip shown by scrolling its content.
#include "platform/Platform.h"

namespace rivertow {

// Rope_force_indicator: a scrolled strip whose content slides with a value 0..1.
class Rope_force_indicator : public engine::Component {
  public:
    engine::Ref<engine::Component> indicator;  // a ScrollRect
    engine::Vector2 newpos;

    void setValue(float v);
    void Reflect(engine::FieldVisitor& v) override { v.field("indicator", indicator); }
};

}  // namespace rivertow
