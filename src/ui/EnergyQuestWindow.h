#pragma once
// EnergyQuestWindow: the low-energy prompt. At or below m_MinEnergy it queues its window's
// button in the prompt queue, at most once per m_ShowDelaySeconds of a run (the time it last
// showed is kept in the player record's memory, not in the save). The button to the port's
// energy offer shows while the port still has energy videos today.
#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class WindowButton;

class EnergyQuestWindow : public engine::Component {
  public:
    engine::Ref<WindowButton> m_OpenWindowButton;
    engine::Ref<engine::GameObject> m_PortButton;
    float m_MinEnergy = 30;
    float m_ShowDelaySeconds = 3600;
    engine::Ref<DataManager> m_Data;

    void Init();
    void CheckEnergy();
    // The prompt's shop button: the shop's energy page over the current windows.
    void OpenShop();
    // The prompt's port button: to the map, which opens the fuel port (its window
    // "FuelStantion") on arrival.
    void OpenPort();

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
