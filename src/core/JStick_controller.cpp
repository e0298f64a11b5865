/*
 * Turns drags of a knob, or the movement keys, into a direction sent through OnMoveVector2. A
 * press stores the touch position, each drag moves the knob by the distance from it, limits and
 * reports the result, and a release puts everything back to zero. Keys go through the same event
 * but leave the knob and result() alone.
 */
#include "core/JStick_controller.h"

#include "core/Utils.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

void JStick_controller::Reflect(engine::FieldVisitor& v) {
    v.field("canvas", canvas)
        .field("Arms", Arms)
        .field("button", button)
        .field("stickType", type)  // "type" names the component in scene data
        .field("maxRadius", maxRadius)
        .field("isRotateArms", isRotateArms)
        .field("OnMoveVector2", OnMoveVector2)
        .field("OnMoveDeltaAbs", OnMoveDeltaAbs)
        .field("OnPointDown", OnPointDown)
        .field("OnPointUp", OnPointUp);
}

void JStick_controller::Start() {
    rectTransform_ = engine::RectTransform::Of(gameObject());
    dir = {0, 0};
    OnMoveVector2.Invoke({0, 0});
}

void JStick_controller::OnPointerDown(engine::PointerEventData& e) {
    startPositionTouch = e.position;
    OnPointDown.Invoke();
}

void JStick_controller::OnDrag(engine::PointerEventData& e) {
    engine::RectTransform* knob = button.get();
    if (!knob) return;
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // Pointer positions are in screen pixels and the knob's in canvas units, hence the division:
    // 30 pixels at a scale factor of 1.5 move it by 20. The axis locks come before the length is
    // taken, so the radius limit sees the locked axis alone.
    newPos = knob->anchoredPosition() + (e.position - startPositionTouch) / scale;
    if (type == JStickType::Horizontal) newPos.y = 0;
    if (type == JStickType::vertical) newPos.x = 0;
    dist = newPos.magnitude();
    const engine::Vector2 direction = dist > 0.00001f ? newPos / dist : engine::Vector2{0, 0};
    // With maxRadius 100, a knob pulled to (120, 160) has length 200 and direction (0.6, 0.8), and
    // is put back on the rim at (60, 80).
    if (dist >= maxRadius) {
        newPos = direction * maxRadius;
        dist = maxRadius;
    }
    // The arms trail between base and knob at a half, a quarter, a sixth of its distance and so
    // on: 50, 25 and 16.7 for a distance of 100.
    for (std::size_t i = 0; i < Arms.size(); ++i)
        if (engine::RectTransform* arm = Arms[i].get())
            arm->set_anchoredPosition(direction * (dist / (2.0f + 2.0f * static_cast<float>(i))));
    if (isRotateArms && !Arms.empty() && Arms[0]) {
        angle = engine::Vector2::SignedAngle({0, 1}, direction);
        Arms[0]->transform()->set_localAngle(angle);
    }
    knob->set_anchoredPosition(newPos);
    result_ = {Utils::remap(-maxRadius, maxRadius, -1, 1, newPos.x),
               Utils::remap(-maxRadius, maxRadius, -1, 1, newPos.y)};
    OnMoveVector2.Invoke(result_);
    // This is the squared length of the result, so half deflection along one axis reports 0.25.
    OnMoveDeltaAbs.Invoke(result_.x * result_.x + result_.y * result_.y);
    // The next drag is measured from where the knob ended up, not from the last touch, so a
    // pointer beyond the rim keeps steering it. This needs the knob's world position and the
    // pointer position to share one coordinate space.
    const engine::Vector3 w = knob->transform()->position();
    startPositionTouch = {w.x, w.y};
}

// Listeners of the two move events run while the knob is still displaced, though result() is
// already zero; OnPointUp comes after knob and arms are back at the base.
void JStick_controller::OnPointerUp(engine::PointerEventData&) {
    result_ = {0, 0};
    OnMoveVector2.Invoke({0, 0});
    OnMoveDeltaAbs.Invoke(0);
    if (engine::RectTransform* knob = button.get()) knob->set_anchoredPosition({0, 0});
    for (auto& arm : Arms)
        if (arm) arm->set_anchoredPosition({0, 0});
    OnPointUp.Invoke();
}

void JStick_controller::Update() {
    using engine::Input;
    using engine::KeyCode;
    const KeyCode keys[] = {KeyCode::A, KeyCode::W, KeyCode::S, KeyCode::D};
    bool held = false, released = false;
    for (KeyCode k : keys) {
        held = held || Input::GetKey(k);
        released = released || Input::GetKeyUp(k);
    }
    // A held key wins over one released in the same frame. Letting go of the last key sends a
    // single zero, and idle frames send nothing, so the keyboard does not overwrite a drag.
    if (held) {
        dir = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
        OnMoveVector2.Invoke(dir);
    } else if (released) {
        dir = {0, 0};
        OnMoveVector2.Invoke(dir);
    }
}

REGISTER_COMPONENT(JStick_controller) {}

}  // namespace rivertow
