#pragma once
// AnimPropertyArrowTutor: the tutorial's double arrow. Two arrows rise, grow and fade in, one
// half a cycle after the other, and fade out again; every two animation times both start
// anew. The cycle is counted on real time by the real-time ticker, after an initial delay that
// runs once in the object's life.
//
// The arrows' tweens run on real time as well: a tutorial slide stops game time while it shows
// its arrow, and arrows on game time would then sit at their start state, invisible.
#include "core/UnscaledTimeController.h"
#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
}

namespace rivertow {

class AnimPropertyArrowTutor : public engine::Component, public IUnscaleUpdatable {
  public:
    float _timeAnim = 1;
    engine::Ref<engine::Image> _arrowOne;
    float _arrowOneStart = 0, _arrowOneTo = 0;
    engine::Ref<engine::Image> _arrowTwo;
    float _arrowTwoStart = 0, _arrowTwoTo = 0;
    float _arrowScaleMin = 0.8f, _arrowScaleMax = 1;
    float m_DelayTimer = 0;
    bool m_IsBreakAnimation = true;
    float _timer = 0;
    engine::Sequence _seqArrowOne, _seqArrowTwo;

    void CreateSequenceArrowOne();
    void CreateSequenceArrowTwo();
    float CyclePeriod() const { return 2 * _timeAnim; }

    // IUnscaleUpdatable
    void UpdateItem(float _time) override;
    bool IsActive() override;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // One arrow's rise: from `start` to `to` in local y after a hold of `hold` x T.
    engine::Sequence Rise(engine::Image* arrow, float start, float to, float hold);
};

}  // namespace rivertow
