#pragma once
// TestVibration: a debug widget that plays one vibration of the length and strength set on
// its two sliders when its button is clicked.
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace rivertow {

class TestVibration : public engine::Component {
  public:
    engine::Ref<engine::Slider> Timing, Amplitude;
    engine::Ref<engine::Button> button;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void vibra();

  private:
    bool bound_ = false;
};

}  // namespace rivertow
