#pragma once
// GDPRScene: the controller of the first scene. It does not wait for the player: at creation
// it records consent ("GDPR" = 1 in the preferences), fades the two logos out over
// TimeToSceneLoad seconds of game time and then starts the game through the loading screen
// (Scene_manager::LoadScene_fromSplash("Menu")). Its other operations are bound to the
// scene's buttons.
#include <string>

#include "platform/Platform.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace rivertow {

class GDPRScene : public engine::Component {
  public:
    engine::Ref<engine::Button> AcceptButton;  // stops taking presses after PressAccept
    engine::Ref<engine::Image> WaitCMPAnim;    // shown by PressAccept
    engine::Ref<engine::Text> AcceptText;      // hidden by PressAccept
    // The developer's and the publisher's logos (images or texts); both fade out.
    engine::Ref<engine::GameObject> DeveloperLogo, PublisherLogo;
    std::string UrlPrivacy, UrlRules;
    float TimeToSceneLoad = 1;
    bool isOnce = false;
    bool isWaitSaveMAnager = true;

    void AcceptGDPR();
    void goSplash();
    void PressAccept();
    void GoUrlPrivacy();
    void GoUrlRules();
    void ResetCMP();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

  private:
    void fadeOut(engine::GameObject* logo);
};

}  // namespace rivertow
