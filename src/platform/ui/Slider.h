#pragma once
// Slider: a value between minValue and maxValue (whole numbers when wholeNumbers), shown by
// the fill rectangle (its anchors, or the fill amount of a Filled image) and the handle's
// anchors, along `direction`. Pressing or dragging it (interactable, left button) sets the
// value from the pointer's place along the handle's parent rectangle (else the fill's);
// a press on the handle keeps the grab offset. Dragging starts at once, without a threshold.
// onValueChanged(value) is raised by every change of the value, also from code
// (SetValueWithoutNotify changes it silently). Changing the bounds clamps the value.
#include "platform/ui/Selectable.h"

namespace engine {

class Image;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    SceneEvent<float> onValueChanged;

    RectTransform* fillRect() const { return fillRect_.get(); }
    void set_fillRect(RectTransform* rt);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void set_handleRect(RectTransform* rt);

    float value() const { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);
    float minValue() const { return min_; }
    void set_minValue(float v);
    float maxValue() const { return max_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void set_wholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;
    void Reflect(FieldVisitor& v) override;

  private:
    void Set(float v, bool sendCallback);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    bool MayDrag(const PointerEventData& e) const;
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool reverse() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    RectTransform* fillContainer() const;
    RectTransform* handleContainer() const;

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Vector2 offset_;
};

ENGINE_ENUM_NAMES(Slider::Direction, {"LeftToRight", Slider::Direction::LeftToRight},
                  {"RightToLeft", Slider::Direction::RightToLeft},
                  {"BottomToTop", Slider::Direction::BottomToTop},
                  {"TopToBottom", Slider::Direction::TopToBottom});

}  // namespace engine
