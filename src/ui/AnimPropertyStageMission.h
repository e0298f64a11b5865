#pragma once
// AnimPropertyStageMission: one construction stage's mission list opening and closing in the
// map's stage list. Opening grows the item to header + list, turns the arrow and slides the
// list in, then grows by one row height per mission; closing runs the other way.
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

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace rivertow
