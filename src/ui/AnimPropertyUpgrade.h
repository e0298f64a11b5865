#pragma once
// AnimPropertyUpgrade: a ship part's icon in the workshop and the part-upgrade window: the
// level's icon and outline colours, particles in the level colour, a breathing outline and,
// for upgraded parts, one size pulse.
#include <vector>

#include "platform/Platform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
}

namespace rivertow {

struct UpgradeLevelDetail {
    std::string Icon, Stroke;  // sprite ids
};

class AnimPropertyUpgrade : public engine::Component {
  public:
    bool m_IsAnimate = true;
    engine::Ref<engine::Image> _icon, _iconStroke;
    engine::AnimationCurve _curveAnimSize = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystem;
    engine::Tween _iconAnimStroke, _iconAnimSize;

    void Init(int _level, engine::Color _strokeColor, engine::MinMaxGradient _particleColor,
              const UpgradeLevelDetail& _sprites);
    void StartStrokePulse();
    void StopStrokePulse();
    void StartSizePulse();
    void StopSizePulse();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rivertow
