/*
 * Switches one pop-up between two forms that share its accept and close buttons. Showing a form
 * sets its panels, then hands both buttons that form's reaction through bind. The first-launch
 * form goes to the window queue and hides the object on a click, while the start-game form turns
 * its container on directly and loads the gameplay scene.
 */
#include "ui/InternetProblemsPopUp.h"

#include "core/Scene_manager.h"
#include "platform/Localization.h"
#include "ui/WindowAutoOpen.h"

namespace rivertow {

void InternetProblemsPopUp::Reflect(engine::FieldVisitor& v) {
    v.field("m_FirstLaunchUI", m_FirstLaunchUI)
        .field("m_StartGameUI", m_StartGameUI)
        .field("m_UIContainer", m_UIContainer)
        .field("m_DevicePlatformDescription", m_DevicePlatformDescription)
        .field("m_AcceptButton", m_AcceptButton)
        .field("m_CloseButton", m_CloseButton);
}

void InternetProblemsPopUp::bind(void (InternetProblemsPopUp::*reaction)()) {
    const engine::Delegate<> close(this, &InternetProblemsPopUp::Close);
    const engine::Delegate<> load(this, &InternetProblemsPopUp::LoadGameplay);
    // Both possible reactions are removed before one is added, so it does not matter which form
    // was shown before. A missing button is skipped.
    for (engine::Button* b : {m_AcceptButton.get(), m_CloseButton.get()}) {
        if (!b) continue;
        b->onClick.RemoveListener(close);
        b->onClick.RemoveListener(load);
        b->onClick.AddListener(engine::Delegate<>(this, reaction));
    }
}

void InternetProblemsPopUp::FirstLaunch() {
    if (m_FirstLaunchUI) m_FirstLaunchUI->SetActive(true);
    if (m_StartGameUI) m_StartGameUI->SetActive(false);
    bind(&InternetProblemsPopUp::Close);
    // Queued, not activated here: without a queue or a container the form is prepared but this
    // method opens nothing.
    if (WindowAutoOpen* q = WindowAutoOpen::Instance(); q && m_UIContainer)
        q->AddWindowToOpen(m_UIContainer.get(), 0);
    if (engine::Text* t = m_DevicePlatformDescription.get()) {
        std::string text = engine::Localization::Translate("Integtation_Not_Available");
        const std::string key = "%value%";
        // The search resumes 11 characters on, the length of "Google Play", so inserted text is
        // not scanned again: a key found at 5 continues from 16.
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + 11))
            text.replace(at, key.size(), "Google Play");
        t->set_text(text);
    }
}

void InternetProblemsPopUp::StartGame() {
    if (m_UIContainer) m_UIContainer->SetActive(true);
    if (m_FirstLaunchUI) m_FirstLaunchUI->SetActive(false);
    if (m_StartGameUI) m_StartGameUI->SetActive(true);
    bind(&InternetProblemsPopUp::LoadGameplay);
}

void InternetProblemsPopUp::LoadGameplay() {
    Scene_manager::load_scene("Gameplay", false, false);
}

void InternetProblemsPopUp::Close() {
    // Hides the whole object that holds this component, not just m_UIContainer.
    gameObject()->SetActive(false);
}

REGISTER_COMPONENT(InternetProblemsPopUp) {
    t.method("MyAwake", &InternetProblemsPopUp::MyAwake)
        .method("FirstLaunch", &InternetProblemsPopUp::FirstLaunch)
        .method("StartGame", &InternetProblemsPopUp::StartGame)
        .method("LoadGameplay", &InternetProblemsPopUp::LoadGameplay)
        .method("Close", &InternetProblemsPopUp::Close);
}

}  // namespace rivertow
