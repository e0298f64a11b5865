#include "ui/UnscaledCycleEffect.h"

#include "platform/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace rivertow {

void UnscaledCycleEffect::Awake() {
    if (auto* b = GetComponentInParent<engine::Button>()) m_ParentButton = engine::Ref<engine::Button>(b);
}

void UnscaledCycleEffect::OnEnable() {
    if (UnscaledTimeController* t = UnscaledTimeController::Instance()) t->AddItem(this);
    if (StartsAtOnce()) Timer = CyclePeriod();
}

void UnscaledCycleEffect::OnDisable() {
    StopSequences();
    if (UnscaledTimeController* t = UnscaledTimeController::Instance()) t->RemoveItem(this);
}

bool UnscaledCycleEffect::IsActive() {
    return gameObject()->activeInHierarchy();
}

bool UnscaledCycleEffect::GateClosed() const {
    const engine::Button* b = m_ParentButton.get();
    return HasButtonGate() && b && !b->interactable();
}

void UnscaledCycleEffect::UpdateItem(float _time) {
    if (GateClosed()) {
        if (Timer != 0) {
            StopSequences();
            ResetPieces();
            Timer = 0;
        }
        return;
    }
    Timer += _time;
    if (Timer >= CyclePeriod()) {
        StartCycle();
        Timer = 0;
    }
}

float UnscaledCycleEffect::Between(float a, float b) {
    return a <= b ? engine::Random::Range(a, b) : engine::Random::Range(b, a);
}

void UnscaledCycleEffect::SetAlpha(engine::Graphic* g, float a) {
    if (!g) return;
    engine::Color c = g->color();
    c.a = a;
    g->set_color(c);
}

void UnscaledCycleEffect::SetScale(engine::Component* c, float s) {
    if (c) c->transform()->set_localScale({s, s, 1});
}

void UnscaledCycleEffect::SetAngle(engine::Component* c, float zDegrees) {
    if (c) c->transform()->set_localEulerAngles({0, 0, zDegrees});
}

void UnscaledCycleEffect::SetLocalXY(engine::Component* c, float x, float y) {
    if (c) c->transform()->set_localPosition({x, y, 0});
}

}  // namespace rivertow
