#pragma once
// AnimPropertyCaptainOffer: the rays behind the captain's offer. Every ray breathes on its own
// clock: over a drawn time (0.8 to 1 of its `TimeAnim`) it fades to `Fade`, stretches to
// `Scale` and turns to `Rotate`, and back, forever. Built on the first enable and kept: a
// disable pauses the rays where they are, the next enable plays on.
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
}

namespace rivertow {

struct CORaysData {
    engine::Ref<engine::Image> Image;
    float TimeAnim = 2;
    float Fade = 1;
    engine::Vector3 Scale{1, 1, 1};
    engine::Vector3 Rotate{0, 0, 0};
    void Reflect(engine::FieldVisitor& v);
};

class AnimPropertyCaptainOffer : public engine::Component {
  public:
    std::vector<CORaysData> m_RaysData;
    // One endless back-and-forth loop per ray, side by side (an endless loop can not sit
    // inside another sequence).
    std::vector<engine::Sequence> Seq;

    void CreateAnimation();
    engine::Sequence RaysAnimation(const CORaysData& _state);

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool m_Built = false;
};

}  // namespace rivertow
