/*
 * Moves the lock's parts by turning the place where a part stands now into the seconds still
 * needed, then starting linear tweens towards the wanted end. Gate calls by side pick the gate,
 * store the callback and go through the overload that tweens gate, cap and gears together; opening
 * the left gate can also reframe the camera and schedule the light. GatewayUse does the same for
 * the whole structure. set_IsUp changes the _setUp flag and the objects tied to it, relocate
 * places the structure to match that flag, and GatewayUse reads the flag without changing it.
 */
#include "voyage/GatewayAnimation.h"

#include <cmath>

#include "core/SceneConteiner.h"
#include "core/Utils.h"
#include "platform/tween/Tweens.h"
#include "voyage/CameraCollider.h"

namespace rivertow {

using namespace engine;

// ---- Gate ----

void GatewayAnimation::Gate::Reflect(FieldVisitor& v) {
    v.field("gate", gate)
        .field("gatePositionOpen", gatePositionOpen)
        .field("gatePositionClose", gatePositionClose)
        .field("gateCap", gateCap)
        .field("gateCapPositionOpen", gateCapPositionOpen)
        .field("gateCapPositionClose", gateCapPositionClose)
        .field("gearFirst", gearFirst)
        .field("gearSecond", gearSecond)
        .field("gearFirstBack", gearFirstBack)
        .field("gearSecondBack", gearSecondBack)
        .field("gearRadius", gearRadius);
}

// Compares rounded local positions, so a gate within the same hundredth counts as open. A missing
// gate is not open.
bool GatewayAnimation::Gate::IsOpen() const {
    return gate && SamePosition(gate->localPosition(), gatePositionOpen);
}

// Judged from the position alone, without asking the tweens: a gate resting anywhere between its
// two ends counts as in animation.
bool GatewayAnimation::Gate::inAnimation() const {
    return gate && !SamePosition(gate->localPosition(), gatePositionOpen) &&
           !SamePosition(gate->localPosition(), gatePositionClose);
}

// Travel for one full gear turn. It is 0 for a zero radius, so callers test it before dividing.
float GatewayAnimation::Gate::Perimeter() const {
    return 2 * Mathf::PI * gearRadius;
}

void GatewayAnimation::GatewayLightMarker::Reflect(FieldVisitor& v) {
    v.field("m_OnIcon", m_OnIcon).field("m_OffIcon", m_OffIcon);
}

// The argument means closed: true shows the off icon and hides the on icon.
void GatewayAnimation::GatewayLightMarker::SetMarkerLight(bool _isClosed) {
    if (m_OffIcon) m_OffIcon->gameObject()->SetActive(_isClosed);
    if (m_OnIcon) m_OnIcon->gameObject()->SetActive(!_isClosed);
}

// ---- GatewayAnimation ----

void GatewayAnimation::Reflect(FieldVisitor& v) {
    v.field("_gatewayPositionUp", _gatewayPositionUp)
        .field("_gatewayPositionDown", _gatewayPositionDown)
        .field("_setUp", _setUp)
        .field("objectsOnStartUp", objectsOnStartUp)
        .field("objectsOnStartDown", objectsOnStartDown)
        .field("_gatewayMoveTime", _gatewayMoveTime)
        .field("_gateLeft", _gateLeft)
        .field("_gateRight", _gateRight)
        .field("_OpenTime", _OpenTime)
        .field("m_LightMarker", m_LightMarker);
}

void GatewayAnimation::Awake() {
    // Applies the scene's flag to the two object lists; the structure itself is not moved here.
    set_IsUp(_setUp);
    Ref<GatewayAnimation> self(this);
    SceneRegistry::Of(this).Ask<CameraCollider>(this, [self](CameraCollider* c) {
        if (self) self->cameraCollider = c;
    });
    m_LightMarker.SetMarkerLight(true);
    // The test uses rounded positions, so ends at 1.001 and 1.004 also count as the same.
    for (Gate* g : {&_gateLeft, &_gateRight})
        if (g->gate && SamePosition(g->gatePositionOpen, g->gatePositionClose))
            Log::Warningf(
                "GatewayAnimation: {}: a gate's open and closed positions are the same; it cannot move",
                gameObject()->path());
}

void GatewayAnimation::OnDestroy() {
    structureTween_.Kill();
    for (Gate* g : {&_gateLeft, &_gateRight}) {
        g->gateTween.Kill();
        g->capTween.Kill();
        for (auto& t : g->gearTweens) t.Kill();
    }
}

Vector3 GatewayAnimation::Rounded(Vector3 p) {
    auto r = [](float v) {
        return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0);
    };
    return {r(p.x), r(p.y), r(p.z)};
}

