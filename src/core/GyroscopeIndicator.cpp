/*
 * Converts a tilt into a cursor position and a zone number. Init must run first: it stores the
 * target and its starting rotation and starts the alert's blinking, after which each FixedUpdate
 * feeds the change since then to setValue.
 */
#include "core/GyroscopeIndicator.h"

#include <cmath>

#include "core/Utils.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

void GyroscopeIndicator::Reflect(engine::FieldVisitor& v) {
    v.field("target", target)
        .field("Cursor", Cursor)
        .field("m_AlertImage", m_AlertImage)
        .field("countZone", countZone)
        .field("MinMaxValue", MinMaxValue)
        .field("MinMaxPos", MinMaxPos)
        .field("onChangeZone", onChangeZone);
}

void GyroscopeIndicator::Init(engine::Transform* t) {
    target = t;
    if (t) startRot = t->rotation();
    isInit = true;
    if (engine::Image* img = m_AlertImage.get()) {
        engine::Ref<engine::Image> ref(img);
        // Endless swing between the image's alpha and 1, half a second each way, until OnDisable
        // kills it. The Ref lets the callbacks do nothing once the image is gone.
        m_AlertSeq = engine::Tweens::To([ref] { return ref ? ref->color().a : 0.0f; },
                                        [ref](float a) {
                                            if (ref) ref->set_color(ref->color().withAlpha(a));
                                        },
                                        1.0f, 0.5f)
                         ->SetEase(engine::Ease::Linear)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetTarget(img);
    }
}

void GyroscopeIndicator::FixedUpdate() {
    if (!isInit) return;
    // z is a quaternion component, not an angle in degrees, so MinMaxValue is in those units too.
    if (engine::Transform* t = target.get()) setValue(t->rotation().z - startRot.z);
}

void GyroscopeIndicator::setValue(float v) {
    const float y = Utils::remap(MinMaxValue.x, MinMaxValue.y, MinMaxPos.x, MinMaxPos.y, v);
    newPos = {0, y};
    if (engine::RectTransform* c = Cursor.get()) c->set_anchoredPosition(newPos);
    const float span = static_cast<float>(countZone);
    // With the default ranges 0.16 gives y 80, then 3.2, so zone 3; fabs puts -0.16 in zone 3 as
    // well.
    const int z =
        static_cast<int>(std::floor(std::fabs(Utils::remap(MinMaxPos.x, MinMaxPos.y, -span, span, y))));
    // lastZone starts at 10, so a first reading within the range is reported even when its zone is
    // 0.
    if (z != lastZone) {
        lastZone = z;
        onChangeZone.Invoke(z);
    }
    if (engine::Image* img = m_AlertImage.get()) img->gameObject()->SetActive(z > 2);
}

void GyroscopeIndicator::OnDisable() {
    m_AlertSeq.Kill();
}

REGISTER_COMPONENT(GyroscopeIndicator) {
    t.method("setValue", &GyroscopeIndicator::setValue);
}

}  // namespace rivertow
