/*
 * Sizes and shifts a column inside its frame; Awake finds the frame and empties the column, so an
 * Init made before Awake is overwritten.
 */
#include "voyage/Vertical_indicator.h"

#include "platform/ui/RectTransform.h"

namespace rivertow {

using namespace engine;

void Vertical_indicator::Reflect(FieldVisitor& v) {
    v.field("Slider", Slider).field("_body", _body).field("value", value).field("max_value", max_value);
}

void Vertical_indicator::Awake() {
    if (!_body) _body = RectTransform::Find(gameObject());
    setValue(0);
}

void Vertical_indicator::Init(float maxValue, float Value) {
    max_value = maxValue;
    setValue(Value);
}

void Vertical_indicator::setValue(float x) {
    RectTransform* body = _body.get();
    if (!body) return;
    value = x;
    RectTransform* col = Slider.get();
    if (!col) return;
    // A zero max_value gives an empty column. In a frame 200 high, 30 of 120 gives 0.25: height
    // 50, shifted up by 25.
    const float frac = max_value != 0 ? Mathf::Clamp01(value / max_value) : 0.0f;
    const float h = body->rect().height * frac;
    col->set_sizeDelta({col->sizeDelta().x, h});
    col->set_anchoredPosition({col->anchoredPosition().x, h * 0.5f});
}

REGISTER_COMPONENT(Vertical_indicator) {
    t.method("setValue", &Vertical_indicator::setValue);
}

}  // namespace rivertow
