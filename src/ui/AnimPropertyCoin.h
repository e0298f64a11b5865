#pragma once
// AnimPropertyCoin: the glint over a coin icon. Each cycle the outline swells and fades in and
// out, and two sparkles pop up on holders turned to freshly drawn angles; the strength, length
// and pause of every cycle are drawn anew.
#include "ui/UnscaledCycleEffect.h"

namespace engine {
class Image;
}

namespace rivertow {

class AnimPropertyCoin : public SparkleGlintEffect {
  public:
    engine::Ref<engine::Image> BlikUpRange;
    engine::Ref<engine::Image> BlikDownRange;
    float BlikUpRangeValue = 0, BlikUpRangeMinValue = 12, BlikUpRangeMaxValue = -55;
    float BlikDownRangeValue = 0, BlikDownRangeMinValue = -25, BlikDownRangeMaxValue = 20;

    void CreateSequenceContour() override;
    engine::Sequence ResetSequence();

    void ResetPieces() override;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void resetNow();
};

}  // namespace rivertow
