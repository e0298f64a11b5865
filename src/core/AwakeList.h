#pragma once
// AwakeList: a scene's staged start-up. Scene data lists the scene's start-up calls (mostly
// the MyAwake methods of its main objects) in order; the list raises them one at a time with
// a pause of real time after each, and when it is done tells the loading screen that the
// scene has started (Scene_manager::isLoading = false).
//
//   {"type": "AwakeList", "Delay": 0.3,
//    "onAwakeDelayed": [[{"target": "WindowManager:WindowManager", "method": "MyAwake"}], [], ...]}
//
// An entry may be empty (still followed by the pause). A call that fails (its target gone, an
// unknown method, a thrown error) is logged with its position and the list goes on, so one
// broken object never holds the loading screen for ever.
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class AwakeList : public engine::Component {
  public:
    float Delay = 0.3f;  // real seconds after each entry
    std::vector<engine::SceneEvent<>> onAwakeDelayed;
    bool isSetIsLoading = true;

    // True once every entry has run and its pause has passed.
    bool isDone() const { return done_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

  private:
    engine::Routine Delayer();
    bool done_ = false;
};

}  // namespace rivertow
