/*
 * Turns a number into a needle angle, a fill amount and a zone angle on one dial. Init comes
 * first: it sets the top of the scale and hides the zone, and setValue and SetZone then both map
 * their input through minValue and MaxValue.
 */
#include "voyage/Bust_indicator.h"

#include <cmath>

#include "core/Utils.h"
#include "platform/ui/Image.h"

namespace rivertow {

using namespace engine;

void Bust_indicator::Reflect(FieldVisitor& v) {
    v.field("ZoneImage", ZoneImage)
        .field("BustFill", BustFill)
        .field("Arrow", Arrow)
        .field("MinAngle", MinAngle)
        .field("MaxAngle", MaxAngle)
        .field("MinAngleZone", MinAngleZone)
        .field("MaxAngleZone", MaxAngleZone)
        .field("MaxValue", MaxValue)
        .field("minValue", minValue);
}

void Bust_indicator::MyAwake() {
    if (isInit) return;
    startAngle = 0;
    isInit = true;
}

void Bust_indicator::Init(float maxTemp) {
    if (!isInit) MyAwake();
    MaxValue = maxTemp;
    if (ZoneImage) ZoneImage->gameObject()->SetActive(false);
}

void Bust_indicator::setValue(float v) {
    Value = v;
    const float angle = Utils::remap(minValue, MaxValue, MinAngle, MaxAngle, v);
    if (Transform* a = Arrow.get()) a->set_localAngle(angle);
    // The fill follows the size of the angle as a share of a full turn, whatever its sign: with
    // the default range, MaxValue gives -90 degrees and a fill of 0.25.
    if (Image* f = BustFill.get()) f->set_fillAmount(Mathf::Clamp01(std::fabs(angle) / 360.0f));
}

void Bust_indicator::SetZone(float c) {
    Image* z = ZoneImage.get();
    if (!z) return;
    z->gameObject()->SetActive(c > 0);
    z->transform()->set_localAngle(Utils::remap(minValue, MaxValue, MinAngleZone, MaxAngleZone, c));
}

REGISTER_COMPONENT(Bust_indicator) {
    t.method("MyAwake", &Bust_indicator::MyAwake)
        .method("setValue", &Bust_indicator::setValue)
        .method("SetZone", &Bust_indicator::SetZone)
        .method("Init", &Bust_indicator::Init);
}

}  // namespace rivertow
