#pragma once
// Button: a selectable that runs onClick when clicked with the left button (a press and a
// release over it, without a drag taking the press) while interactable. onClick holds the
// calls bound in scene data ("onClick": [{"target": "Path:Type", "method": "Name", "arg": ...}])
// and the listeners added by code.
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    SceneEvent<> onClick;

    // A click from code: runs onClick when the button is active and interactable.
    void Click();
    void OnPointerClick(PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
