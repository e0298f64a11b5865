#pragma once
// GlitterShader: the glint material of the interface. An image drawn with it becomes a bright
// band that sweeps across the picture, added onto what is under it and masked by the picture's
// own alpha, so the glint image is a copy of the picture it shines over.
//
// Material parameters:
//   "_UnscaledTime"  seconds since the sweep started (pushed every frame by the effect)
//   "_Move"          speed of the band, picture widths per second (negative: right to left)
//   "_OffsetX"       run-out on each side, picture widths: the band starts that far before the
//                    left edge, and a repeat waits while it crosses the run-outs
//   "_Rotate"        slant of the band from upright, degrees (kept within +-75)
//   "_Width"         half width of the band, picture widths [0.15]
//   "_Strength"      brightness at the band's centre [0.8]
//   "_Color"         colour of the glint [white]
//   "_Additive"      1: the renderer adds the band onto what is under it (the glint materials
//                    carry it; the effect sets it on its own copy)
// The band's brightness falls linearly from the centre line to its edges; the triangles are
// cut along those lines, so vertex colours carry the band exactly.
#include "platform/render/Material.h"

namespace rivertow::GlitterShader {

inline constexpr const char* kName = "UI/Glitter";

// Registers the shader (once).
void Register();
// Where the band's centre line crosses the picture's middle height, in picture widths from its
// left edge, at the material's current time.
float BandCentre(const engine::Material& m);
// Turns an item into its glint band (drawn added when the material has "_Additive").
void Shade(engine::DrawItem& item, const engine::Material& m);

}  // namespace rivertow::GlitterShader
