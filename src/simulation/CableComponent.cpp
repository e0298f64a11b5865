/*
 * Runs the tow rope's set-up, drawing, reeling, load and breaking. Init builds the points and
 * lines once and sets up the joint on each call. Then Update runs ReelStep, which redraws through
 * newPhysics and moves CurrentLenghtCabel, while FixedUpdate runs RopeStep, which turns the drawn
 * state into winch pull and a brake meter. The physics side therefore works on values left by the
 * last draw: points, distanceByAncher and RealLenghAllRope. Two coroutines, CrackCable and
 * LongWinchBrokenTimer, count down to Broke, and RepairWinch reverses a break by way of Init.
 */
#include "simulation/CableComponent.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "core/HPBarRound.h"
#include "core/Utils.h"
#include "platform/tween/Tweens.h"
#include "simulation/ShipController.h"
#include "simulation/WaveGenerator.h"

namespace rivertow {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

// A vector too short to have a direction gives zero, so coincident rope ends produce no pull
// instead of a division by zero.
engine::Vector2 unit(engine::Vector2 v) {
    const float m = v.magnitude();
    return m > 1e-6f ? v / m : engine::Vector2{};
}
}  // namespace

// ---- CableCircle ----

void CableCircle::Reflect(engine::FieldVisitor& v) {
    v.field("id_data", id_data)
        .field("PointForRope", PointForRope)
        .field("Circle", Circle)
        .field("radius", radius)
        .field("Power", Power)
        .field("Particles", Particles);
}

engine::Vector3 CableCircle::ropePoint() const {
    if (engine::Transform* t = PointForRope.get()) return t->position();
    return transform()->position();
}

// The result is a world position that ignores the drum's own rotation. With A = 80 the angle is 90
// degrees, so the rope meets the drum straight above its centre.
engine::Vector2 CableCircle::getPointAngle(float A, float ropeWidth) {
    const engine::Transform* c = Circle.get() ? Circle.get() : transform();
    const float a = (A + 10.0f) * kDegToRad;
    point = engine::Vector2(std::cos(a), std::sin(a)) * (radius - ropeWidth);
    return engine::Vector2(c->position()) + point;
}

void CableCircle::rotate(float delta) {
    // A zero radius has no rolling angle and would divide by zero below, so the drum stays still.
    // For radius 2, a delta of 0.1 turns it by 5 degrees.
    if (!(radius != 0)) return;
    const float deg = delta * 100.0f / radius;
    rot = engine::Vector3(0, 0, deg);
    if (engine::Transform* c = Circle.get()) c->Rotate(deg);
}

void CableCircle::overPower() {
    engine::ParticleSystem* ps = Particles.get();
    if (!ps) return;
    if (!ps->isPlaying()) ps->Play();
    // Each call replaces the pending stop. Without this the first wait would end the sparks while
    // later calls still ask for them.
    if (delayCor) StopCoroutine(delayCor);
    delayCor = StartCoroutine(stopSparksLater());
}

engine::Routine CableCircle::stopSparksLater() {
    co_await engine::WaitForSeconds(0.1f);
    // The handle is emptied before the sparks stop, so that the next overPower does not try to
    // stop a finished wait.
    delayCor = engine::Coroutine{};
    if (engine::ParticleSystem* ps = Particles.get()) {
        ps->Stop();
        engine::GameObject* go = ps->gameObject();
        go->SetActive(false);
        go->SetActive(true);
    }
}

REGISTER_COMPONENT(CableCircle) {}

// ---- CableComponent: fields ----

void CableComponent::Reflect(engine::FieldVisitor& v) {
    // Two strings differ from their members: "EndCircle" fills EndCircle_ and
    // "MaxForceForIndicator" fills MaxForceForIndicator_, because the plain names are taken by
    // interface methods.
    v.field("DistanceJoint", DistanceJoint)
        .field("SliderJoint", SliderJoint)
        .field("HPbar", HPbar)
        .field("PlatformPoint", PlatformPoint)
        .field("cableMaterial", cableMaterial)
        .field("AdapterCircle", AdapterCircle)
        .field("EndCircle", EndCircle_)
        .field("CurrentEndCircleID", CurrentEndCircleID)
        .field("minLenght", minLenght)
        .field("maxLenght", maxLenght)
        .field("MaxForceForIndicator", MaxForceForIndicator_)
        .field("WinchForce", WinchForce)
        .field("TargetLenghtCabel", TargetLenghtCabel)
        .field("SpeedRollingOn", SpeedRollingOn)
        .field("SpeedRollingOff", SpeedRollingOff)
        .field("CurrentLenghtCabel", CurrentLenghtCabel)
        .field("totalSegments", totalSegments)
        .field("segmentsPerUnit", segmentsPerUnit)
        .field("cableWidth", cableWidth)
        .field("sagging", sagging)
        .field("TextureScale", TextureScale)
        .field("OrderInLayer", OrderInLayer)
        .field("timeToBroke", timeToBroke)
        .field("timeToBrokeMaxLenght", timeToBrokeMaxLenght)
        .field("heals", heals)
        .field("BrakeForceDecress", BrakeForceDecress)
        .field("Kp", Kp)
        .field("Ki", Ki)
        .field("Kd", Kd)
        .field("RepairImmunityTime", RepairImmunityTime);
}

