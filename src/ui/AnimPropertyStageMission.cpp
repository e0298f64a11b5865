#include "ui/AnimPropertyStageMission.h"

#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

using namespace engine;

void AnimPropertyStageMission::Reflect(FieldVisitor& v) {
    v.field("_timeAnim", _timeAnim)
        .field("_timeAnimMission", _timeAnimMission)
        .field("_button", _button)
        .field("_buttonTransform", _buttonTransform)
        .field("_iconCheck", _iconCheck)
        .field("_missionList", _missionList)
        .field("_mission", _mission)
        .field("_layout", _layout);
}

void AnimPropertyStageMission::Awake() {
    InitComponent();
}

void AnimPropertyStageMission::OnDestroy() {
    _seq.Kill();
}

void AnimPropertyStageMission::InitComponent() {
    if (!_layout) _layout = GetComponent<LayoutElement>();
    if (!_buttonTransform && _button) _buttonTransform = _button->GetComponent<RectTransform>();
    _buttonTransformSize = (_buttonTransform ? _buttonTransform->rect().height : 0.0f) + kHeaderGap;
    _missionListSize = _missionList ? _missionList->rect().height : 0.0f;
    _missionListMoveTo = -_missionListSize;
    ResetState();
    _check = true;
}

void AnimPropertyStageMission::ResetState() {
    _seq.Kill();
    if (LayoutElement* l = _layout.get()) l->set_minHeight(_buttonTransformSize);
    if (RectTransform* i = _iconCheck.get()) i->transform()->set_localAngle(0);
    if (RectTransform* m = _missionList.get()) m->set_anchoredPosition({m->anchoredPosition().x, 0});
}

void AnimPropertyStageMission::UpdateMissionItems() {
    RectTransform* list = _mission.get();
    if (!list) return;
    for (int i = 0; i < list->transform()->childCount(); ++i) {
        auto* row = list->transform()->GetChild(i)->GetComponent<RectTransform>();
        if (!row) continue;
        row->set_anchoredPosition(
            {row->anchoredPosition().x, (row->rect().height + kRowGap) * static_cast<float>(i)});
    }
}

void AnimPropertyStageMission::Open(bool fast) {
    const float c = fast ? 0.0f : 1.0f;
    _check = false;
    _seq.Kill();
    UpdateMissionItems();
    RectTransform* list = _mission.get();
    const int rows = list ? list->transform()->childCount() : 0;
    float a = kRowGap;
    if (rows > 0)
        if (auto* first = list->transform()->GetChild(0)->GetComponent<RectTransform>())
            a = first->rect().height + kRowGap;
    Sequence s = Tweens::Sequence();
    LayoutElement* l = _layout.get();
    if (l) s.Append(DOMinHeight(l, _buttonTransformSize + _missionListSize, _timeAnim * c));
    if (RectTransform* i = _iconCheck.get())
        s.Join(Tweens::DOLocalRotate(i->transform(), 180.0f, _timeAnim * c, RotateMode::FastBeyond360));
    if (RectTransform* m = _missionList.get()) s.Join(DOAnchorPosY(m, _missionListMoveTo, _timeAnim * c));
    if (l)
        s.Append(DOMinHeight(l, _buttonTransformSize + _missionListSize + a * static_cast<float>(rows),
                             _timeAnimMission * c));
    s.SetEase(Ease::OutCubic);
    s.SetLink(this);
    _seq = s;
    // A fast open lands on its end state now, not a frame later.
    if (fast) _seq.Complete();
}

void AnimPropertyStageMission::Close() {
    _check = true;
    _seq.Kill();
    Sequence s = Tweens::Sequence();
    LayoutElement* l = _layout.get();
    if (l) s.Append(DOMinHeight(l, _buttonTransformSize + _missionListSize, 0.5f * _timeAnimMission));
    if (l) s.Append(DOMinHeight(l, _buttonTransformSize, 0.5f * _timeAnim));
    if (RectTransform* i = _iconCheck.get())
        s.Join(Tweens::DOLocalRotate(i->transform(), 360.0f, 0.5f * _timeAnim, RotateMode::FastBeyond360));
    if (RectTransform* m = _missionList.get()) s.Join(DOAnchorPosY(m, 0, 0.5f * _timeAnim));
    s.SetEase(Ease::OutCubic);
    s.SetLink(this);
    _seq = s;
}

void AnimPropertyStageMission::PlayAnimation(bool _isOpen, bool _isFast) {
    if (_isOpen && _check)
        Open(_isFast);
    else if (!_check)
        Close();
}

REGISTER_COMPONENT(AnimPropertyStageMission) {
    t.method("UpdateMissionItems", &AnimPropertyStageMission::UpdateMissionItems)
        .method("InitComponent", &AnimPropertyStageMission::InitComponent);
}

}  // namespace rivertow
