#pragma once
// SM_button: a button that changes scene by itself, without saving; directly (isMonentum) or
// through the loading screen.
#include "core/Scene_names.h"
#include "platform/Platform.h"

namespace rivertow {

class SM_button : public engine::Component {
  public:
    Scene_names::name Scene = Scene_names::name::Menu;
    bool isMonentum = false;

    void Click();
    void Awake() override;

    void Reflect(engine::FieldVisitor& v) override {
        v.field("Scene", Scene).field("isMonentum", isMonentum);
    }
};

}  // namespace rivertow
