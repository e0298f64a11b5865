#pragma once
// QuestWindow: the yes/no confirmation dialog. Open keeps the action to run on yes and opens
// the dialog's window; yes runs it and closes the window; no only closes it. The kept action
// is forgotten on yes, on no and whenever the dialog closes, so a later question never runs
// the action of an earlier one.
#include <functional>

#include "platform/Platform.h"

namespace rivertow {

class WindowButton;

class QuestWindow : public engine::Component {
  public:
    static QuestWindow* instance() { return _instance.get(); }

    engine::Ref<WindowButton> OpenButton;   // opens the dialog's window
    engine::Ref<WindowButton> CloseButton;  // closes it
    std::function<void()> callback;         // the confirm action of the current question

    void Init();
    void Open(std::function<void()> Callback);
    void Yes();
    void No();
    // Closes the dialog without an answer.
    void Close();

    void Reflect(engine::FieldVisitor& v) override;
    void OnDisable() override;

  private:
    inline static engine::Ref<QuestWindow> _instance;
};

}  // namespace rivertow
