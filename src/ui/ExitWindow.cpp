/*
 * Start hooks up the buttons and registers a back-key handler once the data store answers, and
 * OnDestroy takes the handler out again. OnBackKey then switches between the open dialog with time
 * stopped and the closed one with time running. The container's own active state is the only
 * record of whether the dialog is open.
 */
#include "ui/ExitWindow.h"

#include "core/DataManager.h"
#include "core/ServiceInterfaces.h"

namespace rivertow {

void ExitWindow::Reflect(engine::FieldVisitor& v) {
    v.field("m_CloseButton", m_CloseButton)
        .field("m_YesButton", m_YesButton)
        .field("m_NoButton", m_NoButton)
        .field("m_Container", m_Container);
}

void ExitWindow::Start() {
    engine::Ref<ExitWindow> self(this);
    DataManager::getInstance([self](DataManager*) {
        ExitWindow* w = self.get();
        if (!w) return;
        if (!IsAndroid()) {
            w->gameObject()->SetActive(false);
            return;
        }
        for (engine::Button* b : {w->m_CloseButton.get(), w->m_NoButton.get()})
            if (b) b->onClick.AddListener(engine::Delegate<>(w, &ExitWindow::CloseButtonClick));
        if (engine::Button* b = w->m_YesButton.get())
            b->onClick.AddListener(engine::Delegate<>(w, &ExitWindow::CloseApplicationClick));
        // The handler holds a Ref and tests it on each call, so a key that comes after the window
        // is gone returns false.
        ExitDialogHook::Set(w, [self] {
            ExitWindow* x = self.get();
            return x && x->OnBackKey();
        });
    });
}

void ExitWindow::OnDestroy() {
    ExitDialogHook::Clear(this);
}

bool ExitWindow::OnBackKey() {
    engine::GameObject* box = m_Container.get();
    // False tells the caller that the key was not used here; a missing container or an inactive
    // window ends this way.
    if (!box || !gameObject()->activeInHierarchy()) return false;
    if (box->activeSelf()) {
        CloseButtonClick();
        return true;
    }
    // The buttons are made usable before the dialog shows, whatever state they were left in.
    ActivateButtons();
    box->SetActive(true);
    engine::Time::set_timeScale(0);
    return true;
}

void ExitWindow::CloseButtonClick() {
    if (m_Container) m_Container->SetActive(false);
    // Undoes the 0 set by OnBackKey; without it the game would stay frozen after the dialog
    // closes.
    engine::Time::set_timeScale(1);
}

void ExitWindow::CloseApplicationClick() {
    try {
        if (IExitAnalytics* a = IExitAnalytics::Instance()) a->ReportExitMenu();
    } catch (...) {
        // The analytics never keep the player in the game.
    }
    engine::Engine::Get().Quit();
}

void ExitWindow::ActivateButtons() {
    for (engine::Button* b : {m_CloseButton.get(), m_YesButton.get(), m_NoButton.get()}) {
        if (!b) continue;
        b->set_interactable(true);
        b->set_enabled(true);
    }
}

REGISTER_COMPONENT(ExitWindow) {
    t.method("CloseButtonClick", &ExitWindow::CloseButtonClick)
        .method("OnBackKey", &ExitWindow::OnBackKey)
        .method("CloseApplicationClick", &ExitWindow::CloseApplicationClick)
        .method("ActivateButtons", &ExitWindow::ActivateButtons);
}

}  // namespace rivertow
