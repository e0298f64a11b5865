#pragma once
// DisableOnTutorial: its object shows exactly when the main tutorial is over.
#include "platform/Platform.h"

namespace rivertow {

class DisableOnTutorial : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace rivertow
