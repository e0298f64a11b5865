#include "voyage/VoyageMath.h"

#include <cmath>
#include <set>
#include <string>
#include <tuple>

namespace rivertow {

namespace {
int g_inverted = 0;
// (what, lo, hi) already reported: an inverted range is reported once, not every frame.
std::set<std::tuple<std::string, float, float>>& reported() {
    static std::set<std::tuple<std::string, float, float>> s;
    return s;
}
}  // namespace

float VoyageMath::Clamp(float v, float lo, float hi, std::string_view what) {
    if (lo > hi) {
        ++g_inverted;
        // Bounded: a range that drifts every frame must not grow the memory without end.
        constexpr std::size_t kMaxReported = 256;
        auto key = std::make_tuple(std::string(what), lo, hi);
        if (reported().size() < kMaxReported && reported().insert(key).second)
            engine::Log::Errorf("VoyageMath: {}: low bound {} is above high bound {}; using the low bound.",
                                what, lo, hi);
        return lo;
    }
    return v < lo ? lo : (v > hi ? hi : v);
}

int VoyageMath::invertedRanges() {
    return g_inverted;
}

}  // namespace rivertow
