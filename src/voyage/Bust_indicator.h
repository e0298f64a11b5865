#pragma once
// Bust_indicator: the turbo dial of the wave-boost game. The needle and its fill show the
// turbo count; a green zone marks where on the dial the next perfect boost lies.
#include "platform/Platform.h"

namespace engine {
class Image;
}

namespace rivertow {

class Bust_indicator : public engine::Component {
  public:
    engine::Ref<engine::Image> ZoneImage;
    engine::Ref<engine::Image> BustFill;
    engine::Ref<engine::Transform> Arrow;
    float MinAngle = 90, MaxAngle = -90;
    float MinAngleZone = 90, MaxAngleZone = -90;
    float MaxValue = 140;
    float minValue = 0;
    float Value = 0;
    float startAngle = 0;
    bool isInit = false;

    void MyAwake();
    void Init(float maxTemp);
    void setValue(float v);
    void SetZone(float GreenZoneCenter);

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
