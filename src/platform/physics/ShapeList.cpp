#include "platform/physics/ShapeList.h"

#include <box2d/b2_common.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

static_assert(kLinearSlop == b2_linearSlop, "the shape tolerance must match the solver's");
static_assert(ConvexPiece::kMaxVertices == b2_maxPolygonVertices, "pieces must fit the solver's polygons");

namespace {
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

bool ShapeList::AddPolygon(const Vector2* v, int n) {
    if (n < 3 || n > ConvexPiece::kMaxVertices) return false;
    Vector2 p[ConvexPiece::kMaxVertices];
    for (int i = 0; i < n; ++i) {
        p[i] = xf.Apply(v[i]);
        if (!IsFinite(p[i])) return false;
    }
    if (xf.det() < 0) std::reverse(p, p + n);  // a mirrored hierarchy flips the winding

    // Weld points the solver would merge, then drop points on straight runs.
    const float slop2 = kLinearSlop * kLinearSlop;
    ShapeData s;
    for (int i = 0; i < n; ++i) {
        if (s.count > 0 && (p[i] - s.v[s.count - 1]).sqrMagnitude() < slop2) continue;
        s.v[s.count++] = p[i];
    }
    while (s.count > 1 && (s.v[s.count - 1] - s.v[0]).sqrMagnitude() < slop2) --s.count;
    for (bool changed = true; changed && s.count >= 3;) {
        changed = false;
        for (int i = 0; i < s.count && s.count >= 3; ++i) {
            const Vector2 a = s.v[i > 0 ? i - 1 : s.count - 1], b = s.v[i],
                          c = s.v[i + 1 < s.count ? i + 1 : 0];
            const float cr = Cross(b - a, c - b);
            // |c - a| <= |dx| + |dy|: a turn clearly above the bound needs no square root.
            const Vector2 ca = c - a;
            if (cr > kLinearSlop * (std::fabs(ca.x) + std::fabs(ca.y))) continue;
            if (cr <= 0.5f * kLinearSlop * ca.magnitude()) {  // straight or folding back
                std::copy(s.v + i + 1, s.v + s.count, s.v + i);
                --s.count;
                changed = true;
                --i;
            }
        }
    }
    if (s.count < 3) return false;
    float area2 = 0;
    for (int i = 0, j = s.count - 1; i < s.count; j = i++) area2 += Cross(s.v[j], s.v[i]);
    if (!(area2 > 2e-5f)) return false;  // a sliver the solver could not weigh
    s.kind = ShapeData::Kind::Polygon;
    shapes.push_back(s);
    return true;
}

void WritePolygon(b2PolygonShape& shape, const ShapeData& s) {
    // The solver's hull starts at the rightmost point (the lowest of equals) and runs
    // counter-clockwise, as the list's polygons already do.
    int first = 0;
    for (int i = 1; i < s.count; ++i)
        if (s.v[i].x > s.v[first].x || (s.v[i].x == s.v[first].x && s.v[i].y < s.v[first].y)) first = i;
    const int n = s.count;
    shape.m_count = n;
    for (int i = 0; i < n; ++i) {
        const Vector2 p = s.v[first + i < n ? first + i : first + i - n];
        shape.m_vertices[i].Set(p.x, p.y);
    }
    for (int i = 0; i < n; ++i) {
        const b2Vec2 edge = shape.m_vertices[i + 1 < n ? i + 1 : 0] - shape.m_vertices[i];
        shape.m_normals[i] = b2Cross(edge, 1.0f);
        shape.m_normals[i].Normalize();
    }
    // The area-weighted centroid of the fan from the first vertex, relative to it.
    const b2Vec2 ref = shape.m_vertices[0];
    b2Vec2 c(0.0f, 0.0f);
    float area = 0.0f;
    const float inv3 = 1.0f / 3.0f;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 p1 = shape.m_vertices[0] - ref;
        const b2Vec2 p2 = shape.m_vertices[i] - ref;
        const b2Vec2 p3 = i + 1 < n ? shape.m_vertices[i + 1] - ref : shape.m_vertices[0] - ref;
        const float triangleArea = 0.5f * b2Cross(p2 - p1, p3 - p1);
        area += triangleArea;
        c += triangleArea * inv3 * (p1 + p2 + p3);
    }
    shape.m_centroid = (1.0f / area) * c + ref;
}

void ShapeList::AddCircle(Vector2 center, float radius) {
    ShapeData s;
    s.kind = ShapeData::Kind::Circle;
    s.v[0] = xf.Apply(center);
    s.radius = std::max(std::fabs(radius) * xf.maxScale(), kMinRadius);
    if (!IsFinite(s.v[0]) || !std::isfinite(s.radius)) return;
    s.count = 1;
    shapes.push_back(s);
}

bool ShapeList::AddEdge(Vector2 a, Vector2 b) {
    ShapeData s;
    s.kind = ShapeData::Kind::Edge;
    s.v[0] = xf.Apply(a);
    s.v[1] = xf.Apply(b);
    if (!IsFinite(s.v[0]) || !IsFinite(s.v[1])) return false;
    if ((s.v[1] - s.v[0]).sqrMagnitude() < kLinearSlop * kLinearSlop) return false;
    s.count = 2;
    shapes.push_back(s);
    return true;
}

}  // namespace engine::physics
