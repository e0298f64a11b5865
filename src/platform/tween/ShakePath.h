#pragma once
// Offset paths behind shakes and punches: a chain of waypoints around the rest point (the
// zero offset) visited one after another in equal time slices, ending back at rest.
//
// Shake: segments = max(2, vibrato x duration). Each waypoint points away from the previous
// one (the opposite direction, turned by a random angle of up to +-randomness degrees), at the
// full strength per axis, or shrinking linearly to the end with fadeOut.
// Punch: waypoints alternate along the punch vector, the back swings scaled by elasticity
// (0..1), all shrinking linearly to the end.
// Random draws come from engine::Random, so a seeded run repeats its shakes; a shake tween
// takes its stream from the one current when it is made (see Tweens.cpp).
#include <vector>

#include "platform/Math.h"

namespace engine::detail {

struct OffsetPath {
    std::vector<Vector3> points;  // waypoints after the rest point; the last one is zero

    // The offset at path progress p (clamped to 0..1).
    Vector3 Evaluate(float p) const;
};

// Position or scale shake: x and y take a direction in the plane, z a random share of its strength.
OffsetPath MakeShakePath(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut);
// Rotation shake about z: the offsets are in z (degrees), swinging back and forth.
OffsetPath MakeAngleShakePath(float duration, float strength, int vibrato, float randomness, bool fadeOut);
OffsetPath MakePunchPath(float duration, Vector3 punch, int vibrato, float elasticity);

}  // namespace engine::detail