// The list is rebuilt in drums_ on every call, so a later call overwrites what an earlier
// reference shows, and edits to it do not reach EndCircle_.
std::vector<CableDrum>& CableComponent::EndCircle() {
    drums_.clear();
    drums_.reserve(EndCircle_.size());
    for (const auto& c : EndCircle_) {
        CableDrum d;
        if (CableCircle* cc = c.get()) {
            d.circle = engine::Ref<engine::GameObject>(cc->gameObject());
            d.id_data = cc->id_data;
        }
        // An empty slot still adds a default entry, which keeps positions in this list equal to
        // the indices CurrentEndCircleID uses.
        drums_.push_back(d);
    }
    return drums_;
}

// Null covers both an index outside the list and an empty slot, so callers need one test only.
CableCircle* CableComponent::currentEndCircle() const {
    if (CurrentEndCircleID < 0 || CurrentEndCircleID >= static_cast<int>(EndCircle_.size())) return nullptr;
    return EndCircle_[static_cast<std::size_t>(CurrentEndCircleID)].get();
}

// The rope record is the one of the shown drum's winch level (its id_data), the same index the
// tug takes the reel speeds from; an index outside the list is clamped into it with one log line.
const DM_rope* CableComponent::currentRope() const {
    if (!_data || _data->Ropes.empty()) return nullptr;
    const CableCircle* drum = currentEndCircle();
    // Without a drum the selected index itself serves as the rope index. With five records, an
    // id_data of 7 ends up as 4.
    int index = drum ? drum->id_data : CurrentEndCircleID;
    const int last = static_cast<int>(_data->Ropes.size()) - 1;
    if (index < 0 || index > last) {
        if (!ropeIndexWarned_)
            engine::Log::Errorf("CableComponent: rope index {} outside the rope list of {}; clamped", index,
                                _data->Ropes.size());
        ropeIndexWarned_ = true;
        index = std::clamp(index, 0, last);
    }
    // The pointer leads into the Ropes vector itself, so it must not be kept across a change to
    // that list.
    return &_data->Ropes[static_cast<std::size_t>(index)];
}

// ---- Neighbours ----

bool CableComponent::shipAlive() const {
    // The raw pointer cannot tell that its object is gone; the paired reference can. With no
    // living tug the queries below answer "not broken, not paused, not immortal", and the body
    // look-up gives null.
    return ship && shipObject_.alive();
}
bool CableComponent::platformAlive() const {
    return platform && platformObject_.alive();
}
bool CableComponent::shipBroken() const {
    return shipAlive() && ship->isBroken();
}
bool CableComponent::shipPaused() const {
    return shipAlive() && ship->isPauseCalculate;
}
bool CableComponent::shipImmortal() const {
    return shipAlive() && ship->isImmortal;
}

engine::Rigidbody2D* CableComponent::shipMainBody() const {
    if (!shipAlive()) return nullptr;
    PhysicsPoint* p = ship->getGeneralRB();
    return p ? p->body.get() : nullptr;
}

engine::Rigidbody2D* CableComponent::platformMainBody() const {
    if (!platformAlive()) return nullptr;
    PhysicsPointPtr p = platform->PlatformGeneralPoint();
    return p ? p->body.get() : nullptr;
}

// ---- Set-up ----

