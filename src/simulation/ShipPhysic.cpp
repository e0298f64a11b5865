/*
 * Moves the tug by applying forces to its hull bodies once per fixed step, after Init has bound
 * the controller and the water has been found. Step reports the stern's speed to the controller,
 * damps roll, and then either takes the throttle or runs an automatic stop, which startStop,
 * DeselerateStopStep and stopEnd carry from arming to the end callback. Thrust and the wave push
 * come last. A broken tug gets only the speed report and the damping.
 */
#include "simulation/ShipPhysic.h"

#include <cmath>

#include "core/Utils.h"
#include "core/records/DM_capitan.h"
#include "simulation/ShipController.h"
#include "simulation/SimulationInterfaces.h"
#include "simulation/WaterRecords.h"
#include "simulation/WaveGenerator.h"
#include "simulation/WeatherController.h"

namespace rivertow {

void ShipPhysic::Reflect(engine::FieldVisitor& v) {
    v.field("MotorPosition", MotorPosition)
        .field("maxForce", maxForce)
        .field("maxSpeed", maxSpeed)
        .field("maxSpeedUp", maxSpeedUp)
        .field("WaveForce", WaveForce)
        .field("TurboSpeed", TurboSpeed)
        .field("TurboHeat", TurboHeat)
        .field("kWaveP", kWaveP)
        .field("kWaveS", kWaveS)
        .field("minDelta", minDelta);
}

// Call once per tug: WaveForce and TurboHeat are multiplied in place, so a second call would scale
// them again. The skill value replaces TurboSpeed but multiplies TurboHeat.
void ShipPhysic::Init(ShipController* s, DM_capitan* _Capitan) {
    if (!s) return;
    shipController = engine::Ref<ShipController>(s);
    controller = s;
    s->ShipPhysInit(this);
    if (!s->Bodys.empty() && s->Bodys[0] && s->Bodys[0]->body) linerDrag = s->Bodys[0]->body->drag();
    WaveForce *= s->mass;
    engine::SceneRegistry::Of(this).Ask<WaveGenerator>(this, [this](WaveGenerator* w) { WaterGetted(w); });
    if (_Capitan) {
        DM_skill* skill = nullptr;
        int level = -1;
        if (_Capitan->isSkillExist(DM_skill::Type::TurboSpeed, skill, level) && skill)
            TurboSpeed = skill->GetValueByLevel(level);
        skill = nullptr;
        level = -1;
        if (_Capitan->isSkillExist(DM_skill::Type::TurboHeat, skill, level) && skill)
            TurboHeat *= skill->GetValueByLevel(level);
    }
}

void ShipPhysic::WaterGetted(WaveGenerator* hub) {
    if (!hub) return;
    waveGen = engine::Ref<WaveGenerator>(hub);
    isInit = true;
}

void ShipPhysic::ShipPhysUpdate() {
    if (!shipController || !controller) return;
    power = controller->ManualControll() ? controller->PhysPower() : 0.0f;
}

// Scales from the drag taken in Init, not the current one, so repeated calls don't build up. A
// body at depth -1.5 gets linerDrag * k, one at -3 three times that.
void ShipPhysic::setLineDrag(float k) {
    ShipController* s = shipController.get();
    if (!s) return;
    for (const auto& b : s->Bodys)
        if (b && b->body) b->body->set_drag(linerDrag * k * Utils::remap(-1.5f, -3, 1, 3, b->Depth));
}

void ShipPhysic::testStop() {
    ShipController* s = shipController.get();
    if (!s) return;
    startStop(engine::Vector3(s->GeneralX() + 50, 1, 0), [] { DebugLog("test Stop"); });
}

void ShipPhysic::FixedUpdate() {
    if (!isInit || !shipController) return;
    Step();
}

void ShipPhysic::startStop(engine::Vector3 pos, std::function<void()> callback) {
    DeselerateStopCor = true;
    stopTarget_ = pos;
    stopCallback_ = std::move(callback);
}

void ShipPhysic::stopEnd() {
    addVelocity = engine::Vector3{};
    DeselerateStopCor = false;
    // The callback is moved out and the stop state cleared before it runs, so it can start another
    // stop without having it wiped here.
    auto cb = std::move(stopCallback_);
    stopCallback_ = nullptr;
    if (cb) cb();
}

bool ShipPhysic::DeselerateStopStep() {
    ShipController* s = shipController.get();
    if (!s || s->Bodys.empty() || !s->Bodys.back() || !s->Bodys.back()->body) return false;
    engine::Rigidbody2D* bow = s->Bodys.back()->body.get();
    float S = stopTarget_.x - bow->transform()->position().x;
    if (!(S > 1)) {
        stopEnd();
        return true;
    }
    const float v = currentSpeed;
    S = std::max(stopTarget_.x - bow->transform()->position().x, 0.1f);
    // Braking force is v * v / (2 * S) times mass: at speed 4, 20 units out and mass 25 it is 16 /
    // 40 * 25 = 10; at 2 units it is 100.
    const float a = v * v / (2 * S) * s->mass;
    // Far out, below top speed and with little braking needed, the bow is still pulled towards the
    // target, so a stop armed at standstill isn't ended by the low-speed test below.
    if (S > 10 && v < maxSpeed && a < 300) {
        bow->AddForce(engine::Vector2(maxForce * Utils::remap(10, 0, 5, 1, S), 0));
        return false;
    }
    addVelocity = engine::Vector3(-a, 0, 0);
    bow->AddForce(engine::Vector2(-a, 0));
    // The barge is braked too, in proportion to its masses over the tug's; otherwise it would keep
    // its momentum while the tug slows.
    IPlatform* barge = s->_platformObject.alive() ? s->_platform : nullptr;
    if (barge && s->mass > 0) {
        const auto cargo = barge->PlatformCargoBodies();
        if (!cargo.empty() && cargo.front()) {
            const float m1 = cargo.front()->mass();
            for (engine::Rigidbody2D* c : cargo)
                if (c) c->AddForce(engine::Vector2(-a * 2 * m1 / s->mass, 0));
        }
        if (engine::Rigidbody2D* last = barge->PlatformLastBody())
            last->AddForce(engine::Vector2(-a * 1.5f * barge->PlatformAllMass() / s->mass, 0));
    }
    if (v < 0.1f) {
        stopEnd();
        return true;
    }
    return false;
}

void ShipPhysic::Step() {
    ShipController* s = shipController.get();
    if (!s || !controller) return;
    ShipPhysUpdate();
    if (maxSpeed <= 0) {
        DebugLog(
            "Полундра! максимальная скорость сломана. корабль не может плыть. устанавливаю стандартную "
            "скорость.");
        maxSpeed = 10;
    }
    if (s->Bodys.size() < 3 || !s->Bodys[0] || !s->Bodys[0]->body || !s->Bodys[2] || !s->Bodys[2]->body)
        return;
    PhysicsPoint& stern = *s->Bodys[0];
    engine::Rigidbody2D* sternRb = stern.body.get();
    engine::Rigidbody2D* mainRb = s->Bodys[2]->body.get();

    currentSpeed = sternRb->velocity().x;
    if (currentSpeed != lastFrameSpeed) controller->set_PhysSpeed(currentSpeed);
    lastFrameSpeed = currentSpeed;

    // Roll damping: -8 x mass x angular velocity, with torque and angular velocity in the same
    // angle unit. Our bodies take plain torque (radians), so the angular velocity goes in as
    // radians per second; fed in degrees the damping would overshoot and flip the hull.
    mainRb->AddTorque(s->mass * mainRb->angularVelocity() * engine::Mathf::Deg2Rad * -8.0f);

    if (s->isBroken()) return;

    maxPowerSpeed = maxPowerForce = 0;
    const bool drives = controller->ManualControll();
    if (drives) {
        maxPowerSpeed = maxSpeed * controller->PhysPower();
        maxPowerForce = maxForce * power;
    } else if (controller->PointToMoveVector().y == 1 && !DeselerateStopCor) {
        startStop(controller->PointToMoveVector(), [this] {
            if (ShipController* sc = shipController.get()) {
                for (const auto& b : sc->Bodys)
                    if (b && b->body) b->body->set_velocity(engine::Vector2::zero());
                _setManual = false;
                if (sc->isManualControllReturn) sc->set_ManualControll(true);
                // Clearing the vector disarms the stop; with y still 1 and manual control off, the
                // next step would start it again.
                sc->set_PointToMoveVector(engine::Vector3::zero());
            }
        });
    }
    if (controller->PointToMoveVector().y != 1 && DeselerateStopCor) {
        DeselerateStopCor = false;  // disarmed: forget the stop without its end action
        stopCallback_ = nullptr;
        addVelocity = engine::Vector3{};
    }
    if (DeselerateStopCor) DeselerateStopStep();

    // Thrust.
    const float t = s->isTurbo ? TurboSpeed : 1.0f;
    if (power > 0) {
        // The throttle sets a speed ceiling as well as a force: with maxSpeed 10 and half power,
        // thrust ends at 5, or at 5 * TurboSpeed in turbo. A stern at depth 0.2 or more gives no
        // thrust.
        if (stern.Depth < 0.2f && currentSpeed < t * maxPowerSpeed && drives) {
            const engine::Vector3 right = sternRb->transform()->right();
            // The speed factor is 0.5 at rest and 2.5 at speed 2; the added 0.5 is what lets a
            // resting tug get moving.
            const float f = maxPowerForce * (s->isTurbo ? TurboHeat : 1.0f) *
                            std::fabs(sternRb->velocity().x + 0.5f) * s->AccelerationCoef;
            engine::Transform* motor = MotorPosition.get();
            const engine::Vector2 at = motor ? engine::Vector2(motor->position())
                                             : engine::Vector2(sternRb->transform()->position());
            sternRb->AddForceAtPosition(engine::Vector2(right.x, right.y) * f, at);
            isStopInvoked = false;
        }
    } else if (currentSpeed < 0.5f && !isStopInvoked) {
        // Raises onShipStop once per halt; the flag is cleared here only when thrust is applied
        // again.
        isStopInvoked = true;
        onShipStop.Invoke();
    }

    const float x = mainRb->transform()->position().x;
    MaxDistance = std::max(MaxDistance, x);

    // Wave push.
    const WaveGenerator* w = waveGen.get();
    float a = 0;
    if (w && w->distanceToWave < 30 && !s->isTurbo) {
        const float abs = w->distanceToWaveAbsolute;
        if (abs > 0) {
            if (x > 0 && mainRb->velocity().x > -w->SpeedCurrentWave) {
                // At a positive distance the push is backwards, its first factor going from 0 at
                // 30 to -3.5 at 0. The remap over MaxDistance - x weakens it as the tug falls back
                // from its furthest point, down to nothing at minDelta behind.
                a = Utils::remap(30, 0, 0, -3.5f, abs) * WaveForce * (w->heightCurrentWave * 0.8f) *
                    Utils::remap(0, minDelta, 1, 0, MaxDistance - x);
                const WeatherController* wc = WeatherController::instance;
                if (wc && wc->isRain && wc->RainForceK > 1) a *= wc->RainForceK;
                a *= Utils::remap(-15, 0, 0, 1, stern.Depth);
            }
        } else {
            // At zero or a negative distance the push is forwards, its factor rising from 0 to 1.5
            // at -20.
            a = Utils::remap(0, -20, 0, 1.5f, abs) * WaveForce * (w->heightCurrentWave * 0.8f);
        }
    }
    if (a != 0 && std::isfinite(a)) mainRb->AddForce(engine::Vector2(a, 0));
}

REGISTER_COMPONENT(ShipPhysic) {
    t.method("testStop", &ShipPhysic::testStop);
}

}  // namespace rivertow
