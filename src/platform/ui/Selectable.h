#pragma once
// Selectable: the base of buttons, toggles, sliders and input fields. It follows the pointer
// (inside, pressed) and the selection, and shows its state on its target graphic:
//   ColorTint   the target graphic's tint fades to the state's colour x colorMultiplier over
//               fadeDuration seconds of real time
//   SpriteSwap  the target image shows the state's sprite
// States: Disabled (not interactable: its own flag or a canvas group above it), Pressed,
// Selected, Highlighted (pointer inside), Normal — the first that applies.
// A press selects the object (navigation other than None), like a focused control.
#include "platform/render/Sprite.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Graphic;

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    enum class Navigation { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
        Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
        Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
        Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
        void Reflect(FieldVisitor& v);
    };
    struct SpriteState {
        const Sprite* highlightedSprite = nullptr;
        const Sprite* pressedSprite = nullptr;
        const Sprite* selectedSprite = nullptr;
        const Sprite* disabledSprite = nullptr;
        void Reflect(FieldVisitor& v);
    };

    bool interactable() const { return interactable_; }
    void set_interactable(bool v);
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;
    Navigation navigation = Navigation::Automatic;

    // Its own flag and every canvas group above it allow interaction.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return IsActive() && isPointerDown_; }
    bool IsHighlighted() const { return IsActive() && isPointerInside_; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(PointerEventData& e) override;
    void OnDeselect(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

  protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;

  private:
    bool interactable_ = true;
    SelectionState shown_ = SelectionState::Normal;
    bool shownValid_ = false;
};

ENGINE_ENUM_NAMES(Selectable::Transition, {"None", Selectable::Transition::None},
                  {"ColorTint", Selectable::Transition::ColorTint},
                  {"SpriteSwap", Selectable::Transition::SpriteSwap},
                  {"Animation", Selectable::Transition::Animation});
ENGINE_ENUM_NAMES(Selectable::Navigation, {"None", Selectable::Navigation::None},
                  {"Horizontal", Selectable::Navigation::Horizontal},
                  {"Vertical", Selectable::Navigation::Vertical},
                  {"Automatic", Selectable::Navigation::Automatic},
                  {"Explicit", Selectable::Navigation::Explicit});

// Scene-bindable methods every selectable offers (interactable, enabled).
template <class T>
void RegisterSelectableMethods(ComponentType<T>& t) {
    t.method("set_interactable", MethodInvoker([](Object* o, const CallArg& a) {
                 auto* s = dynamic_cast<T*>(o);
                 bool on = true;
                 if (!s || !detail::ConvertArg(a, on)) return false;
                 s->set_interactable(on);
                 return true;
             }));
    t.method("set_enabled", MethodInvoker([](Object* o, const CallArg& a) {
                 auto* s = dynamic_cast<T*>(o);
                 bool on = true;
                 if (!s || !detail::ConvertArg(a, on)) return false;
                 s->set_enabled(on);
                 return true;
             }));
    t.method("Select", MethodInvoker([](Object* o, const CallArg&) {
                 auto* s = dynamic_cast<T*>(o);
                 if (!s) return false;
                 s->Select();
                 return true;
             }));
}

}  // namespace engine
