/*
 * Turns game events into short device vibrations. OneShot and StartTikTik both ask isEnabled first
 * and set up the platform vibration on first use, sharing isInit so that it happens once. They
 * also share isTikTik: after StartTikTik sets it, both return without playing until AllVibraOff
 * clears it.
 */
#include "core/Vibra.h"

#include <algorithm>
#include <exception>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Vibration.h"

namespace rivertow {

bool Vibra::isEnabled() {
    if (DataManager* d = _data.get()) return d->player.isVibra;
    // The handle is read again after this request because the store may answer during the call; if
    // it has not, the default applies.
    if (DataManager::instance) DataManager::getInstance([](DataManager* d) { _data = d; });
    if (DataManager* d = _data.get()) return d->player.isVibra;
    return true;
}

Vibra::Pulse Vibra::HitPulse(float force) {
    const float v = Utils::remap(minMaxHit.x, minMaxHit.y, minMaxForce.x, minMaxForce.y, force);
    const float a = v < 0.004f ? 0.004f : std::min(v, 1.0f);
    if (a <= 0) return {};
    // Length falls as strength rises: a = 0.5 gives 25 ms at amplitude 25, while a = 1 gives 0 ms,
    // raised to 10, at amplitude 50.
    const float ms = engine::Mathf::Clamp(50.0f - 50.0f * a, 10.0f, 50.0f);
    const float amp = engine::Mathf::Clamp(50.0f * a, 20.0f, 255.0f);
    return {static_cast<int>(ms), static_cast<int>(amp)};
}

void Vibra::OneShot(Type type, float force) {
    if (isTikTik || !isEnabled()) return;
    try {
        if (!isInit) {
            engine::Vibration::Init();
            // Set only after Init returns, so an Init that throws is tried again next time.
            isInit = true;
        }
        if (type == Type::Select) {
            engine::Vibration::Vibrate(static_cast<int>(TimeVibra), IntensivVibra);
        } else {
            Pulse p = HitPulse(force);
            if (p.ms > 0) engine::Vibration::Vibrate(p.ms, p.amplitude);
        }
    } catch (const std::exception& e) {
        if (Utils::isDebug) Utils::Log(std::string("Vibra: error, will continue work. ") + e.what());
    }
}

void Vibra::StartTikTik() {
    if (isTikTik || !isEnabled()) return;
    isTikTik = true;
    try {
        if (!isInit) {
            engine::Vibration::Init();
            isInit = true;
        }
        engine::Vibration::Vibrate(static_cast<int>(TimeVibra), IntensivVibra);
    } catch (const std::exception&) {
        if (Utils::isDebug) Utils::Log("Vibra: error, will continue work");
    }
}

void Vibra::AllVibraOff() {
    if (isEnabled()) isTikTik = false;
}

}  // namespace rivertow
