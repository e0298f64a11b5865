/*
 * Moves the ladle's parts between a closed and an open pose and carries sand between the
 * heightfields and isSandLoad through the crane's UseSand. Init takes the scene pose as the closed
 * one and then opens the ladle. Open and Close start tweens, with Pouring or Scooping running
 * beside them as a coroutine, and both end in arrived, which sets _isOpen. While isChangingState
 * is set, both calls are ignored. The triggers keep isSuitablePlace, and Close takes sand only
 * when it is true.
 */
#include "cargo/LadleController.h"

#include <algorithm>

#include "cargo/Manipulator.h"
#include "cargo/ManipulatorCart.h"
#include "cargo/ManipulatorHead.h"
#include "core/Vibra.h"
#include "platform/Transform.h"
#include "platform/tween/Tweens.h"

namespace rivertow {

void LadleController::Reflect(engine::FieldVisitor& v) {
    v.field("TubeLeft", TubeLeft).field("TubeRight", TubeRight).field("TubeCenter", TubeCenter);
    v.field("LadleLeft", LadleLeft).field("LadleRight", LadleRight).field("GeneralTube", GeneralTube);
    v.field("MinMaxAngleLadle", MinMaxAngleLadle).field("MinMaxPosLadle", MinMaxPosLadle);
    v.field("MinMaxAngleLRTube", MinMaxAngleLRTube).field("MinMaxHeightTubeCenter", MinMaxHeightTubeCenter);
    v.field("AnimTypeLadleOpen", AnimTypeLadleOpen).field("AnimTypeLadleClose", AnimTypeLadleClose);
    v.field("AnimTypeTubeOpen", AnimTypeTubeOpen).field("AnimTypeTubeClose", AnimTypeTubeClose);
    v.field("OpenTime", OpenTime).field("Adapter", Adapter).field("Sand_in_ladle", Sand_in_ladle);
    v.field("maxDepthSand", maxDepthSand).field("WidthUse", WidthUse).field("speedMultiply", speedMultiply);
    v.field("VerticalSlideJoint", VerticalSlideJoint).field("_type", _type).field("Particles", Particles);
}

Manipulator* LadleController::GeneralManipulator() const {
    return _generalManipulator.get();
}
void LadleController::set_GeneralManipulator(Manipulator* m) {
    _generalManipulator = m;
}

// The x of each MinMax pair is overwritten with the pose found in the scene, which must be the
// closed one; y stays the configured offset towards open. These reads have to come before Open(),
// whose tweens move the same parts, so a second call would take an opened pose for the closed one.
void LadleController::Init(Manipulator* manipulator) {
    _generalManipulator = manipulator;
    if (LadleLeft) {
        MinMaxAngleLadle.x = LadleLeft->transform()->localAngle();
        MinMaxPosLadle.x = LadleLeft->transform()->localPosition().y;
    }
    if (TubeLeft) MinMaxAngleLRTube.x = TubeLeft->transform()->localAngle();
    if (TubeCenter) MinMaxHeightTubeCenter.x = TubeCenter->transform()->localPosition().y;
    mainRB = GetComponent<engine::Rigidbody2D>();
    allCollider.clear();
    for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) allCollider.emplace_back(c);
    if (VerticalSlideJoint) motor = VerticalSlideJoint->motor();
    HangFromCart(VerticalSlideJoint.get(), manipulator);
    Open();
    if (Adapter) Adapter->SetActive(true);
    // Comes after Open(), which switches the emission on if a load is already present.
    setEmissions(false);
    instance = this;
    m_StartPosition = transform()->localPosition();
}

engine::Vector2 LadleController::Position() const {
    return HeadPosition(*this);
}

void LadleController::ResetManipulator() {
    ResetHeadTransform(*this, m_StartPosition);
}

void LadleController::move(float velocity) {
    if (VerticalSlideJoint) {
        // The motor is read back from the joint so that only its speed changes. The sign is turned
        // round: velocity 2 with speedMultiply 1.5 gives a motor speed of -3.
        motor = VerticalSlideJoint->motor();
        motor.motorSpeed = speedMultiply * -velocity;
        VerticalSlideJoint->set_motor(motor);
    }
    // Stretches the tube sprite between head and cart and centres it between them. With the cart
    // at height 10 and the head at 4, it becomes 6 high and sits at 7.
    if (GeneralTube && _generalManipulator && _generalManipulator->Cart && _generalManipulator->Cart->Body) {
        const float cartY = _generalManipulator->Cart->Body->transform()->position().y;
        const engine::Vector3 me = transform()->position();
        newSizeTube = GeneralTube->size;
        newSizeTube.y = cartY - me.y;
        GeneralTube->size = newSizeTube;
        engine::Transform* t = GeneralTube->transform();
        const engine::Vector3 tp = t->position();
        t->set_position({tp.x, (cartY + me.y) * 0.5f, tp.z});
    }
}

