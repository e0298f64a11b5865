/*
 * Advances the tug's gauges in place and appends a notice for what happens on the way. TugStep
 * changes heals, temperature and fuel through the setters, which may in turn switch the broken
 * state. Its stages depend on their order: the turbo state is settled first because heating and
 * fuel burn read it, and protection comes last so that it can override the step's losses.
 */
#include "simulation/TugStep.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "platform/Math.h"

namespace rivertow {

namespace {

using Kind = TugNotice::Kind;

// Below this the turbo gauge reads empty (never more than half of one step's drain).
constexpr float kTurboResidue = 1e-4f;

// The fuel as the tug reads it: 1 before Init.
float readFuel(const TugGauges& g, bool isInit) {
    return isInit ? g.fuel : 1.0f;
}

}  // namespace

// Raises a notice on a change only, so the other setters may call it each step.
void TugSetBroken(TugGauges& g, bool value, TugNotices& out) {
    if (value != g.broken) out.add({Kind::Broken, 0, value});
    g.broken = value;
}

// The thresholds test the unclamped value. Between 0 and 100 the broken state is left alone here,
// though TugSetFuel may still clear it; at 100 an initialised tug also needs fuel to be repaired.
void TugSetHeals(TugGauges& g, float value, bool isInit, TugNotices& out) {
    g.heals = engine::Mathf::Clamp(value, 0.0f, 100.0f);
    out.add({Kind::Damaged});
    if (value < 90) out.add({Kind::DamageKeep});
    if (value <= 0)
        TugSetBroken(g, true, out);
    else if (value >= 100 && (!isInit || g.fuel > 0))
        TugSetBroken(g, false, out);
}

// Warnings are raised on each call, not just on crossing: with maxTemp 100, every value above 90
// reports overheating.
void TugSetTemperature(TugGauges& g, float value, const TugTuning& t, TugNotices& out) {
    g.temperature = engine::Mathf::Clamp(value, 0.0f, 120.0f);
    if (value < t.minTemp) out.add({Kind::DamageKeepFrozz});
    if (value > t.maxTemp - 10) out.add({Kind::DamageKeepOverheap});
}

// Running dry also drops manual control, which stops the fuel burn in TugStep.
void TugSetFuel(TugGauges& g, float value, TugNotices& out) {
    g.fuel = value;
    if (value <= 0) {
        TugSetBroken(g, true, out);
        g.manualControl = false;  // silently: no onManualControl
        out.add({Kind::FuelLoss});
    } else if (g.heals > 0) {
        TugSetBroken(g, false, out);
    }
    out.add({Kind::FuelChange, g.fuel});
}

void TugStep(TugGauges& g, const TugTuning& t, const TugStepInput& in, TugNotices& out) {
    const float step = in.step;
    // Turbo state.
    g.turboOn = in.turboHeld && g.turbo > 0;
    if (g.turboOn != g.turboWasOn) out.add({Kind::TurboEnable, 0, g.turboOn});
    g.turboWasOn = g.turboOn;
    // Drain.
    if (g.turboOn && g.turbo > 0) {
        // By default a step takes 0.5 * 0.02 = 0.01, so a full gauge lasts 100 steps. The notice
        // that turbo is off follows on the next step.
        g.turbo = engine::Mathf::Clamp01(g.turbo + t.TurboConsumableX * step);
        // Single-precision steps leave a rounding remainder (about 1e-6) where the gauge should
        // read empty; a residue that small counts as empty, so the gauge runs out on its step.
        const float residue = std::min(kTurboResidue, 0.5f * std::fabs(t.TurboConsumableX * step));
        if (g.turbo < residue) g.turbo = 0;
        out.add({Kind::TurboCount, g.turbo});
    }
    // Recharge.
    if (!in.turboHeld && g.turbo < 1) {
        // The ease is fed the missing part, so with Linear the recharge slows as the gauge fills:
        // 0.005 per default step at 0.5.
        const float e = engine::Easing::Evaluate(t.TurboRechargeEase, 1 - g.turbo);
        g.turbo = engine::Mathf::Clamp01(g.turbo + t.TurboRechargeX * e * step);
        out.add({Kind::TurboCount, g.turbo});
    }
    // Heating.
    if (!g.broken && !in.mainTutorial) {
        const float k = in.coolingSliderActive ? 1.0f : 3.0f;
        if (in.power > 0.5f) {
            const float d = in.waveDistance;
            float w = 1;
            // A wave at distance 50 gives factor 1, at 25 it gives 2 and at 0 it gives 3, before
            // the other factors.
            if (d > -999) w = Utils::remap(50, 0, 1, 3, d) * t.kWaveTemp * (g.turboOn ? t.TurboHeat : 1.0f);
            TugSetTemperature(g, g.temperature + k * t.kUpTemp * w * step, t, out);
        } else if (g.temperature < t.minTemp) {
            TugSetTemperature(g, g.temperature + k * t.kUpTemp * step, t, out);
        }
    }
    // Cold damage.
    if (g.temperature < t.minTemp) {
        // The rate is signed and added: -10 with step 0.02, kHeals 1 and damageCoef 1 takes 0.2
        // off.
        const float d = t.kHealsMinTemp * step / t.kHeals * in.damageCoef;
        out.add({Kind::ShipDamage, d, false});
        TugSetHeals(g, g.heals + d, in.isInit, out);
    }
    // Heat damage (twice above maxTemp).
    if (g.temperature > t.maxTemp - 10) {
        const float d = t.kHealsMaxTemp * step / t.kHeals * in.damageCoef;
        out.add({Kind::ShipDamage, d, true});
        TugSetHeals(g, g.heals + d, in.isInit, out);
        if (g.temperature > t.maxTemp) TugSetHeals(g, g.heals + d, in.isInit, out);
    }
    // Cooling.
    if (!g.broken) TugSetTemperature(g, g.temperature + t.CollingSystem * t.kCooling * step, t, out);
    // Raises the floor from the setter's 0 to 20, for a broken tug as well.
    TugSetTemperature(g, engine::Mathf::Clamp(g.temperature, 20.0f, 120.0f), t, out);
    // Fuel.
    if (g.manualControl) {
        const float c = in.power > 0 ? t.DriveConsumption * (g.turboOn ? t.TurboFuelConsumable : 1.0f)
                                     : t.IdleConsumption;
        TugSetFuel(g, readFuel(g, in.isInit) + c * step / t.kFuelConsumption, out);
    }
    // Protection.
    if (in.immortal) {
        // Health comes first because TugSetFuel clears the broken state only when heals are above
        // 0.
        if (g.heals < 10) TugSetHeals(g, 50, in.isInit, out);
        if (readFuel(g, in.isInit) < 10) TugSetFuel(g, 50, out);
    }
}

}  // namespace rivertow
