/*
 * Totals a route's length in one pass over its parts.
 */
#include "core/records/DM_track.h"

namespace rivertow {

float DM_track::getAllDistance() const {
    float sum = 0;
    for (const auto& p : Parts) sum += p.Distance;
    return sum;
}

}  // namespace rivertow
