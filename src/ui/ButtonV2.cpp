/*
 * Turns pointer and key input into a sliding button face and a pair of events. Down and Up change
 * the state, moveFace owns the running tween, and Update polls the key, reacts to long frame gaps
 * and replays the state after a pause. The place stored by InitButton is where a release brings
 * the face back to.
 */
#include "ui/ButtonV2.h"

#include "platform/input/Input.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

using namespace engine;

void ButtonV2::Reflect(FieldVisitor& v) {
    v.field("MovedButton", MovedButton)
        .field("NormalColor", NormalColor)
        .field("DisabledColor", DisabledColor)
        .field("TimeAnimation", TimeAnimation)
        .field("TypeAnimation", TypeAnimation)
        .field("key", key)
        .field("isDebug", isDebug)
        .field("onDown", onDown)
        .field("onUp", onUp)
        .field("Interacteble", _interacteble);
}

void ButtonV2::InitButton() {
    // A second measurement could store a face already slid down as its rest place. DownAnim and
    // UpAnim call this too, so they have the rest place even before Awake.
    if (isInit) return;
    if (Image* img = MovedButton.get()) {
        const Vector2 p = RectTransform::Of(img->gameObject())->anchoredPosition();
        startPosition = {p.x, p.y, 0};
    }
    generalPosition = {0, 0, 0};
    isInit = true;
}

void ButtonV2::Awake() {
    InitButton();
}

void ButtonV2::OnEnable() {
    // Measure frame gaps from now on: the time spent disabled is no suspension.
    lastTime = Time::unscaledTime();
    // Up does nothing while the component is inactive, so a press left from before is released
    // here.
    if (isPressed) Up();
}

void ButtonV2::moveFace(Vector2 to) {
    Image* img = MovedButton.get();
    if (!img) return;
    // Two tweens on one position would pull against each other, so the old one ends first.
    move_.Kill();
    // Real time: the face answers the finger while a window holds the game time.
    move_ = DOAnchorPos(RectTransform::Of(img->gameObject()), to, TimeAnimation);
    move_.SetEase(TypeAnimation).SetRealtime(true).SetLink(this);
}

void ButtonV2::Down() {
    if (!_interacteble || !isActiveAndEnabled()) return;
    if (Image* img = MovedButton.get()) {
        const Vector2 cur = RectTransform::Of(img->gameObject())->anchoredPosition();
        // Only y goes to the pressed place, 0; x stays where it is.
        moveFace({cur.x, generalPosition.y});
    }
    isPressed = true;
    // isPressed is set even when the event is held back, which lets Update send it later. At a
    // scale of 0.5 the face moves but no event goes out.
    if (Time::timeScale() == 1.0f) onDown.Invoke();
}

void ButtonV2::Up() {
    if (!_interacteble) {
        if (Image* img = MovedButton.get()) img->set_color(DisabledColor);
        return;
    }
    if (!isActiveAndEnabled()) return;
    moveFace({startPosition.x, startPosition.y});
    isPressed = false;
    if (Time::timeScale() == 1.0f) onUp.Invoke();
}

void ButtonV2::RefrashButton() {
    // Repeats the present state rather than a change: an idle button raises onUp, so listeners
    // must accept a release without a press.
    if (isPressed)
        Down();
    else
        Up();
}

void ButtonV2::set_Interacteble(bool v) {
    if (v)
        RefrashButton();
    else
        Up();
    // Assigned after the calls above because Up only recolours a disabled button. When switching
    // off, Up still sees the old true, slides the face back and raises onUp.
    _interacteble = v;
    if (Image* img = MovedButton.get()) img->set_color(v ? NormalColor : DisabledColor);
}

void ButtonV2::setInteractable(bool a) {
    if (Image* img = MovedButton.get()) img->set_color(a ? NormalColor : DisabledColor);
}

void ButtonV2::DownAnim() {
    InitButton();
    if (Image* img = MovedButton.get()) {
        const Vector2 cur = RectTransform::Of(img->gameObject())->anchoredPosition();
        moveFace({cur.x, generalPosition.y});
    }
}

void ButtonV2::UpAnim() {
    InitButton();
    moveFace({startPosition.x, startPosition.y});
}

void ButtonV2::Update() {
    const double now = Time::unscaledTime();
    // A gap of 0.5 s counts, one of 0.2 s does not. The face jumps home without a tween, and onUp
    // goes out whatever the time scale.
    if (now - lastTime > kStallGap) {
        move_.Kill();
        if (Image* img = MovedButton.get())
            RectTransform::Of(img->gameObject())->set_anchoredPosition({startPosition.x, startPosition.y});
        onUp.Invoke();
    }
    lastTime = now;

    if (key != KeyCode::None) {
        // The key's state, not its edges: a key already held when the button comes up (W held
        // through the loading screen) presses it, and a press the button refused (not yet
        // interactable, the game paused) is tried again on the next frame.
        const bool held = Input::GetKey(key);
        if (held && !keyHeld_)
            Down();
        else if (!held && keyHeld_)
            Up();
        // A refused press leaves this false, so the next frame calls Down again. The same happens
        // if the pointer releases the button while the key is still held.
        keyHeld_ = held && isPressed;
    }

    const float ts = Time::timeScale();
    // A stop arms one replay, sent on the first frame at exactly 1. The flag starts true, so the
    // first running frame also sends the state once.
    if (ts == 0.0f) {
        isOnceRefrash = true;
    } else if (ts == 1.0f && isOnceRefrash) {
        isOnceRefrash = false;
        RefrashButton();
    }
}

REGISTER_COMPONENT(ButtonV2) {
    t.method("Down", &ButtonV2::Down)
        .method("Up", &ButtonV2::Up)
        .method("RefrashButton", &ButtonV2::RefrashButton)
        .method("DownAnim", &ButtonV2::DownAnim)
        .method("UpAnim", &ButtonV2::UpAnim)
        .method("set_Interacteble", &ButtonV2::set_Interacteble)
        .method("setInteractable", &ButtonV2::setInteractable);
}

}  // namespace rivertow
