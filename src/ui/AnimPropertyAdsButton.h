#pragma once
// AnimPropertyAdsButton: the pulse of a video button's two pictures. Nothing is drawn at
// random; each cycle both pictures swell, overshoot a little and settle back to their size.
// It keeps pulsing whether or not its button can be pressed (no button gate).
#include "platform/tween/AnimationCurve.h"
#include "ui/UnscaledCycleEffect.h"

namespace engine {
class Image;
}

namespace rivertow {

class AnimPropertyAdsButton : public UnscaledCycleEffect {
  public:
    float TimeAnim = 1;
    float TimeDelay = 3;
    engine::Ref<engine::Image> ImageUp;
    float ScaleUp = 1.1f;
    engine::AnimationCurve ScaleUpCurve;
    float RotateUp = 0;  // kept for the scenes; the pulse does not turn
    engine::AnimationCurve RotateUpCurve;
    engine::Ref<engine::Image> ImageDown;
    float ScaleDown = 1.1f;
    engine::AnimationCurve ScaleDownCurve;
    engine::Sequence SeqUp, SeqDown;

    float AnimationonDelay() const { return TimeDelay + TimeAnim + 0.2f; }

    float CyclePeriod() const override { return AnimationonDelay(); }
    void StartCycle() override;
    bool HasButtonGate() const override { return false; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void StopSequences() override;

  private:
    // One pulse of a picture: a first hold of `firstHold` x T, a swell to `scale`, an overshoot
    // to `overshoot` x `scale`, and back to size 1.
    engine::Sequence Pulse(engine::Image* img, float scale, float firstHold, float overshoot,
                           const engine::AnimationCurve& curve);
};

}  // namespace rivertow
