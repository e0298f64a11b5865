#pragma once
// AnimPropertyEnergy: the glint over the energy icon. The outline swells while an upper group
// of two sparkles and one of two lower groups fade in and out; at the end of each cycle the two
// sparkles jump to one of their preset places, so the next glint shows elsewhere.
#include "platform/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "ui/UnscaledCycleEffect.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace rivertow {

class AnimPropertyEnergy : public DrawnCycleEffect {
  public:
    engine::Ref<engine::CanvasGroup> BlikGroupUp;
    engine::Ref<engine::Image> Contour;
    float ScaleContour = 1.2f;
    engine::AnimationCurve ScaleContourCurve;
    engine::Ref<engine::Image> BlikOne;
    engine::Vector2 PosOneBlikOne{};
    float BlikOneRotateOne = 42;
    engine::Vector2 PosTwoBlikOne{};
    float BlikOneRotateTwo = -67;
    engine::Ref<engine::Image> BlikTwo;
    engine::Vector2 PosOneBlikTwo{};
    float BlikTwoRotateOne = -115;
    engine::Vector2 PosTwoBlikTwo{};
    float BlikTwoRotateTwo = 82;
    engine::Ref<engine::CanvasGroup> BlikGroupDownOne, BlikGroupDownTwo, BlikGroupDownSelected;

    void CreateSequenceContour() override;
    engine::Sequence ResetSequence();

    void ResetPieces() override;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
