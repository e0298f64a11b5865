#pragma once
// ControlPanelAnimator: slides the voyage's control panel in from the side of the screen and
// then lets its hold buttons rise into place. At start the button faces are pushed down and
// the panel is moved out by its own width; Show() slides the panel back to its laid-out x
// and, when it arrives, slides each face back to its laid-out y. Both slides run on game time,
// like the rest of the voyage's tweens: while a window holds the time scale at 0 the panel
// waits where it is.
//
// With isNoShowInTutorial set, the panel only comes in by itself once the data store has
// loaded and the main tutorial is not running; the tutorial calls Show() when it wants it.
#include <array>
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace rivertow {

class ButtonV2;
class DataManager;

class ControlPanelAnimator : public engine::Component {
  public:
    enum class Aligment { Left = 0, Right = 1 };

    // Settings (scene)
    bool isNoShowInTutorial = false;
    engine::Ref<engine::RectTransform> Panel;
    std::vector<engine::Ref<ButtonV2>> buttons;
    Aligment aligment = Aligment::Left;
    float AnimTime = 0.5f;
    engine::Ease AnimType = engine::Ease::OutQuad;
    float AnimTimeButtons = 0.25f;
    engine::Ease AnimTypeButtons = engine::Ease::OutBack;

    // Run-time
    float startPosition = 0;                  // the panel's anchored x as laid out
    std::vector<float> stratPositionButtons;  // each button face's anchored y as laid out
    DataManager* _data = nullptr;

    void Show();

    // True from start until the buttons have begun to rise (the faces are held down).
    bool buttonsHeld() const { return holdButtons_; }
    bool isShown() const { return shown_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

  private:
    engine::RectTransform* faceOf(std::size_t i) const;
    void prepare();
    void raiseButtons();

    bool prepared_ = false;
    bool holdButtons_ = false;
    bool shown_ = false;
    engine::Tween panelTween_;
    std::vector<engine::Tween> buttonTweens_;
};

}  // namespace rivertow

namespace rivertow {
template <>
struct EnumNames<rivertow::ControlPanelAnimator::Aligment> {
    static constexpr std::array<const char*, 2> names{"Left", "Right"};
};
}  // namespace rivertow
RT_ENUM_FIELD(rivertow::ControlPanelAnimator::Aligment)
