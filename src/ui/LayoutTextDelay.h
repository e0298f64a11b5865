#pragma once
// LayoutTextDelay: lays a layout group out again on the frame after it is enabled, when the
// texts in it have received their sizes.
#include "platform/Platform.h"
#include "platform/ui/LayoutGroup.h"

namespace rivertow {

class LayoutTextDelay : public engine::Component {
  public:
    engine::Ref<engine::LayoutGroup> group;

    void OnEnable() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Routine refresh();
};

}  // namespace rivertow
