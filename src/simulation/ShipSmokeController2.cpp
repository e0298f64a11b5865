/*
 * Drives five particle systems from the tug's speed and temperature, once per fixed step. Awake
 * asks the scene registry for the tug, and Init takes its limits and listens to its broken event.
 * Step writes sizes, rates and colours and switches sparks and fire, while SmokeOn and SmokeOff
 * switch the smoke emitters. The two paths share overheatOn_, which must match the state of the
 * spark and fire emitters.
 */
#include "simulation/ShipSmokeController2.h"

#include "core/Utils.h"
#include "simulation/ShipController.h"
#include "simulation/ShipPhysic.h"

namespace rivertow {

using namespace engine;

// Channels are clamped and rounded to 0..255 before mixing, and the mix loses its fraction. From
// 1.0 to 0.1 at t 0.5: 255 + (26 - 255) * 0.5 = 140.5, cut to 140, returned as about 0.549. t
// itself is not clamped here.
Color Blend8(Color a, Color b, float t) {
    auto ch = [t](float x, float y) {
        const int xa = static_cast<int>(Mathf::Clamp01(x) * 255.0f + 0.5f);
        const int ya = static_cast<int>(Mathf::Clamp01(y) * 255.0f + 0.5f);
        const int v = static_cast<int>(static_cast<float>(xa) + static_cast<float>(ya - xa) * t);
        return static_cast<float>(v) / 255.0f;
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

void ShipSmokeController2::Reflect(FieldVisitor& v) {
    v.field("whiteSmokeColor", whiteSmokeColor)
        .field("blackSmokeColor", blackSmokeColor)
        .field("whiteSmallSmokeColor", whiteSmallSmokeColor)
        .field("blackSmallSmokeColor", blackSmallSmokeColor)
        .field("overheat", overheat)
        .field("MIN_SizeParticle", MIN_SizeParticle)
        .field("MAX_SizeParticle", MAX_SizeParticle)
        .field("MIN_LifeTimeParticle", MIN_LifeTimeParticle)
        .field("MAX_LifeTimeParticle", MAX_LifeTimeParticle)
        .field("EmissionCountParticle", EmissionCountParticle)
        .field("RaduisParticle", RaduisParticle)
        .field("EmissionCountParticleFire", EmissionCountParticleFire)
        .field("EmissionCountParticleOverheat", EmissionCountParticleOverheat)
        .field("MinTempColorFire", MinTempColorFire)
        .field("MaxTempColorFire", MaxTempColorFire)
        .field("smokeBig", smokeBig)
        .field("smokeSmall", smokeSmall)
        .field("smokeSmall2", smokeSmall2)
        .field("overheatSparks", overheatSparks)
        .field("Fire", Fire);
}

void ShipSmokeController2::Awake() {
    SceneRegistry::Of(this).Ask<ShipController>(this, [this](ShipController* s) { Init(s, false); });
}

void ShipSmokeController2::OnDestroy() {
    if (ShipController* s = ship.get()) s->onBroken.Remove(this, &ShipSmokeController2::onBroken);
}

// Leaving the old tug's event first keeps a single subscription when Init runs again with the same
// tug. With a maxTemp of 120 the fire colour shifts between 100 and 110. A null tug leaves the
// limits as they were and turns every emitter off.
void ShipSmokeController2::Init(ShipController* t, bool smokeOff) {
    if (ShipController* old = ship.get()) old->onBroken.Remove(this, &ShipSmokeController2::onBroken);
    ship = t;
    if (t) {
        overheatTemp = t->maxTemp - 20;
        minMaxTempForColorFire = {t->maxTemp - 20, t->maxTemp - 10};
        if (ShipPhysic* p = t->shipPhysic.get()) max_speed = p->maxSpeed;
        t->onBroken.Add(this, &ShipSmokeController2::onBroken);
    }
    // Must be set before SmokeOff, which calls Init while the flag is false; the two would
    // otherwise call each other without end.
    isInit = true;
    if (smokeOff || !t || !t->enabled()) SmokeOff();
}

// Clearing isEnable stops Step, which could otherwise relight the sparks of a broken tug that is
// still hot. After a repair only the smoke restarts here; sparks and fire wait for Step to want
// them.
void ShipSmokeController2::onBroken(bool broken) {
    if (broken) {
        SmokeOff();
        isEnable = false;
    } else {
        SmokeOn();
        isEnable = true;
    }
}

void ShipSmokeController2::SmokeOff() {
    if (!isInit) Init(nullptr, false);
    for (ParticleSystem* p :
         {smokeSmall.get(), smokeSmall2.get(), smokeBig.get(), overheatSparks.get(), Fire.get()})
        if (p) p->emission.enabled = false;
    // Keeps the flag in line with the emitters just disabled, so a later Step that wants sparks
    // sees a change and enables them again.
    overheatOn_ = false;
}

void ShipSmokeController2::SmokeOn() {
    if (!isInit) Init(nullptr, false);
    for (ParticleSystem* p : {smokeSmall.get(), smokeSmall2.get(), smokeBig.get()})
        if (p) {
            p->emission.enabled = true;
            if (!p->isPlaying()) p->Play();
        }
}

float ShipSmokeController2::fromSpeed(Vector2 range, float v) const {
    return Utils::remap(0, max_speed, range.x, range.y, v);
}

void ShipSmokeController2::FixedUpdate() {
    if (isInit && isEnable) Step();
}

void ShipSmokeController2::Step() {
    ShipController* s = ship.get();
    if (!s) return;
    const float v = s->currentSpeed;
    if (ParticleSystem* big = smokeBig.get()) {
        // Both bounds of the random size move with speed: with the default ranges, 0.2 to 0.4 at
        // rest and 0.4 to 0.8 at max_speed.
        big->main.startSize = MinMaxCurve(fromSpeed(MIN_SizeParticle, v), fromSpeed(MAX_SizeParticle, v));
        big->main.startLifetime =
            MinMaxCurve(fromSpeed(MIN_LifeTimeParticle, v), fromSpeed(MAX_LifeTimeParticle, v));
        big->emission.rateOverTime = fromSpeed(EmissionCountParticle, v);
        big->shape.radius = fromSpeed(RaduisParticle, v);
    }
    if (ParticleSystem* f = Fire.get()) f->emission.rateOverTime = fromSpeed(EmissionCountParticleFire, v);
    if (ParticleSystem* o = overheatSparks.get())
        o->emission.rateOverTime = fromSpeed(EmissionCountParticleOverheat, v);
    engineFlood = s->CollingSystem > 0.5f;
    const float temp = s->Temperature();
    // The smoke darkens over a band of 20 degrees centred on maxTemp: for a maxTemp of 120, 110
    // gives 0, 120 gives 0.5 and 130 gives 1.
    const float h = Utils::remap(s->maxTemp - 10, s->maxTemp + 10, 0, 1, temp);
    tempNormalized = h;
    Color big = Blend8(whiteSmokeColor, blackSmokeColor, h);
    Color small = Blend8(whiteSmallSmokeColor, blackSmallSmokeColor, h);
    const Color fire = Blend8(MinTempColorFire, MaxTempColorFire,
                              Utils::remap(minMaxTempForColorFire.x, minMaxTempForColorFire.y, 0, 1, temp));
    // Cooling suppresses the sparks of an overheated engine but not those of the turbo.
    const bool wanted = (temp > s->maxTemp && !engineFlood) || s->isTurbo;
    // Acting only on a change avoids calling Play again on every step.
    if (wanted != overheatOn_) {
        overheatOn_ = wanted;
        for (ParticleSystem* p : {overheatSparks.get(), Fire.get()}) {
            if (!p) continue;
            p->emission.enabled = wanted;
            if (wanted) p->Play();
        }
    }
    // Replaces the blended smoke colours before they are written below; tempNormalized and the
    // fire colour still follow the real temperature.
    if (engineFlood) {
        big = whiteSmokeColor;
        small = whiteSmallSmokeColor;
    }
    if (ParticleSystem* p = smokeBig.get()) p->main.startColor = big;
    for (ParticleSystem* p : {smokeSmall.get(), smokeSmall2.get()})
        if (p) p->main.startColor = small;
    if (ParticleSystem* f = Fire.get()) f->main.startColor = fire;
}

REGISTER_COMPONENT(ShipSmokeController2) {
    t.method("SmokeOff", &ShipSmokeController2::SmokeOff).method("SmokeOn", &ShipSmokeController2::SmokeOn);
}

}  // namespace rivertow
