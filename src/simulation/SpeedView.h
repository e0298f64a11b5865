#pragma once
// SpeedView: a debug text that shows the tug's speed at most twice a second (real time, so it
// also refreshes while the game is paused), and only after a new speed has been given.
#include <string>

#include "platform/Platform.h"
#include "platform/ui/Text.h"

namespace rivertow {

class SpeedView : public engine::Component {
  public:
    engine::Ref<engine::Text> text;  // the text component on the same object
    float _speed = 0;
    bool isUpdate = true;

    void SpeedUpdate(float speed);

    void Awake() override;

  private:
    engine::Routine refresh();
};

}  // namespace rivertow
