#pragma once
// Toggle and ToggleGroup.
// A toggle flips isOn when clicked (interactable), shows its `graphic` (the check mark) when
// on, and raises onValueChanged(isOn). In a group, turning one on turns the others off; with
// allowSwitchOff clear a group keeps one toggle on: clicking the one that is on leaves it on
// (and still raises onValueChanged(true)); a toggle that is enabled while on turns the others
// of its group off, and at start a group with none on turns its first on.
#include <vector>

#include "platform/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    SceneEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void set_isOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { PlayEffect(true); }
    void Reflect(FieldVisitor& v) override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    ToggleGroup* registeredIn_ = nullptr;
};

ENGINE_ENUM_NAMES(Toggle::ToggleTransition, {"None", Toggle::ToggleTransition::None},
                  {"Fade", Toggle::ToggleTransition::Fade});

class ToggleGroup : public UIBehaviour {
  public:
    bool allowSwitchOff = false;

    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Keeps one toggle on when switching off is not allowed.
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void Start() override { EnsureValidState(); }
    void OnEnable() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& v) override { v.field("allowSwitchOff", allowSwitchOff); }

  private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
