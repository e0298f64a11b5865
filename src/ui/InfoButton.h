#pragma once
// InfoButton: the "i" button's pop-up bubble. A press grows the bubble from nothing; a second
// press, or any touch on the screen while it is shown (unless isNoClosePerTouch), shrinks it
// away. The bubble is moved under the main canvas once, so it draws above the window it
// explains, unless isNoChangeParent keeps it where it is. The bubble moves on real time: it
// also explains windows that stop the game's time while they are open.
#include "platform/Platform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"

namespace rivertow {

class InfoButton : public engine::Component {
  public:
    engine::Ref<engine::Canvas> canvas;  // optional: else the scene's main canvas
    bool isNoChangeParent = false;
    bool isNoClosePerTouch = false;
    engine::Ref<engine::GameObject> InfoPanel;
    float TimeAnim = 0.2f;
    engine::Ease Ease = engine::Ease::OutBack;

    bool isShowed = false;
    bool isAnimate = false;
    bool isInit = false;

    void ShowPanel();
    void HidePanel();
    void setParentCanvas(engine::Canvas* c);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    void kill();
    engine::Tween _scale;
};

}  // namespace rivertow
