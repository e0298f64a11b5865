/*
 * Moves a stage item between collapsed and open by tweening its minimum height, its arrow and its
 * mission list. InitComponent measures the header and the list and collapses the item; Open and
 * Close work from those stored sizes, while the rows are counted afresh at each opening. Both kill
 * the shared _seq before building a new one, so two animations never pull at the same item. _check
 * flips as an animation begins, not when it ends.
 */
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
        .field("_layout", _layout)
        .field("_stackDownwards", _stackDownwards);
}

void AnimPropertyStageMission::Awake() {
    if (!initialised_) InitComponent();
}

void AnimPropertyStageMission::OnDestroy() {
    _seq.Kill();
}

void AnimPropertyStageMission::InitComponent() {
    initialised_ = true;
    if (!_layout) _layout = GetComponent<LayoutElement>();
    if (!_buttonTransform && _button) _buttonTransform = _button->GetComponent<RectTransform>();
    // A missing button counts as height 0, leaving just the header gap. ResetState reads this
    // size, so it has to be set first.
    _buttonTransformSize = (_buttonTransform ? _buttonTransform->rect().height : 0.0f) + kHeaderGap;
    _missionListSize = _missionList ? _missionList->rect().height : 0.0f;
    _missionListMoveTo = -_missionListSize;
    ResetState();
    _check = true;
}

// Gives the item its collapsed look at once. The running sequence is killed first, or its next
// step would overwrite these values; _check is left to the caller.
void AnimPropertyStageMission::ResetState() {
    _seq.Kill();
    if (LayoutElement* l = _layout.get()) l->set_minHeight(_buttonTransformSize);
    if (RectTransform* i = _iconCheck.get()) i->transform()->set_localAngle(0);
    if (RectTransform* m = _missionList.get()) m->set_anchoredPosition({m->anchoredPosition().x, 0});
}

std::vector<RectTransform*> AnimPropertyStageMission::Rows() const {
    std::vector<RectTransform*> rows;
    RectTransform* list = _mission.get();
    if (!list) return rows;
    // A row destroyed this frame is still a child until the frame ends: it takes no place.
    for (int i = 0; i < list->transform()->childCount(); ++i) {
        GameObject* go = list->transform()->GetChild(i)->gameObject();
        if (go->isDestroyPending()) continue;
        if (auto* row = go->GetComponent<RectTransform>()) rows.push_back(row);
    }
    return rows;
}

// A row's place is its own height plus the gap, times its index, so rows are expected to be
// equally high: at 50 they sit at 0, 64 and 128, or at the negatives when stacked downwards.
void AnimPropertyStageMission::UpdateMissionItems() {
    const float sign = _stackDownwards ? -1.0f : 1.0f;
    const std::vector<RectTransform*> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->set_anchoredPosition({rows[i]->anchoredPosition().x,
                                       sign * (rows[i]->rect().height + kRowGap) * static_cast<float>(i)});
}

void AnimPropertyStageMission::Open(bool fast) {
    const float c = fast ? 0.0f : 1.0f;
    _check = false;
    _seq.Kill();
    UpdateMissionItems();
    const std::vector<RectTransform*> list = Rows();
    const int rows = static_cast<int>(list.size());
    // The first row's height stands for all. With a header size of 111, a list of 60 and three
    // rows of 50 the item grows to 171, then to 171 + 3 x 64 = 363.
    const float a = list.empty() ? kRowGap : list.front()->rect().height + kRowGap;
    Sequence s = Tweens::Sequence();
    LayoutElement* l = _layout.get();
    if (l) s.Append(DOMinHeight(l, _buttonTransformSize + _missionListSize, _timeAnim * c));
    // The joins run alongside the height step appended just before, so they must stay ahead of the
    // second Append.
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
    // Turns on from 180 to 360 rather than back, ending in the same pose as 0.
    if (RectTransform* i = _iconCheck.get())
        s.Join(Tweens::DOLocalRotate(i->transform(), 360.0f, 0.5f * _timeAnim, RotateMode::FastBeyond360));
    if (RectTransform* m = _missionList.get()) s.Join(DOAnchorPosY(m, 0, 0.5f * _timeAnim));
    s.SetEase(Ease::OutCubic);
    s.SetLink(this);
    _seq = s;
}

// Calling with true on an item already open closes it; with false on a collapsed one nothing
// happens. _isFast matters only for opening.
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
