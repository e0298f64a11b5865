#pragma once
// BoxAnimation: the count of boxes being opened, written as "X" and the count.
#include "platform/Platform.h"
#include "platform/ui/Text.h"

namespace rivertow {

class BoxAnimation : public engine::Component {
  public:
    engine::Ref<engine::Text> m_OpenBoxCount;

    void SetOpenCount(int _count);
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
