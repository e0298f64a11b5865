/*
 * Moves a switch's knob and swaps its state objects. Awake derives both end positions and
 * subscribes to the toggle; the listener and the check in Update both end in onChange, which
 * records the state it has shown.
 */
#include "ui/ToggleSlider.h"

#include "platform/Fields.h"
#include "platform/tween/TweenShortcuts.h"

namespace rivertow {

void ToggleSlider::Reflect(engine::FieldVisitor& v) {
    v.field("Slider", Slider).field("Time", Time).field("Type", Type);
    v.field("onObject", onObject).field("offObject", offObject);
}

void ToggleSlider::Awake() {
    toggle = GetComponent<engine::Toggle>();
    RectToggle = engine::RectTransform::Find(gameObject());
    if (!toggle || !Slider || !RectToggle) return;
    offPosition = Slider->anchoredPosition();
    // The knob's scene position is the off end, so it is read before the first slide: a toggle 100
    // wide with a knob 40 wide puts the on end 60 to the right.
    onPosition = {offPosition.x + RectToggle->rect().width - Slider->rect().width, offPosition.y};
    engine::Ref<ToggleSlider> self(this);
    toggle->onValueChanged.AddListener(engine::Delegate<bool>(this, "slide", [self](bool on) {
        if (self) self->onChange(on);
    }));
    onChange(toggle->isOn());
}

void ToggleSlider::OnDestroy() {
    if (_slide.IsActive()) _slide.Kill();
}

void ToggleSlider::Update() {
    if (toggle && Slider && RectToggle && toggle->isOn() != _shownOn) onChange(toggle->isOn());
}

void ToggleSlider::onChange(bool isOn) {
    // Recorded before the early return; otherwise Update would see a difference every frame and
    // restart the slide.
    _shownOn = isOn;
    if (onObject) onObject->SetActive(isOn);
    if (offObject) offObject->SetActive(!isOn);
    if (!Slider) return;
    if (_slide.IsActive()) _slide.Kill();
    _slide = engine::DOAnchorPos(Slider.get(), isOn ? onPosition : offPosition, Time);
    _slide.SetEase(Type).SetRealtime();
}

REGISTER_COMPONENT(ToggleSlider) {}

}  // namespace rivertow
