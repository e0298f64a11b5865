#pragma once
// PumpTimerController: the slide-in panel that counts down the barge pump's running time. The
// barge feeds it the time left every physics step while the pump runs; the panel slides in on
// the first positive time, shows whole seconds and the share of time left, slows its animator
// in the last tenth, and slides out again when the time reaches 0.
#include "platform/Platform.h"
#include "platform/tween/Animator.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rivertow {

class PumpTimerController : public engine::Component {
  public:
    static PumpTimerController* Instance() { return _instance.get(); }

    engine::Ref<engine::RectTransform> Rect;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::Image> ProgressBar_;  // "ProgressBar": fill = share of time left
    float TimeOpenAnim = 0.5f;
    engine::Ease easy = engine::Ease::OutQuad;

    bool isOpen = false;
    float StartPos = 0;
    float StartTime = 0;

    void SetTime(float time);
    void Open();
    void Close();
    // x of the panel while hidden.
    float HiddenPos() const;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void slideTo(float x);
    inline static engine::Ref<PumpTimerController> _instance;
    engine::Tween slide_;
};

}  // namespace rivertow
