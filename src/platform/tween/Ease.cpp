/*
 * Turns an ease kind and a progress value into value progress, and converts ease kinds to and from
 * their scene data names. Evaluate is the main entry: it hands the flash family to FlashCurve,
 * which clamps its own input, and sends the other kinds through Run to tweeny's formulas after
 * pinning both ends. One name table serves Name and Parse, so a name written to scene data reads
 * back as the same kind. Nothing here keeps state between calls.
 */
#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace Easing {
namespace {

using E = tweeny::easing;

// The object argument only lets the compiler deduce F. Its static run is called over the fixed
// range 0 to 1, so the result is a progress value, not a tween value.
template <class F>
float Run(const F&, float t) {
    return F::template run<float>(t, 0.0f, 1.0f);
}

// Height of the flash boundary j of n (the value at the end of the j-th half-flash).
float FlashBoundary(int j, int n, float power) {
    // An odd count ends on a peak, an even count back at 0. Boundaries 0 and n ignore the power,
    // so both ends stay exact.
    const float finalValue = (n % 2 == 1) ? 1.0f : 0.0f;
    if (j <= 0) return 0.0f;
    if (j >= n) return finalValue;
    const float nominal = (j % 2 == 1) ? 1.0f : 0.0f;
    // With n = 3 and power 1, boundary 2 gives 1 + (0 - 1) * (1 - 2/3) = 0.333 below full height
    // removed, that is 0.667, a shallow dip. With power -1, boundary 1 gives 1 * (1 - 2/3) =
    // 0.333, a low first peak.
    const float f = static_cast<float>(j) / static_cast<float>(n);
    if (power >= 0.0f)
        return finalValue + (nominal - finalValue) * (1.0f - power * f);  // settles toward the end
    return nominal * (1.0f + power * (1.0f - f));                         // grows toward full height
}

enum class FlashShape { Linear, In, Out, InOut };

// Splits t into n equal half-flashes and blends between the two boundary heights of the one t
// falls in. For t = 0.5, 3 flashes, power 0 and the linear shape, s = 1.5, k = 1 and u = 0.5, so
// the value is halfway from 1 down to 0: 0.5.
float FlashCurve(float t, float flashes, float power, FlashShape shape) {
    t = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f);
    const int n = std::isfinite(flashes) ? std::max(1, static_cast<int>(std::lround(flashes))) : 1;
    power = std::isfinite(power) ? std::clamp(power, -1.0f, 1.0f) : 0.0f;
    const float s = t * static_cast<float>(n);
    // At t = 1, s equals n; the min keeps k on the last half-flash with u = 1, which lands on the
    // final boundary.
    const int k = std::min(n - 1, static_cast<int>(std::floor(s)));
    const float u = s - static_cast<float>(k);
    float f = u;
    // The shape bends each half-flash separately, not the run as a whole. Every shape maps 0 to 0
    // and 1 to 1, so neighbouring half-flashes meet without a jump.
    switch (shape) {
        case FlashShape::Linear:
            f = u;
            break;
        case FlashShape::In:
            f = u * u;
            break;
        case FlashShape::Out:
            f = 1.0f - (1.0f - u) * (1.0f - u);
            break;
        case FlashShape::InOut:
            f = u < 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
            break;
    }
    const float a = FlashBoundary(k, n, power), b = FlashBoundary(k + 1, n, power);
    return a + (b - a) * f;
}

struct NamedEase {
    Ease ease;
    std::string_view name;
};
// Keep the array size equal to the number of rows: a larger size would add zeroed rows, which mean
// Unset with an empty name, and Parse would match them to an empty string.
constexpr std::array<NamedEase, 36> kNames{{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},           {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower has undefined behaviour for a negative char, which a non-ASCII
    // byte can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float Flash(float t, float flashes, float power) {
    return FlashCurve(t, flashes, power, FlashShape::Linear);
}
float InFlash(float t, float flashes, float power) {
    return FlashCurve(t, flashes, power, FlashShape::In);
}
float OutFlash(float t, float flashes, float power) {
    return FlashCurve(t, flashes, power, FlashShape::Out);
}
float InOutFlash(float t, float flashes, float power) {
    return FlashCurve(t, flashes, power, FlashShape::InOut);
}

bool IsFlash(Ease e) {
    return e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash;
}

float Evaluate(Ease ease, float t, float flashes, float power) {
    // The flash kinds leave before the ends are pinned below, because an even count must finish at
    // 0, not at 1.
    switch (ease) {
        case Ease::Flash:
            return Flash(t, flashes, power);
        case Ease::InFlash:
            return InFlash(t, flashes, power);
        case Ease::OutFlash:
            return OutFlash(t, flashes, power);
        case Ease::InOutFlash:
            return InOutFlash(t, flashes, power);
        default:
            break;
    }
    // Every standard ease starts exactly at 0 and ends exactly at 1 (some of tweeny's
    // formulas miss by a hair at their ends, e.g. the exponential ones).
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    // Between the ends the back and elastic kinds can pass outside 0 to 1, so callers can't assume
    // a bounded result.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::Unset:
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InQuart:
            return Run(E::quarticIn, t);
        case Ease::OutQuart:
            return Run(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::InQuint:
            return Run(E::quinticIn, t);
        case Ease::OutQuint:
            return Run(E::quinticOut, t);
        case Ease::InOutQuint:
            return Run(E::quinticInOut, t);
        case Ease::InExpo:
            return Run(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, t);
        case Ease::InCirc:
            return Run(E::circularIn, t);
        case Ease::OutCirc:
            return Run(E::circularOut, t);
        case Ease::InOutCirc:
            return Run(E::circularInOut, t);
        case Ease::InElastic:
            return Run(E::elasticIn, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, t);
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InBounce:
            return Run(E::bounceIn, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, t);
        default:
            return t;
    }
}

// The returned view points into a string literal, so it never dangles.
std::string_view Name(Ease e) {
    for (const auto& n : kNames)
        if (n.ease == e) return n.name;
    return "Unset";
}

// When no name matches, out keeps its old value.
bool Parse(std::string_view name, Ease& out) {
    for (const auto& n : kNames)
        if (EqualsIgnoreCase(n.name, name)) {
            out = n.ease;
            return true;
        }
    return false;
}

}  // namespace Easing

void FieldIO<Ease>::read(const Json& j, Ease& v, LoadContext&, const char*) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (!Easing::Parse(s, v)) throw std::runtime_error("unknown ease \"" + s + "\"");
        return;
    }
    if (j.is_number_integer()) {
        const int i = j.get<int>();
        // This bound relies on the kinds being numbered from 0 without gaps and on InOutFlash
        // being the last one.
        if (i < 0 || i > static_cast<int>(Ease::InOutFlash))
            throw std::runtime_error("ease number " + std::to_string(i) + " is out of range");
        v = static_cast<Ease>(i);
        return;
    }
    detail::ThrowType("an ease name or number", j);
}

}  // namespace engine
