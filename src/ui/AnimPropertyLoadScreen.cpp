/*
 * Turns one stored fraction into the look of the bar, the picture and the logo. Start registers
 * the shading function, prepares both materials and saves the picture's colour. After that Apply
 * recomputes everything from _percentage on each update, so SetProgress and AddProgress only have
 * to change the number. Shade tints a draw item by the values Apply left in its material.
 */
#include "ui/AnimPropertyLoadScreen.h"

#include <cmath>

#include "core/Utils.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace rivertow {

using namespace engine;

namespace {
// Vertex colours can only tint, so grey is a cool tint of the picture's mean brightness.
constexpr Color kGrey{0.62f, 0.64f, 0.68f, 1};

void Shade(DrawItem& item, const Material& m) {
    Color tint = m.color();
    const float grey = Mathf::Clamp01(m.GetFloat("_GrayscaleColorMult"));
    tint = tint * Color::Lerp(Color::white(), kGrey, grey);
    // A w of 0.25 leaves 75 % of the alpha; a material without the vector is not faded.
    if (m.Find("_Dissolve")) tint.a *= Mathf::Clamp01(1.0f - m.GetVector("_Dissolve").w);
    for (auto& v : item.vertices) v.color = v.color * tint;
    item.color = item.color * tint;
}
}  // namespace

void AnimPropertyLoadScreen::Reflect(FieldVisitor& v) {
    v.field("_percentage", _percentage)
        .field("_startDelay", _startDelay)
        .field("_endDelay", _endDelay)
        .field("_percentageCurve", _percentageCurve)
        .field("_barFill", _barFill)
        .field("_image", _image)
        .field("_logo", _logo);
}

void AnimPropertyLoadScreen::Start() {
    Shaders::Register(kShader, Shade);
    auto own = [](Image* img) -> MaterialPtr {
        if (!img) return nullptr;
        MaterialPtr m = img->material();
        if (!m) {
            m = std::make_shared<Material>();
            img->set_material(m);
        }
        m->shader = kShader;
        return m;
    };
    _imageMaterial = own(_image.get());
    _logoMaterial = own(_logo.get());
    // With the default delays this is 4 - 1 = 3: the logo's w goes from 1 (hidden) down to -2
    // (shown), the picture's from -4 up to -1 on a curve from 0 to 1.
    _valueDifferenceImage = std::fabs(_startDelay) - std::fabs(_endDelay);
    if (_imageMaterial) _imageMaterial->SetFloat("_GrayscaleColorMult", 1);
    // Saved before the first Apply, which overwrites the image's colour with a changed alpha.
    if (Image* i = _image.get()) _colorImage = i->color();
    Apply();
}

void AnimPropertyLoadScreen::Update() {
    Apply();
}

void AnimPropertyLoadScreen::Apply() {
    const float p = _percentage;
    // At p = 0.3 g is 0.5: half the alpha and half the grey.
    const float g = Utils::remap(0, 0.6f, 0, 1, p);
    const float l = Utils::remap(0, 0.25f, 0, 1, p);
    if (Slider* s = _barFill.get()) s->set_value(p);
    if (_imageMaterial) {
        _imageMaterial->SetVector(
            "_Dissolve", {1, 1, 1, _startDelay + _percentageCurve.Evaluate(p) * _valueDifferenceImage});
        _imageMaterial->SetFloat("_GrayscaleColorMult", 1 - g);
    }
    if (Image* i = _image.get()) i->set_color(_colorImage.withAlpha(g));
    if (_logoMaterial)
        _logoMaterial->SetVector("_Dissolve", {1, 1, 1, _endDelay - l * _valueDifferenceImage});
}

REGISTER_COMPONENT(AnimPropertyLoadScreen) {
    t.method("SetProgress", &AnimPropertyLoadScreen::SetProgress)
        .method("AddProgress", &AnimPropertyLoadScreen::AddProgress);
}

}  // namespace rivertow
