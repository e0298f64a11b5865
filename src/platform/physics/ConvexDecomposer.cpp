#include "platform/physics/ConvexDecomposer.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float DistSq(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude();
}

// Turn at b on the way a -> b -> c: > 0 left, < 0 right, 0 when b lies within `tol` of the
// line a-c (or a and c coincide).
int Turn(Vector2 a, Vector2 b, Vector2 c, float tol) {
    float base = (c - a).magnitude();
    float cr = Cross(b - a, c - b);
    if (std::fabs(cr) <= tol * std::max(base, tol)) return 0;
    return cr > 0 ? 1 : -1;
}

float Area2(const Vector2* v, int n) {
    float a = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) a += Cross(v[j], v[i]);
    return a;
}

// Height of a chain sorted by x, evaluated just right of x (the last vertex of a vertical run).
float ChainRight(const std::vector<Vector2>& c, std::size_t& i, float x) {
    while (i + 1 < c.size() && c[i + 1].x <= x) ++i;
    if (c[i].x == x || i + 1 >= c.size()) return c[i].y;
    const Vector2 a = c[i], b = c[i + 1];
    return a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
}

// Height of a chain sorted by x, evaluated just left of x (the first vertex of a vertical run).
// Shares the interpolation of ChainRight so both sides of a strip edge agree exactly.
float ChainLeft(const std::vector<Vector2>& c, std::size_t& j, float x) {
    while (j + 1 < c.size() && c[j].x < x) ++j;
    if (c[j].x == x || j == 0) return c[j].y;
    const Vector2 a = c[j - 1], b = c[j];
    return a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

bool ConvexDecomposer::clean(const Vector2* pts, int n) {
    poly_.clear();
    polyIdx_.clear();
    if (!pts || n < 3) return false;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (int i = 0; i < n; ++i) {
        if (!IsFinite(pts[i])) return false;
        minX = std::min(minX, pts[i].x);
        maxX = std::max(maxX, pts[i].x);
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    const float extent = std::max(maxX - minX, maxY - minY);
    if (!(extent > 0)) return false;
    tol_ = extent * 1e-5f;
    const float tol2 = tol_ * tol_;

    for (int i = 0; i < n; ++i) {
        if (!poly_.empty() && DistSq(pts[i], poly_.back()) <= tol2) continue;
        poly_.push_back(pts[i]);
        polyIdx_.push_back(i);
    }
    while (poly_.size() > 1 && DistSq(poly_.back(), poly_.front()) <= tol2) {
        poly_.pop_back();
        polyIdx_.pop_back();
    }

    // Drop points on a straight run (and spikes that fold back on themselves).
    work_.clear();
    workIdx_.clear();
    for (std::size_t i = 0; i < poly_.size(); ++i) {
        const Vector2 p = poly_[i];
        while (work_.size() >= 2 && Turn(work_[work_.size() - 2], work_.back(), p, tol_) == 0) {
            work_.pop_back();
            workIdx_.pop_back();
        }
        if (!work_.empty() && DistSq(work_.back(), p) <= tol2) continue;
        work_.push_back(p);
        workIdx_.push_back(polyIdx_[i]);
    }
    bool changed = true;
    while (changed && work_.size() >= 3) {
        changed = false;
        const std::size_t m = work_.size();
        if (Turn(work_[m - 2], work_[m - 1], work_[0], tol_) == 0 || DistSq(work_[m - 1], work_[0]) <= tol2) {
            work_.pop_back();
            workIdx_.pop_back();
            changed = true;
        } else if (Turn(work_[m - 1], work_[0], work_[1], tol_) == 0) {
            work_.erase(work_.begin());
            workIdx_.erase(workIdx_.begin());
            changed = true;
        }
    }
    poly_.swap(work_);
    polyIdx_.swap(workIdx_);
    if (poly_.size() < 3) return false;
    const float area2 = Area2(poly_.data(), static_cast<int>(poly_.size()));
    if (std::fabs(area2) <= 2.0f * extent * tol_) return false;
    if (area2 < 0) {
        std::reverse(poly_.begin(), poly_.end());
        std::reverse(polyIdx_.begin(), polyIdx_.end());
    }
    return true;
}

void ConvexDecomposer::emit(const Vector2* v, int n, bool swapXY, std::vector<ConvexPiece>& out,
                            const VertexSource* src, DecompositionPlan* plan) const {
    ConvexPiece piece;
    VertexSource from[ConvexPiece::kMaxVertices];
    const float tol2 = tol_ * tol_;
    for (int k = 0; k < n && piece.count < ConvexPiece::kMaxVertices; ++k) {
        // Swapping the axes mirrors the outline: walk it backwards to stay counter-clockwise.
        Vector2 p = swapXY ? Vector2{v[n - 1 - k].y, v[n - 1 - k].x} : v[k];
        if (piece.count > 0 && DistSq(piece.v[piece.count - 1], p) <= tol2) continue;
        if (src) from[piece.count] = src[k];
        piece.v[piece.count++] = p;
    }
    while (piece.count > 1 && DistSq(piece.v[piece.count - 1], piece.v[0]) <= tol2) --piece.count;
    if (piece.count < 3) return;
    if (Area2(piece.v, piece.count) <= tol2) return;  // a sliver: nothing to collide with
    out.push_back(piece);
    if (plan && src) {
        plan->pieceSizes.push_back(static_cast<std::uint8_t>(piece.count));
        plan->sources.insert(plan->sources.end(), from, from + piece.count);
    }
}

void ConvexDecomposer::splitConvex(std::vector<ConvexPiece>& out) const {
    const int n = static_cast<int>(poly_.size());
    if (n <= ConvexPiece::kMaxVertices) {
        emit(poly_.data(), n, false, out);
        return;
    }
    // Fans from vertex 0: each piece is vertex 0 and a run of up to seven consecutive vertices.
    Vector2 fan[ConvexPiece::kMaxVertices];
    for (int i = 1; i < n - 1;) {
        const int end = std::min(i + ConvexPiece::kMaxVertices - 2, n - 1);
        int k = 0;
        fan[k++] = poly_[0];
        for (int j = i; j <= end; ++j) fan[k++] = poly_[j];
        emit(fan, k, false, out);
        i = end;
    }
}

bool ConvexDecomposer::buildChains(const std::vector<Vector2>& P, const int* idx) {
    const std::size_t n = P.size();
    std::size_t iMin = 0, iMax = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (P[i].x < P[iMin].x || (P[i].x == P[iMin].x && P[i].y < P[iMin].y)) iMin = i;
        if (P[i].x > P[iMax].x || (P[i].x == P[iMax].x && P[i].y < P[iMax].y)) iMax = i;
    }
    if (iMin == iMax) return false;

    // Counter-clockwise from the lowest leftmost point, the lower chain runs right to the
    // lowest rightmost point; the rest of the outline must run back left.
    lower_.clear();
    upper_.clear();
    lowerIdx_.clear();
    upperIdx_.clear();
    for (std::size_t i = iMin;;) {
        lower_.push_back(P[i]);
        if (idx) lowerIdx_.push_back(idx[i]);
        if (i == iMax) break;
        std::size_t j = (i + 1) % n;
        if (P[j].x < P[i].x) return false;
        i = j;
    }
    for (std::size_t i = iMax;;) {
        upper_.push_back(P[i]);
        if (idx) upperIdx_.push_back(idx[i]);
        if (i == iMin) break;
        std::size_t j = (i + 1) % n;
        if (P[j].x > P[i].x) return false;
        i = j;
    }
    std::reverse(upper_.begin(), upper_.end());
    std::reverse(upperIdx_.begin(), upperIdx_.end());
    findStripEdges();
    return true;
}

void ConvexDecomposer::findStripEdges() {
    xs_.clear();
    std::size_t a = 0, b = 0;
    while (a < lower_.size() || b < upper_.size()) {
        float x;
        if (b >= upper_.size() || (a < lower_.size() && lower_[a].x <= upper_[b].x))
            x = lower_[a++].x;
        else
            x = upper_[b++].x;
        if (xs_.empty() || xs_.back() != x) xs_.push_back(x);
    }
    li_ = lj_ = ui_ = uj_ = 0;
}

bool ConvexDecomposer::flushStrip(bool swapXY, std::vector<ConvexPiece>& out, DecompositionPlan* plan,
                                  std::size_t stripEnd) {
    if (lo_.empty()) return true;
    Vector2 v[2 * ConvexPiece::kMaxVertices];
    VertexSource from[2 * ConvexPiece::kMaxVertices];
    int k = 0;
    for (std::size_t r = 0; r < lo_.size(); ++r) {
        if (plan) from[k] = loSrc_[r];
        v[k++] = lo_[r];
    }
    for (std::size_t r = up_.size(); r-- > 0;) {
        if (r == up_.size() - 1 && up_[r] == lo_.back()) continue;
        if (r == 0 && up_[0] == lo_.front()) continue;
        if (plan) from[k] = upSrc_[r];
        v[k++] = up_[r];
    }
    const std::size_t before = out.size();
    emit(v, k, swapXY, out, plan ? from : nullptr, plan);
    if (plan) {
        if (out.size() == before) return false;  // a sliver left out: the plan would not cover it
        plan->pieceStrips.push_back(static_cast<std::uint32_t>(stripStart_));
        plan->pieceStrips.push_back(static_cast<std::uint32_t>(stripEnd));
    }
    lo_.clear();
    up_.clear();
    loSrc_.clear();
    upSrc_.clear();
    return true;
}

// Cuts the strips [s0, s1) between the chains into convex pieces, merging neighbouring strips
// while the union stays convex. False when the chains cross (not simple), or, with a plan, when
// a piece had to be left out.
bool ConvexDecomposer::cutStrips(std::size_t s0, std::size_t s1, bool swapXY, std::vector<ConvexPiece>& out,
                                 DecompositionPlan* plan) {
    // Where a chain's point at a strip edge comes from (the chain's index after ChainRight or
    // ChainLeft found it).
    auto rightSource = [](const std::vector<Vector2>& c, const std::vector<int>& ci, std::size_t i, float x) {
        if (c[i].x == x || i + 1 >= c.size()) return VertexSource{ci[i], ci[i], 0};
        return VertexSource{ci[i], ci[i + 1], (x - c[i].x) / (c[i + 1].x - c[i].x)};
    };
    auto leftSource = [](const std::vector<Vector2>& c, const std::vector<int>& ci, std::size_t j, float x) {
        if (c[j].x == x || j == 0) return VertexSource{ci[j], ci[j], 0};
        return VertexSource{ci[j - 1], ci[j], (x - c[j - 1].x) / (c[j].x - c[j - 1].x)};
    };
    auto vertexCount = [](const std::vector<Vector2>& lo, const std::vector<Vector2>& up) {
        return static_cast<int>(lo.size() + up.size()) - (lo.front() == up.front() ? 1 : 0) -
               (lo.back() == up.back() ? 1 : 0);
    };
    lo_.clear();
    up_.clear();
    loSrc_.clear();
    upSrc_.clear();
    stripStart_ = s0;
    for (std::size_t s = s0; s < s1; ++s) {
        const float xa = xs_[s], xb = xs_[s + 1];
        const Vector2 A{xa, ChainRight(lower_, li_, xa)}, D{xa, ChainRight(upper_, ui_, xa)};
        const Vector2 B{xb, ChainLeft(lower_, lj_, xb)}, C{xb, ChainLeft(upper_, uj_, xb)};
        if (D.y < A.y - tol_ || C.y < B.y - tol_) return false;  // the chains cross: not simple
        VertexSource sA, sB, sC, sD;
        if (plan) {
            sA = rightSource(lower_, lowerIdx_, li_, xa);
            sD = rightSource(upper_, upperIdx_, ui_, xa);
            sB = leftSource(lower_, lowerIdx_, lj_, xb);
            sC = leftSource(upper_, upperIdx_, uj_, xb);
        }

        bool extended = false;
        if (!lo_.empty() && lo_.back() == A && up_.back() == D) {
            const int tl = lo_.size() >= 2 ? Turn(lo_[lo_.size() - 2], lo_.back(), B, tol_) : 1;
            const int tu = up_.size() >= 2 ? Turn(up_[up_.size() - 2], up_.back(), C, tol_) : -1;
            if (tl >= 0 && tu <= 0) {
                const std::size_t loSize = lo_.size(), upSize = up_.size();
                const Vector2 loBack = lo_.back(), upBack = up_.back();
                const VertexSource sLoBack = plan ? loSrc_.back() : VertexSource{},
                                   sUpBack = plan ? upSrc_.back() : VertexSource{};
                if (tl == 0) {
                    lo_.back() = B;
                    if (plan) loSrc_.back() = sB;
                } else {
                    lo_.push_back(B);
                    if (plan) loSrc_.push_back(sB);
                }
                if (tu == 0) {
                    up_.back() = C;
                    if (plan) upSrc_.back() = sC;
                } else {
                    up_.push_back(C);
                    if (plan) upSrc_.push_back(sC);
                }
                if (vertexCount(lo_, up_) <= ConvexPiece::kMaxVertices) {
                    extended = true;
                } else {
                    lo_.resize(loSize);
                    lo_.back() = loBack;
                    up_.resize(upSize);
                    up_.back() = upBack;
                    if (plan) {
                        loSrc_.resize(loSize);
                        loSrc_.back() = sLoBack;
                        upSrc_.resize(upSize);
                        upSrc_.back() = sUpBack;
                    }
                }
            }
        }
        if (!extended) {
            if (!flushStrip(swapXY, out, plan, s)) return false;
            stripStart_ = s;
            lo_.push_back(A);
            lo_.push_back(B);
            up_.push_back(D);
            up_.push_back(C);
            if (plan) {
                loSrc_.push_back(sA);
                loSrc_.push_back(sB);
                upSrc_.push_back(sD);
                upSrc_.push_back(sC);
            }
        }
    }
    return flushStrip(swapXY, out, plan, s1);
}

bool ConvexDecomposer::stripMonotone(bool swapXY, std::vector<ConvexPiece>& out, DecompositionPlan* plan) {
    if (swapXY) plan = nullptr;  // plans follow outlines monotone in x only
    const std::vector<Vector2>* srcp = &poly_;
    if (swapXY) {
        work_.assign(poly_.rbegin(), poly_.rend());
        for (Vector2& p : work_) std::swap(p.x, p.y);
        srcp = &work_;
    }
    if (!buildChains(*srcp, plan ? polyIdx_.data() : nullptr)) return false;
    if (plan) {
        plan->pieceSizes.clear();
        plan->pieceStrips.clear();
        plan->sources.clear();
    }
    return xs_.size() < 2 || cutStrips(0, xs_.size() - 1, swapXY, out, plan);
}

void ConvexDecomposer::finishPlan(int inputCount, DecompositionPlan& plan) const {
    plan.lower = lowerIdx_;
    plan.upper = upperIdx_;
    plan.tol = tol_;
    plan.stripEdges = static_cast<int>(xs_.size());
    // Points no piece has as its own: each must stay on the straight run between its nearest
    // neighbours that are on pieces.
    covered_.assign(static_cast<std::size_t>(inputCount), 0);
    for (int i : lowerIdx_) covered_[static_cast<std::size_t>(i)] = 2;
    for (int i : upperIdx_) covered_[static_cast<std::size_t>(i)] = 2;
    for (const VertexSource& s : plan.sources)
        if (s.a == s.b) covered_[static_cast<std::size_t>(s.a)] = 1;
    plan.loose.clear();
    plan.dropped.clear();
    int first = -1;
    for (int i = 0; i < inputCount && first < 0; ++i)
        if (covered_[static_cast<std::size_t>(i)] == 1) first = i;
    if (first < 0) {
        plan.clear();
        return;
    }
    int before = first;
    for (int step = 1; step <= inputCount; ++step) {
        const int i = (first + step) % inputCount;
        if (covered_[static_cast<std::size_t>(i)] != 1) continue;
        for (int k = (before + 1) % inputCount; k != i; k = (k + 1) % inputCount) {
            // A point the clean-up dropped is on neither chain: a re-cut cannot bring it back.
            std::vector<int>& list = covered_[static_cast<std::size_t>(k)] == 2 ? plan.loose : plan.dropped;
            list.push_back(k);
            list.push_back(before);
            list.push_back(i);
        }
        before = i;
    }
    plan.inputCount = inputCount;
}

bool ConvexDecomposer::Refit(const Vector2* pts, int n, DecompositionPlan& plan,
                             std::vector<ConvexPiece>& out) {
    if (!pts || n != plan.inputCount || n < 3) return false;
    // The chains as they are now; the strips keep their edges when the chains still run left to
    // right with as many distinct edges.
    lower_.clear();
    upper_.clear();
    for (int i : plan.lower) lower_.push_back(pts[i]);
    for (int i : plan.upper) upper_.push_back(pts[i]);
    for (std::size_t i = 1; i < lower_.size(); ++i)
        if (!(lower_[i].x >= lower_[i - 1].x)) return false;
    for (std::size_t i = 1; i < upper_.size(); ++i)
        if (!(upper_[i].x >= upper_[i - 1].x)) return false;
    findStripEdges();
    if (static_cast<int>(xs_.size()) != plan.stripEdges) return false;
    lowerIdx_ = plan.lower;
    upperIdx_ = plan.upper;
    tol_ = plan.tol;

    // Each piece made again from its sources: it holds while strictly convex and wound once
    // (every turn to the left; the edges run right, then left, once each).
    const std::size_t pieces = plan.pieceSizes.size();
    refitPieces_.resize(pieces);
    stale_.assign(pieces, 0);
    std::size_t at = 0;
    for (std::size_t p = 0; p < pieces; ++p) {
        const int size = plan.pieceSizes[p];
        ConvexPiece& piece = refitPieces_[p];
        piece.count = size;
        for (int k = 0; k < size; ++k) {
            const VertexSource& s = plan.sources[at + static_cast<std::size_t>(k)];
            piece.v[k] = s.a == s.b ? pts[s.a] : pts[s.a] + (pts[s.b] - pts[s.a]) * s.t;
        }
        at += static_cast<std::size_t>(size);
        int flips = 0, lastDir = 0;
        for (int k = 0; k < size && !stale_[p]; ++k) {
            const int k1 = k + 1 < size ? k + 1 : k + 1 - size, k2 = k1 + 1 < size ? k1 + 1 : k1 + 1 - size;
            const Vector2 a = piece.v[k], b = piece.v[k1], c = piece.v[k2];
            if (!(Cross(b - a, c - b) > 0)) stale_[p] = 1;
            const int dir = b.x > a.x ? 1 : (b.x < a.x ? -1 : 0);
            if (dir != 0) {
                if (lastDir != 0 && dir != lastDir) ++flips;
                lastDir = dir;
            }
        }
        if (flips > 2) stale_[p] = 1;
    }
    auto offRun = [&](const std::vector<int>& triples, std::size_t i) {
        const Vector2 p = pts[triples[i]], a = pts[triples[i + 1]], b = pts[triples[i + 2]];
        const Vector2 ab = b - a;
        return !(std::fabs(Cross(ab, p - a)) <= plan.tol * std::max(ab.magnitude(), plan.tol));
    };
    for (std::size_t i = 0; i < plan.dropped.size(); i += 3)
        if (offRun(plan.dropped, i)) return false;
    // A point on no piece that left the straight run between its neighbours: the pieces over
    // that run are cut again.
    bool anyStale = false;
    for (std::size_t i = 0; i < plan.loose.size(); i += 3) {
        if (!offRun(plan.loose, i)) continue;
        const Vector2 a = pts[plan.loose[i + 1]], b = pts[plan.loose[i + 2]];
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        for (std::size_t q = 0; q < pieces; ++q) {
            const float px0 = xs_[plan.pieceStrips[2 * q]], px1 = xs_[plan.pieceStrips[2 * q + 1]];
            if (px1 >= x0 && px0 <= x1) stale_[q] = 1;
        }
    }
    // A stale piece's neighbours are cut again with it, so the new pieces can merge into them
    // (otherwise pieces would only ever split, and the outline fray into slivers).
    for (std::size_t p = 0; p < pieces; ++p)
        if (stale_[p] == 1) {
            anyStale = true;
            if (p > 0 && !stale_[p - 1]) stale_[p - 1] = 2;
            if (p + 1 < pieces && !stale_[p + 1]) stale_[p + 1] = 2;
        }

    out.clear();
    if (!anyStale) {
        out.assign(refitPieces_.begin(), refitPieces_.end());
        return !out.empty();
    }
    // Runs of stale pieces are cut again over their strips; the plan is written anew as it goes.
    nextPlan_.pieceSizes.clear();
    nextPlan_.pieceStrips.clear();
    nextPlan_.sources.clear();
    at = 0;
    for (std::size_t p = 0; p < pieces;) {
        const int size = plan.pieceSizes[p];
        if (!stale_[p]) {
            out.push_back(refitPieces_[p]);
            nextPlan_.pieceSizes.push_back(plan.pieceSizes[p]);
            nextPlan_.pieceStrips.push_back(plan.pieceStrips[2 * p]);
            nextPlan_.pieceStrips.push_back(plan.pieceStrips[2 * p + 1]);
            nextPlan_.sources.insert(nextPlan_.sources.end(),
                                     plan.sources.begin() + static_cast<std::ptrdiff_t>(at),
                                     plan.sources.begin() + static_cast<std::ptrdiff_t>(at) + size);
            at += static_cast<std::size_t>(size);
            ++p;
            continue;
        }
        std::size_t q = p;
        while (q < pieces && stale_[q]) at += plan.pieceSizes[q++];
        if (!cutStrips(plan.pieceStrips[2 * p], plan.pieceStrips[2 * (q - 1) + 1], false, out, &nextPlan_))
            return false;
        p = q;
    }
    // Pieces only ever split this way: once there are clearly more than a fresh cut makes, the
    // caller cuts afresh.
    if (out.size() > plan.freshPieces + std::max<std::size_t>(2, plan.freshPieces / 4)) return false;
    std::swap(plan.pieceSizes, nextPlan_.pieceSizes);
    std::swap(plan.pieceStrips, nextPlan_.pieceStrips);
    std::swap(plan.sources, nextPlan_.sources);
    finishPlan(n, plan);
    return !out.empty();
}

// No two edges that are not neighbours touch or cross. Only asked of outlines that are neither
// convex nor monotone, which are not rebuilt every step.
bool ConvexDecomposer::simple() const {
    const std::size_t n = poly_.size();
    auto side = [](Vector2 a, Vector2 b, Vector2 p) {
        const float c = Cross(b - a, p - a);
        return c > 0 ? 1 : (c < 0 ? -1 : 0);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = poly_[i], b = poly_[(i + 1) % n];
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            const Vector2 c = poly_[j], d = poly_[(j + 1) % n];
            const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
            if (s1 != s2 && s3 != s4 && s1 * s2 <= 0 && s3 * s4 <= 0) return false;
        }
    }
    return true;
}

