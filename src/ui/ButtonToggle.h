#pragma once
// ButtonToggle: a group of tab buttons of which one is selected. ToggleState is one tab: its
// normal and pressed looks, an optional object shown while it is selected, and its onSelect.
// The selected tab's button is not clickable; a click on another selects it through the group,
// which plays the group's click sound (unless silent) and fires the tab's onSelect once.
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Button.h"

namespace rivertow {

class ButtonToggle;
struct btnTweenSettings;

class ToggleState : public engine::Component {
  public:
    int id = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> isNormal, isPressed;
    engine::Ref<engine::GameObject> Object;  // optional: shown while selected
    engine::SceneEvent<> onSelect;
    engine::Ref<ButtonToggle> toggle;

    void Init(ButtonToggle* _t);
    void Select(bool isVisual);
    void Deselect();
    void onClick();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    bool _bound = false;
};

class ButtonToggle : public engine::Component {
  public:
    std::vector<engine::Ref<ToggleState>> States;
    engine::Ref<ToggleState> Selected;
    const btnTweenSettings* presetSound = nullptr;
    bool isSilens = false;

    void Select(int id);
    void Select(ToggleState* state, bool isVisual);
    void SelectSilent(int id);
    void VisualSelect(int id);

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    ToggleState* state(int id);
    void playClick();
};

}  // namespace rivertow
