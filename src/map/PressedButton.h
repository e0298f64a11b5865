#pragma once
// PressedButton: the plus or minus button of a counter. A tap steps once (on release); held,
// it steps first after 0.5 s and then faster and faster (each wait 0.75 of the one before,
// kept within 0.05 .. 1 s), and the release of a press that has repeated adds no step. The
// owner sets the step action (+1 or -1 by m_IsIncrease) and an action run on every release.
// Waits run on real time, so a counter keeps stepping while the game time is stopped.
//
// The button receives the pointer's down and up itself. ButtonClick is the step of a plain
// click binding; a button must use one of the two ways only: a scene that binds ButtonClick to
// the click of a button whose pointer presses this component already steps would step twice,
// so that binding is dropped with a designer-data warning.
#include <functional>

#include "platform/Platform.h"
#include "platform/ui/EventSystem.h"

namespace rivertow {

class PressedButton : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
  public:
    static constexpr float kFirstInterval = 0.5f;
    static constexpr float kIntervalFactor = 0.75f;
    static constexpr float kMinInterval = 0.05f;
    static constexpr float kMaxInterval = 1.0f;

    bool m_IsIncrease = true;
    std::function<void(int)> _pressAction;
    std::function<void()> _unpressAction;
    bool _buttonPressed = false;
    bool _isClickDisabled = false;

    void SetAction(std::function<void(int)> _action) { _pressAction = std::move(_action); }
    void SetUnpressAction(std::function<void()> _action) { _unpressAction = std::move(_action); }
    int Step() const { return m_IsIncrease ? 1 : -1; }

    // One step for a click binding (see above).
    void ButtonClick();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Routine repeat();
    void press();
    void release();
    engine::Coroutine repeat_{};
    bool repeating_ = false;
};

}  // namespace rivertow
