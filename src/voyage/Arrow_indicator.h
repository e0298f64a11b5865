#pragma once
// Arrow_indicator: a needle dial (the tug's health and the engine temperature). The needle
// glides toward the last reading each physics step; coloured zone images mark the cold, normal,
// hot and overheated ranges, a lamp and two warning objects follow the reading, and a shake
// can make the needle jitter (a failing gauge).
#include <vector>

#include "platform/Platform.h"

namespace engine {
class Image;
class TweenAnimation;
}  // namespace engine

namespace rivertow {

class Arrow_indicator : public engine::Component {
  public:
    engine::Ref<engine::Transform> Arrow;
    float MaxAngle = -180;
    float MaxValue = 140;
    float minValue = 0;
    float kValue = 0.514f;
    float speedArrow = 10;
    float PercentUpdate = 1;
    engine::Vector2 timerNoize{0.1f, 0.5f};
    engine::Vector2 NoizePercent{-2, 2};
    bool ShakeEnable = true;
    float TimerShake = 0.8f;
    engine::Ref<engine::Image> blueZone, greenZone, yelowZone, redZone;
    engine::Ref<engine::GameObject> AnimObject;
    engine::Ref<engine::TweenAnimation> Animation;
    engine::Ref<engine::GameObject> OverheatObj;
    engine::Ref<engine::TweenAnimation> OverheatAnimation;
    engine::Color m_BlueColor = engine::Color(0.3f, 0.6f, 1, 1);
    engine::Color m_RedColor = engine::Color::red();
    engine::Ref<engine::Image> m_LampImageOn;
    float startAngleArrow = 90;
    bool isZoneAsArrow = false;

    // State
    float startAngle = 0;
    float Value = 0;
    float SmoothValue = 0;
    float curValue = 0;
    float curPercent = 0;
    float tmp_percent = 0;
    float noize = 0;
    float minValueAnim = 0;
    float OverheatMinValue = 0;
    bool isInit = false;

    void MyAwake();
    void Init(float maxTemp, const std::vector<engine::Vector2>& zones);
    void setValue(float v);
    void SetZone(engine::Image* ZoneImage, engine::Vector2 positions, float k);
    void StartShake();
    void StopShake();
    void SetIndicatorState(bool _isActive, engine::GameObject* _obj, engine::TweenAnimation* _animation);
    // The needle's z angle for a shown value.
    float NeedleAngle(float shown) const;

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;

  private:
    engine::Routine ShakeValue();
    engine::Routine ShakeNoize();
    engine::Coroutine ShakerCorutine, NoizeCorutine;
};

}  // namespace rivertow
