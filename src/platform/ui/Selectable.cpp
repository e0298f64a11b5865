/*
 * Turns pointer and selection callbacks into one visual state and draws it on the target graphic.
 * The callbacks set flags and call EvaluateAndTransition, which redraws only if the state differs
 * from the one last shown or an instant redraw is asked for. Update repeats the comparison for
 * changes that arrive without a callback, such as a canvas group being switched. Both paths share
 * shown_ and shownValid_, and end in DoStateTransition.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace engine {

void Selectable::ColorBlock::Reflect(FieldVisitor& v) {
    v.field("normalColor", normalColor)
        .field("highlightedColor", highlightedColor)
        .field("pressedColor", pressedColor)
        .field("selectedColor", selectedColor)
        .field("disabledColor", disabledColor)
        .field("colorMultiplier", colorMultiplier)
        .field("fadeDuration", fadeDuration);
}

void Selectable::SpriteState::Reflect(FieldVisitor& v) {
    v.field("highlightedSprite", highlightedSprite)
        .field("pressedSprite", pressedSprite)
        .field("selectedSprite", selectedSprite)
        .field("disabledSprite", disabledSprite);
}

// Turning the control off also gives up the selection if this object holds it. The flag is written
// first, so whatever evaluates the state during that call already sees the new value.
void Selectable::set_interactable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    if (!v) {
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::StateOf(gameObject()).interactable;
}

// The order of the tests is the priority: a control that is selected, hovered and held shows
// Pressed. Update repeats this order and must be kept in step, or the two would keep replacing
// each other's state.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Does not touch hasSelection_; that flag follows OnSelect and OnDeselect. Without a current event
// system nothing happens.
void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable() && navigation != Navigation::None) Select();
    // Recorded even when the control is not interactable. Disabled outranks Pressed, so nothing
    // shows, but a control enabled while still held goes straight to Pressed.
    isPointerDown_ = true;
    EvaluateAndTransition();
}
// Releasing does not ask whether the control is interactable, so one disabled in mid-press does
// not stay pressed.
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransition();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition();
}
void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition();
}
void Selectable::OnSelect(PointerEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition();
}
void Selectable::OnDeselect(PointerEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition();
}

// An inactive component returns before shown_ is touched, so no state is marked as shown without
// being drawn. The instant flag forces a redraw even of the same state.
void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActive()) return;
    SelectionState s = currentSelectionState();
    if (shownValid_ && s == shown_ && !instant) return;
    // Stored before drawing, so a nested call that finds the same state stops at the comparison
    // above.
    shown_ = s;
    shownValid_ = true;
    DoStateTransition(s, instant);
}

// Picks the colour and sprite for the state, then applies the one the transition uses. Normal has
// no sprite of its own and passes null, which removes the override.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    Color c = colors.normalColor;
    const Sprite* sprite = nullptr;
    switch (state) {
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            sprite = spriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            sprite = spriteState.pressedSprite;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            sprite = spriteState.selectedSprite;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            sprite = spriteState.disabledSprite;
            break;
        default:
            break;
    }
    Graphic* g = targetGraphic.get();
    // Without a target nothing is drawn, yet the callers have already recorded the state. A target
    // assigned later is first drawn at the next state change or enable.
    if (!g) return;
    switch (transition) {
        case Transition::ColorTint:
            g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
            break;
        case Transition::SpriteSwap:
            if (auto* img = dynamic_cast<Image*>(g)) img->set_overrideSprite(sprite);
            break;
        default:
            break;
    }
    // A picture drawn with its own pressed and disabled looks shows them in those states, under
    // the tint when there is one; a sprite swap names its own pictures instead.
    if (transition == Transition::SpriteSwap) return;
    if (auto* img = dynamic_cast<Image*>(g)) {
        const Sprite* base = img->sprite();
        // Images whose sprite names neither look are left alone, so an override set elsewhere
        // survives. If only a disabled look is named, Pressed resolves to null and the plain
        // sprite shows.
        if (base && (!base->pressedSprite.empty() || !base->disabledSprite.empty())) {
            const std::string* id = state == SelectionState::Pressed    ? &base->pressedSprite
                                    : state == SelectionState::Disabled ? &base->disabledSprite
                                                                        : nullptr;
            img->set_overrideSprite(id && !id->empty() ? Sprites::Find(*id) : nullptr);
        }
    }
}

// A target set beforehand is kept; otherwise a Graphic on the same object is used, if there is
// one.
void Selectable::Awake() {
    UIBehaviour::Awake();
    if (!targetGraphic.get()) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    // OnDisable cleared the flag without telling the event system, so it is read back here in case
    // this object is still selected.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        hasSelection_ = true;
    isPointerDown_ = false;
    // Marks the shown state as unknown and draws at once, so the control does not fade in from a
    // stale look.
    shownValid_ = false;
    EvaluateAndTransition(true);
}

// Resets the graphic directly, because DoStateTransition returns early when the object is inactive
// in the hierarchy. The tint goes back to white or the override is removed, so the graphic no
// longer carries a state's look.
void Selectable::OnDisable() {
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    shownValid_ = false;
    if (transition == Transition::ColorTint) {
        if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(Color::white(), 0, true, true);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(targetGraphic.get())) img->set_overrideSprite(nullptr);
    }
}

// Polls the state so that changes to the flag or to groups above show up without a callback.
void Selectable::Update() {
    // Canvas groups above may have changed; the interface pass of the last frame knows.
    RectTransform* rt = rectTransform();
    const std::int64_t frame = Engine::Get().frameCount();
    // The cached answer counts if it is from this frame or the one before: at frame 120, a pass
    // from 119 is used and one from 118 is not. Otherwise the groups are looked up again through
    // StateOf, which keeps the usual case cheap.
    bool groups = rt && rt->pass.frame >= frame - 1 ? rt->pass.interactable
                                                    : CanvasGroup::StateOf(gameObject()).interactable;
    SelectionState s = !(interactable_ && groups) ? SelectionState::Disabled
                       : isPointerDown_           ? SelectionState::Pressed
                       : hasSelection_            ? SelectionState::Selected
                       : isPointerInside_         ? SelectionState::Highlighted
                                                  : SelectionState::Normal;
    if (!shownValid_ || s != shown_) {
        shown_ = s;
        shownValid_ = true;
        DoStateTransition(s, false);
    }
}

// Writes interactable_ directly, without the steps of set_interactable; Update picks up the new
// state. New colours or sprites alone do not trigger a redraw, since only the state is compared.
void Selectable::Reflect(FieldVisitor& v) {
    v.field("interactable", interactable_)
        .field("transition", transition)
        .field("targetGraphic", targetGraphic)
        .field("colors", colors)
        .field("spriteState", spriteState)
        .field("navigation", navigation);
}

// The shared helper takes its type from t, so derived controls can register the same methods for
// their own class.
REGISTER_COMPONENT(Selectable) {
    RegisterSelectableMethods(t);
}

}  // namespace engine