void CableComponent::buildPoints() {
    // A positive totalSegments wins; otherwise the count follows the length. A length of 3.2 at 2
    // segments per unit gives 6.4, rounded up to 7. The minimum of 1 protects the division by
    // segments below.
    segments = totalSegments >= 1
                   ? totalSegments
                   : std::max(1, static_cast<int>(std::ceil(CurrentLenghtCabel * segmentsPerUnit)));
    const engine::Vector2 start(transform()->position());
    const engine::Vector2 tugEnd = AdapterCircle ? engine::Vector2(AdapterCircle->ropePoint()) : start;
    const engine::Vector2 barge =
        PlatformPoint ? engine::Vector2(PlatformPoint->position()) : engine::Vector2(transform()->position());
    engine::Vector2 dir = barge - tugEnd;
    const float dist = dir.magnitude();
    dir = dist > 1e-5f ? dir / dist : engine::Vector2{};
    const float spacing = dist / static_cast<float>(segments);
    // This is a first layout only. The first newPhysics overwrites every point and puts index 0 at
    // the barge and the last index at the tug, the order RopeStep relies on.
    points.clear();
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i)
        points.emplace_back(engine::Vector3(start + dir * (spacing * static_cast<float>(i))));
    CurrentLenghtCabel = dist;
}

void CableComponent::buildLines() {
    auto setup = [this](engine::LineRenderer* l, int count) {
        l->startWidth = l->endWidth = cableWidth;
        l->set_positionCount(count);
        if (cableMaterial) l->set_material(cableMaterial);
        l->textureMode = engine::LineTextureMode::Tile;
        l->sortingOrder = OrderInLayer;
        l->textureScale = TextureScale;
    };
    // An existing renderer on this object is reused; one is added only when there is none.
    engine::LineRenderer* l = GetComponent<engine::LineRenderer>();
    if (!l) l = gameObject()->AddComponent<engine::LineRenderer>();
    line = engine::Ref<engine::LineRenderer>(l);
    setup(l, segments + 1);
    engine::GameObject* child = engine::GameObject::Create("line2");
    child->transform()->SetParent(transform(), false);
    engine::LineRenderer* l2 = child->AddComponent<engine::LineRenderer>();
    line2 = engine::Ref<engine::LineRenderer>(l2);
    // Two positions are fixed here because newPhysics writes exactly indices 0 and 1 of this line.
    setup(l2, 2);
}

// Runs again after every repair. The neighbours and k count on the first call only; the joint,
// countdown bar and flags are set up anew each time.
void CableComponent::Init(DataManager* d, ShipController* s, IPlatform* p, float k) {
    // Guards against a second set of lines and against multiplying timeToBroke by k again.
    if (!firstInitDone_) {
        firstInitDone_ = true;
        buildPoints();
        buildLines();
        PI_sqrt = 9.869605f;
        engine::SceneRegistry::Of(this).Ask<WaveGenerator>(
            this, [this](WaveGenerator* w) { water = engine::Ref<WaveGenerator>(w); });
        platform = p;
        platformObject_ = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(p));
        ship = s;
        shipObject_ = engine::Ref<engine::Object>(s);
        _data = d;
        timeToBroke *= k;
        // The drum's place is recorded while it still hangs on the tug. Broke detaches it, and
        // RepairWinch needs both values to put it back.
        if (AdapterCircle) {
            AdapterParent = engine::Ref<engine::Transform>(AdapterCircle->transform()->parent());
            AdapterLocalPosition = AdapterCircle->transform()->localPosition();
        }
    }

    // The joint: from the tug's main body to the barge's main body, a maximum only.
    engine::Rigidbody2D* tugBody = shipMainBody();
    engine::Rigidbody2D* bargeBody = platformMainBody();
    // Without a tug body or an adapter drum no joint is made here, and on a first call attached_
    // stays false, so Update does nothing.
    if (tugBody && AdapterCircle) {
        engine::DistanceJoint2D* j = DistanceJoint.get();
        if (!j) {
            j = tugBody->gameObject()->GetComponent<engine::DistanceJoint2D>();
            if (!j) j = tugBody->gameObject()->AddComponent<engine::DistanceJoint2D>();
            DistanceJoint = engine::Ref<engine::DistanceJoint2D>(j);
        }
        // The automatic settings go off before the anchors and the distance are written, so that
        // the values given below stand.
        j->set_autoConfigureDistance(false);
        j->set_autoConfigureConnectedAnchor(false);
        j->set_maxDistanceOnly(true);
        j->set_enableCollision(true);
        if (bargeBody) {
            engine::Transform* rp = platform->PlatformRopePoint();
            engine::Vector2 ca{};
            if (rp) {
                // The connected anchor must be in the barge body's local space. A direct child
                // already has it as its local position; a deeper rope point is converted from
                // world space.
                ca = rp->parent() == bargeBody->transform()
                         ? engine::Vector2(rp->localPosition())
                         : engine::Vector2(bargeBody->transform()->InverseTransformPoint(rp->position()));
            }
            j->set_connectedAnchor(ca);
        }
        const engine::Vector3 pr = AdapterCircle->ropePoint();
        const engine::Vector3 tb = tugBody->transform()->position();
        j->set_anchor(engine::Vector2(pr.x - tb.x, pr.y - tb.y - 1));
        j->set_connectedBody(bargeBody);
        // A repair passes here too, so with a tug body and an adapter drum its rope restarts at
        // minLenght, whatever length was set before the call.
        CurrentLenghtCabel = minLenght;
        j->set_distance(minLenght);
        j->set_enabled(true);
        attached_ = bargeBody != nullptr;
        if (platformAlive() && platform->PlatformRopePoint()) PlatformPoint = platform->PlatformRopePoint();
    }

    // Must come before the bar is set up, because the record's time becomes the bar's full value.
    if (const DM_rope* r = currentRope()) timeToBrokeMaxLenght = r->TimerMaxLenghtBroken;

    if (!HPbar) {
        if (CableCircle* drum = currentEndCircle())
            if (HPBarRound* bar = drum->GetComponentInChildren<HPBarRound>(true))
                HPbar = engine::Ref<HPBarRound>(bar);
    }
    if (HPBarRound* bar = HPbar.get()) {
        bar->Init(timeToBrokeMaxLenght, true);
        bar->maxValue = timeToBrokeMaxLenght;
        startPosition = engine::Vector2(bar->transform()->localPosition());
    }

    isInit = true;
    // The flag slot is read at this moment; activating it later does not change this value until
    // the next Init.
    isFlagImmortality = _data && !_data->FlagSlots.empty() && _data->FlagSlots[0].IsActivated;
}

