#pragma once
// ProgressBarSliders: a stat comparison bar of cells, each a pair of overlapping sliders
// (`DubleSlider`): the first shows the current value, the second the improved one, filling
// cell after cell. An optional text shows the gain in percent ("+20.0%").
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Slider.h"

namespace engine {
class Text;
}  // namespace engine

namespace rivertow {

// Two sliders of range 0..1 laid over each other in one cell.
class DubleSlider : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider1;
    engine::Ref<engine::Slider> slider2;
    void Reflect(engine::FieldVisitor& v) override { v.field("slider1", slider1).field("slider2", slider2); }
};

class ProgressBarSliders : public engine::Component {
  public:
    std::vector<engine::Ref<DubleSlider>> parts;
    engine::Ref<engine::Text> percentText;
    float Value1 = 0;  // last current value x the cell count
    float Value2 = 0;  // last improved value x the cell count

    // v: current value 0..1, h: improved value 0..1.
    void setProgress(float v, float h);
    // Shows the stored values again.
    void set();
    // The gain text for the two values ("+20.0%"); empty when there is no gain.
    static std::string GainText(float v, float h);

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
