#pragma once
// The background of the camera on the same object: a material drawn behind everything else.
// Its "_TopColor" and "_BottomColor" make a vertical gradient over the camera's view; without
// them "_Tint" (or "_Color") fills it; a skybox without a material leaves the camera's
// background colour.
#include "platform/Component.h"
#include "platform/render/Material.h"

namespace engine {

class Skybox : public Component {
  public:
    MaterialPtr material;
    void Reflect(FieldVisitor& v) override { v.field("material", material); }
    // The colours the background is drawn with (top, bottom); false without a usable material.
    static bool Colors(const Material& m, Color& top, Color& bottom);
};

}  // namespace engine
