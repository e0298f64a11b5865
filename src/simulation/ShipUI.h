#pragma once
// ShipUI: the adapter between the in-voyage controls and the tug. The instruments' buttons
// call it for throttle and turbo; it feeds the throttle into the propeller jet effect, and on
// every tug update republishes speed, temperature and health for the gauges.
#include "platform/Platform.h"
#include "simulation/ShipInterfaces.h"

namespace rivertow {

class ShipController;

class ShipUI : public engine::Component, public IShipUI {
  public:
    engine::Ref<engine::GameObject> _shipController;  // scene; the own object when empty
    engine::Ref<ShipController> controller;
    bool _manualControll = false;
    engine::SceneEvent<float> onSpeedChange;
    engine::SceneEvent<float> onTemperatureChange;
    engine::SceneEvent<float> onHealsChange;
    engine::Ref<engine::Component> jetController;  // scene (the propeller jet effect)

    void SetSpeed(float slider);
    void SetTurbo(bool act);
    void SetRopeLenght(float Deltalenght);
    void ShipUIUpdate() override;
    // Registry answer: the tug.
    void ShipGetted(ShipController* ship);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void setJet(float timer, float force);
    void onBrokenChanged(bool broken);
};

}  // namespace rivertow