// Switching off ends only the emission; the particle system itself is not stopped. Null entries
// still get their slot, so Emissions keeps the same indices as Particles.
void LadleController::setEmissions(bool on) {
    Emissions.assign(Particles.size(), on);
    for (auto& p : Particles) {
        if (!p) continue;
        p->emission.enabled = on;
        if (on && !p->isPlaying()) p->Play();
    }
}

void LadleController::StartVFX() {
    setEmissions(true);
}
void LadleController::StopVFX() {
    setEmissions(false);
}

// Runs when the parts reach their end pose, so until then isOpen() reports the old state. A closed
// ladle with no more than 0.0001 of sand counts as empty, and the trace is set to zero so that
// isCargo() turns false as well.
void LadleController::arrived(bool open) {
    _isOpen = open;
    if (!open) {
        if (isSandLoad > 0.0001f) {
            if (Sand_in_ladle) Sand_in_ladle->set_enabled(true);
        } else {
            isSandLoad = 0;
        }
    }
    // The head stays locked for one more opening time after its parts have arrived.
    Invoke([this] { isChangingState = false; }, OpenTime, true);
}

// Does nothing while the parts move or when already open. From here to the release of the lock
// takes about two opening times: one for the tweens, one more after arrived.
void LadleController::Open() {
    if (isChangingState || _isOpen) return;
    isChangingState = true;
    // Both halves swing from the left half's closed angle in opposite directions. With a = 0 and
    // da = 40 they go to -40 and 40, and both rise by MinMaxPosLadle.y.
    const float a = MinMaxAngleLadle.x, da = MinMaxAngleLadle.y;
    const float lift = MinMaxPosLadle.x + MinMaxPosLadle.y;
    using engine::RotateMode;
    using engine::Tweens;
    if (LadleLeft) {
        engine::Transform* t = LadleLeft->transform();
        Tweens::DOLocalRotate(t, a - da, OpenTime, RotateMode::FastBeyond360)->SetEase(AnimTypeLadleOpen);
        Tweens::DOLocalMoveY(t, lift, OpenTime)->SetEase(AnimTypeLadleOpen);
    }
    if (LadleRight) {
        engine::Transform* t = LadleRight->transform();
        Tweens::DOLocalRotate(t, a + da, OpenTime, RotateMode::FastBeyond360)->SetEase(AnimTypeLadleOpen);
        Tweens::DOLocalMoveY(t, lift, OpenTime)->SetEase(AnimTypeLadleOpen);
    }
    if (TubeLeft)
        Tweens::DOLocalRotate(TubeLeft->transform(), MinMaxAngleLRTube.x - MinMaxAngleLRTube.y, OpenTime)
            ->SetEase(AnimTypeTubeOpen);
    // The right tube mirrors the left: with x = 10 and y = 30 the left goes to -20 and the right
    // to 20.
    if (TubeRight)
        Tweens::DOLocalRotate(TubeRight->transform(), MinMaxAngleLRTube.y - MinMaxAngleLRTube.x, OpenTime)
            ->SetEase(AnimTypeTubeOpen);
    // One part's tween reports the arrival for all, since they share the same duration. Without a
    // centre tube a timer has to do it, or isChangingState would stay set and the ladle could
    // never move again.
    if (TubeCenter) {
        Tweens::DOLocalMoveY(TubeCenter->transform(),
                             MinMaxHeightTubeCenter.x + MinMaxHeightTubeCenter.y * 0.5f, OpenTime)
            ->SetEase(AnimTypeTubeOpen)
            ->OnComplete([this] { arrived(true); })
            ->SetLink(this);
    } else {
        Invoke([this] { arrived(true); }, OpenTime);
    }
    if (isSandLoad > 0) {
        StopCoroutine(pour_);
        pour_ = StartCoroutine(Pouring());
        StartVFX();
    }
    if (Sand_in_ladle) Sand_in_ladle->set_enabled(false);
    // From here IsEmpty() is true although the sand is still pouring, while isCargo() stays true
    // until Pouring clears the load.
    _IsCatchStart = false;
}

