#pragma once
// A cycle effect of the interface under a button, on the real-time ticker: MakeEffect leaves
// the effect's object inactive under the button for the test to fill, Enable starts it.
#include "core/UnscaledTimeController.h"
#include "platform/ui/Button.h"
#include "support/WindowsRig.h"

namespace uitest {

template <class Effect>
class ButtonEffectFixture : public UiFixture {
  protected:
    void MakeEffect(const char* name) {
        StartEngine();
        engine::GameObject::Create("Ticker")->AddComponent<rivertow::UnscaledTimeController>();
        button = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
        auto* go = engine::GameObject::Create(name, button->transform());
        go->SetActive(false);
        fx = go->AddComponent<Effect>();
    }
    // A named child of the effect's object.
    engine::GameObject* Piece(const char* name) { return engine::GameObject::Create(name, fx->transform()); }
    void Enable() { fx->gameObject()->SetActive(true); }

    engine::Button* button = nullptr;
    Effect* fx = nullptr;
};

}  // namespace uitest
