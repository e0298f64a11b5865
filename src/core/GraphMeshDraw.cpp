/*
 * Turns a list of points into triangles: setGraph stores the points and marks the graphic dirty,
 * OnPopulateMesh rebuilds the mesh from scratch, and DrawLine appends a band for each neighbouring
 * pair. Fewer than two points leave the mesh empty.
 */
#include "core/GraphMeshDraw.h"

#include <cmath>

namespace rivertow {

void GraphMeshDraw::Reflect(engine::FieldVisitor& v) {
    engine::Graphic::Reflect(v);
    v.field("points", points).field("thickness", thickness);
}

void GraphMeshDraw::setGraph(const std::vector<engine::Vector2>& _points, float _thickness) {
    points = _points;
    thickness = _thickness;
    SetAllDirty();
}

void GraphMeshDraw::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    if (points.size() < 2) return;
    for (std::size_t k = 1; k < points.size(); ++k) DrawLine(points[k - 1], points[k], thickness, vh);
}

void GraphMeshDraw::DrawLine(engine::Vector2 pos1, engine::Vector2 pos2, float _thickness,
                             engine::VertexHelper& vh) const {
    using engine::Vector2;
    const Vector2 d = pos1 - pos2;
    const float len = d.magnitude();
    // Unsigned angle between up and d, in radians.
    const float alpha = len > 0 ? std::acos(engine::Mathf::Clamp(d.y / len, -1.0f, 1.0f)) : 0.0f;
    // For (0,0) to (10,0) with _thickness 2, alpha is 90 degrees and N is (0,2), so the band spans
    // y -2 to 2, twice _thickness.
    const Vector2 N = Vector2{std::cos(alpha), std::sin(alpha)} * _thickness;
    // Two equal points keep alpha 0 and beta 270, which gives a small diamond instead of a
    // division by zero.
    float betaDeg = 270;
    if (len > 0) {
        betaDeg = std::fmod(alpha * engine::Mathf::Rad2Deg - 90.0f, 360.0f);
        if (betaDeg < 0) betaDeg += 360.0f;
    }
    const float beta = betaDeg * engine::Mathf::Deg2Rad;
    // In the (0,0) to (10,0) example beta is 0 and M is (2,0), putting the pointed ends E at
    // (12,0) and F at (-2,0).
    const Vector2 M = Vector2{std::cos(beta), std::sin(beta)} * _thickness;
    const engine::Color c = color();
    const int base = vh.currentVertCount();
    auto add = [&](Vector2 p) { vh.AddVert({p.x, p.y, 0}, c, {0, 0}); };
    add(pos1 + N);  // A
    add(pos1 - N);  // B
    add(pos2 + N);  // C
    add(pos2 - N);  // D
    add(pos2 + M);  // E
    add(pos1 - M);  // F
    const int A = base, B = base + 1, C = base + 2, D = base + 3, E = base + 4, F = base + 5;
    vh.AddTriangle(A, B, F);
    vh.AddTriangle(C, D, B);
    vh.AddTriangle(A, B, C);
    vh.AddTriangle(C, D, E);
}

REGISTER_COMPONENT(GraphMeshDraw) {}

}  // namespace rivertow