void CableComponent::setLenght(float delta) {
    kSpeed = delta;
    if (delta > 0) {
        isRollingOff = false;
        TargetLenghtCabel = maxLenght;
        // The joint's limit opens to the full length at once, while the visible length grows step
        // by step in ReelStep.
        if (engine::DistanceJoint2D* j = DistanceJoint.get()) j->set_distance(maxLenght);
    } else if (delta == 0) {
        kSpeed = 1;
        TargetLenghtCabel = minLenght;
        // Reeling starts from the length last drawn, not from the commanded one: 12 drawn in a
        // range of 2 to 10 starts at 10. The inner max keeps the upper bound from falling below
        // the lower one, which std::clamp does not allow.
        CurrentLenghtCabel = std::clamp(RealLenghAllRope, minLenght, std::max(minLenght, maxLenght));
        isRollingOff = true;
    }
}

// ---- Drawing ----

void CableComponent::newPhysics() {
    // The last segment is read below, so at least two points are needed.
    if (points.size() < 2) return;
    // The angle comes from the previous call, because this call's last segment can be known only
    // after the tug end is placed.
    if (CableCircle* a = AdapterCircle.get())
        AdapterPoint = a->getPointAngle(angleLastPart, cableWidth / 3.0f);
    else
        AdapterPoint = engine::Vector2(transform()->position());
    const engine::Vector2 first =
        PlatformPoint ? engine::Vector2(PlatformPoint->position()) : engine::Vector2(transform()->position());
    const engine::Vector2 last = AdapterPoint;
    distanceByAncher = engine::Vector2::Distance(first, last);
    // Spare length becomes sag, and a taut rope gets 0. With length 10, distance 8 and sagging
    // 0.5, f is about 0.203; point 2 of 6 then hangs about 0.096 below the straight line.
    const float f = std::clamp((CurrentLenghtCabel - distanceByAncher) / PI_sqrt, 0.0f, 1000.0f);

    const std::size_t N = points.size();
    engine::LineRenderer* l = line.get();
    if (l && l->positionCount() != static_cast<int>(N)) l->set_positionCount(static_cast<int>(N));
    const float segs = static_cast<float>(std::max(1, segments));
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const float fi = static_cast<float>(i);
        const float t = engine::Mathf::Clamp01(fi / segs);
        pos.x = first.x + (last.x - first.x) * t;
        pos.y =
            first.y + (last.y - first.y) * t - f * std::sin(kPi * fi / static_cast<float>(N - 1)) * sagging;
        points[i].set_Position(engine::Vector3(pos.x, pos.y, 0));
        if (l) l->SetPosition(static_cast<int>(i), points[i].Position());
    }
    // The end point is written outside the loop so that it sits exactly on the drum, free of
    // rounding in the sine term.
    points[N - 1].set_Position(engine::Vector3(last.x, last.y, 0));
    if (l) l->SetPosition(static_cast<int>(N - 1), points[N - 1].Position());

    lastPartVector = engine::Vector2(points[N - 1].Position()) - engine::Vector2(points[N - 2].Position());
    angleLastPart = lastPartVector.magnitude() > 1e-6f
                        ? engine::Vector2::Angle(lastPartVector, engine::Vector2::down())
                        : 0.0f;

    // The drawn length is the sum of the straight segments. RopeStep compares it with
    // distanceByAncher: nearly equal means taut.
    float sum = 0;
    for (std::size_t i = 1; i < N; ++i)
        sum += engine::Vector2::Distance(engine::Vector2(points[i - 1].Position()),
                                         engine::Vector2(points[i].Position()));
    RealLenghAllRope = sum;

    if (CableCircle* a = AdapterCircle.get()) {
        if (engine::LineRenderer* l2 = line2.get()) {
            CableCircle* drum = currentEndCircle();
            const engine::Vector3 to = drum ? drum->ropePoint() : a->ropePoint();
            // On a broken rope both ends coincide, which shrinks the second line to nothing.
            const engine::Vector3 from = isCrack ? to : a->ropePoint();
            l2->SetPosition(0, from);
            l2->SetPosition(1, to);
        }
    }
}

