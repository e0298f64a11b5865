/*
 * Picks the two gradient colours for a background from a material, trying the gradient properties
 * before the flat ones.
 */
#include "platform/render/Skybox.h"

namespace engine {

bool Skybox::Colors(const Material& m, Color& top, Color& bottom) {
    if (m.HasProperty("_TopColor") || m.HasProperty("_BottomColor")) {
        // With one end set, both take its colour, so the gradient turns flat.
        top = m.HasProperty("_TopColor") ? m.GetColor("_TopColor") : m.GetColor("_BottomColor");
        bottom = m.HasProperty("_BottomColor") ? m.GetColor("_BottomColor") : top;
        return true;
    }
    for (const char* name : {"_Tint", "_Color"})
        if (m.HasProperty(name)) {
            top = bottom = m.GetColor(name);
            return true;
        }
    return false;
}

REGISTER_COMPONENT(Skybox) {}

}  // namespace engine
