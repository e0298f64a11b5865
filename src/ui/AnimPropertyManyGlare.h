#pragma once
// AnimPropertyManyGlare: glares that pop up one after another around a prize. The outline
// breathes to `ContourFade` and back over 10 s, forever; each glare runs on its own: it waits a
// drawn pause at one of its two places, then swells, turns a few degrees and fades in, and when
// the run ends the next run of the same glare starts with fresh draws. Built on the first
// enable and kept: a disable pauses everything where it is, the next enable plays on.
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
}

namespace rivertow {

class AnimPropertyManyGlare : public engine::Component {
  public:
    struct Glare {
        engine::Ref<engine::Image> GlareImage;
        engine::Vector2 PosOne{0, 0};
        float RotatePosOne = 0;
        engine::Vector2 PosTwo{0, 0};
        float RotatePosTwo = 0;
        void Reflect(engine::FieldVisitor& v);
    };

    float TimeAnim = 1;
    float TimeDelay = 3;
    engine::Ref<engine::Image> Contour;
    float ContourFade = 0.5f;
    engine::AnimationCurve ContourCurve;
    std::vector<Glare> m_Glare;
    engine::AnimationCurve GlareCurveFade, GlareCurveRotate;
    // The outline's endless breathing.
    engine::Sequence Seq;

    void CreateAnimation();
    // One run of glare `index`, with fresh draws; the next run follows when it ends.
    void GlareAnimation(std::size_t index);
    // The glares' current runs (an endless chain can not sit inside another sequence, so the
    // runs go side by side with `Seq` and pause and play with it).
    const std::vector<engine::Sequence>& glareRuns() const { return m_Runs; }

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<engine::Sequence> m_Runs;
    bool m_Built = false;
};

}  // namespace rivertow
