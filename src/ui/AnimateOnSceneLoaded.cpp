/*
 * Polls the scene's loading flag and restarts the listed animations once it clears.
 */
#include "ui/AnimateOnSceneLoaded.h"

#include "core/Scene_manager.h"
#include "platform/tween/TweenAnimation.h"

namespace rivertow {

void AnimateOnSceneLoaded::Reflect(engine::FieldVisitor& v) {
    v.field("m_Animations", m_Animations);
}

void AnimateOnSceneLoaded::Awake() {
    m_IsCheck = !m_Animations.empty();
}

void AnimateOnSceneLoaded::Update() {
    // Reached on the first update when the list is empty, otherwise on the update after playing;
    // disabling the component ends the polling.
    if (!m_IsCheck) {
        set_enabled(false);
        return;
    }
    if (Scene_manager::isLoading) return;
    Animate();
    m_IsCheck = false;
}

void AnimateOnSceneLoaded::Animate() {
    for (auto& a : m_Animations)
        if (engine::TweenAnimation* t = a.get()) t->DORestart();
}

REGISTER_COMPONENT(AnimateOnSceneLoaded) {
    t.method("Animate", &AnimateOnSceneLoaded::Animate);
}

}  // namespace rivertow
