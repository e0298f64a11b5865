#pragma once
// AnimateOnSceneLoaded: holds a set of scene-made tween animations back until the scene has
// finished starting up (the loading screen is gone), then plays them once, so that they are
// not spent behind the loading screen. Afterwards it stops updating.
#include <vector>

#include "platform/Platform.h"

namespace engine {
class TweenAnimation;
}

namespace rivertow {

class AnimateOnSceneLoaded : public engine::Component {
  public:
    std::vector<engine::Ref<engine::TweenAnimation>> m_Animations;
    bool m_IsCheck = false;

    void Animate();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
};

}  // namespace rivertow
