#pragma once
// ExitWindow: the exit confirmation. The Linux builds stand in for the Android build (Escape is
// its back key), so the window stays; on another platform it switches its own object off at
// start. The back key reaches it through the channel SDK driver: it opens the dialog (and
// stops game time), a second back key or its close and no buttons close it, yes leaves.
#include "platform/Platform.h"
#include "platform/ui/Button.h"

namespace rivertow {

class ExitWindow : public engine::Component {
  public:
    engine::Ref<engine::Button> m_CloseButton;
    engine::Ref<engine::Button> m_YesButton;
    engine::Ref<engine::Button> m_NoButton;
    engine::Ref<engine::GameObject> m_Container;

    // The build has the Android back key (the Linux builds do; tests may switch it off).
    inline static bool isAndroidLike = true;
    static bool IsAndroid() { return isAndroidLike; }

    void CloseButtonClick();
    void CloseApplicationClick();
    void ActivateButtons();
    // The back key: opens the dialog, or closes it when open. False when the window is off.
    bool OnBackKey();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace rivertow
