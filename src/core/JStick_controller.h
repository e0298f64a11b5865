#pragma once
// JStick_controller: the on-screen joystick that drives the crane cart. Dragging moves the
// knob up to maxRadius from its base and reports each axis in -1..1; the keys A, W, S, D
// drive it through the "Horizontal" and "Vertical" axes.
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/EventSystem.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace rivertow {

class JStick_controller : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
  public:
    enum class JStickType { _3D = 0, Horizontal = 1, vertical = 2 };

    engine::Ref<engine::Canvas> canvas;
    std::vector<engine::Ref<engine::RectTransform>> Arms;
    engine::Ref<engine::RectTransform> button;  // the knob
    JStickType type = JStickType::_3D;
    float maxRadius = 100;
    bool isRotateArms = false;
    engine::SceneEvent<engine::Vector2> OnMoveVector2;
    engine::SceneEvent<float> OnMoveDeltaAbs;
    engine::SceneEvent<> OnPointDown, OnPointUp;

    engine::Vector2 result() const { return result_; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

  private:
    engine::Vector2 startPositionTouch, dir, delta, result_, newPos;
    float dist = 0, angle = 0;
    engine::Ref<engine::RectTransform> rectTransform_;
};

}  // namespace rivertow
