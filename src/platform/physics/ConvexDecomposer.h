#pragma once
// Splits a simple polygon outline into convex pieces of at most eight vertices, the largest
// convex shape the solver accepts. Polygon colliders call it whenever their path changes; the
// sand outline (130 points) changes every physics step, so the common case is fast:
//   - a convex outline is split into fans,
//   - an outline monotone in x (or y), such as a heightfield over a flat bottom, is cut into
//     vertical strips that are merged greedily while the union stays convex,
//   - any other simple outline is ear-clipped and the triangles are merged back.
// The decomposer keeps its scratch buffers between calls, so a steady outline allocates nothing.
#include <vector>

#include "platform/Math.h"

namespace engine::physics {

struct ConvexPiece {
    static constexpr int kMaxVertices = 8;
    int count = 0;
    Vector2 v[kMaxVertices];  // counter-clockwise
};

class ConvexDecomposer {
  public:
    // Replaces `out` with the pieces of the outline pts[0..n) (either winding, open: the last
    // point connects back to the first). Returns false when the outline is degenerate (fewer
    // than three distinct points, no area, non-finite points) or not simple; `out` then holds
    // whatever could be made (possibly nothing).
    bool Decompose(const Vector2* pts, int n, std::vector<ConvexPiece>& out);
    // After a failed Decompose: true when the outline crosses itself (bad data), false when it
    // merely had no area.
    bool crossesItself() const { return crosses_; }

  private:
    bool clean(const Vector2* pts, int n);
    void splitConvex(std::vector<ConvexPiece>& out) const;
    bool stripMonotone(bool swapXY, std::vector<ConvexPiece>& out);
    bool earClip(std::vector<ConvexPiece>& out);
    bool simple() const;
    void emit(const Vector2* v, int n, bool swapXY, std::vector<ConvexPiece>& out) const;

    std::vector<Vector2> poly_;  // cleaned, counter-clockwise
    std::vector<Vector2> work_;  // poly_ with swapped axes for the y-monotone pass
    std::vector<Vector2> lower_, upper_;
    std::vector<float> xs_;
    std::vector<Vector2> lo_, up_;
    std::vector<int> ring_;
    std::vector<std::vector<int>> tris_;
    float tol_ = 0;  // length tolerance of the outline's scale
    bool crosses_ = false;
};

}  // namespace engine::physics
