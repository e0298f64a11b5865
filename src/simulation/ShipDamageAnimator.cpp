/*
 * Turns a stream of small hull and rope hits into occasional floating texts. Each hit is added to
 * its kind's sum, and the first to lift that sum above kShowFrom starts a delayed call; while the
 * call is pending, further hits only add to the sum. When it fires, the total goes to
 * CreateDamageObj, which builds and animates the text object, and the sum returns to zero. Hull
 * and rope have separate sums and calls, so neither holds up the other.
 */
#include "simulation/ShipDamageAnimator.h"

#include <cmath>

#include "platform/Random.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"

namespace rivertow {

using namespace engine;

void ShipDamageAnimator::Reflect(FieldVisitor& v) {
    v.field("m_RopPoint", m_RopPoint)
        .field("m_ShipPoint", m_ShipPoint)
        .field("m_HotTempColor", m_HotTempColor)
        .field("m_ColdTempColor", m_ColdTempColor)
        .field("m_RopeColor", m_RopeColor)
        .field("m_Height", m_Height)
        .field("m_Time", m_Time)
        .field("m_DamagePrefab", m_DamagePrefab);
}

void ShipDamageAnimator::OnDestroy() {
    m_RopeSequence.Kill();
    m_ShipSequence.Kill();
}

std::string ShipDamageAnimator::DamageText(float value) {
    // Tenths rounded to the nearest, halves to the even tenth (the default rounding mode). The
    // product is taken in single precision, so 0.35 gives 3.5 and rounds up to 0.4.
    const float tenths = std::nearbyint(value * 10.0f);
    return "-" + FormatNumber(tenths * 0.1f, "N1") + " HP";
}

// Hits of 0.06 and 0.05 sum to 0.11 and start a call; a hit of 0.3 before it fires makes it show
// 0.41 as "-0.4 HP". The colour is fixed by the hit that starts the call, even if later ones
// differ in isOverheat.
void ShipDamageAnimator::ShipDamage(float value, bool isOverheat) {
    m_ShipDamage += std::fabs(value);
    if (!(m_ShipDamage > kShowFrom) || m_ShipSequence.IsActive()) return;
    const Color colour = isOverheat ? m_HotTempColor : m_ColdTempColor;
    m_ShipSequence = Tweens::DelayedCall(Random::Range(0.25f, 0.75f), [this, colour] {
        m_ShipSequence.reset();
        CreateDamageObj(m_ShipDamage, m_ShipPoint.get(), colour);
        m_ShipDamage = 0;
    });
    m_ShipSequence.SetLink(this);
}

void ShipDamageAnimator::RopeDamaged(float value) {
    m_RopeDamage += std::fabs(value);
    if (!(m_RopeDamage > kShowFrom) || m_RopeSequence.IsActive()) return;
    m_RopeSequence = Tweens::DelayedCall(Random::Range(0.25f, 0.75f), [this] {
        m_RopeSequence.reset();
        CreateDamageObj(m_RopeDamage, m_RopPoint.get(), m_RopeColor);
        m_RopeDamage = 0;
    });
    m_RopeSequence.SetLink(this);
}

GameObject* ShipDamageAnimator::CreateDamageObj(float value, Transform* spawnPoint, Color textColor) {
    if (!spawnPoint) spawnPoint = transform();
    // Without a prefab nothing is shown, yet the callers still clear their sums.
    if (m_DamagePrefab.empty()) return nullptr;
    GameObject* go = Engine::Get().Instantiate(m_DamagePrefab, spawnPoint->position(), 0.0f, spawnPoint);
    if (!go) return nullptr;
    Text* text = go->GetComponentInChildren<Text>(true);
    if (text) {
        text->set_text(DamageText(value));
        text->set_color(textColor);
    }
    go->SetActive(true);
    Transform* t = go->transform();
    // The callback holds a Ref and tests it, because the object may be destroyed before the
    // animation ends.
    Ref<GameObject> obj = go;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::DOMoveY(t, t->position().y + m_Height, m_Time)->SetEase(Ease::OutCubic));
    if (text) s.Join(DOFade(text, 0, m_Time)->SetEase(Ease::InCubic));
    s.AppendCallback([obj] {
        if (obj) Object::Destroy(obj.get());
    });
    s.SetTarget(go);
    return go;
}

REGISTER_COMPONENT(ShipDamageAnimator) {
    t.method("RopeDamaged", &ShipDamageAnimator::RopeDamaged);
}

}  // namespace rivertow
