/*
 * Builds a single endless sequence in which all fades and slides start together and last
 * _timeAnim, then only plays or pauses it. Pieces that are not set are left out.
 */
#include "ui/AnimPropertyBust.h"

#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace rivertow {

void AnimPropertyBust::Reflect(engine::FieldVisitor& v) {
    v.field("_timeAnim", _timeAnim)
        .field("_arrowDownMove", _arrowDownMove)
        .field("_arrowUpMove", _arrowUpMove)
        .field("_moveY", _moveY)
        .field("_arrowDownFade", _arrowDownFade)
        .field("_arrowUpFade", _arrowUpFade)
        .field("_bustZonesFade", _bustZonesFade);
}

void AnimPropertyBust::CreateAnimation() {
    _seq = engine::Tweens::Sequence();
    for (engine::Image* img : {_bustZonesFade.get(), _arrowDownFade.get(), _arrowUpFade.get()})
        if (img) _seq.Insert(0, engine::DOFade(img, 1, _timeAnim));
    // _moveY is the local y to reach, not a distance added to the arrow's present place.
    for (engine::GameObject* go : {_arrowDownMove.get(), _arrowUpMove.get()})
        if (go) _seq.Insert(0, engine::Tweens::DOLocalMoveY(go->transform(), _moveY, _timeAnim));
    // Ease and yoyo sit on the whole sequence, so its pieces stay in step on the way back too.
    _seq.SetEase(engine::Ease::InCubic).SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false).SetLink(this);
}

void AnimPropertyBust::OnEnable() {
    if (!_seq.IsActive()) CreateAnimation();
    _seq.Play();
}

void AnimPropertyBust::OnDisable() {
    _seq.Pause();
}

REGISTER_COMPONENT(AnimPropertyBust) {}

}  // namespace rivertow
