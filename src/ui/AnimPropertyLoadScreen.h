#pragma once
// AnimPropertyLoadScreen: the loading screen's progress, drawn three ways. The bar shows it;
// the picture turns from grey and transparent to full colour over the first 60 % while its
// dissolve follows a curve over the whole load; the logo's dissolve runs over the first
// quarter. The loading screen feeds it a fraction once per frame.
#include "core/Loader.h"
#include "platform/Platform.h"
#include "platform/render/Material.h"
#include "platform/tween/AnimationCurve.h"

namespace engine {
class Slider;
class Image;
}  // namespace engine

namespace rivertow {

class AnimPropertyLoadScreen : public engine::Component, public ILoadScreenView {
  public:
    float _percentage = 0;
    float _startDelay = -4, _endDelay = 1;
    engine::AnimationCurve _percentageCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _valueDifferenceImage = 0;
    engine::Ref<engine::Slider> _barFill;
    engine::Ref<engine::Image> _image, _logo;
    engine::MaterialPtr _imageMaterial, _logoMaterial;
    engine::Color _colorImage;

    // The shader of the two pictures: "_Dissolve".w fades (1 and above hidden, 0 and below
    // shown), "_GrayscaleColorMult" greys (1 fully grey).
    static constexpr const char* kShader = "UI/Dissolve";

    void SetProgress(float _value) override { _percentage = _value; }
    void AddProgress(float _value) { _percentage += _value; }
    // Applies the progress to the bar and both pictures (each frame).
    void Apply();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

}  // namespace rivertow
