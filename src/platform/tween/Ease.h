#pragma once
// Ease kinds of the tween engine and their evaluation.
//
// An ease maps a tween's progress (0 to 1) to its value progress. The standard kinds come
// from tweeny's easing functions and are pinned to exactly 0 and 1 at their ends. The flash
// family is our own: the value flashes between the start and the end a number of times,
// weighted by a power:
//   flashes  number of half-flashes (rounded to a whole number, at least 1, default 3); an odd
//            count ends at the end value, an even count back at the start value
//   power    -1 to 1 (default 0): 0 keeps every flash at full height, above 0 the flashes
//            settle toward the final value over time, below 0 they grow toward full height
// Scene data names an ease by its name ("OutCubic", case ignored) or by its number below.
#include <string_view>

#include "platform/Fields.h"

namespace engine {

enum class Ease : int {
    Unset = 0,  // the engine's default ease (Tweens: out-quad for tweens, linear for sequences)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

namespace Easing {

constexpr float kDefaultFlashes = 3.0f;
constexpr float kDefaultFlashPower = 0.0f;

// Value progress of `ease` at progress t (clamped to 0..1). Unset evaluates as OutQuad.
// flashes and power are read by the flash family only.
float Evaluate(Ease ease, float t, float flashes = kDefaultFlashes, float power = kDefaultFlashPower);

// The flash family on its own.
float Flash(float t, float flashes = kDefaultFlashes, float power = kDefaultFlashPower);
float InFlash(float t, float flashes = kDefaultFlashes, float power = kDefaultFlashPower);
float OutFlash(float t, float flashes = kDefaultFlashes, float power = kDefaultFlashPower);
float InOutFlash(float t, float flashes = kDefaultFlashes, float power = kDefaultFlashPower);

bool IsFlash(Ease e);
std::string_view Name(Ease e);
// Parses a name (case ignored); false when unknown.
bool Parse(std::string_view name, Ease& out);

}  // namespace Easing

// Scene data: a name ("InOutCubic") or a number.
template <>
struct FieldIO<Ease> {
    static void read(const Json& j, Ease& v, LoadContext& c, const char* n);
    static Json write(const Ease& v, LoadContext&) { return Json(std::string(Easing::Name(v))); }
};

}  // namespace engine
