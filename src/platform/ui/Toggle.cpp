/*
 * Keeps a toggle's on state, its graphic and its group's rule in step. Clicks and setters meet in
 * Set, which writes the state, lets the group settle it, plays the fade and then raises the
 * callback. The group turns the other toggles off through their own Set, so the two classes call
 * into each other; this ends because Set ignores an unchanged value. Membership follows enabling:
 * OnEnable registers and OnDisable unregisters.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace engine {

void Toggle::set_group(ToggleGroup* g) {
    // registeredIn_ is the group that lists this toggle, which group_ alone can't tell: an
    // inactive toggle may have a group but is registered later, by OnEnable. The old group must
    // drop its raw pointer before the toggle moves on.
    if (registeredIn_ && registeredIn_ != g) {
        registeredIn_->UnregisterToggle(this);
        registeredIn_ = nullptr;
    }
    group_ = g;
    if (g && IsActive()) {
        g->RegisterToggle(this);
        registeredIn_ = g;
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    // Written before the group is told, so the others see this one on: when B comes on, A's
    // Set(false) finds AnyTogglesOn true and stays off.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // With A the sole toggle on and allowSwitchOff false, Set(false) finds none on, so isOn_
        // goes back to true.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // Sent even when a group kept the toggle on: the click happened.
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        registeredIn_ = g;
        // A toggle that comes on in a group turns the others off (the last one enabled wins).
        if (isOn_) g->NotifyToggleOn(this);
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (registeredIn_) registeredIn_->UnregisterToggle(this);
    registeredIn_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.field("isOn", isOn_)
        .field("toggleTransition", toggleTransition)
        .field("graphic", graphic)
        .field("group", group_)
        .field("onValueChanged", onValueChanged);
}

REGISTER_COMPONENT(Toggle) {
    RegisterSelectableMethods(t);
    t.method("set_isOn", &Toggle::set_isOn);
    t.method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

// ---------------- ToggleGroup ----------------

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Both set_group and OnEnable register, so a repeat must not add a second entry.
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Callbacks may register or unregister toggles, so the loop runs over a copy.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (t == toggle) continue;
        if (sendCallback)
            t->set_isOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Without this, Set would turn the last toggle back on.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (sendCallback)
            t->set_isOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->set_isOn(true);
        NotifyToggleOn(toggles_.front());
    }
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        // The first in registration order wins: with B and D on, D goes off.
        Toggle* first = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != first) t->set_isOn(false);
    }
}

void ToggleGroup::OnEnable() {
    UIBehaviour::OnEnable();
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    // Toggles that outlive the group must not unregister from it later.
    for (Toggle* t : toggles_) t->registeredIn_ = nullptr;
    toggles_.clear();
    UIBehaviour::OnDestroy();
}

REGISTER_COMPONENT(ToggleGroup) {
    t.method("SetAllTogglesOff", MethodInvoker([](Object* o, const CallArg&) {
                 auto* g = dynamic_cast<ToggleGroup*>(o);
                 if (!g) return false;
                 g->SetAllTogglesOff();
                 return true;
             }));
}

}  // namespace engine
