#pragma once
// ExitWindow: the exit confirmation of the Android build. On any other platform it switches
// its own object off at start; the back key itself is answered by the channel SDK driver.
#include "platform/Platform.h"
#include "platform/ui/Button.h"

namespace rivertow {

class ExitWindow : public engine::Component {
  public:
    engine::Ref<engine::Button> m_CloseButton;
    engine::Ref<engine::Button> m_YesButton;
    engine::Ref<engine::Button> m_NoButton;
    engine::Ref<engine::GameObject> m_Container;

    // The build runs on Android (never the case for the Linux builds).
    static bool IsAndroid() { return false; }

    void CloseButtonClick();
    void CloseApplicationClick();
    void ActivateButtons();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace rivertow
