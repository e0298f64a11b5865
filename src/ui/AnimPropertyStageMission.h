#pragma once
// AnimPropertyStageMission: one construction stage's mission list opening and closing in the
// map's stage list. Opening grows the item to header + list, turns the arrow and slides the
// list in, then grows by one row height per mission; closing runs the other way.
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class RectTransform;
class LayoutElement;
}  // namespace engine

namespace rivertow {

class AnimPropertyStageMission : public engine::Component {
  public:
    float _timeAnim = 0.5f;
    float _timeAnimMission = 0.3f;
    engine::Ref<engine::GameObject> _button;
    engine::Ref<engine::RectTransform> _buttonTransform;
    float _buttonTransformSize = 0;
    engine::Ref<engine::RectTransform> _iconCheck, _missionList, _mission;
    float _missionListSize = 0, _missionListMoveTo = 0;
    engine::Ref<engine::LayoutElement> _layout;
    bool _check = true;  // collapsed
    // Rows go up from the first (y = (height + gap) x i) unless the list hangs down from its top
    // edge, as a list below a header does: then y = -(height + gap) x i.
    bool _stackDownwards = false;
    engine::Sequence _seq;

    // Gap below each row and below the header.
    static constexpr float kRowGap = 14;
    static constexpr float kHeaderGap = 11;

    void PlayAnimation(bool _isOpen, bool _isFast);
    void UpdateMissionItems();
    void InitComponent();
    void ResetState();
    void Open(bool fast);
    void Close();
    bool IsAnimating() const { return _seq.IsPlaying(); }
    // The mission rows in order, without those destroyed this frame.
    std::vector<engine::RectTransform*> Rows() const;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    // A row may be set up (and opened) by its list before it first wakes: waking then keeps it.
    bool initialised_ = false;
};

}  // namespace rivertow
