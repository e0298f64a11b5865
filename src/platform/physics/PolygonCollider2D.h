#pragma once
// PolygonCollider2D: one or more closed outlines (paths) in the object's space, each a simple
// polygon of any number of points and either winding. Every path is split into convex pieces
// when it is set; setting the same points again costs nothing, so a caller may set its path
// every step (the sand surface does). A path moved without changing its point count keeps its
// previous pieces, moved with it, while they still cover it (see ConvexDecomposer::Refit).
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    void Reflect(FieldVisitor& v) override;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    void set_pathCount(int n);
    // A copy of path i (empty when out of range).
    std::vector<Vector2> GetPath(int index) const;
    // Replaces path i (growing the path list when needed). A path with a non-finite point is
    // refused with an error log.
    void SetPath(int index, const std::vector<Vector2>& points);
    void SetPath(int index, const Vector2* points, int count);
    // Path 0.
    const std::vector<Vector2>& points() const;
    void set_points(const std::vector<Vector2>& pts) { SetPath(0, pts); }
    int GetTotalPointCount() const;
    Bounds bounds() const override;

  protected:
    void buildShapes(physics::ShapeList& out) override;

  private:
    std::vector<std::vector<Vector2>> paths_;
    std::vector<physics::DecompositionPlan> plans_;  // of each path's last cut
    bool warnedCrossing_ = false;                    // logged once per collider
};

}  // namespace engine
