/*
 * Waits a short real-time delay after being enabled, then stops and replays the effect, or does
 * nothing if no effect is set by then.
 */
#include "cargo/EnableParticle.h"

namespace rivertow {

void EnableParticle::Reflect(engine::FieldVisitor& v) {
    v.field("PS", PS);
}

void EnableParticle::OnEnable() {
    if (!PS) PS = GetComponent<engine::ParticleSystem>();
    StartCoroutine(Delay());
}

engine::Routine EnableParticle::Delay() {
    co_await engine::WaitForSecondsRealtime(kDelay);
    if (!PS) co_return;
    PS->Stop();
    PS->Play();
    PS->Play();
}

REGISTER_COMPONENT(EnableParticle) {}

}  // namespace rivertow
