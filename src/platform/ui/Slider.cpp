/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle
 * rectangle. Pointer positions become a 0..1 share of the track, which is mapped to the range and
 * then kept within it by ClampValue. Set is where a changed value is stored, drawn and announced,
 * in that order. Range and direction changes redraw by themselves, because the same value can then
 * belong at a different place.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace engine {

float Slider::ClampValue(float v) const {
    float c = Mathf::Clamp(v, min_, max_);
    if (whole_) c = std::nearbyint(c);  // halves to even, as the engine's rounding
    return c;
}

// Non-finite input is ignored, and an unchanged result returns without drawing or notifying. The
// value is stored before the event, so a listener reads the new one, and a listener that sets the
// same value again does not recurse.
void Slider::Set(float v, bool sendCallback) {
    if (!std::isfinite(v)) return;
    const float nv = ClampValue(v);
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(nv);
}

float Slider::normalizedValue() const {
    // Equal ends leave no range to divide by, so the position is defined as 0.
    if (Mathf::Approximately(min_, max_)) return 0;
    return Mathf::InverseLerp(min_, max_, value_);
}
void Slider::set_normalizedValue(float v) {
    set_value(Mathf::Lerp(min_, max_, v));
}

// Raising the minimum to 5 with the value at 3 moves the value to 5 and raises the event.
void Slider::set_minValue(float v) {
    if (!std::isfinite(v) || v == min_) return;
    min_ = v;
    Set(value_, true);
    // Needed even when Set returns early: with the value at 5, widening 0..10 to -10..10 keeps the
    // value but moves its position from 0.5 to 0.75.
    UpdateVisuals();
}
void Slider::set_maxValue(float v) {
    if (!std::isfinite(v) || v == max_) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
// Switching this on rounds the current value and may raise the event; switching it off leaves the
// value as it is.
void Slider::set_wholeNumbers(bool v) {
    if (v == whole_) return;
    whole_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::set_direction(Direction d) {
    if (d == direction_) return;
    direction_ = d;
    UpdateVisuals();
}

// A rectangle that is replaced keeps the anchors it was last given.
void Slider::set_fillRect(RectTransform* rt) {
    fillRect_ = rt;
    UpdateVisuals();
}
void Slider::set_handleRect(RectTransform* rt) {
    handleRect_ = rt;
    UpdateVisuals();
}

// Returns null when the fill is the slider's own rectangle, so UpdateVisuals never drives the
// slider's own anchors.
RectTransform* Slider::fillContainer() const {
    RectTransform* f = fillRect_.get();
    return f && f != rectTransform() ? f->parentRect() : nullptr;
}
RectTransform* Slider::handleContainer() const {
    RectTransform* h = handleRect_.get();
    return h && h != rectTransform() ? h->parentRect() : nullptr;
}

void Slider::UpdateVisuals() {
    const float nv = normalizedValue();
    const int a = axis();
    if (RectTransform* f = fillRect_.get(); f && fillContainer()) {
        Vector2 amin{0, 0}, amax{1, 1};
        auto* img = f->gameObject()->GetComponent<Image>();
        // A filled image keeps its full anchors and is cut by amount instead. Other fills are
        // stretched: 0.25 spans 0..0.25 along the axis, or 0.75..1 when reversed.
        if (img && img->type() == Image::Type::Filled) {
            img->set_fillAmount(nv);
        } else if (reverse()) {
            (a == 0 ? amin.x : amin.y) = 1 - nv;
        } else {
            (a == 0 ? amax.x : amax.y) = nv;
        }
        f->set_anchorMin(amin);
        f->set_anchorMax(amax);
    }
    if (RectTransform* h = handleRect_.get(); h && handleContainer()) {
        Vector2 amin{0, 0}, amax{1, 1};
        // Both anchors get the same coordinate along the axis, which pins the handle to a point,
        // while across the axis it still spans the whole container.
        const float p = reverse() ? 1 - nv : nv;
        (a == 0 ? amin.x : amin.y) = p;
        (a == 0 ? amax.x : amax.y) = p;
        h->set_anchorMin(amin);
        h->set_anchorMax(amax);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == PointerButton::Left;
}

// The handle's container serves as the track, with the fill's as fallback. On a track 200 wide
// starting at -100, a pointer at -50 lies 50 along and gives 0.25, or 0.75 when reversed.
// Positions past either end are held at that end.
void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* clickRect = handleContainer() ? handleContainer() : fillContainer();
    if (!clickRect) return;
    const Rect r = clickRect->rect();
    const float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, e.position, local)) return;
    local -= Vector2{r.x, r.y};
    const float along = axis() == 0 ? local.x - offset_.x : local.y - offset_.y;
    const float val = Mathf::Clamp01(along / size);
    set_normalizedValue(reverse() ? 1 - val : val);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    offset_ = {};
    RectTransform* h = handleRect_.get();
    // Pressing the handle only remembers where it was grabbed, so the value does not jump;
    // UpdateDrag subtracts that offset later. Pressing elsewhere moves the value to the pointer at
    // once, with a zero offset.
    if (h && handleContainer() && RectTransformUtility::RectangleContainsScreenPoint(h, e.position)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, local)) offset_ = local;
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked again for each drag event, so a slider disabled in mid-drag stops following the
    // pointer.
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Reflect can load a value outside the range. It is corrected here without raising the event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.field("fillRect", fillRect_)
        .field("handleRect", handleRect_)
        .field("direction", direction_)
        .field("minValue", min_)
        .field("maxValue", max_)
        .field("wholeNumbers", whole_)
        .field("value", value_)
        .field("onValueChanged", onValueChanged);
    // Clamping cannot be relied on to mend a value that is not a number, so it is replaced on
    // reading. The minimum is visited before this point and is therefore already loaded.
    if (v.reading() && !std::isfinite(value_)) value_ = min_;
}

REGISTER_COMPONENT(Slider) {
    RegisterSelectableMethods(t);
    t.method("set_value", &Slider::set_value);
    t.method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    t.method("set_normalizedValue", &Slider::set_normalizedValue);
}

}  // namespace engine
