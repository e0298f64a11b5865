#pragma once
// EnergyLost: once per scene, when energy first falls below MinEnergy after the port fuel
// tutorial, a panel offers the shop's energy page.
#include "platform/Platform.h"

namespace rivertow {

class DataManager;

class EnergyLost : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Panel;
    int MinEnergy = 30;
    bool isTutorialDone = true;  // wait for the port fuel tutorial
    bool CheckOnStart = true;    // false: only a drop while the scene runs shows the panel

    bool isShowed = false;
    engine::Ref<DataManager> _data;

    void CheckEnergy();
    void OpenShop();
    void Close();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    bool listening_ = false;
};

}  // namespace rivertow
