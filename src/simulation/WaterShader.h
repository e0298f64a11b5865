#pragma once
// The water surface's shader ("Water/Surface"): it turns the water sprite's quad into the
// drawn river from the parameters WaterRender sends. The top edge of the quad is the still
// water line; each column's top follows the same height model the bodies float on (the
// static sines plus the travelling waves), the body fades from "_Color" to "_ColorDepth"
// below "_OffsetDepth", and the shadows, the bow splash and the stop zones are laid over it.
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"

namespace rivertow::WaterShader {

inline constexpr const char* kName = "Water/Surface";
// Columns of the surface mesh at most, and their spacing at least (world units).
inline constexpr int kMaxColumns = 480;
inline constexpr float kMinColumnWidth = 0.2f;

// Registers the shader (idempotent).
void Register();
// The surface height the shader draws at world x, given the still water line's y.
float SurfaceAt(const engine::Material& m, float x, float waterLineY);
// Rebuilds a sprite quad into the water mesh.
void Shade(engine::DrawItem& item, const engine::Material& m);

}  // namespace rivertow::WaterShader