// ---- Reel ----

void CableComponent::setStatus(Status s) {
    // ReelStep reports a status every frame; this test lets listeners hear changes only.
    if (s == _status) return;
    _status = s;
    onStatusChange.Invoke(s);
}

// Draws first with the length of the previous frame, then moves the length, so a change made here
// shows in the next frame.
void CableComponent::ReelStep(float dt) {
    float L = CurrentLenghtCabel;
    const float T = TargetLenghtCabel;
    if (engine::LineRenderer* l = line.get()) l->textureScale = TextureScale;
    if (engine::LineRenderer* l = line2.get()) l->textureScale = TextureScale;
    newPhysics();
    // Drums turn by the change in drawn length, so they also turn when the boats pull the rope
    // straight or let it sag.
    deltaDistCabel = RealLenghAllRope - lastDistCabel;

    if (CableCircle* a = AdapterCircle.get()) {
        if (CableCircle* drum = currentEndCircle()) drum->rotate(deltaDistCabel);
        a->rotate(deltaDistCabel);
        if (kSpeed > 0 && TextureScale != 0) {
            offsetLine2.x += kSpeed * deltaDistCabel / TextureScale * SpeedRollingOff;
            if (engine::LineRenderer* l2 = line2.get())
                if (l2->sharedMaterial()) l2->material()->mainTextureOffset = offsetLine2;
        }
    }

    // A gap smaller than one pay-out step counts as arrived, which stops the length from swinging
    // around its target. At speed 0.5 and dt 0.02 that is 0.01. Shortening uses SpeedRollingOff,
    // lengthening SpeedRollingOn.
    if (std::fabs(L - T) > SpeedRollingOn * dt) {
        // A target beyond a limit leaves a rope at that limit in neither branch: with length 2,
        // minimum 2 and target 0.5 the status stays as it was, though the length event is still
        // raised each frame.
        if (L > T && L > minLenght) {
            L -= SpeedRollingOff * dt * kSpeed;
            setStatus(Status::LengthShorting);
        } else if (L < T && L < maxLenght) {
            L += SpeedRollingOn * dt * kSpeed;
            setStatus(Status::LengthLonging);
        }
        // The last frame's move may overshoot a limit; the rope never leaves its range.
        L = std::clamp(L, minLenght, std::max(minLenght, maxLenght));
        CurrentLenghtCabel = L;
        onChangeLenghtCable.Invoke(Utils::remap(minLenght, maxLenght, 0, 1, L));
    } else {
        offsetLine2 = {};
        if (engine::LineRenderer* l2 = line2.get())
            if (l2->sharedMaterial()) l2->material()->mainTextureOffset = offsetLine2;
        setStatus(Status::stopped);
    }
    lastDistCabel = RealLenghAllRope;
}

void CableComponent::Update() {
    // All three are needed: a finished Init, a living joint, and a barge body found at set-up.
    if (!isInit || !DistanceJoint || !attached_) return;
    ReelStep(engine::Time::deltaTime());
}

// ---- Rope force ----

