#pragma once
// The desktop channel SDK's overlays on screen: a reward video (a countdown the player can
// watch to its end or close), an interstitial (closable) and the exit dialog (yes / no),
// drawn over everything on a canvas of their own. The channel pump keeps one of these
// alive, across scene changes, while the desktop stand-in is the installed SDK.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {

class DesktopChannelSDK;
class GameObject;
class Text;

class DesktopChannelOverlay : public Component {
  public:
    void Awake() override;
    void LateUpdate() override;

    // Player answers (the overlay's buttons).
    void Close();
    void Yes();
    void No();

  private:
    DesktopChannelSDK* sdk() const;
    Ref<GameObject> root_, closeButton_, yesButton_, noButton_;
    Ref<Text> title_, detail_;
};

}  // namespace engine
