#pragma once
// Base of every component that draws: the renderer asks each active, enabled drawable to
// submit its items once per frame, in the draw phase.
#include "platform/Component.h"
#include "platform/render/DrawList.h"

namespace engine {

class Renderer;

class Drawable : public Component {
  public:
    // Drawables join the running engine's renderer when made and leave it when destroyed, so
    // the renderer visits them in creation order.
    Drawable();
    ~Drawable() override;

    // Adds this frame's items. Must not change any state other than the list.
    virtual void Submit(DrawList& list) = 0;

  private:
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
