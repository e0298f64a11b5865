/*
 * Stores closed outlines as lists of local points and turns them into convex polygons for the
 * solver. Scene loading and the setters edit the same path list, and the setters call
 * shapeChanged() when they alter it. buildShapes() later reads that list, shifts each path by the
 * collider's offset and cuts it, keeping a plan per path so the next build can start from the last
 * cut. Plans and paths are matched by index.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine {

namespace {
// An empty range counts as finite, so SetPath() with a null pointer and a count of 0 passes and
// empties the path.
bool AllFinite(const Vector2* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!IsFinite(p[i])) return false;
    return true;
}
}  // namespace

void PolygonCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    if (v.reading()) {
        // Scene data gives either one outline ("points") or several ("paths").
        if (v.json().is_object() && v.json().contains("points")) {
            std::vector<Vector2> pts;
            v.field("points", pts);
            paths_.assign(1, std::move(pts));
        }
        v.field("paths", paths_);
        // A path with a non-finite point is emptied rather than erased, so the paths after it keep
        // their indices.
        for (auto& p : paths_)
            if (!AllFinite(p.data(), static_cast<int>(p.size()))) p.clear();
    } else {
        v.field("paths", paths_);
    }
}

// A negative count means 0. Growing adds empty paths, which give no shape until they are filled;
// shrinking drops paths from the end.
void PolygonCollider2D::set_pathCount(int n) {
    if (n < 0) n = 0;
    if (static_cast<std::size_t>(n) == paths_.size()) return;
    paths_.resize(static_cast<std::size_t>(n));
    shapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= paths_.size()) return {};
    return paths_[static_cast<std::size_t>(index)];
}

// With no paths the reference is to a shared empty list, so it stays valid for the caller.
const std::vector<Vector2>& PolygonCollider2D::points() const {
    static const std::vector<Vector2> none;
    return paths_.empty() ? none : paths_.front();
}

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& pts) {
    SetPath(index, pts.data(), static_cast<int>(pts.size()));
}

void PolygonCollider2D::SetPath(int index, const Vector2* pts, int count) {
    if (index < 0 || count < 0 || (count > 0 && !pts)) {
        Log::Errorf("PolygonCollider2D: refused path {} on {}", index,
                    gameObject() ? gameObject()->path() : "?");
        return;
    }
    if (!AllFinite(pts, count)) {
        Log::Errorf("PolygonCollider2D: refused path {} with a non-finite point on {}", index,
                    gameObject() ? gameObject()->path() : "?");
        return;
    }
    // Setting path 3 of a list that holds one path grows the list to four and leaves paths 1 and 2
    // empty.
    if (static_cast<std::size_t>(index) >= paths_.size()) paths_.resize(static_cast<std::size_t>(index) + 1);
    std::vector<Vector2>& path = paths_[static_cast<std::size_t>(index)];
    // Identical points return before shapeChanged(), so a caller repeating its path each step
    // causes no rebuild.
    if (path.size() == static_cast<std::size_t>(count) && std::equal(path.begin(), path.end(), pts)) return;
    path.assign(pts, pts + count);
    shapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
    std::size_t n = 0;
    for (const auto& p : paths_) n += p.size();
    return static_cast<int>(n);
}

Bounds PolygonCollider2D::bounds() const {
    Bounds b;
    bool first = true;
    const float z = transform()->position().z;
    for (const auto& path : paths_)
        for (Vector2 p : path) {
            Vector2 w = toWorld(p + offset());
            // The first point starts the box; encapsulating into a default box would wrongly take
            // in the world origin. With no points at all, the box is empty and sits at the
            // object's position.
            if (first) {
                b = Bounds({w.x, w.y, z}, {});
                first = false;
            } else {
                b.Encapsulate({w.x, w.y, z});
            }
        }
    if (first) b.center = transform()->position();
    return b;
}

void PolygonCollider2D::buildShapes(physics::ShapeList& out) {
    physics::ConvexDecomposer& dec = decomposer();
    const Vector2 o = offset();
    plans_.resize(paths_.size());
    for (std::size_t p = 0; p < paths_.size(); ++p) {
        const auto& path = paths_[p];
        // Fewer than three points enclose no area. The loop still counts the path, so later plans
        // stay at their own index.
        if (path.size() < 3) continue;
        out.points.resize(path.size());
        for (std::size_t i = 0; i < path.size(); ++i) out.points[i] = path[i] + o;
        const int n = static_cast<int>(out.points.size());
        // The earlier cut is tried first because a refit avoids a full decomposition. When it
        // fails, Decompose() cuts afresh and rewrites the plan for next time.
        if (dec.Refit(out.points.data(), n, plans_[p], out.pieces)) {
            for (const physics::ConvexPiece& piece : out.pieces) out.AddPolygon(piece.v, piece.count);
            continue;
        }
        // Only a self-crossing path is dropped. If the cut fails for another reason, the pieces it
        // did produce are still added below.
        if (!dec.Decompose(out.points.data(), n, out.pieces, &plans_[p]) && dec.crossesItself()) {
            if (!warnedCrossing_)
                Log::Warningf("PolygonCollider2D: a path of {} crosses itself and has no solid shape",
                              gameObject() ? gameObject()->path() : "?");
            warnedCrossing_ = true;
            continue;
        }
        for (const physics::ConvexPiece& piece : out.pieces) out.AddPolygon(piece.v, piece.count);
    }
}

REGISTER_COMPONENT(PolygonCollider2D) {}

}  // namespace engine
