#pragma once
// ScrollRect: a scroll view. Dragging moves `content` (anchored position) inside the
// viewport (the viewport rectangle, or the scroll rect's own) along the allowed axes:
//   movementType Unrestricted  content goes anywhere
//                Elastic       content may be pulled past its edges with growing resistance
//                              and springs back in `elasticity` seconds
//                Clamped       content stays within its edges
// On release the content keeps its velocity when `inertia` is set, slowing by
// decelerationRate per second (0.135: to 13.5 % in one second; below 1 px/s it stops). The
// wheel scrolls scrollSensitivity pixels a notch. Motion runs on real time in LateUpdate.
// normalizedPosition is (0, 0) at the bottom-left of the content, (1, 1) at the top-right;
// onValueChanged(normalizedPosition) is raised whenever the content or the bounds moved.
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    SceneEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = IsFinite(v) ? v : Vector2{}; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition();
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition();
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // The viewport rectangle in use.
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

  private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Bounds GetContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();
    static float RubberDelta(float overStretching, float viewSize);

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_, contentStartPosition_;
    Bounds viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
};

ENGINE_ENUM_NAMES(ScrollRect::MovementType, {"Unrestricted", ScrollRect::MovementType::Unrestricted},
                  {"Elastic", ScrollRect::MovementType::Elastic},
                  {"Clamped", ScrollRect::MovementType::Clamped});

}  // namespace engine
