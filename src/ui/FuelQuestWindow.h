#pragma once
// FuelQuestWindow: the low-fuel prompt of the mission choice. CheckFuel shows it (once per
// scene) when the player's fuel is at or below MinFuelCount, with the continue button usable
// only above LockFuelCount; the caller stops when it returns true.
#include "platform/Platform.h"
#include "platform/ui/Button.h"

namespace rivertow {

class DataManager;
class WindowButton;

class FuelQuestWindow : public engine::Component {
  public:
    engine::Ref<engine::Button> ContinueButton;
    int LockFuelCount = 0;
    int MinFuelCount = 50;
    engine::Ref<WindowButton> OpenWindowButton;
    engine::Ref<WindowButton> CloseWindowButton;
    engine::Ref<DataManager> m_Data;
    bool m_IsCheckFuel = true;  // the prompt may still show in this scene

    void Init();
    bool CheckFuel();

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
