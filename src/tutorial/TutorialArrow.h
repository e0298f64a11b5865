#pragma once
// TutorialArrow: a pointing arrow of the tutorial. The arrow object is rotated in the scene to
// point at its target; the icon is drawn upright with the pre-drawn sprite whose direction is
// nearest to that rotation (so the shading of the picture stays right). An arrow with a delay
// starts invisible and appears through its fade animation.
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Sprite.h"

namespace engine {
class Image;
class TweenAnimation;
}  // namespace engine

namespace rivertow {

class TutorialArrow : public engine::Component {
  public:
    struct ArrowSprite {
        float Angle = 0;
        const engine::Sprite* Sprite = nullptr;
        void Reflect(engine::FieldVisitor& v);
    };

    bool m_IsDelay = false;
    engine::Ref<engine::TweenAnimation> m_FadeAnimation;
    engine::Ref<engine::Image> m_ArrowIcon;
    std::vector<ArrowSprite> m_ArrowSprites;

    void SetSprite();
    void CheckIsDelay();
    void ActivateFade();
    // The entry nearest to `angle` degrees, without wrap-around at 360; the earlier on a tie.
    // -1 for an empty list.
    static int NearestSprite(const std::vector<ArrowSprite>& sprites, float angle);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow
