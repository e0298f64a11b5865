#include "voyage/ControlPanelAnimator.h"

#include "core/DataManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/ButtonV2.h"

namespace rivertow {

using namespace engine;

void ControlPanelAnimator::Reflect(FieldVisitor& v) {
    v.field("isNoShowInTutorial", isNoShowInTutorial)
        .field("Panel", Panel)
        .field("buttons", buttons)
        .field("aligment", aligment)
        .field("AnimTime", AnimTime)
        .field("AnimType", AnimType)
        .field("AnimTimeButtons", AnimTimeButtons)
        .field("AnimTypeButtons", AnimTypeButtons);
}

RectTransform* ControlPanelAnimator::faceOf(std::size_t i) const {
    ButtonV2* b = i < buttons.size() ? buttons[i].get() : nullptr;
    Image* face = b ? b->MovedButton.get() : nullptr;
    return face ? RectTransform::Of(face->gameObject()) : nullptr;
}

// Runs once, at start (after every button has laid out its face) or at the first Show().
void ControlPanelAnimator::prepare() {
    if (prepared_) return;
    prepared_ = true;

    stratPositionButtons.assign(buttons.size(), 0.0f);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ButtonV2* b = buttons[i].get();
        if (!b) continue;
        b->InitButton();
        stratPositionButtons[i] = b->startPosition.y;
        b->DownAnim();
    }
    // The faces stay down until the panel has arrived (see LateUpdate).
    holdButtons_ = true;

    if (RectTransform* panel = Panel.get()) {
        const Vector2 p = panel->anchoredPosition();
        startPosition = p.x;
        const float width = panel->rect().width;
        const float out = aligment == Aligment::Left ? startPosition - width : startPosition + width;
        panel->set_anchoredPosition({out, p.y});
    } else {
        Log::Warningf("ControlPanelAnimator {}: no Panel set; only the buttons slide.", gameObject()->name());
    }
}

void ControlPanelAnimator::Start() {
    prepare();
    if (!isNoShowInTutorial) {
        Show();
        return;
    }
    DataManager::getInstance([self = Ref<ControlPanelAnimator>(this)](DataManager* d) {
        ControlPanelAnimator* me = self.get();
        if (!me) return;
        me->_data = d;
        if (!d->Tutorial.isTutorial()) me->Show();
    });
}

void ControlPanelAnimator::Show() {
    prepare();
    shown_ = true;
    panelTween_.Kill();
    RectTransform* panel = Panel.get();
    if (!panel) {
        raiseButtons();
        return;
    }
    panelTween_ = DOAnchorPosX(panel, startPosition, AnimTime);
    panelTween_.SetEase(AnimType).SetLink(this).OnComplete([this] { raiseButtons(); });
}

void ControlPanelAnimator::raiseButtons() {
    holdButtons_ = false;
    for (Tween& t : buttonTweens_) t.Kill();
    buttonTweens_.clear();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        RectTransform* face = faceOf(i);
        if (!face) continue;
        Tweens::Kill(face);  // the button's own face move would fight the rise
        Tween t = DOAnchorPosY(face, stratPositionButtons[i], AnimTimeButtons);
        t.SetEase(AnimTypeButtons).SetLink(this);
        buttonTweens_.push_back(t);
    }
}

void ControlPanelAnimator::LateUpdate() {
    if (!holdButtons_) return;
    // A button re-sends its released state on its first running frame, which would lift its
    // face while the panel is still out of view; keep the faces down until the panel is in.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        RectTransform* face = faceOf(i);
        if (!face) continue;
        const Vector2 p = face->anchoredPosition();
        if (p.y == 0.0f) continue;
        Tweens::Kill(face);
        face->set_anchoredPosition({p.x, 0.0f});
    }
}

REGISTER_COMPONENT(ControlPanelAnimator) {
    t.method("Show", &ControlPanelAnimator::Show);
}

}  // namespace rivertow
