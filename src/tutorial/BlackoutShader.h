#pragma once
// The tutorial overlay's shader: it turns the overlay's quad into a dark frame with a lit,
// elliptic hole. The material gives the hole's centre relative to the screen centre in
// viewport units ("_CenterX", "_CenterY"), its half-axes and edge softness as fractions of the
// screen's short side ("_SizeX", "_SizeY", "_Blur") and the screen's size relative to
// 1920 x 1080 ("_CoefX", "_CoefY"), which maps the viewport units back to pixels. The edge is
// a ring of vertices whose alpha runs from 0 at the hole to the overlay's alpha, so a soft
// spot costs no more than a hard one: about two hundred vertices, built only for the one item.
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"

namespace rivertow::BlackoutShader {

inline constexpr const char* kName = "UI/TutorialBlackout";
inline constexpr float kReferenceWidth = 1920;
inline constexpr float kReferenceHeight = 1080;

// The hole in screen pixels (origin bottom-left): its centre, its half-axes and the width of
// its soft edge. Zero radii: the material asks for no hole.
struct Spot {
    engine::Vector2 center;
    engine::Vector2 radii;
    float blur = 0;
};

// The hole of `m` for an overlay whose drawn bounds are `bounds` (used for the screen's size
// when the material lacks its coefficients).
Spot SpotOf(const engine::Material& m, engine::Rect bounds);

// Rebuilds `item` as the frame around the hole; an item with no hole keeps its quad.
void Shade(engine::DrawItem& item, const engine::Material& m);

// Makes the shader known to the renderers (once per process; later calls do nothing).
void Register();

}  // namespace rivertow::BlackoutShader
