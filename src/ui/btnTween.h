#pragma once
// btnTween: the animated button. Pressed, the button shrinks to its preset's ScaleToDown and
// its images and texts take the preset's ColorDown; released, it grows back and the colours
// return. While pressed an invisible enlarged hit area ("SensorImage") keeps the finger on the
// shrinking button. A click plays the sound of its type (click, purchase or upgrade), or the
// preset's "unavailable" sound when the button is not usable. Outside a press the colours
// follow the button's usable flag. Children tagged "noTween" keep their colours.
//
// Every tween of the button runs on real time (a button in a window that stops game time
// still animates) and is kept in one list, killed before new ones start.
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "ui/btnTweenSettings.h"

namespace rivertow {

class DataManager;

class btnTween : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
  public:
    enum class TypeSound { Standard = 0, Purchais = 1, Upgrade = 2 };
    struct ImageItem {
        engine::Ref<engine::Image> image;
        engine::Color StartColor;
    };
    struct TextItem {
        engine::Ref<engine::Text> text;
        engine::Color StartColor;
    };

    const btnTweenSettings* preset = nullptr;
    TypeSound SoundType = TypeSound::Standard;
    bool isListenedInteracteble = true;
    engine::Vector3 oldScale{1, 1, 1};
    engine::Ref<engine::Image> sensor;
    engine::Ref<engine::Button> thisButton;
    std::vector<ImageItem> Images;
    std::vector<TextItem> Textes;
    std::vector<engine::Ref<engine::HorizontalLayoutGroup>> LayoutGroups;
    bool isAnimRun = false;
    bool isInit = false;
    engine::Ref<DataManager> _data;
    bool _interactable = true;
    std::vector<engine::Tween> tweens;
    TypeSound m_SoundType = TypeSound::Standard;
    bool LastInteractable = true;
    double StartTime = 0;  // real time of the last release

    void setButton();
    void ChangeInteractable(bool interactable);
    void resetButton();
    void killAllTweens();
    void Sound();
    const engine::AudioClip* GetClipByType() const;
    void SetSoundType(TypeSound _type) { m_SoundType = _type; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void press();
    void release();
    void askData();
    void collectGraphics();
    bool playsNormalSound() const;
    bool usable() const { return thisButton && thisButton->interactable(); }
    void keep(engine::Tween t);
};

}  // namespace rivertow

namespace rivertow {
template <>
struct EnumNames<rivertow::btnTween::TypeSound> {
    static constexpr std::array<const char*, 3> names{"Standard", "Purchais", "Upgrade"};
};
}  // namespace rivertow
RT_ENUM_FIELD(rivertow::btnTween::TypeSound)