void LadleController::Close() {
    if (isChangingState || !_isOpen) return;
    isChangingState = true;
    const float a = MinMaxAngleLadle.x;
    using engine::RotateMode;
    using engine::Tweens;
    // Both halves return to the left half's closed angle and height, the values Init stored.
    for (auto* half : {LadleLeft.get(), LadleRight.get()}) {
        if (!half) continue;
        engine::Transform* t = half->transform();
        Tweens::DOLocalRotate(t, a, OpenTime, RotateMode::FastBeyond360)->SetEase(AnimTypeLadleClose);
        Tweens::DOLocalMoveY(t, MinMaxPosLadle.x, OpenTime)->SetEase(AnimTypeLadleClose);
    }
    if (TubeLeft)
        Tweens::DOLocalRotate(TubeLeft->transform(), MinMaxAngleLRTube.x, OpenTime)
            ->SetEase(AnimTypeTubeClose);
    if (TubeRight)
        Tweens::DOLocalRotate(TubeRight->transform(), -MinMaxAngleLRTube.x, OpenTime)
            ->SetEase(AnimTypeTubeClose);
    if (TubeCenter) {
        Tweens::DOLocalMoveY(TubeCenter->transform(), MinMaxHeightTubeCenter.x, OpenTime)
            ->SetEase(AnimTypeTubeClose)
            ->OnComplete([this] { arrived(false); })
            ->SetLink(this);
    } else {
        Invoke([this] { arrived(false); }, OpenTime);
    }
    // Away from cargo the ladle still closes, but scoops nothing and keeps the load it has.
    if (isSuitablePlace) {
        StopCoroutine(scoop_);
        scoop_ = StartCoroutine(Scooping());
    }
    _IsCatchStart = true;
}

// A negative amount asks UseSand to take sand: with maxDepthSand 1 each step asks for about
// -0.033. The position is read anew in each step, so a moving ladle digs along its path. The 30
// waits of OpenTime / 35 add up to about 0.86 of OpenTime, which is meant to have the load in
// before arrived looks at it.
engine::Routine LadleController::Scooping() {
    for (int i = 0; i < kSteps; ++i) {
        if (Manipulator* m = _generalManipulator.get())
            isSandLoad +=
                m->UseSand(transform()->position().x, maxDepthSand / -static_cast<float>(kSteps), WidthUse);
        co_await engine::WaitForSeconds(stepWait());
    }
    StopVFX();
    if (isSandLoad > 0) Vibra::OneShot(Vibra::Type::Select, -1);
}

engine::Routine LadleController::Pouring() {
    float r = isSandLoad;
    const float step = r / static_cast<float>(kSteps);
    // Each step places up to `step` under the ladle and hands the rest to the yard pile, so r
    // falls by `step`. The last of the steps pours exactly what is left, so float rounding
    // never adds a step (which made sand); an overshoot is taken back in one correction. A
    // load that is not a finite number pours nothing.
    for (int i = 0; i < kSteps && r > 0; ++i) {
        Manipulator* m = _generalManipulator.get();
        if (!m) break;
        const float x = transform()->position().x;
        const float amount = i == kSteps - 1 ? r : std::min(step, r);
        // UseSand returns a negative sum for placed sand, and returnedSand is the part that found
        // no field. For an amount of 0.1 with 0.06 placed, r changes by -0.06 - 0.04 = -0.1, so
        // placed and returned sand both leave the ladle.
        r += m->UseSand(x, amount, WidthUse) - m->returnedSand;
        if (r < 0) {
            r += m->UseSand(x, r, WidthUse) - m->returnedSand;
            break;
        }
        co_await engine::WaitForSeconds(stepWait());
    }
    // The load is cleared only here, in one go; r alone tracks the rest during the pour.
    isSandLoad = 0;
    StopVFX();
}

// Only Close consults this flag; a pour runs wherever the ladle opens.
void LadleController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->CompareTag("CargoItem")) isSuitablePlace = true;
}

void LadleController::OnTriggerExit2D(engine::Collider2D* other) {
    if (other && other->CompareTag("CargoItem")) isSuitablePlace = false;
}

void LadleController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

REGISTER_COMPONENT(LadleController) {
    t.method("Open", &LadleController::Open);
    t.method("Close", &LadleController::Close);
    t.method("StartVFX", &LadleController::StartVFX);
    t.method("StopVFX", &LadleController::StopVFX);
}

}  // namespace rivertow
