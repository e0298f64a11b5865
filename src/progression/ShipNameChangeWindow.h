#pragma once
// ShipNameChangeWindow: a new board name for the current ship, in upper case, for gold or a
// rewarded video; the name is painted on the tug's hull in the voyage.
#include <string>

#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
struct DM_ship;

class ShipNameChangeWindow : public engine::Component {
  public:
    engine::Ref<engine::Image> FlagImage, ShipIcon;
    engine::Ref<engine::Text> NameShip;
    engine::Ref<engine::Button> GoldButton, AdsButton;
    engine::Ref<engine::InputField> InputText;
    int GoldCost = 140;
    int MaxCharacter = 0;  // 0: no limit
    engine::SceneEvent<> onNameChange;

    DM_ship* _ship = nullptr;
    bool isGoldExecute = false;
    bool isAdsExecute = false;

    void Open();
    void ChangeText(const std::string& t);
    void GoldName();
    void AdsName();
    void SaveName();
    void testBag() {
        GoldName();
        AdsName();
    }

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    DataManager* _data = nullptr;
    bool bound_ = false;
};

}  // namespace rivertow
