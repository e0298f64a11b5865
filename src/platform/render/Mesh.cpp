/*
 * Turns meshes and polygon outlines held in local coordinates into indexed triangle items for the
 * draw list. Both renderers follow one path: take the pose from the transform, resolve a texture,
 * fill a DrawItem with posed vertices, pass it to Finish and hand it to the list. A mesh brings
 * its own triangles, which are checked as they are appended. A polygon gets its triangles from the
 * ear clipper, which runs again only after the points were set or read.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/GameObject.h"

namespace engine {

// Looks at x and y only; z plays no part. Vertices (1,2) and (4,0) give {1, 0, 3, 2}, and an empty
// mesh gives an empty Rect.
Rect Mesh::bounds() const {
    if (vertices.empty()) return {};
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (const auto& v : vertices) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void AppendMesh(const Mesh& m, const Pose2D& pose, Color tint, Vector2 uvMin, Vector2 uvMax, DrawItem& item) {
    const std::size_t n = m.vertices.size();
    // Mesh indices count from the mesh's own first vertex, so they are shifted by what the item
    // already holds. With 4 vertices present, mesh index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(item.vertices.size());
    item.vertices.reserve(item.vertices.size() + n);
    for (std::size_t i = 0; i < n; ++i) {
        // Short uv or colour lists are allowed: a vertex without a uv lands on uvMin, one without
        // a colour counts as white.
        const Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2{};
        const Color c = (i < m.colors.size() ? m.colors[i] : Color::white()) * tint;
        item.vertices.push_back({pose.Apply(m.vertices[i]),
                                 {uvMin.x + (uvMax.x - uvMin.x) * uv.x, uvMin.y + (uvMax.y - uvMin.y) * uv.y},
                                 c});
    }
    item.indices.reserve(item.indices.size() + m.triangles.size());
    // Comparing t + 2 with the size drops a trailing incomplete triple and avoids the unsigned
    // wrap that size() - 2 would give on an empty list.
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        // The sign tests must stand beside the maximum: for (-1, 2, 3) the maximum is 3 and would
        // hide the negative index.
        if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(std::max({a, b, c})) >= n) continue;
        item.indices.insert(item.indices.end(),
                            {base + static_cast<std::uint32_t>(a), base + static_cast<std::uint32_t>(b),
                             base + static_cast<std::uint32_t>(c)});
    }
}

void MeshRenderer::Reflect(FieldVisitor& v) {
    BaseRenderer::Reflect(v);
    v.field("color", color).field("texture", texture);
}

void MeshRenderer::Submit(DrawList& list) {
    const MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh || f->mesh->vertices.empty()) return;
    const Pose2D pose = Pose2D::Of(transform());
    const MaterialPtr& m = sharedMaterial();
    const TextureRef ref = ResolveTexture(!texture.empty() ? texture : (m ? m->mainTexture : texture));
    DrawItem item;
    item.texture = ref.texture;
    item.placeholder = ref.placeholder;
    item.color = color;
    AppendMesh(*f->mesh, pose, ref.placeholder ? color * ref.placeholderColor : color, ref.uvMin, ref.uvMax,
               item);
    // Vertices without one valid triangle leave nothing to draw.
    if (item.indices.empty()) return;
    Finish(item, pose.z);
    list.Add(std::move(item));
}

namespace {
// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise. (0,0),
// (1,0), (0,1) gives 1.
float cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Works for either winding. A point on the border gives a zero, which is neither sign, and so
// counts as inside.
bool inTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}
}  // namespace

// Cuts off one convex corner at a time when no other remaining corner lies in its triangle. The
// unit square (0,0), (1,0), (1,1), (0,1) first gives the ear 3, 0, 1, and the remaining 1, 2, 3
// closes the list. Fewer than three points give no triangles.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& pts) {
    std::vector<int> out;
    const int n = static_cast<int>(pts.size());
    if (n < 3) return out;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<int> idx(n);
    // Reversing the index list instead of the points keeps the results valid for the caller's own
    // order.
    for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
            bool inside = false;
            for (int k = 0; k < m && !inside; ++k) {
                const int ik = idx[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                inside = inTriangle(pts[ik], a, b, c);
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {
            // Self-touching or degenerate outline: finish as a fan rather than lose the shape.
            for (std::size_t i = 1; i + 1 < idx.size(); ++i)
                out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
            return out;
        }
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

void PolygonShape::Reflect(FieldVisitor& v) {
    BaseRenderer::Reflect(v);
    v.field("points", points_).field("color", color).field("texture", texture);
    // Only reading can change the points, so writing keeps the cached triangles.
    if (v.reading()) dirty_ = true;
}

void PolygonShape::Submit(DrawList& list) {
    if (points_.size() < 3) return;
    if (dirty_) {
        triangles_ = TriangulatePolygon(points_);
        dirty_ = false;
    }
    const Pose2D pose = Pose2D::Of(transform());
    const MaterialPtr& m = sharedMaterial();
    const TextureRef ref = ResolveTexture(!texture.empty() ? texture : (m ? m->mainTexture : texture));
    float x0 = points_[0].x, x1 = x0, y0 = points_[0].y, y1 = y0;
    for (const auto& p : points_) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const Color c = ref.placeholder ? color * ref.placeholderColor : color;
    DrawItem item;
    item.texture = ref.texture;
    item.placeholder = ref.placeholder;
    item.color = color;
    item.vertices.reserve(points_.size());
    for (const auto& p : points_) {
        // v runs downwards: with y from 0 to 4, a point at y = 3 gets fv = 0.25. An outline with
        // no width or height takes 0 instead of dividing by zero.
        const float fu = x1 > x0 ? (p.x - x0) / (x1 - x0) : 0, fv = y1 > y0 ? (y1 - p.y) / (y1 - y0) : 0;
        item.vertices.push_back(
            {pose.Apply(p),
             {ref.uvMin.x + (ref.uvMax.x - ref.uvMin.x) * fu, ref.uvMin.y + (ref.uvMax.y - ref.uvMin.y) * fv},
             c});
    }
    item.indices.reserve(triangles_.size());
    // The item starts empty and its vertices follow points_ in order, so the indices need no
    // offset.
    for (int t : triangles_) item.indices.push_back(static_cast<std::uint32_t>(t));
    Finish(item, pose.z);
    list.Add(std::move(item));
}

REGISTER_COMPONENT(MeshFilter) {}
REGISTER_COMPONENT(MeshRenderer) {}
REGISTER_COMPONENT(PolygonShape) {}

}  // namespace engine