// Rounding comes first, so 1.001 and 1.004 match but 1.004 and 1.006 do not. Coordinates that
// round differently are 0.01 apart, or 1e-4 squared, far above the limit, which only absorbs float
// noise.
bool GatewayAnimation::SamePosition(Vector3 a, Vector3 b) {
    const Vector3 d = Rounded(a) - Rounded(b);
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

// Reads the actual position, not _setUp, so it is false while the structure is still travelling.
bool GatewayAnimation::IsUp() const {
    return SamePosition(transform()->localPosition(), _gatewayPositionUp);
}

void GatewayAnimation::set_IsUp(bool up) {
    _setUp = up;
    for (auto& o : objectsOnStartUp)
        if (o) o->SetActive(up);
    // Runs second, so an object present in both lists ends up with the state of this one.
    for (auto& o : objectsOnStartDown)
        if (o) o->SetActive(!up);
}

void GatewayAnimation::relocate(float newPosX) {
    // An x of -1 or less keeps the stored positions, but the structure is still put back on the
    // one that _setUp selects.
    if (newPosX > -1) {
        _gatewayPositionUp = {newPosX, _gatewayPositionUp.y, 0};
        _gatewayPositionDown = {newPosX, _gatewayPositionDown.y, 0};
    }
    // A tween left running would overwrite the y set on the next line.
    structureTween_.Kill();
    transform()->set_localPosition(_setUp ? _gatewayPositionUp : _gatewayPositionDown);
}

// Linear in y: closed at 0, open at 4 and _OpenTime 5 give 3.75 seconds for a gate at y 1.
float GatewayAnimation::RemainingOpenTime(const Gate& g, float y) const {
    // The fraction is clamped, not the seconds: an open position below the closed one (a gate
    // that opens downwards) keeps the same, well-defined times.
    return Utils::remap(g.gatePositionClose.y, g.gatePositionOpen.y, _OpenTime, 0, y);
}

// d is a signed number of turns added to each gear's current angle. The first pair turns by d and
// the second pair against it, so d = -0.5 means -180 and +180 degrees.
void GatewayAnimation::turnGears(Gate& g, float d, float duration) {
    Transform* gears[4] = {g.gearFirst.get(), g.gearFirstBack.get(), g.gearSecond.get(),
                           g.gearSecondBack.get()};
    for (int i = 0; i < 4; ++i) {
        g.gearTweens[i].Kill();
        if (!gears[i]) continue;
        const float sign = i < 2 ? 1.0f : -1.0f;
        const float to = gears[i]->localAngle() + sign * d * 360;
        if (duration <= 0) {
            gears[i]->set_localAngle(to);
            continue;
        }
        // FastBeyond360 plays turns of more than 360 degrees in full instead of taking the
        // shortest way round.
        g.gearTweens[i] = Tweens::DOLocalRotate(gears[i], to, duration, RotateMode::FastBeyond360);
        g.gearTweens[i].SetEase(Ease::Linear);
    }
}

void GatewayAnimation::GateUse(Gate& g, GateActions action) {
    if (!g.gate) {
        Log::Warningf("GatewayAnimation: {}: a gate has no moving part", gameObject()->path());
        // The callback still runs, so a sequence waiting for this gate goes on without it.
        if (g.callBack) g.callBack();
        return;
    }
    const float y = g.gate->localPosition().y;
    const float t = RemainingOpenTime(g, y);
    const bool open = action == GateActions::Open;
    // Closing takes the part of _OpenTime already used up: with 3.75 of 5 seconds left to open,
    // closing takes 1.25. Gate, cap and gears share this duration and arrive together.
    const float duration = open ? t : std::fabs(t - _OpenTime);
    const float targetY = open ? g.gatePositionOpen.y : g.gatePositionClose.y;
    const float capX = open ? g.gateCapPositionOpen.x : g.gateCapPositionClose.x;
    g.gateTween.Kill();
    g.capTween.Kill();
    Gate* gp = &g;
    Ref<GatewayAnimation> self(this);
    g.gateTween = Tweens::DOLocalMoveY(g.gate.get(), targetY, duration);
    // gp points into this component, so self must be tested before gp is touched.
    g.gateTween.SetEase(Ease::Linear).OnComplete([self, gp] {
        if (self && gp->callBack) gp->callBack();
    });
    if (g.gateCap) {
        g.capTween = Tweens::DOLocalMoveX(g.gateCap.get(), capX, duration);
        g.capTween.SetEase(Ease::Linear);
    }
    const float perimeter = g.Perimeter();
    turnGears(g, perimeter > 0 ? (y - targetY) / perimeter : 0, duration);
}

void GatewayAnimation::GateUse(Gates gate, GateActions action, Callback animAfter, bool isCameraLook) {
    Gate& g = gate == Gates::Left ? _gateLeft : _gateRight;
    // Set before the movement starts, because a missing gate calls it at once. An empty animAfter
    // keeps the callback stored earlier, which then runs for this movement too.
    if (animAfter) g.callBack = std::move(animAfter);
    GateUse(g, action);
    if (gate != Gates::Left || action != GateActions::Open || !isCameraLook) return;
    const float xr = _gateRight.gate ? _gateRight.gate->position().x / 2 : 0;
    if (CameraCollider* cc = cameraCollider.get()) {
        if (_setUp) {
            if (_gateLeft.gate) {
                const Vector3 p = cc->transform()->position();
                cc->transform()->set_position({_gateLeft.gate->position().x, p.y, p.z});
            }
            cc->setCameraCollider({xr, 100}, false, true, 0, true);
            cc->setCameraCollider({xr, 0}, false, false, 3, true);
        } else {
            cc->setCameraCollider({xr, 100}, true, true, 0, true);
        }
    }
    // Replaces a pending light change so that only one is waiting. The delay comes from the full
    // _OpenTime, 3.25 seconds for 5, even if the gate was already partly open.
    if (lightCor_) StopCoroutine(lightCor_);
    lightCor_ = StartCoroutine(LightOpenLater(_OpenTime * 0.65f));
}

Routine GatewayAnimation::LightOpenLater(float t) {
    // Real time, so the wait does not follow the game's time scale.
    co_await WaitForSecondsRealtime(t);
    m_LightMarker.SetMarkerLight(false);
}

void GatewayAnimation::GatewayUse(GatewayActions action, Callback animAfter) {
    structureTween_.Kill();
    const float y = transform()->localPosition().y;
    // Seconds left to the up position. With down at -2, up at 2 and _gatewayMoveTime 5, a
    // structure at y 1 needs 1.25 to go up and 3.75 to go down.
    const float t = Utils::remap(_gatewayPositionDown.y, _gatewayPositionUp.y, _gatewayMoveTime, 0, y);
    float duration, target;
    if (action == GatewayActions::Down) {
        duration = std::fabs(t - _gatewayMoveTime);
        target = _gatewayPositionDown.y;
    } else {
        duration = t;
        target = _gatewayPositionUp.y;
        if (!_setUp) {
            const float xr = _gateRight.gate ? _gateRight.gate->position().x / 2 : 0;
            if (CameraCollider* cc = cameraCollider.get())
                cc->setCameraCollider({xr, 0}, true, false, 10, true);
        }
    }
    // Unlike the gates, an empty callback replaces the old one here.
    animCallback = std::move(animAfter);
    // Already at the target: the callback runs before this method returns, so callers must have
    // their own state ready before the call.
    if (duration <= 0) {
        transform()->set_localPosition(
            {transform()->localPosition().x, target, transform()->localPosition().z});
        if (animCallback) animCallback();
        return;
    }
    Ref<GatewayAnimation> self(this);
    structureTween_ = Tweens::DOLocalMoveY(transform(), target, duration);
    structureTween_.SetEase(Ease::Linear).OnComplete([self] {
        if (self && self->animCallback) self->animCallback();
    });
}

// Puts gate and cap at one end at once and calls no callback itself. The y from before the jump is
// kept so that the gears can turn by the distance skipped.
void GatewayAnimation::snap(Gate& g, bool open) {
    if (!g.gate) return;
    const float before = g.gate->localPosition().y;
    Vector3 p = g.gate->localPosition();
    p.y = open ? g.gatePositionOpen.y : g.gatePositionClose.y;
    g.gateTween.Kill();
    g.gate->set_localPosition(p);
    if (g.gateCap) {
        g.capTween.Kill();
        Vector3 c = g.gateCap->localPosition();
        c.x = open ? g.gateCapPositionOpen.x : g.gateCapPositionClose.x;
        g.gateCap->set_localPosition(c);
    }
    const float perimeter = g.Perimeter();
    turnGears(g, perimeter > 0 ? (before - p.y) / perimeter : 0, 0);
}

REGISTER_COMPONENT(GatewayAnimation) {}

}  // namespace rivertow
