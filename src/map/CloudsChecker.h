#pragma once
// CloudsChecker: fades the map's clouds in as the player zooms out. The camera's size, mapped
// from the smallest to the largest size of the view onto 0..1, is followed smoothly and turned
// into the clouds' opacity through a curve.
#include "platform/Platform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/tween/AnimationCurve.h"

namespace rivertow {

class Camera_controller;

class CloudsChecker : public engine::Component {
  public:
    engine::Ref<engine::Camera> m_Camera;
    float m_FadeSpeed = 5;
    engine::AnimationCurve m_FadeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<Camera_controller> m_CameraController;

    engine::MaterialPtr m_CloudMat;
    float m_CurrentFadeCoef = 0;
    engine::Vector2 m_CurrentSize{0, 0};

    void CalculateFade();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

}  // namespace rivertow
