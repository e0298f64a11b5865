/*
 * Turns raw readings into a needle angle, zone arcs and warning states. Init sets the scale and
 * the thresholds, setValue stores a new target and switches the lamp and warnings, and FixedUpdate
 * eases SmoothValue toward that target and turns the needle. The shake routines work through the
 * same state: one rewrites the target Value, the other leaves a kick in noize for the next physics
 * step.
 */
#include "voyage/Arrow_indicator.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "platform/Random.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"

namespace rivertow {

using namespace engine;

void Arrow_indicator::Reflect(FieldVisitor& v) {
    v.field("Arrow", Arrow)
        .field("MaxAngle", MaxAngle)
        .field("MaxValue", MaxValue)
        .field("minValue", minValue)
        .field("kValue", kValue)
        .field("speedArrow", speedArrow)
        .field("PercentUpdate", PercentUpdate)
        .field("timerNoize", timerNoize)
        .field("NoizePercent", NoizePercent)
        .field("ShakeEnable", ShakeEnable)
        .field("TimerShake", TimerShake)
        .field("blueZone", blueZone)
        .field("greenZone", greenZone)
        .field("yelowZone", yelowZone)
        .field("redZone", redZone)
        .field("AnimObject", AnimObject)
        .field("Animation", Animation)
        .field("OverheatObj", OverheatObj)
        .field("OverheatAnimation", OverheatAnimation)
        .field("m_BlueColor", m_BlueColor)
        .field("m_RedColor", m_RedColor)
        .field("m_LampImageOn", m_LampImageOn)
        .field("startAngleArrow", startAngleArrow)
        .field("isZoneAsArrow", isZoneAsArrow);
}

void Arrow_indicator::MyAwake() {
    if (isInit) return;
    startAngle = 0;
    isInit = true;
}

void Arrow_indicator::Init(float maxTemp, const std::vector<Vector2>& zones) {
    if (!isInit) MyAwake();
    MaxValue = maxTemp;
    // With fewer than four zones just MaxValue changes; the arcs and both thresholds stay as they
    // were.
    if (zones.size() < 4) return;
    const float range = maxTemp - minValue;
    // Fill amount per unit of reading, as a share of a full circle. With MaxAngle -180 and a range
    // of 140, k is 0.5 / 140, so a zone 70 units wide fills 0.25, a quarter circle. An empty range
    // gives 0 instead of a division by zero.
    const float k = range != 0 ? std::fabs(MaxAngle) / 360.0f / range : 0.0f;
    if (blueZone) SetZone(blueZone.get(), zones[0], k);
    if (greenZone) SetZone(greenZone.get(), zones[1], k);
    if (yelowZone) SetZone(yelowZone.get(), zones[2], k);
    if (redZone && !isZoneAsArrow) SetZone(redZone.get(), zones[3], k);
    // The overheat warning starts where the third zone begins, not the fourth, and the cold state
    // ends where the first zone ends.
    OverheatMinValue = zones[2].x;
    minValueAnim = zones[0].y;
}

void Arrow_indicator::SetZone(Image* ZoneImage, Vector2 positions, float k) {
    if (!ZoneImage) return;
    const float a =
        Utils::remap(minValue, MaxValue, startAngle, startAngle + MaxAngle, positions.x) - 180 + MaxAngle;
    ZoneImage->transform()->set_localAngle(a);
    // The zone is cut to the dial's ends: on a scale of 0 to 140 a zone from 100 to 200 is drawn
    // 40 units long.
    ZoneImage->set_fillAmount((std::min(positions.y, MaxValue) - std::max(positions.x, minValue)) * k);
}

void Arrow_indicator::setValue(float v) {
    const float reading = v * kValue;
    const float p = Utils::remap(minValue, MaxValue, 0, 100, reading);
    tmp_percent = p;
    // Steps of PercentUpdate or less are dropped to spare needless updates. curPercent keeps the
    // last accepted reading, so slow changes add up until they pass: on a range of 140 with a
    // limit of 1, the reading must move by more than 1.4.
    if (std::fabs(curPercent - p) <= PercentUpdate) return;
    Value = reading;
    curPercent = p;
    if (Image* lamp = m_LampImageOn.get()) {
        if (reading < minValueAnim)
            lamp->set_color(m_BlueColor);
        else if (reading > OverheatMinValue)
            lamp->set_color(m_RedColor);
        else
            lamp->set_color(Color::white());
    }
    if (AnimObject) SetIndicatorState(reading < minValueAnim, AnimObject.get(), Animation.get());
    if (OverheatObj)
        SetIndicatorState(reading > OverheatMinValue, OverheatObj.get(), OverheatAnimation.get());
}

void Arrow_indicator::SetIndicatorState(bool _isActive, GameObject* _obj, TweenAnimation* _animation) {
    // The object is switched on before its animation is played, and both are touched just when
    // their state differs, so repeated readings do not restart anything.
    if (_obj && _obj->activeSelf() != _isActive) _obj->SetActive(_isActive);
    if (!_animation) return;
    if (_isActive) {
        if (!_animation->isPlaying()) _animation->DOPlay();
    } else if (_animation->isPlaying()) {
        _animation->DOPause();
    }
}

// With the default fields a value of 0 gives 90 degrees, 70 gives 0 and 140 gives -90.
float Arrow_indicator::NeedleAngle(float shown) const {
    return Utils::remap(minValue, MaxValue, startAngleArrow, startAngleArrow + MaxAngle, shown);
}

void Arrow_indicator::FixedUpdate() {
    // Each step closes a fixed share of the gap: a step of 0.02 s at speed 10 covers a fifth of
    // it. The clamp stops a large speed from overshooting. The noise is in units of the reading,
    // and clearing it below makes each kick count once.
    SmoothValue =
        SmoothValue + (Value - SmoothValue) * Mathf::Clamp01(Time::fixedDeltaTime() * speedArrow) + noize;
    noize = 0;
    const float angle = NeedleAngle(SmoothValue);
    if (Transform* a = Arrow.get()) a->set_localAngle(angle);
    if (isZoneAsArrow)
        if (Image* red = redZone.get()) red->set_fillAmount(Mathf::Clamp01(std::fabs(angle) / 360.0f));
}

void Arrow_indicator::StartShake() {
    // Stopping the old routines first keeps a second call from running two shakes at once.
    StopAllCoroutines();
    curValue = Value;
    Utils::DebugLog("shake " + gameObject()->name());
    if (!ShakeEnable) return;
    ShakerCorutine = StartCoroutine(ShakeValue());
    NoizeCorutine = StartCoroutine(ShakeNoize());
}

void Arrow_indicator::StopShake() {
    if (ShakerCorutine) StopCoroutine(ShakerCorutine);
    if (NoizeCorutine) StopCoroutine(NoizeCorutine);
    ShakerCorutine = {};
    NoizeCorutine = {};
}

Routine Arrow_indicator::ShakeValue() {
    while (true) {
        co_await WaitForSeconds(TimerShake);
        // A snapshot of 0 makes the target swing between 0 and MaxValue on each tick; any other
        // snapshot is written back, replacing readings accepted since the shake began.
        Value = (Value == 0) ? MaxValue : curValue;
    }
}

Routine Arrow_indicator::ShakeNoize() {
    while (true) {
        noize = Random::Range(NoizePercent.x, NoizePercent.y);
        co_await WaitForSeconds(Random::Range(timerNoize.x, timerNoize.y));
    }
}

REGISTER_COMPONENT(Arrow_indicator) {
    t.method("MyAwake", &Arrow_indicator::MyAwake)
        .method("setValue", &Arrow_indicator::setValue)
        .method("StartShake", &Arrow_indicator::StartShake)
        .method("StopShake", &Arrow_indicator::StopShake);
}

}  // namespace rivertow
