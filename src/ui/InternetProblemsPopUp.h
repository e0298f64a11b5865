#pragma once
// InternetProblemsPopUp: the connection pop-up. Its first-launch form is queued as a prompt
// and closes on either button; its start-game form is shown by the loading yard when the
// server time could not be confirmed, and either button then loads the voyage anyway.
// Each form sets the two buttons' reaction to its own action, once: showing a form again, or
// the other form, never stacks reactions.
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rivertow {

class InternetProblemsPopUp : public engine::Component {
  public:
    engine::Ref<engine::GameObject> m_FirstLaunchUI;
    engine::Ref<engine::GameObject> m_StartGameUI;
    engine::Ref<engine::GameObject> m_UIContainer;
    engine::Ref<engine::Text> m_DevicePlatformDescription;
    engine::Ref<engine::Button> m_AcceptButton;
    engine::Ref<engine::Button> m_CloseButton;

    void MyAwake() {}
    void FirstLaunch();
    void StartGame();
    void LoadGameplay();
    void Close();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void bind(void (InternetProblemsPopUp::*reaction)());
};

}  // namespace rivertow
