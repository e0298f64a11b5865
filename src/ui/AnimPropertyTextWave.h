#pragma once
// AnimPropertyTextWave: the floating feedback word of a wave boost ("perfect" or "good"). It
// pops up at a random spot, grows and turns in, shakes, then drifts away and fades. A new
// word interrupts a running one, which goes on from its current scale, angle and alpha.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

namespace rivertow {

class AnimPropertyTextWave : public engine::Component {
  public:
    // Scene
    engine::Ref<engine::RectTransform> _TextUp, _textDown;
    std::string m_GoodKey = "Good", m_PerfectKey = "Perfect";
    std::vector<engine::Color> _colors;  // 0: perfect, 1: good
    float _timeAnim = 1, _timeDelay = 1, _timeDelayStart = 1;
    engine::Vector2 _rotate, _endMoveX, _endMoveY, _endScale{1, 1};
    float _shakeStrength = 0.1f;
    int _shakeVibrato = 10;
    float _shakeRandomness = 90;
    bool fadeOut = true;
    engine::Vector2 _startPosX, _startPosY;
    engine::Ref<engine::ParticleSystem> _particleSystemDustUp, _particleSystemDustDown, _particleSystemSparks;
    engine::AnimationCurve _defCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // Run-time
    engine::Ref<engine::Text> _textUpLocal, _textDownLocal;
    engine::Ref<engine::RectTransform> _rectTransform;
    float _remainingTime = 0;
    engine::Sequence _seq;

    void AnimateText(bool _isPerfect);
    void Click() { AnimateText(true); }
    void StartPos();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void find();
    void firstPhase(float t);
    void secondPhase(engine::Vector3 end);
    std::vector<engine::Tween> starts_;
};

}  // namespace rivertow
