/*
 * Runs a group of tabs. Awake gives the tabs their group, a tab's click goes back to the group's
 * Select, and that restores the old tab's look, applies the new one's and plays the sound. The
 * entry points that take an index differ in the sound and in whether onSelect fires.
 */
#include "ui/ButtonToggle.h"

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "ui/AudioManager.h"
#include "ui/btnTweenSettings.h"

namespace rivertow {

// ---- ToggleState ----

void ToggleState::Reflect(engine::FieldVisitor& v) {
    v.field("id", id).field("button", button).field("isNormal", isNormal).field("isPressed", isPressed);
    v.field("Object", Object).field("onSelect", onSelect);
}

void ToggleState::Init(ButtonToggle* _t) {
    toggle = _t;
    if (!button) button = GetComponent<engine::Button>();
    // A second Init may change the group, but _bound keeps it from adding another listener, which
    // would select twice per click.
    if (button && !_bound) {
        _bound = true;
        engine::Ref<ToggleState> self(this);
        button->onClick.AddListener(engine::Delegate<>(this, "tab", [self] {
            if (self) self->onClick();
        }));
    }
}

void ToggleState::Select(bool isVisual) {
    if (isNormal) isNormal->SetActive(false);
    if (isPressed) isPressed->SetActive(true);
    if (button) button->set_interactable(false);
    if (Object) Object->SetActive(true);
    // Fired last, so listeners find the tab's looks and object already switched.
    if (!isVisual) onSelect.Invoke();
}

void ToggleState::Deselect() {
    if (isNormal) isNormal->SetActive(true);
    if (isPressed) isPressed->SetActive(false);
    if (button) button->set_interactable(true);
    if (Object) Object->SetActive(false);
}

void ToggleState::onClick() {
    // A tab without a group selects itself: no other tab is deselected and no click sound plays.
    if (toggle)
        toggle->Select(this, false);
    else
        Select(false);
}

// ---- ButtonToggle ----

void ButtonToggle::Reflect(engine::FieldVisitor& v) {
    v.field("States", States).field("presetSound", presetSound).field("isSilens", isSilens);
}

void ButtonToggle::Awake() {
    engine::Ref<ButtonToggle> self(this);
    DataManager::getInstance([self](DataManager*) {
        if (!self) return;
        for (const auto& s : self->States)
            if (s) s->Init(self.get());
    });
}

ToggleState* ButtonToggle::state(int id) {
    // The index is the place in States, not the tab's own id field: three tabs accept 0 to 2. An
    // empty slot counts as missing, and Select ignores the null returned.
    if (id < 0 || static_cast<size_t>(id) >= States.size() || !States[static_cast<size_t>(id)]) {
        engine::Log::Errorf("ButtonToggle {}: there is no tab {}", name(), id);
        return nullptr;
    }
    return States[static_cast<size_t>(id)].get();
}

void ButtonToggle::playClick() {
    if (isSilens) return;
    AudioManager* audio = AudioManager::inctance();
    if (audio && presetSound && presetSound->ClickSound) audio->PlayEffect(presetSound->ClickSound, 1.0f);
}

void ButtonToggle::Select(ToggleState* s, bool isVisual) {
    if (!s) return;
    // Choosing the selected tab again skips Deselect but still runs its Select, so onSelect can
    // fire again.
    if (Selected && Selected.get() != s) Selected->Deselect();
    s->Select(isVisual);
    Selected = s;
    playClick();
}

void ButtonToggle::Select(int id) {
    Select(state(id), false);
}

void ButtonToggle::SelectSilent(int id) {
    // The flag is put back rather than cleared, so a group configured as silent stays silent.
    const bool was = isSilens;
    isSilens = true;
    Select(state(id), false);
    isSilens = was;
}

void ButtonToggle::VisualSelect(int id) {
    const bool was = isSilens;
    isSilens = true;
    Select(state(id), true);
    isSilens = was;
}

REGISTER_COMPONENT(ToggleState) {
    t.method("onClick", &ToggleState::onClick);
}

REGISTER_COMPONENT(ButtonToggle) {
    // Select is overloaded; the cast picks the index version.
    t.method("Select", static_cast<void (ButtonToggle::*)(int)>(&ButtonToggle::Select))
        .method("SelectSilent", &ButtonToggle::SelectSilent)
        .method("VisualSelect", &ButtonToggle::VisualSelect);
}

}  // namespace rivertow
