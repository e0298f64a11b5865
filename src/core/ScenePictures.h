#pragma once
// ScenePictures: tells the renderer which pictures (and texts) the objects of a scene will draw
// before they show (a destination built under the loading screen, windows not opened yet, a river region
// still to come), so that a window's drawer can make them ahead instead of on the frame they
// first appear. Headless nobody listens and nothing is walked.
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace engine {
class Camera;
}

namespace rivertow::ScenePictures {

// Lists (Renderer::Foresee) the pictures of the interface images and the sprites under `roots`,
// each with the design pixels it would cover, and the interface texts with their font sizes: those of objects
// inactive in the data too when `inactiveToo`. World sprites are sized through `camera`, else through the
// first camera among the objects listed; without one they are left out. Interface sizes come from the
// rectangles' anchors and sizes alone (layout groups, which may resize a rectangle when it shows, are not
// run): a picture listed at a size it is never drawn at costs the drawer memory within its
// bound, never a pixel.
void Foresee(const std::vector<engine::GameObject*>& roots, bool inactiveToo,
             const engine::Camera* camera = nullptr);

// Lists what the scene `name` (data/scenes/NAME.json) draws once it shows, those objects active
// in its data, before it is loaded at all: a copy is built apart, asleep, listed and destroyed.
// For the screens shown before anything else and the loading screen, which is the same screen
// each time. Headless nothing is read.
void ForeseeScene(const std::string& name);

}  // namespace rivertow::ScenePictures
