#pragma once
// ToggleSlider: the sliding on/off switch. The knob slides across the toggle's width to the
// on or off end when the toggle changes, and one of two objects shows the state. The slide
// runs on real time: the settings window that carries the switches stops game time.
#include "platform/Platform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace rivertow {

class ToggleSlider : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> Slider;  // the knob
    float Time = 0.2f;
    engine::Ease Type = engine::Ease::OutQuad;
    engine::Ref<engine::GameObject> onObject, offObject;

    engine::Vector2 onPosition{}, offPosition{};  // computed at creation
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::RectTransform> RectToggle;

    void onChange(bool isOn);

    void Awake() override;
    // A toggle set without notice (a window showing a saved setting) is followed too.
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Tween _slide;
    bool _shownOn = false;
};

}  // namespace rivertow
