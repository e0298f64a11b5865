#pragma once
// ButtonController: the map's shortcut buttons. Three go to a page of the shop in the menu
// scene (gold, silver, energy); the rent-list button is shown only while rents run.
#include "platform/Platform.h"

namespace rivertow {

class DataManager;

class ButtonController : public engine::Component {
  public:
    static constexpr int kGoldPage = 2, kSilverPage = 3, kEnergyPage = 4;

    engine::Ref<engine::GameObject> m_RentButton;
    DataManager* _data = nullptr;

    void goStoreGold() { goStore(kGoldPage); }
    void goStoreSilver() { goStore(kSilverPage); }
    void goStoreEnergy() { goStore(kEnergyPage); }
    void UpdateRentButton(int _count);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void goStore(int page);
};

}  // namespace rivertow