void CableComponent::cancelBreak() {
    if (CrackCableCor) StopCoroutine(CrackCableCor);
    // An empty handle means "no break pending"; UpdateBrakeMeter starts a new countdown only in
    // that state.
    CrackCableCor = engine::Coroutine{};
}

float CableComponent::winchPID(float error, float step) {
    P = error;
    float result = Kp * P;
    if (Ki > 0) {
        I += error * step;
        result += Ki * I;
    }
    if (Kd > 0 && step > 0) {
        D = (error - Er) / step;
        result += Kd * D;
    }
    Er = error;
    return result;
}

void CableComponent::FixedUpdate() {
    RopeStep(engine::Time::fixedDeltaTime());
}

void CableComponent::RopeStep(float step) {
    if (!isInit || shipPaused()) {
        // The meter is not updated while paused, so its last value decides whether a countdown
        // already running may go on.
        if (CrackCableCor && (BrakeForce < 0.8f || shipBroken())) cancelBreak();
        return;
    }
    engine::DistanceJoint2D* j = DistanceJoint.get();
    // After a break the connected body is null, so the step ends here. The test on step also
    // protects the divisions by it.
    if (!j || !j->attachedRigidbody() || !j->connectedBody() || points.size() < 2 || !(step > 0)) return;

    ForceArrow = points.back().Position() - points.front().Position();
    const engine::Vector2 arrow(ForceArrow);
    if (engine::SliderJoint2D* s = SliderJoint.get())
        s->set_angle(engine::Vector2::Angle(arrow, engine::Vector2::left()));

    const float straight = arrow.magnitude();
    // The speed has no sign: closing from 6.00 to 5.99 in 0.02 s gives 0.5, and so does drifting
    // apart by the same amount.
    SpeedCable = std::fabs(LastDistanceJoint - straight) / step;
    LastDistanceJoint = straight;
    float pull = 0;

    // The winch pulls only while reeling in with a rope within 0.3 of straight, since a slack rope
    // passes on no force.
    if (isRollingOff && RealLenghAllRope <= distanceByAncher + 0.3f) {
        // The hard limit follows the reel in.
        const float jd = j->distance();
        // The limit only ever shrinks here and keeps 0.1 of play: from 10 with a drawn length of 8
        // it becomes 8.1, then stays until the rope is shorter than 8.0.
        if (RealLenghAllRope < jd + 0.1f && RealLenghAllRope > minLenght && jd - RealLenghAllRope > 0.1f)
            j->set_distance(RealLenghAllRope + 0.1f);
        // The pull fades over the last unit before minLenght: at distance 2.4 with a minimum of 2
        // it is scaled by 0.4.
        pull = winchPID(SpeedRollingOff - SpeedCable, step) *
               engine::Mathf::Clamp01(distanceByAncher - minLenght);
        pull = std::clamp(pull, 0.0f, std::max(0.0f, WinchForce));
        const engine::Vector2 dir = unit(arrow);
        const engine::Vector2 at(points.front().Position());
        // The two bodies get equal and opposite forces, so the winch adds no net push to the pair.
        // The direction runs along the line between the ends, so using one point for both gives
        // the tug the same torque as its own end would.
        if (engine::Rigidbody2D* b = j->connectedBody()) b->AddForceAtPosition(dir * pull, at);
        if (engine::Rigidbody2D* t = j->attachedRigidbody()) t->AddForceAtPosition(dir * -pull, at);
    }
    CurrentForceSoftRope = pull;

    // Starts the countdown when the rope is both nearly at maxLenght and taut; the handle prevents
    // a second one from running alongside.
    if (std::fabs(CurrentLenghtCabel - maxLenght) < 0.5f &&
        std::fabs(distanceByAncher - RealLenghAllRope) < 0.1f && !LongWinchBrokenTimerCorutine && !isCrack)
        LongWinchBrokenTimerCorutine = StartCoroutine(LongWinchBrokenTimer());

    CurrentJointForce = pull;
    if (AdapterCircle) UpdateBrakeMeter(step);
}

