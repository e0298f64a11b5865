#pragma once
// The crane's head driven through its joystick input, as a player's thumb would, on any rig
// whose game runs a crane.
#include <algorithm>
#include <cmath>
#include <functional>

#include "cargo/IManipulator.h"
#include "cargo/Manipulator.h"
#include "support/EngineRig.h"

namespace rigs {

// Drives the head towards (x, y); stops once it is there or `done` holds, then lets it settle
// for 10 frames. False when it did not get there in `maxFrames`.
inline bool DriveHeadTo(EngineRig& rig, float x, float y, const std::function<bool()>& done, int maxFrames) {
    rivertow::Manipulator* crane = rivertow::Manipulator::instance;
    for (int i = 0; i < maxFrames; ++i) {
        const engine::Vector2 h = crane->currentHead()->Position();
        const float dx = x - h.x, dy = y - h.y;
        if ((done && done()) || (std::fabs(dx) < 0.08f && std::fabs(dy) < 0.08f)) {
            crane->setDirection({0, 0});
            rig.Step(10);
            return true;
        }
        crane->setDirection({std::clamp(dx, -1.0f, 1.0f), std::clamp(dy, -1.0f, 1.0f)});
        rig.Step();
    }
    crane->setDirection({0, 0});
    return false;
}

}  // namespace rigs
