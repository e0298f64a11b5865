#pragma once
// ScreenDimmer: keeps the screen awake while the player plays. The screen may sleep once no
// touch has been on it for m_SleepModeTimer seconds of game time (so never while the game
// is paused). Persistent.
#include "platform/Platform.h"

namespace rivertow {

class ScreenDimmer : public engine::Component {
  public:
    float m_SleepModeTimer = 180;
    float m_Timer = 0;

    void Reflect(engine::FieldVisitor& v) override { v.field("m_SleepModeTimer", m_SleepModeTimer); }
    void Awake() override;
    void Update() override;

  private:
    engine::Routine keepAwake();
};

}  // namespace rivertow
