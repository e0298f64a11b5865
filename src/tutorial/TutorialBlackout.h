#pragma once
// TutorialBlackout: a full-screen overlay that darkens the screen around a spotlight on the
// current tutorial target. Each step names an arrow object and a target: the first step whose
// arrow is active is lit (the overlay's own material gets the spot's centre, size and blur and
// fades in); with no step active the overlay fades out and switches off. The spot follows its
// target while the step stays lit, so a button that slides in after being lit is still found.
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
}  // namespace engine

namespace rivertow {

class TutorialBlackout : public engine::Component {
  public:
    struct BlackoutStep {
        engine::Ref<engine::RectTransform> ArrowObject;
        engine::Ref<engine::RectTransform> Target;
        float SizeX = 0.2f;
        float SizeY = 0.2f;
        float Blur = 0;
        void Reflect(engine::FieldVisitor& v);
    };

    std::vector<BlackoutStep> m_Steps;
    engine::Ref<engine::Camera> m_UICamera;
    engine::Ref<engine::Image> m_Image;
    engine::Vector2 m_DefaultScreenSize{1920, 1080};
    engine::Vector2 m_SizeCoef{1, 1};

    void StartFade();
    void EndFade();
    void EndFadeDelay();
    engine::Vector2 ConvertPositionToViewPort(const BlackoutStep& step) const;
    // The step lit last; -1 for none.
    int currentStep() const { return m_CurrentStep; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void FadeTo(float alpha, bool disableAtEnd);
    // Puts the spot on the step's target (and the screen's coefficients) when either changed.
    void FollowTarget(const BlackoutStep& s);
    engine::Routine EndFadeDelayRoutine();
    std::shared_ptr<engine::Material> m_Material;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::Camera> m_Camera;
    int m_CurrentStep = -1;
    engine::Tween m_seq;
    bool m_IsUpdateble = true;
    engine::Vector2 m_LitAt{-1, -1}, m_LitScreen{0, 0};
};

}  // namespace rivertow
