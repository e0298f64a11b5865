#pragma once
// TutorialWindowsDisabler: a tutorial hint that goes away at the player's first press
// anywhere on the screen (mouse button or touch).
#include "platform/Platform.h"

namespace rivertow {

class TutorialWindowsDisabler : public engine::Component {
  public:
    void Update() override;
    // The primary pointer went down in this frame.
    static bool PrimaryPointerDown();
};

}  // namespace rivertow
