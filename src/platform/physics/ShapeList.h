#pragma once
// Internal to the physics layer: the shapes a collider asks for, in its host body's frame,
// before they become solver fixtures. Colliders describe themselves in their own space; the
// list maps every point through the collider-to-body transform (position, rotation and scale
// of the hierarchy between them) and drops what the solver cannot take (points closer than its
// slop, slivers without area, non-finite values).
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/ConvexDecomposer.h"

class b2Fixture;
class b2PolygonShape;

namespace engine::physics {

// The solver's length tolerance (its "linear slop"): shapes finer than this cannot be resolved.
inline constexpr float kLinearSlop = 0.005f;
// The lightest a dynamic body may be: an empty tank or hopper keeps this mass.
inline constexpr float kMinMass = 1e-4f;
inline constexpr float kMaxMass = 1e6f;
inline constexpr float kMinRadius = 1e-4f;

// p -> c0 * p.x + c1 * p.y + t
struct Affine2 {
    Vector2 c0{1, 0}, c1{0, 1}, t{};
    Vector2 Apply(Vector2 p) const { return c0 * p.x + c1 * p.y + t; }
    float det() const { return c0.x * c1.y - c0.y * c1.x; }
    float maxScale() const { return std::max(c0.magnitude(), c1.magnitude()); }
    bool Near(const Affine2& o, float eps) const {
        auto close = [eps](Vector2 a, Vector2 b) {
            return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
        };
        return close(c0, o.c0) && close(c1, o.c1) && close(t, o.t);
    }
};

struct ShapeData {
    enum class Kind : std::uint8_t { Polygon, Circle, Edge };
    Kind kind = Kind::Polygon;
    int count = 0;  // polygon vertices (counter-clockwise) or 2 for an edge
    Vector2 v[ConvexPiece::kMaxVertices];
    float radius = 0;  // circle

    // The mean of the points (the circle's centre), and the largest distance from it.
    Vector2 anchor() const {
        Vector2 a{};
        for (int i = 0; i < count; ++i) a += v[i];
        return count > 0 ? a / static_cast<float>(count) : a;
    }
    // `a` is the anchor, already worked out. One square root: the root of the largest square is
    // the largest root.
    float reachFrom(Vector2 a) const {
        if (kind == Kind::Circle) return radius;
        float r2 = 0;
        for (int i = 0; i < count; ++i) r2 = std::max(r2, (v[i] - a).sqrMagnitude());
        return std::sqrt(r2);
    }
};

// Writes a polygon the list made (convex, counter-clockwise, welded) into a solver shape as the
// solver's own setter would (the same vertex order, normals and centroid) without its hull
// search, the most of the cost of rewriting an outline every step.
void WritePolygon(b2PolygonShape& shape, const ShapeData& s);

struct ShapeList {
    Affine2 xf;  // collider space -> body space
    std::vector<ShapeData> shapes;
    std::vector<ConvexPiece> pieces;     // scratch for polygon paths
    std::vector<Vector2> points;         // scratch
    std::vector<ShapeData::Kind> kinds;  // scratch
    // Scratch for a collider's next list of solver shapes.
    std::vector<b2Fixture*> fixtures;

    void clear() { shapes.clear(); }
    // A convex polygon of at most 8 points in collider space. False when it was dropped.
    bool AddPolygon(const Vector2* v, int n);
    void AddCircle(Vector2 center, float radius);
    bool AddEdge(Vector2 a, Vector2 b);
};

}  // namespace engine::physics
