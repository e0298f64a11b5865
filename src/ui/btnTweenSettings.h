#pragma once
// btnTweenSettings: a shared look-and-sound preset of animated buttons (press scale and tint,
// durations and eases, the click, unavailable, purchase and upgrade sounds and their volumes,
// the button transition). Presets are designer data in data/ui/button_presets.json:
//     {"presets": {"Default": {"ScaleToDown": 0.9, "Duration": 0.1, "ClickSound": "click", ...}}}
// and scene data names one by its key: {"type": "btnTween", "preset": "Default"}.
#include <string>

#include "platform/Platform.h"
#include "platform/audio/AudioClip.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Selectable.h"

namespace rivertow {

struct btnTweenSettings {
    std::string name;
    float ScaleToDown = 0.9f;
    float ScaleToUp = 1.05f;  // not read
    float Duration = 0.1f;
    engine::Ease easyDown = engine::Ease::OutQuad;
    engine::Ease EasyUp1 = engine::Ease::OutQuad;  // not read
    engine::Ease EasyUp2 = engine::Ease::OutBack;
    engine::Color ColorDown{0.78f, 0.78f, 0.78f, 1};
    const engine::AudioClip* ClickSound = nullptr;
    const engine::AudioClip* UnavaibleSound = nullptr;
    const engine::AudioClip* PurchaiseSound = nullptr;
    const engine::AudioClip* UpgradeSound = nullptr;
    float Volume = 1;
    float UnavaibleVolume = 1;
    engine::Selectable::Transition ButtonTransition = engine::Selectable::Transition::None;

    void Reflect(engine::FieldVisitor& v);

    // The preset of that key from the running engine's data folder (read once per engine);
    // null, with an error line, when there is none.
    static const btnTweenSettings* Find(const std::string& key);
    static constexpr const char* kFile = "ui/button_presets.json";
};

}  // namespace rivertow

namespace engine {
template <>
struct FieldIO<const rivertow::btnTweenSettings*> {
    static void read(const Json& j, const rivertow::btnTweenSettings*& v, LoadContext& c, const char* n);
    static Json write(const rivertow::btnTweenSettings* const& v, LoadContext&) {
        return v ? Json(v->name) : Json("");
    }
};
// A copy takes the same preset, the one its key names, as its JSON form would give back: the
// engine holds one preset per key for as long as it runs.
template <>
struct FieldCopy<const rivertow::btnTweenSettings*> {
    static constexpr bool elementwise = true;
    static void apply(const rivertow::btnTweenSettings* const& from, const rivertow::btnTweenSettings*& to,
                      CopyContext&, const char*) {
        to = from && !from->name.empty() ? from : nullptr;
    }
};
}  // namespace engine
