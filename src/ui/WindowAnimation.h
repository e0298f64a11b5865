#pragma once
// WindowAnimation: the slide of one window. The window's rectangle moves from where it
// stands to its open or its closed anchored position.
//
// Slides run on real time, so a window that stops game time while it is shown (settings,
// captains) still slides in and out. Starting a slide stops the one running without its end
// step, so a window reopened while it slides out stays shown (the close's end step would
// otherwise switch it off while it is marked open).
#include <functional>

#include "platform/Platform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

class WindowAnimation : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> Object;  // the window's rectangle (this object's when empty)
    engine::Vector3 OpenPosition;               // x, y: anchored position when shown
    engine::Vector3 ClosePosition;              // x, y: anchored position when hidden
    float Time = 0.3f;                          // seconds per slide
    engine::Ease typeOpen = engine::Ease::OutCubic;
    engine::Ease typeClose = engine::Ease::InCubic;

    // Slide in / out; `callback` runs when the slide ends (not when a later slide stops it).
    void OpenAnimation(std::function<void()> callback = nullptr);
    void CloseAnimation(std::function<void()> callback = nullptr);
    // Stops a running slide where it stands, without its end step.
    void Stop();
    bool isSliding() const { return m_Slide.IsPlaying(); }

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override { Stop(); }

  private:
    void slide(engine::Vector3 to, engine::Ease ease, std::function<void()> callback);
    engine::Tween m_Slide;
};

}  // namespace rivertow
