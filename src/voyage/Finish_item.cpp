/*
 * Arms a finish against the tug and the barge, turns their events into voyage result codes and
 * decides when the tug has arrived. Init stores the callback and asks the scene for the tug; that
 * answer leads to a request for the barge, whose answer subscribes the handlers and, on water,
 * schedules the zone layout and arms the brake. A trigger entry starts the StopCheck coroutine,
 * which reads the zone positions and the braking force recorded by the stopper. Results leave
 * through report.
 */
#include "voyage/Finish_item.h"

#include <algorithm>

#include "cargo/PlatformController.h"
#include "core/DataManager.h"
#include "simulation/CableComponent.h"
#include "simulation/ShipController.h"
#include "simulation/WaterRender.h"
#include "simulation/WaveGenerator.h"
#include "voyage/FinishController.h"
#include "voyage/FinishStopper.h"

namespace rivertow {

using namespace engine;

namespace {
// Clamps i to the last body, so index 4 on a tug with three bodies reads index 2. An empty list or
// a null entry gives 0, which a caller cannot tell from a real x of 0.
float pointX(const std::vector<PhysicsPointPtr>& bodies, std::size_t i) {
    if (bodies.empty()) return 0;
    const PhysicsPointPtr& p = bodies[std::min(i, bodies.size() - 1)];
    if (!p) return 0;
    if (p->point) return p->point->position().x;
    if (p->body) return p->body->transform()->position().x;
    return 0;
}
}  // namespace

void Finish_item::Reflect(FieldVisitor& v) {
    v.field("Region_type", Region_type)
        .field("CameraCollider", CameraCollider)
        .field("Stopper", Stopper)
        .field("Flag", Flag)
        .field("PointToStop", PointToStop)
        .field("StopSpeed", StopSpeed)
        .field("LayoutDelay", LayoutDelay);
}

void Finish_item::Init(DataManager* d, FinishController* _finish, std::function<void(int)> _Callback) {
    _data = d;
    finishController = _finish;
    // Stored before the scene is asked for the tug, because arming can itself report a voyage that
    // is already lost.
    Callback = std::move(_Callback);
    if (Flag && d) {
        if (DM_stantion* dest = d->getStantion(d->player.mission.EndStantionID))
            Flag->set_sprite(dest->IconMini);
    }
    SceneRegistry& links = SceneRegistry::Of(this);
    links.Ask<WaveGenerator>(this, [self = Ref<Finish_item>(this)](WaveGenerator* w) {
        if (self) self->water = w;
    });
    links.Ask<ShipController>(this, [self = Ref<Finish_item>(this)](ShipController* s) {
        if (self) self->armWithShip(s);
    });
}

void Finish_item::armWithShip(ShipController* s) {
    if (!s) {
        Log::Error("Ссылка на корабль из контейнера ровна нулю");
        return;
    }
    ship = s;
    SceneRegistry::Of(this).AskAs<IPlatform, PlatformController>(
        this, [self = Ref<Finish_item>(this)](PlatformController* p) {
            if (self) self->armWithBarge(p);
        });
}

void Finish_item::armWithBarge(PlatformController* p) {
    ShipController* s = ship.get();
    // Arms once: a second pass would subscribe the handlers again and report one event twice.
    if (!p || !s || isArmed) return;
    isArmed = true;
    platform = p;
    p->onCargoChange.Add(this, &Finish_item::onCargoChange);
    // Looks at the present hull as well as subscribing, so a tug already at zero is reported
    // without waiting for an event. The fuel check below works the same way.
    if (s->Heals() <= 0) report(static_cast<int>(VoyageResultCode::ShipDestroyed));
    s->onBroken.Add(this, &Finish_item::onBroken);
    if (auto* rope = dynamic_cast<ICableComponent*>(s->Rope.get()))
        rope->onCrackCable().Add(Delegate<>(this, "finishCrack", [self = Ref<Finish_item>(this)] {
            if (self) self->onCrack();
        }));
    if (s->Fuel() <= 0) report(static_cast<int>(VoyageResultCode::FuelEmpty));
    s->onFuelLoss.Add(this, &Finish_item::onFuelLoss);

    // The stop zones and the brake work only on water.
    if (!SceneRegistry::Of(this).Find<WaveGenerator>()) return;
    // Body 0 is the stern. With body 0 at x 4 and body 4 at x 12, L is 12 - 4 + 5 = 13.
    float L = pointX(s->Bodys, 4) - pointX(s->Bodys, 0) + 5;
    ShipLength = L;
    bool tutorial = _data && _data->Tutorial.isTutorial();
    Invoke(
        [self = Ref<Finish_item>(this), L, tutorial] {
            if (self) self->LayoutZones(L, tutorial);
        },
        LayoutDelay, true);
    // The brake joins the tug when it reaches the stop zones (see FinishStopper::CheckBrake).
    if (Stopper) Stopper->isBrakeArmed = true;
}

// Works back from zone 2's end E so that the zones touch. With E = 100 and L = 10 outside the
// tutorial, a is 5: zone 2 runs from 95 to 105, zone 1 from 85 to 95 and zone 0 from 55 to 85. In
// the tutorial a is 18.5, so zone 2 starts at 81.5 and the others move back with it.
void Finish_item::LayoutZones(float L, bool tutorial) {
    FinishStopper* st = Stopper.get();
    if (!st || !st->hasZones()) return;
    auto setX = [](Transform* t, float x) {
        Vector3 p = t->position();
        t->set_position({x, p.y, 0});
    };
    // Read before zone 2's end is moved to E + 5; a second call would start from the moved end and
    // shift the whole layout by 5.
    const float E = st->zoneEndX(2);
    const float a = tutorial ? L * 2 - 1.5f : L * 0.5f;
    const float z2Start = E - a;
    setX(st->Zones[2].PointStart.get(), z2Start);
    setX(st->Zones[2].PointEnd.get(), E + 5);
    setX(st->Zones[1].PointEnd.get(), z2Start);
    setX(st->Zones[1].PointStart.get(), z2Start - L);
    setX(st->Zones[0].PointEnd.get(), z2Start - L);
    setX(st->Zones[0].PointStart.get(), z2Start - L - 3 * L);
    isLaidOut = true;
    // The water draws the zones, so the player sees where the brake takes hold.
    if (WaterRender* w = WaterRender::instance.get()) {
        std::vector<std::pair<float, float>> zones;
        for (int z = 0; z < FinishStopper::kZones; ++z)
            zones.emplace_back(st->zoneStartX(z, 0), st->zoneEndX(z, 0));
        w->setStoppers(zones);
    }
}

// Keeps no record of what was sent, so the callback has to cope with more than one code.
void Finish_item::report(int code) {
    if (Callback) Callback(code);
}

void Finish_item::onCargoChange(float v) {
    if (v <= 0.01f) report(static_cast<int>(VoyageResultCode::CargoLost));
}

void Finish_item::onBroken(bool broken) {
    // The event alone does not end the voyage; the hull must also be at zero.
    if (broken && ship && ship->Heals() <= 0) report(static_cast<int>(VoyageResultCode::ShipDestroyed));
}

void Finish_item::onCrack() {
    report(static_cast<int>(VoyageResultCode::RopeBroken));
}

void Finish_item::onFuelLoss() {
    report(static_cast<int>(VoyageResultCode::FuelEmpty));
}

void Finish_item::OnTriggerEnter2D(Collider2D*) {
    StartStopCheck();
    if (water) water->set_WaterOff(true);
    if (finishController) finishController->FinishCameraBounds(CameraCollider.get());
    // From here on FinishStopper::MeasureStep records MaxForce, which StopCheck turns into hull
    // damage.
    if (Stopper) Stopper->isRun = true;
}

bool Finish_item::StartStopCheck() {
    // One stop check per finish: later entries of other bodies join the running one.
    if (isStopRunning()) return false;
    stopCor_ = StartCoroutine(StopCheck());
    return static_cast<bool>(stopCor_);
}

// Polls about every 0.2 s until the stern is past zone 1's start and the tug counts as stopped,
// then applies the knock and reports arrival. If the tug or the stopper is gone at the top of a
// pass, it ends without a report.
Routine Finish_item::StopCheck() {
    co_await WaitForSeconds(0.2f);
    for (;;) {
        ShipController* s = ship.get();
        FinishStopper* st = Stopper.get();
        if (!s || !st) co_return;
        const float zone1Start = st->zoneStartX(1);
        // Tests body 4, which is ahead of the stern, so the finish is announced before the stop
        // test can begin.
        if (isOnce && pointX(s->Bodys, 4) > zone1Start) {
            isOnce = false;
            if (finishController) finishController->onFinishVisible.Invoke();
        }
        if (!(pointX(s->Bodys, 0) > zone1Start)) {
            // The countdown starts afresh as long as the stern has not passed zone 1's start.
            timer = 2;
            co_await WaitForSeconds(0.2f);
            continue;
        }
        timer -= Time::deltaTime();
        if (!(timer < 0 || s->currentSpeed < StopSpeed)) {
            co_await WaitForSeconds(0.2f);
            continue;
        }
        if (st->MaxForce > 0 && isOnceStopper) {
            // The braking knock hurts the hull but never sinks the tug at the finish.
            float heals = s->Heals();
            // With a hull of 50, MaxForce 20 and a coefficient of 1, the hit leaves 48. With a
            // hull of 1.5 it would leave -0.5, which is raised to 1. The outer min keeps the hit
            // from mending a hull that is already below 1.
            float hit = heals + (st->MaxForce / -10.0f) * s->GetDamageCoef();
            s->set_Heals(std::min(heals, std::max(1.0f, hit)));
            // The tug lies at the finish for 5 s; its running wear (heat, cold) must not sink
            // it there either, so its hull is held at 1 until arrival is reported.
            for (float waited = 0; waited < 5;) {
                co_await NextFrame();
                waited += Time::deltaTime();
                if (ship && ship->Heals() < 1) ship->set_Heals(1);
            }
            isOnceStopper = false;
        }
        // Arrival is held back while the finish controller is open.
        while (FinishController::instance && FinishController::instance->isOpen)
            co_await WaitForSeconds(0.3f);
        report(static_cast<int>(VoyageResultCode::Arrived));
        co_return;
    }
}

REGISTER_COMPONENT(Finish_item) {}

}  // namespace rivertow
