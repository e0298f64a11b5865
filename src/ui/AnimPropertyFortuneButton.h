#pragma once
// AnimPropertyFortuneButton: the wheel-of-fortune button's endless spin. Each round the
// background turns one full turn plus 0 to 5 sixths more, clockwise, slowing down, while the
// pointer swings; then the pointer hops once. Every round adds the same turn to where the
// last one ended. Rebuilt (with a fresh draw) on every enable, stopped on disable.
#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace rivertow {

class AnimPropertyFortuneButton : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> m_BackgrountRT, m_ArrowRT;
    engine::Sequence m_Aniamtion;

    // The background's end angle of the first round for a draw k of 0..5 (degrees about z).
    static float TurnFor(int k) { return -(360.0f + 60.0f * static_cast<float>(k)); }
    void AnimateButton();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rivertow
