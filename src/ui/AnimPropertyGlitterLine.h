#pragma once
// AnimPropertyGlitterLine: a shine line that sweeps across a button or an icon. The period is
// fixed (TimeDelay + TimeAinm x MaxValue); each sweep draws its own strength, which sets its
// length, distance and size.
#include "platform/tween/AnimationCurve.h"
#include "ui/UnscaledCycleEffect.h"

namespace engine {
class Image;
}

namespace rivertow {

class AnimPropertyGlitterLine : public UnscaledCycleEffect {
  public:
    engine::Ref<engine::Image> image;
    float TimeAinm = 1;
    float TimeDelay = 3;
    float _moveX = 200;
    engine::AnimationCurve Move, Alpha, Scale;
    float CurrentValue = 1;
    float MinValue = 0.6f;
    float MaxValue = 1.1f;

    float AnimationonDelay() const { return TimeDelay + TimeAinm * MaxValue; }
    void CreateSequence();
    engine::Sequence ResetSequence();

    float CyclePeriod() const override { return AnimationonDelay(); }
    void StartCycle() override { CreateSequence(); }
    void ResetPieces() override;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
