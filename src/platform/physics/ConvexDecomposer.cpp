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
    }
    while (poly_.size() > 1 && DistSq(poly_.back(), poly_.front()) <= tol2) poly_.pop_back();

    // Drop points on a straight run (and spikes that fold back on themselves).
    work_.clear();
    for (const Vector2& p : poly_) {
        while (work_.size() >= 2 && Turn(work_[work_.size() - 2], work_.back(), p, tol_) == 0)
            work_.pop_back();
        if (!work_.empty() && DistSq(work_.back(), p) <= tol2) continue;
        work_.push_back(p);
    }
    bool changed = true;
    while (changed && work_.size() >= 3) {
        changed = false;
        const std::size_t m = work_.size();
        if (Turn(work_[m - 2], work_[m - 1], work_[0], tol_) == 0 || DistSq(work_[m - 1], work_[0]) <= tol2) {
            work_.pop_back();
            changed = true;
        } else if (Turn(work_[m - 1], work_[0], work_[1], tol_) == 0) {
            work_.erase(work_.begin());
            changed = true;
        }
    }
    poly_.swap(work_);
    if (poly_.size() < 3) return false;
    const float area2 = Area2(poly_.data(), static_cast<int>(poly_.size()));
    if (std::fabs(area2) <= 2.0f * extent * tol_) return false;
    if (area2 < 0) std::reverse(poly_.begin(), poly_.end());
    return true;
}

void ConvexDecomposer::emit(const Vector2* v, int n, bool swapXY, std::vector<ConvexPiece>& out) const {
    ConvexPiece piece;
    const float tol2 = tol_ * tol_;
    for (int k = 0; k < n && piece.count < ConvexPiece::kMaxVertices; ++k) {
        // Swapping the axes mirrors the outline: walk it backwards to stay counter-clockwise.
        Vector2 p = swapXY ? Vector2{v[n - 1 - k].y, v[n - 1 - k].x} : v[k];
        if (piece.count > 0 && DistSq(piece.v[piece.count - 1], p) <= tol2) continue;
        piece.v[piece.count++] = p;
    }
    while (piece.count > 1 && DistSq(piece.v[piece.count - 1], piece.v[0]) <= tol2) --piece.count;
    if (piece.count < 3) return;
    if (Area2(piece.v, piece.count) <= tol2) return;  // a sliver: nothing to collide with
    out.push_back(piece);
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

bool ConvexDecomposer::stripMonotone(bool swapXY, std::vector<ConvexPiece>& out) {
    const std::vector<Vector2>* srcp = &poly_;
    if (swapXY) {
        work_.assign(poly_.rbegin(), poly_.rend());
        for (Vector2& p : work_) std::swap(p.x, p.y);
        srcp = &work_;
    }
    const std::vector<Vector2>& P = *srcp;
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
    for (std::size_t i = iMin;;) {
        lower_.push_back(P[i]);
        if (i == iMax) break;
        std::size_t j = (i + 1) % n;
        if (P[j].x < P[i].x) return false;
        i = j;
    }
    for (std::size_t i = iMax;;) {
        upper_.push_back(P[i]);
        if (i == iMin) break;
        std::size_t j = (i + 1) % n;
        if (P[j].x > P[i].x) return false;
        i = j;
    }
    std::reverse(upper_.begin(), upper_.end());

    xs_.clear();
    {
        std::size_t a = 0, b = 0;
        while (a < lower_.size() || b < upper_.size()) {
            float x;
            if (b >= upper_.size() || (a < lower_.size() && lower_[a].x <= upper_[b].x))
                x = lower_[a++].x;
            else
                x = upper_[b++].x;
            if (xs_.empty() || xs_.back() != x) xs_.push_back(x);
        }
    }

    std::size_t li = 0, lj = 0, ui = 0, uj = 0;
    lo_.clear();
    up_.clear();
    auto vertexCount = [](const std::vector<Vector2>& lo, const std::vector<Vector2>& up) {
        return static_cast<int>(lo.size() + up.size()) - (lo.front() == up.front() ? 1 : 0) -
               (lo.back() == up.back() ? 1 : 0);
    };
    auto flush = [&]() {
        if (lo_.empty()) return;
        Vector2 v[2 * ConvexPiece::kMaxVertices];
        int k = 0;
        for (const Vector2& p : lo_) v[k++] = p;
        for (std::size_t r = up_.size(); r-- > 0;) {
            if (r == up_.size() - 1 && up_[r] == lo_.back()) continue;
            if (r == 0 && up_[0] == lo_.front()) continue;
            v[k++] = up_[r];
        }
        emit(v, k, swapXY, out);
        lo_.clear();
        up_.clear();
    };

    for (std::size_t s = 0; s + 1 < xs_.size(); ++s) {
        const float xa = xs_[s], xb = xs_[s + 1];
        const Vector2 A{xa, ChainRight(lower_, li, xa)}, D{xa, ChainRight(upper_, ui, xa)};
        const Vector2 B{xb, ChainLeft(lower_, lj, xb)}, C{xb, ChainLeft(upper_, uj, xb)};
        if (D.y < A.y - tol_ || C.y < B.y - tol_) return false;  // the chains cross: not simple

        bool extended = false;
        if (!lo_.empty() && lo_.back() == A && up_.back() == D) {
            const int tl = lo_.size() >= 2 ? Turn(lo_[lo_.size() - 2], lo_.back(), B, tol_) : 1;
            const int tu = up_.size() >= 2 ? Turn(up_[up_.size() - 2], up_.back(), C, tol_) : -1;
            if (tl >= 0 && tu <= 0) {
                const std::size_t loSize = lo_.size(), upSize = up_.size();
                const Vector2 loBack = lo_.back(), upBack = up_.back();
                if (tl == 0)
                    lo_.back() = B;
                else
                    lo_.push_back(B);
                if (tu == 0)
                    up_.back() = C;
                else
                    up_.push_back(C);
                if (vertexCount(lo_, up_) <= ConvexPiece::kMaxVertices) {
                    extended = true;
                } else {
                    lo_.resize(loSize);
                    lo_.back() = loBack;
                    up_.resize(upSize);
                    up_.back() = upBack;
                }
            }
        }
        if (!extended) {
            flush();
            lo_.push_back(A);
            lo_.push_back(B);
            up_.push_back(D);
            up_.push_back(C);
        }
    }
    flush();
    return true;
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

bool ConvexDecomposer::Decompose(const Vector2* pts, int n, std::vector<ConvexPiece>& out) {
    out.clear();
    crosses_ = false;
    if (!clean(pts, n)) return false;
    const std::size_t m = poly_.size();
    bool isConvex = true;
    for (std::size_t k = 0; k < m && isConvex; ++k)
        if (Cross(poly_[k] - poly_[(k + m - 1) % m], poly_[(k + 1) % m] - poly_[k]) <= 0) isConvex = false;
    if (isConvex) {
        splitConvex(out);
        return !out.empty();
    }
    if (stripMonotone(false, out)) return !out.empty();
    out.clear();
    if (stripMonotone(true, out)) return !out.empty();
    out.clear();
    return earClip(out) && !out.empty();
}

}  // namespace engine::physics
