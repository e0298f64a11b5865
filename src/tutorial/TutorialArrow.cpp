/*
 * Picks the icon's picture from the arrow's own rotation and, for a delayed arrow, keeps the icon
 * transparent until the fade animation is switched on. Awake does both once: a later turn of the
 * arrow changes the picture only after another SetSprite call, and the fade waits for a call to
 * ActivateFade.
 */
#include "tutorial/TutorialArrow.h"

#include <cmath>

#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"

namespace rivertow {

void TutorialArrow::ArrowSprite::Reflect(engine::FieldVisitor& v) {
    v.field("Angle", Angle).field("Sprite", Sprite);
}

void TutorialArrow::Reflect(engine::FieldVisitor& v) {
    v.field("m_IsDelay", m_IsDelay)
        .field("m_FadeAnimation", m_FadeAnimation)
        .field("m_ArrowIcon", m_ArrowIcon)
        .field("m_ArrowSprites", m_ArrowSprites);
}

void TutorialArrow::Awake() {
    SetSprite();
    CheckIsDelay();
}

int TutorialArrow::NearestSprite(const std::vector<ArrowSprite>& sprites, float angle) {
    int best = -1;
    float bestDiff = 0;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const float d = std::fabs(sprites[i].Angle - angle);
        if (best < 0 || d < bestDiff) {
            best = static_cast<int>(i);
            bestDiff = d;
        }
    }
    return best;
}

void TutorialArrow::SetSprite() {
    // fmod keeps the sign, so a negative remainder is lifted by 360: -90 becomes 270, while 450
    // becomes 90.
    float angle = std::fmod(transform()->localAngle(), 360.0f);
    if (angle < 0) angle += 360;
    const int i = NearestSprite(m_ArrowSprites, angle);
    engine::Image* icon = m_ArrowIcon.get();
    if (!icon || i < 0) return;
    // The icon cancels the arrow's own turn: the picture itself shows the direction.
    icon->transform()->set_angle(0);
    icon->set_sprite(m_ArrowSprites[static_cast<std::size_t>(i)].Sprite);
}

void TutorialArrow::CheckIsDelay() {
    if (m_IsDelay && m_ArrowIcon) m_ArrowIcon->set_color({1, 1, 1, 0});
}

void TutorialArrow::ActivateFade() {
    engine::TweenAnimation* fade = m_FadeAnimation.get();
    if (!fade) return;
    // Any delay set on the animation is dropped, so the fade begins as soon as it is enabled.
    fade->delay = 0;
    fade->set_enabled(true);
}

REGISTER_COMPONENT(TutorialArrow) {
    t.method("SetSprite", &TutorialArrow::SetSprite).method("ActivateFade", &TutorialArrow::ActivateFade);
}

}  // namespace rivertow
