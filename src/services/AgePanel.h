#pragma once
// AgePanel: the age panel shell. Shown, it stops game time; closed, it starts it again.
#include "platform/Platform.h"

namespace rivertow {

class AgePanel : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Panel;

    void ShowPanel();
    void closePanel();

    void Reflect(engine::FieldVisitor& v) override { v.field("Panel", Panel); }
};

}  // namespace rivertow
