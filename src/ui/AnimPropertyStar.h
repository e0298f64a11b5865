#pragma once
// AnimPropertyStar: the glint over a star icon. Like the coin's glint, but the two sparkles
// have no holders: at the end of each cycle each one jumps to one of two preset places (its
// own coin flip), so the next glint pops up somewhere else.
#include "platform/tween/AnimationCurve.h"
#include "ui/UnscaledCycleEffect.h"

namespace engine {
class Image;
}

namespace rivertow {

class AnimPropertyStar : public UnscaledCycleEffect {
  public:
    float TimeAnim = 1;
    float TimeAnimCurrentValue = 0;
    float TimeDelay = 3;
    float TimeDelayCurrentValue = 0;
    engine::Ref<engine::Image> Contour;
    float ScaleContour = 1.2f;
    engine::AnimationCurve ScaleContourCurve;
    engine::Ref<engine::Image> BlikUp;
    float ScaleBlikUp = 1, RotateBlikUp = 90;
    engine::AnimationCurve RotateBlikUpCurve;
    engine::Ref<engine::Image> BlikDown;
    float ScaleBlikDown = 1, RotateBlikDown = -90;
    engine::AnimationCurve RotateBlikDownCurve;
    float BlikUpPosOneX = -5, BlikUpPosOneY = 16, BlikUpRotatePosOne = 42;
    float BlikUpPosTwoX = 25, BlikUpPosTwoY = 6, BlikUpRotatePosTwo = -67;
    float BlikDownPosOneX = 16, BlikDownPosOneY = -17, BlikDownRotatePosOne = -115;
    float BlikDownPosTwoX = -19, BlikDownPosTwoY = -21, BlikDownRotatePosTwo = 82;
    float CurrentValue = 1;
    float MinValue = 0.85f;
    float MaxValue = 1.1f;

    // T + D + 0.2 s of the running cycle.
    float AnimationonDelay() const { return TimeAnimCurrentValue + TimeDelayCurrentValue + 0.2f; }
    void AnimationLifetime();
    void CreateSequenceContour();
    engine::Sequence ResetSequence();

    float CyclePeriod() const override { return AnimationonDelay(); }
    void StartCycle() override;
    void ResetPieces() override;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
