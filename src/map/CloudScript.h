#pragma once
// CloudScript: one cloud over the river map. It drifts along the wind from its start to an end
// one map size away, then starts over; a second copy of its picture rides one map size behind
// it, so the copy reaches the start just as the loop jumps back and the drift never ends.
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace rivertow {

class CloudScript : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SpriteRenderer>> m_SpriteRenderers;
    engine::Ref<engine::GameObject> m_EndObj;
    std::vector<engine::AnimationCurve> m_Curve;
    engine::Sequence m_MoveSeq;

    void Init(const engine::Sprite* _sprite, float _speed, engine::Vector3 m_endPosition,
              engine::Vector3 _endOffSet, const engine::MaterialPtr& _mat);

    void Reflect(engine::FieldVisitor& v) override;
    void OnDisable() override;
};

}  // namespace rivertow
