#pragma once
// AnimPropertyBust: the boost marker's breathing loop. Its zones and arrows fade in while the
// arrows slide to their offset, and back, forever. The loop is built on the first enable and
// kept: a disable pauses it where it is and the next enable plays on from there.
#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
}

namespace rivertow {

class AnimPropertyBust : public engine::Component {
  public:
    float _timeAnim = 1;
    engine::Ref<engine::GameObject> _arrowDownMove, _arrowUpMove;
    float _moveY = 10;
    engine::Ref<engine::Image> _arrowDownFade, _arrowUpFade, _bustZonesFade;
    engine::Sequence _seq;

    void CreateAnimation();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rivertow
