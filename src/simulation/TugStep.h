#pragma once
// The tug's gauges (turbo, engine temperature, health, fuel, the broken state) and their
// rules as plain calculations: a fixed step, and each gauge's setter, take the gauges and give
// the new gauges plus the notices the tug raises as events, in the order they happen. The
// tug (`ShipController`) keeps no rule of its own: it feeds these and raises what they report,
// so what its panel shows is what these computed.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/tween/Ease.h"

namespace rivertow {

struct TugGauges {
    float turbo = 1;          // TurboCount, 0..1
    bool turboOn = false;     // isTurbo: held with gauge left
    bool turboWasOn = false;  // OnceTurbo: turboOn of the step before
    float temperature = 35;
    float heals = 100;
    float fuel = 0;
    bool broken = false;
    bool manualControl = true;
};

// The tug's tuning (signed rates, added as they are each step).
struct TugTuning {
    float TurboConsumableX = -0.5f;
    float TurboRechargeX = 0.5f;
    engine::Ease TurboRechargeEase = engine::Ease::Linear;
    float TurboHeat = 5;
    float TurboFuelConsumable = 2;
    float kUpTemp = 1;
    float kWaveTemp = 1;
    float minTemp = 0, maxTemp = 0;
    float kHealsMinTemp = 0, kHealsMaxTemp = 0;
    float kHeals = 1;
    float CollingSystem = 0;
    float kCooling = 5;
    float IdleConsumption = 1, DriveConsumption = 2;
    float kFuelConsumption = 1;
};

// What the step reads from outside the gauges.
struct TugStepInput {
    float step = 0.02f;
    bool isInit = true;      // before Init the tug reads its fuel as 1
    bool turboHeld = false;  // isTurboEnable
    float power = 0;
    // Heating runs only for a working tug outside the main tutorial; the two readings below
    // are only looked at then.
    bool mainTutorial = false;
    bool coolingSliderActive = false;
    float waveDistance = -9999;  // to the nearest wave; below -999 when there is none
    float damageCoef = 1;
    bool immortal = false;
};

// One event the tug raises, with its value.
struct TugNotice {
    enum class Kind : std::uint8_t {
        TurboEnable,         // onTurboEnable(flag)
        TurboCount,          // onTurboCountChange(value)
        ShipDamage,          // the damage effects: ShipDamage(value, flag = heat)
        Damaged,             // OnDamaged
        DamageKeep,          // onDamageKeep
        Broken,              // onBroken(flag)
        DamageKeepFrozz,     // onDamageKeepFrozz
        DamageKeepOverheap,  // onDamageKeepOverheap
        FuelLoss,            // onFuelLoss
        FuelChange,          // onFuelchange(value)
    };
    Kind kind;
    float value = 0;
    bool flag = false;
};

// The notices of one step, in order (a step raises at most a few dozen).
class TugNotices {
  public:
    static constexpr std::size_t kCapacity = 48;
    void add(TugNotice n) {
        if (size_ < kCapacity) items_[size_++] = n;
    }
    std::size_t size() const { return size_; }
    const TugNotice& operator[](std::size_t i) const { return items_[i]; }
    const TugNotice* begin() const { return items_.data(); }
    const TugNotice* end() const { return items_.data() + size_; }

  private:
    std::array<TugNotice, kCapacity> items_{};
    std::size_t size_ = 0;
};

// The gauges' setters: clamping, the broken state they switch and the notices they raise.
void TugSetBroken(TugGauges& g, bool value, TugNotices& out);
void TugSetHeals(TugGauges& g, float value, bool isInit, TugNotices& out);
void TugSetTemperature(TugGauges& g, float value, const TugTuning& t, TugNotices& out);
void TugSetFuel(TugGauges& g, float value, TugNotices& out);

// One fixed step: turbo drain and recharge, heating, cold and heat damage, cooling, fuel
// burn and the immortal tug's protection.
void TugStep(TugGauges& g, const TugTuning& t, const TugStepInput& in, TugNotices& out);

}  // namespace rivertow
