/*
 * Drives a cloud's endless drift with a looping pair of position tweens. Init dresses the
 * renderers, places the trailing copy and starts a loop from the cloud's current local position,
 * so the caller must place the cloud first. OnDisable kills the loop, and only another Init starts
 * one again.
 */
#include "map/CloudScript.h"

#include "platform/Fields.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/tween/Tweens.h"

namespace rivertow {

void CloudScript::Reflect(engine::FieldVisitor& v) {
    v.field("m_SpriteRenderers", m_SpriteRenderers).field("m_EndObj", m_EndObj).field("m_Curve", m_Curve);
}

void CloudScript::Init(const engine::Sprite* _sprite, float _speed, engine::Vector3 m_endPosition,
                       engine::Vector3 _endOffSet, const engine::MaterialPtr& _mat) {
    for (auto& r : m_SpriteRenderers)
        if (r) {
            r->set_sprite(_sprite);
            r->set_sharedMaterial(_mat);
        }
    if (m_EndObj) m_EndObj->transform()->set_localPosition(_endOffSet);
    // Init can run again on a cloud already in flight; two live loops would both write its
    // position.
    if (m_MoveSeq.IsActive()) m_MoveSeq.Kill();

    engine::Transform* t = transform();
    const engine::Vector3 start = t->localPosition();
    const float distance = engine::Vector3::Distance(start, m_endPosition);
    // A path of 50 units at speed 0.5 takes 100 seconds.
    const float duration = _speed > 0 ? distance / _speed : 0;
    if (!(duration > 0)) return;  // a cloud with nowhere to go, or no speed, stays put

    engine::Tween x = engine::Tweens::DOLocalMoveX(t, m_endPosition.x, duration);
    // The random curve shapes x alone.
    if (!m_Curve.empty())
        x.SetEase(m_Curve[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_Curve.size())))]);
    engine::Tween y = engine::Tweens::DOLocalMoveY(t, m_endPosition.y, duration);
    m_MoveSeq = engine::Tweens::Sequence();
    m_MoveSeq.Append(x).Join(y).SetLoops(-1, engine::LoopType::Restart).SetLink(this);
}

void CloudScript::OnDisable() {
    if (m_MoveSeq.IsActive()) m_MoveSeq.Kill();
}

REGISTER_COMPONENT(CloudScript) {}

}  // namespace rivertow