void CableComponent::UpdateBrakeMeter(float step) {
    if (isCrack) return;
    float reaction = 0;
    if (engine::DistanceJoint2D* j = DistanceJoint.get()) reaction = j->GetReactionForce(step).magnitude();
    // Smooths the load by closing 1/30 of the gap per fixed step, so a short jolt hardly shows. A
    // reaction of 400 plus a pull of 100 aims at 1250 and lifts F from 0 to about 42 in the first
    // step.
    F = F + ((reaction + CurrentJointForce) * 2.5f - F) / 30.0f;

    const WaveGenerator* w = water.get();
    const float dShip = w ? w->distanceToWave : -9999.0f;
    const float dBarge = w ? w->distancePlatformToWave : -9999.0f;
    // The mean distance of tug and barge to the wave sets the closeness: 20 gives 0, 10 gives 0.5
    // and 0 gives 1.
    const float closeness = Utils::remap(20, 0, 0, 1, (dShip + dBarge) / 2.0f);
    const float l = Utils::remap(minLenght, maxLenght, 0, 1, CurrentLenghtCabel);

    // A near wave makes the meter more sensitive. With a maximum of 1200 and closeness 0.5, full
    // scale drops to 600, so an F of 300 already reads 0.5.
    BrakeForce = Utils::remap(0, MaxForceForIndicator_ * (1 - closeness), 0, 1, F);
    // The value passed to the barge is highest when rope length and closeness match. At closeness
    // 0.5 and a fully paid-out rope it is 1 - 0.125 = 0.875.
    if (platformAlive())
        platform->PlatformSetJoint(1 - std::min(std::pow(std::fabs(closeness - l), 3.0f), 1.0f), WinchForce);

    // The meter is worked out afresh from F each step, so this subtraction is a tiny fixed offset
    // and does not build up over time.
    BrakeForce = engine::Mathf::Clamp01(BrakeForce - BrakeForceDecress * step);
    onUpdateBreakForce.Invoke(BrakeForce);

    if (BrakeForce > 0.7f) {
        if (HPBarRound* bar = HPbar.get()) bar->set_Heals(heals);
        if (CableCircle* a = AdapterCircle.get()) a->overPower();
        if (CableCircle* drum = currentEndCircle()) drum->overPower();
    }
    // Between 0.8 and 0.9 a running countdown continues but none can start, so a meter wavering
    // around 0.9 does not keep resetting it.
    if (BrakeForce < 0.8f || shipBroken()) cancelBreak();

    if (BrakeForce > 0.9f) {
        // onBlinklast limits the two events to the moments the meter crosses 0.9, in either
        // direction.
        if (!onBlinklast) {
            onBlink.Invoke(true);
            onOverPower.Invoke(true);
            onBlinklast = true;
        }
        // Tested every step, so if protection ends while the meter is still high, a countdown of
        // full length starts then.
        if (!isCrack && !CrackCableCor && canStartBreak()) CrackCableCor = StartCoroutine(CrackCable());
    } else if (onBlinklast) {
        onBlink.Invoke(false);
        onOverPower.Invoke(false);
        onBlinklast = false;
    }
}

engine::Routine CableComponent::CrackCable() {
    co_await engine::WaitForSeconds(timeToBroke);
    // Must be cleared before Broke, which calls cancelBreak and would otherwise stop the very
    // coroutine it is running in.
    CrackCableCor = engine::Coroutine{};
    // Protection may have begun during the wait, so it is checked again.
    if (canStartBreak() && !isCrack) Broke();
}

engine::Routine CableComponent::LongWinchBrokenTimer() {
    onOverPower.Invoke(true);
    float timer = timeToBrokeMaxLenght;
    HPBarRound* bar = HPbar.get();
    if (bar) {
        if (bar->ProgressBar) bar->ProgressBar->SetActive(true);
        engine::Transform* bt = bar->transform();
        // An earlier lift is ended and the bar put back first, so that the movement below begins
        // at the set height.
        engine::Tweens::Kill(bt);
        bt->set_localPosition(engine::Vector3(startPosition.x, startPosition.y, bt->localPosition().z));
        engine::Tweens::DOLocalMoveY(bt, startPosition.y + 1.5f, 0.4f)->SetEase(engine::Ease::OutCubic);
    }
    // The same two conditions that started the countdown, plus an unbroken rope; losing one of
    // them ends it without a break.
    auto held = [this] {
        return std::fabs(CurrentLenghtCabel - maxLenght) < 0.5f &&
               std::fabs(distanceByAncher - RealLenghAllRope) < 0.1f && !isCrack;
    };
    // Ticks of 0.05 s: a residue below a tick's rounding error counts as run out, so a
    // countdown of n x 0.05 s ends after exactly n ticks.
    constexpr float kTick = 0.05f, kResidue = 1e-4f;
    while (timer > kResidue && held()) {
        co_await engine::WaitForSeconds(kTick);
        timer -= kTick;
        if (CableCircle* a = AdapterCircle.get()) a->overPower();
        if (CableCircle* drum = currentEndCircle()) drum->overPower();
        if (HPBarRound* b = HPbar.get()) b->set_Heals(timer);
    }
    // canStartBreak is not asked here: the meter's protections do not hold off this break, only
    // the tug's immortality inside Broke does.
    if (timer <= kResidue && !isCrack) Broke();
    if (HPBarRound* b = HPbar.get())
        if (b->ProgressBar) b->ProgressBar->SetActive(false);
    // Emptying the handle lets RopeStep start a new countdown the next time the rope is held at
    // full length.
    LongWinchBrokenTimerCorutine = engine::Coroutine{};
    onOverPower.Invoke(false);
}

