/*
 * Sums frame time and, once past ten seconds, logs one error and restarts from zero.
 */
#include "services/CrashlyticsTester.h"

namespace rivertow {

void CrashlyticsTester::Update() {
    m_Timer += engine::Time::deltaTime();
    if (m_Timer <= 10) return;
    m_Timer = 0;
    engine::Log::Error(kMessage);
}

REGISTER_COMPONENT(CrashlyticsTester) {}

}  // namespace rivertow
