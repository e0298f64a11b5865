#pragma once
// GyroscopeIndicator: the barge tilt gauge of the voyage HUD. A cursor moves along y with the
// barge's tilt since Init; the range is cut into countZone zones on each side, a change of
// zone is reported, and an alert blinks beyond the second zone.
#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace rivertow {

class GyroscopeIndicator : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::RectTransform> Cursor;
    engine::Ref<engine::Image> m_AlertImage;
    int countZone = 4;
    engine::Vector2 MinMaxValue{-0.2f, 0.2f};
    engine::Vector2 MinMaxPos{-100, 100};
    float CurrentValue = 0;
    engine::SceneEvent<int> onChangeZone;

    void Init(engine::Transform* t);
    void setValue(float v);
    int zone() const { return lastZone; }

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;
    void OnDisable() override;

  private:
    int lastZone = 10;
    bool isInit = false;
    engine::Tween m_AlertSeq;
    engine::Vector2 newPos;
    engine::Quaternion startRot;
};

}  // namespace rivertow
