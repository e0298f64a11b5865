/*
 * Carries a question through clicks on two window buttons. Open stores the action before it clicks
 * the opening button, and Yes, No, Close and OnDisable each leave the stored action empty.
 */
#include "ui/QuestWindow.h"

#include "ui/WindowButton.h"

namespace rivertow {

void QuestWindow::Reflect(engine::FieldVisitor& v) {
    v.field("OpenButton", OpenButton).field("CloseButton", CloseButton);
}

void QuestWindow::Init() {
    _instance = this;
}

void QuestWindow::Open(std::function<void()> Callback) {
    callback = std::move(Callback);
    if (WindowButton* b = OpenButton.get()) b->click();
}

void QuestWindow::Yes() {
    // The action is moved out first, so the field is already empty while it runs; the null
    // assignment is needed because a moved-from std::function has an unspecified value. A thrown
    // std::exception is logged and the window still closes.
    auto action = std::move(callback);
    callback = nullptr;
    if (action) {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("QuestWindow: the confirmed action failed: ") + e.what());
        }
    }
    if (WindowButton* b = CloseButton.get()) b->click();
}

void QuestWindow::No() {
    Close();
}

void QuestWindow::Close() {
    callback = nullptr;
    if (WindowButton* b = CloseButton.get()) b->click();
}

// The dialog's window closed by any way (a close-all, a path walk): no answer was given.
void QuestWindow::OnDisable() {
    callback = nullptr;
}

REGISTER_COMPONENT(QuestWindow) {
    t.method("Init", &QuestWindow::Init)
        .method("Yes", &QuestWindow::Yes)
        .method("No", &QuestWindow::No)
        .method("Close", &QuestWindow::Close);
}

}  // namespace rivertow
