#pragma once
// The one clamp of the camera, the instruments and the control panel. Designer data can give
// a range whose low bound lies above its high bound (a zoom floor above the aspect-corrected
// ceiling, a pan range with a negative width): the result is then the low bound, as
// Mathf::Clamp gives, and the fault in the data is logged once per call site and value pair so
// a designer sees it without the log filling up every frame.
#include <string_view>

#include "platform/Platform.h"

namespace rivertow {

struct VoyageMath {
    // v within [lo, hi]; lo when lo > hi (logged with `what` naming the setting).
    static float Clamp(float v, float lo, float hi, std::string_view what);
    static float Clamp01(float v) { return engine::Mathf::Clamp01(v); }
    // Counts the inverted ranges seen so far (tests read it).
    static int invertedRanges();
};

}  // namespace rivertow
