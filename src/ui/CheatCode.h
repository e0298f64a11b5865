#pragma once
// CheatCode: a secret tap sequence for testers. Tapping the objects of `code` in order fires
// `Action`; a wrong tap starts over (and does not count as the first tap of a new try). Only
// a build with the testers' tools listens for the taps.
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class CheatCode : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> code;
    int cur_id = 0;
    engine::SceneEvent<> Action;

    // One tap on `go`.
    void EnterNumCode(engine::GameObject* go);

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace rivertow