// ---- Break and repair ----

void CableComponent::Broke() {
    if (shipImmortal()) return;
    // Set before the rest, because this flag freezes the meter and ends the long-rope countdown.
    isCrack = true;
    engine::DistanceJoint2D* j = DistanceJoint.get();
    if (CableCircle* a = AdapterCircle.get()) {
        engine::Transform* at = a->transform();
        // The drum leaves the tug but keeps its world position, so the tug's movement no longer
        // affects its flight.
        at->SetParent(nullptr, true);
        Utils::DebugLog(
            fmt::format("AdapterCircle = {0}, DistanceJoint.connectedBody = {1}", a->gameObject()->name(),
                        j && j->connectedBody() ? j->connectedBody()->gameObject()->name() : "null"));
        float vx = 0;
        if (engine::Rigidbody2D* b = platformMainBody()) vx = b->velocity().x;
        const engine::Vector3 p = at->position();
        // The barge's horizontal speed carries the drum along: at 3 units per second it lands 2
        // units further on. Jump and spin both last 3 seconds.
        engine::Tweens::DOJump(at, engine::Vector3(p.x + vx / 1.5f, -10, p.z), 10, 1, 3);
        engine::Tweens::DORotate(at, engine::Vector3(0, 0, 700), 3, engine::RotateMode::WorldAxisAdd);
    }
    if (j) {
        j->set_connectedBody(nullptr);
        j->set_enabled(false);
    }
    cancelBreak();
    // Raised last, so that listeners find the joint already released and no countdown pending.
    onCrackCable_.Invoke();
}

engine::Routine CableComponent::RepairImmunity() {
    // Real time keeps running when game time is slowed or stopped, so a pause uses up the
    // immunity.
    co_await engine::WaitForSecondsRealtime(RepairImmunityTime);
    repairImmunityCor_ = engine::Coroutine{};
    isRepairImmortal = false;
}

void CableComponent::RepairWinch() {
    if (CableCircle* a = AdapterCircle.get()) {
        engine::Transform* at = a->transform();
        // A flight from Broke may still be running and would go on moving the drum after it is
        // back in place.
        engine::Tweens::Kill(at);
        if (engine::Transform* parent = AdapterParent.get()) {
            at->SetParent(parent, false);
            at->set_angle(parent->angle());
        }
        at->set_localPosition(AdapterLocalPosition);
    }
    isCrack = false;
    isInit = true;
    // Its own flag: the boost switching the meter protection off does not end this immunity,
    // and this one ending does not end a running boost.
    isRepairImmortal = true;
    // Without this, the wait of an earlier repair would end the new immunity too soon.
    if (repairImmunityCor_) StopCoroutine(repairImmunityCor_);
    repairImmunityCor_ = StartCoroutine(RepairImmunity());

    isRollingOff = true;
    TargetLenghtCabel = minLenght;
    kSpeed = 1;
    CurrentLenghtCabel = std::clamp(RealLenghAllRope, minLenght, std::max(minLenght, maxLenght));
    // First-time set-up is skipped here. What matters is the joint part, which reconnects the
    // barge body and enables the joint that Broke switched off.
    Init(_data, shipAlive() ? ship : nullptr, platformAlive() ? platform : nullptr, 1);
}

REGISTER_COMPONENT(CableComponent) {
    // These strings are the names the methods are bound by, so "SetWinchImmprtal" must keep its
    // spelling to match existing scene bindings.
    t.method("RepairWinch", &CableComponent::RepairWinch)
        .method("SetWinchImmprtal", &CableComponent::SetWinchImmprtal)
        .method("Broke", &CableComponent::Broke)
        .method("setLenght", &CableComponent::setLenght);
}

}  // namespace rivertow
