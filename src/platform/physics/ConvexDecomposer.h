#pragma once
// Splits a simple polygon outline into convex pieces of at most eight vertices, the largest
// convex shape the solver accepts. Polygon colliders call it whenever their path changes; the
// sand outline (130 points) changes every physics step, so the common case is fast:
//   - a convex outline is split into fans,
//   - an outline monotone in x (or y), such as a heightfield over a flat bottom, is cut into
//     vertical strips that are merged greedily while the union stays convex,
//   - any other simple outline is ear-clipped and the triangles are merged back.
// The decomposer keeps its scratch buffers between calls, so a steady outline allocates nothing.
// An outline that changes a little every step (the sand surface) need not be cut again: a cut of
// a monotone outline can leave a plan of where each piece's points come from, and Refit makes
// the same pieces of the moved points while every piece stays convex and the outline keeps its
// shape class; otherwise the caller cuts afresh.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace engine::physics {

struct ConvexPiece {
    static constexpr int kMaxVertices = 8;
    int count = 0;
    Vector2 v[kMaxVertices];  // counter-clockwise
};

// Where a piece's point comes from in the outline given to Decompose: point a, or the point a
// fraction t of the way from point a to point b.
struct VertexSource {
    int a = 0, b = 0;
    float t = 0;
};

// How the pieces of one cut follow their outline's points (see Refit).
struct DecompositionPlan {
    int inputCount = 0;  // 0: no plan (the last cut was not of a monotone outline)
    float tol = 0;
    int stripEdges = 0;                      // distinct x of the chains' points
    std::size_t freshPieces = 0;             // pieces of the last full cut
    std::vector<int> lower, upper;           // the two chains, left to right, as outline points
    std::vector<std::uint8_t> pieceSizes;    // points of each piece, in order
    std::vector<std::uint32_t> pieceStrips;  // first and end strip of each piece
    std::vector<VertexSource> sources;       // of every piece's points, piece after piece
    // Chain points on no piece, each with its kept neighbours: (point, before, after) triples;
    // and the same of points on no chain (dropped from straight runs before the cut).
    std::vector<int> loose, dropped;
    void clear() { inputCount = 0; }
};

class ConvexDecomposer {
  public:
    // Replaces `out` with the pieces of the outline pts[0..n) (either winding, open: the last
    // point connects back to the first). Returns false when the outline is degenerate (fewer
    // than three distinct points, no area, non-finite points) or not simple; `out` then holds
    // whatever could be made (possibly nothing).
    // With `plan`, a cut of an outline monotone in x also records how its pieces follow the
    // outline's points (any other cut clears the plan).
    bool Decompose(const Vector2* pts, int n, std::vector<ConvexPiece>& out,
                   DecompositionPlan* plan = nullptr);
    // Makes the pieces of `plan` from the moved outline pts[0..n): each piece that still holds
    // (strictly convex, and every outline point it leaves out still on the straight run between
    // its neighbours) is kept, moved with its points; the others are cut again over their own
    // strips, and the plan is updated. Needs the same point count and both chains still
    // monotone with as many strips. False (`out` unspecified) when the outline needs a fresh
    // cut: the plan no longer fits, the chains cross, or re-cut pieces have split too often.
    bool Refit(const Vector2* pts, int n, DecompositionPlan& plan, std::vector<ConvexPiece>& out);
    // After a failed Decompose: true when the outline crosses itself (bad data), false when it
    // merely had no area.
    bool crossesItself() const { return crosses_; }

  private:
    bool clean(const Vector2* pts, int n);
    void splitConvex(std::vector<ConvexPiece>& out) const;
    bool stripMonotone(bool swapXY, std::vector<ConvexPiece>& out, DecompositionPlan* plan = nullptr);
    bool buildChains(const std::vector<Vector2>& P, const int* idx);
    void findStripEdges();
    bool cutStrips(std::size_t s0, std::size_t s1, bool swapXY, std::vector<ConvexPiece>& out,
                   DecompositionPlan* plan);
    bool flushStrip(bool swapXY, std::vector<ConvexPiece>& out, DecompositionPlan* plan,
                    std::size_t stripEnd);
    bool earClip(std::vector<ConvexPiece>& out);
    bool simple() const;
    void emit(const Vector2* v, int n, bool swapXY, std::vector<ConvexPiece>& out,
              const VertexSource* src = nullptr, DecompositionPlan* plan = nullptr) const;
    void finishPlan(int inputCount, DecompositionPlan& plan) const;

    std::vector<Vector2> poly_;  // cleaned, counter-clockwise
    std::vector<int> polyIdx_;   // the outline point each of poly_ is
    std::vector<int> workIdx_;
    std::vector<int> lowerIdx_, upperIdx_;
    std::vector<VertexSource> loSrc_, upSrc_;
    mutable std::vector<std::uint8_t> covered_;
    std::size_t li_ = 0, lj_ = 0, ui_ = 0, uj_ = 0;  // chain cursors of the strip cut
    std::size_t stripStart_ = 0;
    std::vector<ConvexPiece> refitPieces_;
    std::vector<std::uint8_t> stale_;
    DecompositionPlan nextPlan_;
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
