/*
 * Dresses the icon for a level and runs two independent tweens on it: an endless fade of the
 * outline while enabled, and a single size pulse started from Init. Both put their resting value
 * back in OnKill, so stopping a tween is also its reset.
 */
#include "ui/AnimPropertyUpgrade.h"

#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace rivertow {

using namespace engine;

namespace {
// Outline alpha at rest; the pulse swings between this and 0.2.
constexpr float kStrokeRest = 0.4f;
}

void AnimPropertyUpgrade::Reflect(FieldVisitor& v) {
    v.field("m_IsAnimate", m_IsAnimate)
        .field("_icon", _icon)
        .field("_iconStroke", _iconStroke)
        .field("_curveAnimSize", _curveAnimSize)
        .field("_particleSystem", _particleSystem);
}

void AnimPropertyUpgrade::OnEnable() {
    if (Image* s = _iconStroke.get()) s->set_color(s->color().withAlpha(kStrokeRest));
    transform()->set_localScale({1, 1, 1});
    StartStrokePulse();
}

void AnimPropertyUpgrade::OnDisable() {
    StopStrokePulse();
    StopSizePulse();
}

void AnimPropertyUpgrade::StartStrokePulse() {
    // Killing the old pulse first restores the resting alpha, so the new fade starts from 0.4 and
    // not from wherever the old one stood.
    StopStrokePulse();
    Image* s = _iconStroke.get();
    if (!s) return;
    Ref<Image> stroke = s;
    _iconAnimStroke = DOFade(s, 0.2f, 4);
    _iconAnimStroke.SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Yoyo).SetLink(this).OnKill([stroke] {
        if (stroke) stroke->set_color(stroke->color().withAlpha(kStrokeRest));
    });
}

void AnimPropertyUpgrade::StopStrokePulse() {
    _iconAnimStroke.Kill();
}

void AnimPropertyUpgrade::StartSizePulse() {
    StopSizePulse();
    Ref<Transform> t = transform();
    _iconAnimSize = Tweens::DOScale(transform(), 1.1f, 0.8f);
    // A pulse cut short at, say, 1.06 goes back to 1, so repeated calls of Init do not let the
    // icon creep larger.
    _iconAnimSize.SetEase(_curveAnimSize).SetLink(this).OnKill([t] {
        if (t) t->set_localScale({1, 1, 1});
    });
}

void AnimPropertyUpgrade::StopSizePulse() {
    _iconAnimSize.Kill();
}

void AnimPropertyUpgrade::Init(int _level, Color _strokeColor, MinMaxGradient _particleColor,
                               const UpgradeLevelDetail& _sprites) {
    if (Image* i = _icon.get()) i->set_sprite(_sprites.Icon);
    if (Image* s = _iconStroke.get()) {
        s->set_sprite(_sprites.Stroke);
        // Takes the new colour but keeps the current alpha, which belongs to the running outline
        // pulse.
        s->set_color(_strokeColor.withAlpha(s->color().a));
    }
    for (const auto& p : _particleSystem) {
        if (!p) continue;
        p->main.startColor = _particleColor;
        // Removes particles already emitted, which would otherwise still show the previous colour.
        p->Clear();
    }
    // Level 0 is not pulsed.
    if (_level > 0 && m_IsAnimate) StartSizePulse();
}

REGISTER_COMPONENT(AnimPropertyUpgrade) {}

}  // namespace rivertow
