#pragma once
// ButtonV2: the hold button of the voyage controls (throttle, turbo, lock controls) and of
// the yard's crane. Pressing it (pointer or its keyboard key) slides its face down and raises
// onDown; releasing slides it back and raises onUp. Events go out only while the game time
// scale is exactly 1: a press during a pause moves the face and is sent when time runs again.
// A frame gap over 0.3 s of real time (the app was suspended) releases the face and sends onUp.
#include "platform/Platform.h"
#include "platform/input/KeyCode.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace engine {
class Image;
}

namespace rivertow {

class ButtonV2 : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
  public:
    engine::Ref<engine::Image> MovedButton;
    engine::Color NormalColor = engine::Color::white();
    engine::Color DisabledColor = engine::Color(0.6f, 0.6f, 0.6f, 1);
    float TimeAnimation = 1;
    engine::Ease TypeAnimation = engine::Ease::Flash;
    engine::KeyCode key = engine::KeyCode::None;
    bool isDebug = false;  // kept for scene data; not read

    engine::SceneEvent<> onDown;
    engine::SceneEvent<> onUp;

    bool isPressed = false;
    bool keyHeld_ = false;  // the key pressed this button and holds it
    bool isInit = false;
    engine::Vector3 startPosition;
    engine::Vector3 generalPosition;
    bool once = true;
    double lastTime = 0;
    bool isOnceRefrash = true;

    // Frame gaps longer than this (real seconds) count as a suspension.
    static constexpr double kStallGap = 0.3;

    void Down();
    void Up();
    bool Interacteble() const { return _interacteble; }
    void set_Interacteble(bool v);
    void setInteractable(bool a);  // colour only
    void RefrashButton();
    // Slides the face to its pressed place / back to its laid-out place (the panel's slide-in).
    void DownAnim();
    void UpAnim();
    // The creation step: remembers the face's laid-out place (once).
    void InitButton();

    void OnPointerDown(engine::PointerEventData&) override { Down(); }
    void OnPointerUp(engine::PointerEventData&) override { Up(); }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void moveFace(engine::Vector2 to);
    bool _interacteble = true;
    engine::Tween move_;
};

}  // namespace rivertow
