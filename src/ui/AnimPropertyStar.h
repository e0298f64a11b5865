#pragma once
// AnimPropertyStar: the glint over a star icon. Like the coin's glint, but the two sparkles
// have no holders: at the end of each cycle each one jumps to one of two preset places (its
// own coin flip), so the next glint pops up somewhere else.
#include "ui/UnscaledCycleEffect.h"

namespace engine {
class Image;
}

namespace rivertow {

class AnimPropertyStar : public SparkleGlintEffect {
  public:
    float BlikUpPosOneX = -5, BlikUpPosOneY = 16, BlikUpRotatePosOne = 42;
    float BlikUpPosTwoX = 25, BlikUpPosTwoY = 6, BlikUpRotatePosTwo = -67;
    float BlikDownPosOneX = 16, BlikDownPosOneY = -17, BlikDownRotatePosOne = -115;
    float BlikDownPosTwoX = -19, BlikDownPosTwoY = -21, BlikDownRotatePosTwo = 82;

    void CreateSequenceContour() override;
    engine::Sequence ResetSequence();

    void ResetPieces() override;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