bool ConvexDecomposer::earClip(std::vector<ConvexPiece>& out) {
    if (!simple()) {
        crosses_ = true;
        return false;
    }
    const int n = static_cast<int>(poly_.size());
    ring_.resize(n);
    for (int i = 0; i < n; ++i) ring_[i] = i;
    tris_.clear();

    auto isEar = [&](std::size_t i) {
        const std::size_t m = ring_.size();
        const int ip = ring_[(i + m - 1) % m], ic = ring_[i], in = ring_[(i + 1) % m];
        const Vector2 a = poly_[ip], b = poly_[ic], c = poly_[in];
        if (Cross(b - a, c - b) <= 0) return false;
        for (std::size_t r = 0; r < m; ++r) {
            const int k = ring_[r];
            if (k == ip || k == ic || k == in) continue;
            const Vector2 p = poly_[k];
            if (p == a || p == b || p == c) continue;
            if (PointInTriangle(p, a, b, c)) return false;
        }
        return true;
    };

    std::size_t i = 0, misses = 0;
    bool simple = true;
    while (ring_.size() > 3) {
        const std::size_t m = ring_.size();
        i %= m;
        if (isEar(i)) {
            tris_.push_back({ring_[(i + m - 1) % m], ring_[i], ring_[(i + 1) % m]});
            ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(i));
            i = (i == 0) ? m - 2 : i - 1;
            misses = 0;
        } else {
            i = (i + 1) % m;
            if (++misses >= m) {
                simple = false;
                break;
            }
        }
    }
    if (simple && ring_.size() == 3) tris_.push_back({ring_[0], ring_[1], ring_[2]});

    // Merge neighbouring pieces across their shared diagonal while the result stays convex.
    auto convex = [&](const std::vector<int>& p) {
        const std::size_t m = p.size();
        for (std::size_t k = 0; k < m; ++k)
            if (Turn(poly_[p[(k + m - 1) % m]], poly_[p[k]], poly_[p[(k + 1) % m]], tol_) < 0) return false;
        return true;
    };
    std::vector<int> merged;
    bool again = true;
    while (again) {
        again = false;
        for (std::size_t a = 0; a < tris_.size() && !again; ++a) {
            for (std::size_t b = a + 1; b < tris_.size() && !again; ++b) {
                const auto& pa = tris_[a];
                const auto& pb = tris_[b];
                if (pa.size() + pb.size() - 2 > static_cast<std::size_t>(ConvexPiece::kMaxVertices)) continue;
                for (std::size_t ea = 0; ea < pa.size() && !again; ++ea) {
                    const int u = pa[ea], v = pa[(ea + 1) % pa.size()];
                    for (std::size_t eb = 0; eb < pb.size(); ++eb) {
                        if (pb[eb] != v || pb[(eb + 1) % pb.size()] != u) continue;
                        merged.clear();
                        // a from v round to u, then b's vertices strictly between u and v.
                        for (std::size_t k = 0; k < pa.size(); ++k)
                            merged.push_back(pa[(ea + 1 + k) % pa.size()]);
                        for (std::size_t k = 2; k < pb.size(); ++k)
                            merged.push_back(pb[(eb + k) % pb.size()]);
                        if (convex(merged)) {
                            tris_[a] = merged;
                            tris_.erase(tris_.begin() + static_cast<std::ptrdiff_t>(b));
                            again = true;
                        }
                        break;
                    }
                }
            }
        }
    }
    Vector2 v[ConvexPiece::kMaxVertices];
    for (const auto& p : tris_) {
        int k = 0;
        for (int idx : p) v[k++] = poly_[idx];
        emit(v, k, false, out);
    }
    return simple;
}

bool ConvexDecomposer::Decompose(const Vector2* pts, int n, std::vector<ConvexPiece>& out,
                                 DecompositionPlan* plan) {
    out.clear();
    crosses_ = false;
    if (plan) plan->clear();
    if (!clean(pts, n)) return false;
    const std::size_t m = poly_.size();
    bool isConvex = true;
    for (std::size_t k = 0; k < m && isConvex; ++k)
        if (Cross(poly_[k] - poly_[(k + m - 1) % m], poly_[(k + 1) % m] - poly_[k]) <= 0) isConvex = false;
    if (isConvex) {
        splitConvex(out);
        return !out.empty();
    }
    if (stripMonotone(false, out, plan)) {
        if (plan && !out.empty()) {
            plan->freshPieces = out.size();
            finishPlan(n, *plan);
        }
        return !out.empty();
    }
    out.clear();
    if (stripMonotone(true, out)) return !out.empty();
    out.clear();
    return earClip(out) && !out.empty();
}

}  // namespace engine::physics
