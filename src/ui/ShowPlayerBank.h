#pragma once
// ShowPlayerBank: one balance of the bank panel. It shows the player's bank of its type and
// counts to every new value, starting once the flying icons of that currency are about two
// thirds of the way (CurrencyManager::GetUpdateDelay); with isShipFuel it shows the fuel of
// the scene's ship instead.
#include "core/ShipFuelSource.h"
#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;

class ShowPlayerBank : public engine::Component {
  public:
    engine::Ref<engine::Text> Text;  // this object's text when empty
    BankType ShowType = BankType::Silver;
    bool isShipFuel = false;
    engine::Ref<DataManager> m_Data;
    engine::Ref<engine::Object> ship;  // the tug whose fuel is shown

    void UpdateText(bool _isAnimate);
    void FuelShip(float v);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    IShipFuelSource* shipFuel_ = nullptr;  // valid while `ship` is alive
    void OnBankUpdate() { UpdateText(true); }
};

}  // namespace rivertow
