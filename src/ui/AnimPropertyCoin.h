#pragma once
// AnimPropertyCoin: the glint over a coin icon. Each cycle the outline swells and fades in and
// out, and two sparkles pop up on holders turned to freshly drawn angles; the strength, length
// and pause of every cycle are drawn anew.
#include "platform/tween/AnimationCurve.h"
#include "ui/UnscaledCycleEffect.h"

namespace engine {
class Image;
}

namespace rivertow {

class AnimPropertyCoin : public UnscaledCycleEffect {
  public:
    float TimeAnim = 1;
    float TimeAnimCurrentValue = 0;
    float TimeDelay = 3;
    float TimeDelayCurrentValue = 0;
    engine::Ref<engine::Image> Contour;
    float ScaleContour = 1.2f;
    engine::AnimationCurve ScaleContourCurve;
    engine::Ref<engine::Image> BlikUp, BlikUpRange;
    float ScaleBlikUp = 1, RotateBlikUp = 90;
    engine::AnimationCurve RotateBlikUpCurve;
    engine::Ref<engine::Image> BlikDown, BlikDownRange;
    float ScaleBlikDown = 1, RotateBlikDown = -90;
    engine::AnimationCurve RotateBlikDownCurve;
    float CurrentValue = 1;
    float MinValue = 0.85f;
    float MaxValue = 1.1f;
    float BlikUpRangeValue = 0, BlikUpRangeMinValue = 12, BlikUpRangeMaxValue = -55;
    float BlikDownRangeValue = 0, BlikDownRangeMinValue = -25, BlikDownRangeMaxValue = 20;

    // T + D + 0.2 s of the running cycle.
    float AnimationonDelay() const { return TimeAnimCurrentValue + TimeDelayCurrentValue + 0.2f; }
    void AnimationLifetime();
    void CreateSequenceContour();
    engine::Sequence ResetSequence();

    float CyclePeriod() const override { return AnimationonDelay(); }
    void StartCycle() override;
    void ResetPieces() override;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void resetNow();
};

}  // namespace rivertow
