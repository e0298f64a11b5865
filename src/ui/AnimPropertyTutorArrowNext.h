#pragma once
// AnimPropertyTutorArrowNext: the tutorial's "go on" arrow. Each time it is shown it starts
// hidden at its rest height, waits its delay, drops in while fading in, then bobs up and down
// for as long as it stays shown.
//
// Real time: the slides that show it usually stop game time, which would hold it hidden.
#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace rivertow {

class AnimPropertyTutorArrowNext : public engine::Component {
  public:
    float m_Time = 1;
    float m_TimeDalay = 0;
    engine::Ref<engine::Image> m_ArrowImage;
    engine::Ref<engine::RectTransform> m_ArrowRectTransform;
    float m_MoveX = 20;
    engine::Sequence m_seq;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void StartBob();
    engine::Tween m_Bob;
};

}  // namespace rivertow
