#pragma once
// AnimPropertyAds: the wobble of an advertising button's two pictures. The upper one swells
// twice and tips, the lower one tips on its own; each cycle draws its timing anew, and the
// designer's curves bring every turn back to where it started. No button gate: the button
// invites a tap whether or not a video is ready.
#include "platform/tween/AnimationCurve.h"
#include "ui/UnscaledCycleEffect.h"

namespace engine {
class Image;
}

namespace rivertow {

class AnimPropertyAds : public UnscaledCycleEffect {
  public:
    float TimeAnim = 1;
    float TimeAnimCurrentValue = 0;
    float TimeDelay = 3;
    float TimeDelayCurrentValue = 0;
    engine::Ref<engine::Image> ImageUp;
    float ScaleUp = 1.1f;
    engine::AnimationCurve ScaleUpCurve;
    float RotateUp = 10;
    engine::AnimationCurve RotateUpCurve;
    engine::Ref<engine::Image> ImageDown;
    float RotateDown = -10;
    engine::AnimationCurve RotateDownCurve;
    engine::Sequence SeqUp, SeqDown;

    // T + D + 0.2 s, with the T and D drawn last (the lower picture's).
    float AnimationonDelay() const { return TimeAnimCurrentValue + TimeDelayCurrentValue + 0.2f; }
    void AnimationLifetime();
    void CreateSequenceUp();
    void CreateSequenceDown();

    float CyclePeriod() const override { return AnimationonDelay(); }
    void StartCycle() override;
    bool HasButtonGate() const override { return false; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void StopSequences() override;
};

}  // namespace rivertow
