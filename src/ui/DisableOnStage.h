#pragma once
// DisableOnStage: hides its object from a given construction stage of the power station on
// (with the default 2 the object shows only during the first stage).
#include "platform/Platform.h"

namespace rivertow {

class DisableOnStage : public engine::Component {
  public:
    int StageNumDisabled = 2;

    void Reflect(engine::FieldVisitor& v) override { v.field("StageNumDisabled", StageNumDisabled); }
    void Awake() override;
};

}  // namespace rivertow
