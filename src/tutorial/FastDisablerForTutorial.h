#pragma once
// FastDisablerForTutorial: hides its object while the main tutorial runs. It asks each time
// the object is shown (once the data store has loaded), so an object shown during the
// tutorial goes away again at once.
#include "platform/Platform.h"

namespace rivertow {

class FastDisablerForTutorial : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace rivertow
