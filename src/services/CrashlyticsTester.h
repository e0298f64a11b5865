#pragma once
// CrashlyticsTester: reports a test error to the error log every 10 s of game time (where a
// crash-report service would pick it up); the game goes on running.
#include "platform/Platform.h"

namespace rivertow {

class CrashlyticsTester : public engine::Component {
  public:
    float m_Timer = 0;
    static constexpr const char* kMessage = "test exception for firebase, please ignore";

    void Update() override;
};

}  // namespace rivertow
