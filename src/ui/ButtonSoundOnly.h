#pragma once
// ButtonSoundOnly: gives a plain button the click sound of a preset.
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "ui/btnTweenSettings.h"

namespace rivertow {

class DataManager;

class ButtonSoundOnly : public engine::Component {
  public:
    const btnTweenSettings* PresetSound = nullptr;
    engine::Ref<DataManager> m_Data;
    engine::Ref<engine::Button> button;

    void Sound();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow
