#pragma once
// UpgradeMenu: the menu's one "something was paid for" event, raised by the rope and skin
// purchases so that scene-bound listeners (badges, sounds) follow every purchase.
#include "platform/Platform.h"

namespace rivertow {

class DataManager;

class UpgradeMenu : public engine::Component {
  public:
    engine::SceneEvent<> onPayAnyway;

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    DataManager* _data = nullptr;
};

}  // namespace rivertow
