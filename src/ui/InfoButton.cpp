/*
 * The bubble has three states: hidden, growing (isAnimate) and shown (isShowed). ShowPanel and
 * HidePanel each kill the running tween and start another on the same _scale, and the completion
 * callbacks settle the flags. The panel stays active while it shrinks and is switched off only at
 * the end.
 */
#include "ui/InfoButton.h"

#include "core/SceneConteiner.h"
#include "platform/Fields.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"

namespace rivertow {

void InfoButton::Reflect(engine::FieldVisitor& v) {
    v.field("canvas", canvas)
        .field("isNoChangeParent", isNoChangeParent)
        .field("isNoClosePerTouch", isNoClosePerTouch)
        .field("InfoPanel", InfoPanel)
        .field("TimeAnim", TimeAnim)
        .field("Ease", Ease);
}

void InfoButton::Awake() {
    if (canvas) {
        setParentCanvas(canvas.get());
        return;
    }
    if (SceneConteiner* sc = SceneConteiner::Conteiner()) {
        // The canvas may be handed over later, so the callback checks that the button still
        // exists.
        engine::Ref<InfoButton> self(this);
        sc->GetMainCanvas(
            [self](engine::Canvas* c) {
                if (self && c) self->setParentCanvas(c);
            },
            this);
    }
}

void InfoButton::setParentCanvas(engine::Canvas* c) {
    canvas = c;
    if (!c || !InfoPanel) return;
    if (!isNoChangeParent) {
        InfoPanel->transform()->SetParent(c->transform(), true);
        InfoPanel->transform()->SetAsLastSibling();
    }
    isInit = true;
}

void InfoButton::kill() {
    if (_scale.IsActive()) _scale.Kill();
}

void InfoButton::ShowPanel() {
    if (!InfoPanel) return;
    // Covers a canvas that was assigned after Awake had run.
    if (!isInit && canvas) setParentCanvas(canvas.get());
    // A press while the bubble is still growing also shrinks it, from the scale it has reached.
    if (isShowed || isAnimate) {
        HidePanel();
        return;
    }
    isAnimate = true;
    kill();
    InfoPanel->SetActive(true);
    InfoPanel->transform()->set_localScale({0, 0, 0});
    engine::Ref<InfoButton> self(this);
    _scale = engine::Tweens::DOScale(InfoPanel->transform(), 1.0f, TimeAnim);
    _scale.SetEase(Ease).SetRealtime(true).OnComplete([self] {
        if (!self) return;
        self->isAnimate = false;
        self->isShowed = true;
    });
}

void InfoButton::HidePanel() {
    isAnimate = false;
    if (!InfoPanel) return;
    kill();
    engine::Ref<InfoButton> self(this);
    // Held apart from self, so switching the panel off does not depend on the button.
    engine::Ref<engine::GameObject> panel = InfoPanel;
    _scale = engine::Tweens::DOScale(InfoPanel->transform(), 0.0f, TimeAnim);
    _scale.SetEase(Ease).SetRealtime(true).OnComplete([self, panel] {
        if (self) self->isShowed = false;
        if (panel) panel->SetActive(false);
    });
}

void InfoButton::Update() {
    // isShowed turns true only when the growth ends, so a touch before that is ignored here.
    if (!isShowed || isNoClosePerTouch) return;
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonUp(0)) HidePanel();
}

// Resets by hand what the killed tween's callback would have set, so the next enable starts from
// hidden.
void InfoButton::OnDisable() {
    isShowed = false;
    isAnimate = false;
    kill();
    if (InfoPanel) InfoPanel->SetActive(false);
}

void InfoButton::OnDestroy() {
    kill();
}

REGISTER_COMPONENT(InfoButton) {
    t.method("ShowPanel", &InfoButton::ShowPanel).method("HidePanel", &InfoButton::HidePanel);
}

}  // namespace rivertow
