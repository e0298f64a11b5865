#pragma once
// Base of every component that draws: the renderer asks each active, enabled drawable to
// submit its items once per frame, in the draw phase.
#include "platform/Component.h"
#include "platform/render/DrawList.h"

namespace engine {

class Drawable : public Component {
public:
    // Adds this frame's items. Must not change any state other than the list.
    virtual void Submit(DrawList& list) = 0;
};

}  // namespace engine
