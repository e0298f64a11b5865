/*
 * Turns a row of points into a strip of textured quads and feeds it from two sources: the stored
 * positions of a line and the recent path of a trail. Both Submit methods fill a StripStyle,
 * resolve the texture, call BuildStrip and add the item only if it got vertices. A trail also
 * depends on its clock: OnEnable and Tick set now_, which stamps new points and gives their age.
 * Points join at the back of points_ and expire from the front, and that order must hold for
 * expiry and for the tail's fade.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
// A quarter turn counter-clockwise: (1, 0) becomes (0, 1), so the result points to the left of the
// direction of travel.
Vector2 perp(Vector2 d) {
    return {-d.y, d.x};
}
}  // namespace

// Appends to whatever `out` already holds. Fewer than two distinct points add nothing, which the
// callers detect by the empty vertex list.
void BuildStrip(const std::vector<Vector2>& pts, const StripStyle& st, DrawItem& out) {
    // Drop repeated points: they have no direction.
    std::vector<Vector2> p;
    p.reserve(pts.size());
    // Each point is compared with the last one kept, not the last one given, so many tiny steps
    // still add up to a new point.
    for (const auto& q : pts)
        if (p.empty() || (q - p.back()).sqrMagnitude() > 1e-12f) p.push_back(q);
    const std::size_t n = p.size();
    if (n < 2) return;

    std::vector<float> dist(n, 0);
    // Length along the strip up to each point. Points (0, 0), (3, 0), (3, 1) give 0, 3, 4, so the
    // middle one sits at t = 0.75 and a width running from 1 to 0 is 0.25 there.
    for (std::size_t i = 1; i < n; ++i) dist[i] = dist[i - 1] + Vector2::Distance(p[i - 1], p[i]);
    const float total = dist[n - 1];

    // Offset of each point's edges: the miter of the neighbouring segments, limited so that
    // sharp turns do not spike.
    std::vector<Vector2> side(n);
    std::vector<float> width(n);
    std::vector<Color> color(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = total > 0 ? dist[i] / total : 0;
        width[i] = Mathf::LerpUnclamped(st.startWidth, st.endWidth, t);
        color[i] = Color::Lerp(st.startColor, st.endColor, t);
        // An end point has one segment only and uses its direction for both sides, which makes the
        // end square.
        const Vector2 dIn = i > 0 ? (p[i] - p[i - 1]).normalized() : (p[1] - p[0]).normalized();
        const Vector2 dOut = i + 1 < n ? (p[i + 1] - p[i]).normalized() : dIn;
        Vector2 nrm = perp(dIn + dOut).normalized();
        // A turn straight back cancels the two directions and leaves no normal; the incoming
        // segment's is used instead.
        if (nrm.sqrMagnitude() < 1e-6f) nrm = perp(dIn);
        // Cosine of half the turning angle; dividing by it keeps the strip's width constant
        // through a corner. A 90 degree turn gives 0.707, so the offset grows by 1.41. The floor
        // of 0.25 caps the growth at 4, reached at a turn of about 151 degrees.
        const float cosHalf = Vector2::Dot(nrm, perp(dIn));
        const float miter = 1.0f / std::max(0.25f, cosHalf);
        side[i] = nrm * (0.5f * width[i] * miter);
    }

    const float v0 = st.uvMin.y, v1 = st.uvMax.y;
    // Maps a fraction of the image into its rectangle uvMin..uvMax, which may be just a part of
    // the texture.
    auto u = [&](float frac) { return st.uvMin.x + (st.uvMax.x - st.uvMin.x) * frac; };
    // Each piece gets four vertices of its own: neighbouring pieces can need different u at the
    // same point, such as 1 at the end of one repeat and 0 at the start of the next.
    auto emit = [&](Vector2 a, Vector2 sa, Color ca, float ua, Vector2 b, Vector2 sb, Color cb, float ub) {
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.push_back({a + sa, {ua, v0}, ca});
        out.vertices.push_back({a - sa, {ua, v1}, ca});
        out.vertices.push_back({b - sb, {ub, v1}, cb});
        out.vertices.push_back({b + sb, {ub, v0}, cb});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };

    // Tile mode without a positive tileLength falls through to the plain path and shows the image
    // once per segment.
    const bool tiled = st.textureMode == LineTextureMode::Tile && st.tileLength > 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        float ua = 0, ub = 1;
        switch (st.textureMode) {
            case LineTextureMode::Stretch:
                ua = total > 0 ? dist[i] / total : 0;
                ub = total > 0 ? dist[i + 1] / total : 1;
                break;
            case LineTextureMode::DistributePerSegment:
                // Shares the image out by segment count, not by length: with four points each
                // segment shows a third of it.
                ua = static_cast<float>(i) / static_cast<float>(n - 1);
                ub = static_cast<float>(i + 1) / static_cast<float>(n - 1);
                break;
            case LineTextureMode::RepeatPerSegment:
            case LineTextureMode::Tile:
                break;
        }
        if (!tiled) {
            emit(p[i], side[i], color[i], u(ua), p[i + 1], side[i + 1], color[i + 1], u(ub));
            continue;
        }
        // Tiling: cut the segment where the texture repeats so every piece maps into 0..1.
        const float a = dist[i] / st.tileLength, b = dist[i + 1] / st.tileLength;
        // a, b and s count repeats from the start of the whole strip, so the pattern runs on
        // across points. With tileLength 2, a segment from 3 to 7 units spans 1.5 to 3.5 and is
        // cut into 1.5-2, 2-3 and 3-3.5, with fractions 0.5-1, 0-1 and 0-0.5.
        float s = a;
        int guard = 0;
        // The tolerance avoids a sliver at the end; the guard ends the loop even if s stops
        // growing, and limits a segment to 4096 pieces.
        while (s < b - 1e-6f && guard++ < 4096) {
            // The small addition makes an s that rounding left just under a whole number count as
            // that number; otherwise the next piece would have almost no length.
            const float e = std::min(b, std::floor(s + 1e-6f) + 1.0f);
            const float fa = (s - a) / (b - a), fb = (e - a) / (b - a);
            auto at = [&](float f, Vector2& pos, Vector2& sd, Color& c) {
                // Interpolating the offsets along with the positions keeps the cut pieces on the
                // straight edges of the uncut segment.
                pos = Vector2::LerpUnclamped(p[i], p[i + 1], f);
                sd = Vector2::LerpUnclamped(side[i], side[i + 1], f);
                c = Color::Lerp(color[i], color[i + 1], f);
            };
            Vector2 pa, sa, pb, sb;
            Color ca, cb;
            at(fa, pa, sa, ca);
            at(fb, pb, sb, cb);
            const float base = std::floor(s + 1e-6f);
            emit(pa, sa, ca, u(s - base), pb, sb, cb, u(e - base));
            s = e;
        }
    }
}

// ---------------- LineRenderer ----------------

void LineRenderer::SetPosition(int i, Vector3 p) {
    // Never grows the list: set_positionCount or SetPositions must make room first, and an index
    // outside it is ignored.
    if (i < 0 || i >= positionCount()) return;
    positions_[static_cast<std::size_t>(i)] = p;
}
Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) return {};
    return positions_[static_cast<std::size_t>(i)];
}

void LineRenderer::Reflect(FieldVisitor& v) {
    BaseRenderer::Reflect(v);
    v.field("positions", positions_).field("useWorldSpace", useWorldSpace).field("loop", loop);
    v.field("startWidth", startWidth).field("endWidth", endWidth).field("widthMultiplier", widthMultiplier);
    v.field("startColor", startColor).field("endColor", endColor).field("textureMode", textureMode);
    v.field("texture", texture).field("textureScale", textureScale);
}

void LineRenderer::Submit(DrawList& list) {
    if (positions_.size() < 2) return;
    const Pose2D pose = Pose2D::Of(transform());
    std::vector<Vector2> pts;
    pts.reserve(positions_.size() + 1);
    float z = 0;
    for (const auto& q : positions_) {
        pts.push_back(useWorldSpace ? Vector2(q) : pose.Apply(q));
        // Sums the depths for the average passed to Finish. The closing point of a loop is added
        // after this, so it does not count twice.
        z += useWorldSpace ? q.z : q.z + pose.z;
    }
    // The strip still has a start and an end here, so width and colour run once around the loop.
    if (loop) pts.push_back(pts.front());

    DrawItem item;
    StripStyle st;
    st.startWidth = startWidth * widthMultiplier;
    st.endWidth = endWidth * widthMultiplier;
    st.startColor = startColor;
    st.endColor = endColor;
    st.textureMode = textureMode;
    const MaterialPtr& m = sharedMaterial();
    // The line's own image wins over the material's; with neither, the empty id is resolved.
    const std::string& tex = !texture.empty() ? texture : (m ? m->mainTexture : texture);
    const TextureRef ref = ResolveTexture(tex);
    const float scale = textureScale * (m ? m->mainTextureScale.x : 1.0f);
    // Repeats per unit become units per repeat: a scale of 2 gives 0.5. Zero or less gives 0,
    // which BuildStrip treats as no tiling.
    st.tileLength = scale > 0 ? 1.0f / scale : 0;
    st.uvMin = ref.uvMin;
    st.uvMax = ref.uvMax;
    if (ref.placeholder) {
        item.placeholder = true;
        st.startColor = st.startColor * ref.placeholderColor;
        st.endColor = st.endColor * ref.placeholderColor;
    }
    item.texture = ref.texture;
    item.color = startColor;
    BuildStrip(pts, st, item);
    if (item.vertices.empty()) return;
    Finish(item, z / static_cast<float>(positions_.size()));
    list.Add(std::move(item));
}

// ---------------- TrailRenderer ----------------

TrailRenderer::TrailRenderer() {
    // The renderer is remembered so that the destructor unregisters from the same one; a trail
    // made without a renderer never registers.
    if (Renderer* r = Renderer::Get()) {
        renderer_ = r;
        r->Register(this);
    }
}
TrailRenderer::~TrailRenderer() {
    if (renderer_) renderer_->Unregister(this);
}

void TrailRenderer::Reflect(FieldVisitor& v) {
    BaseRenderer::Reflect(v);
    v.field("time", time).field("startWidth", startWidth).field("endWidth", endWidth);
    v.field("widthMultiplier", widthMultiplier).field("startColor", startColor).field("endColor", endColor);
    v.field("minVertexDistance", minVertexDistance)
        .field("emitting", emitting)
        .field("autodestruct", autodestruct);
    v.field("textureMode", textureMode).field("texture", texture);
}

Vector3 TrailRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) return {};
    return points_[static_cast<std::size_t>(i)].pos;
}

void TrailRenderer::AddPosition(Vector3 p) {
    // The stamp is the time of the last Tick or OnEnable. Neither `emitting` nor minVertexDistance
    // is checked.
    points_.push_back({p, now_});
}

void TrailRenderer::OnEnable() {
    // Brings the clock up to date before the first Tick; a point added in between would otherwise
    // carry an old time and expire too early.
    if (Engine* e = Engine::TryGet()) now_ = e->time();
}

void TrailRenderer::Tick(double now) {
    now_ = now;
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (emitting) {
        const Vector3 p = transform()->position();
        // An empty trail records at once, so an emitting object that stands still gets a new point
        // whenever its last one expires.
        if (points_.empty() || (p - points_.back().pos).magnitude() >= minVertexDistance)
            points_.push_back({p, now});
    }
    // Checked after the expiry above, so the object goes in the same step as its last point. A
    // trail that is not emitting and never had a point is destroyed at its first Tick.
    if (autodestruct && !emitting && points_.empty()) Object::Destroy(gameObject());
}

void TrailRenderer::Submit(DrawList& list) {
    if (points_.empty()) return;
    // Newest first: the trail's start is at the object.
    std::vector<Vector2> pts;
    pts.reserve(points_.size() + 1);
    const Vector3 head = transform()->position();
    // The last recorded point may lag behind by up to minVertexDistance; the current position
    // closes that gap. If the two coincide, BuildStrip drops the repeat.
    if (emitting) pts.push_back(head);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) pts.push_back(it->pos);
    if (pts.size() < 2) return;

    DrawItem item;
    StripStyle st;
    // Width and colour follow the age of the oldest point relative to `time`.
    const double oldest = now_ - points_.front().time;
    // A young trail does not reach its end style yet: with time 5 and an oldest point of 2
    // seconds, tailT is 0.4, so a width from 1 to 0 ends at 0.6. A time of zero counts as fully
    // aged and avoids the division.
    const float tailT = time > 0 ? static_cast<float>(std::clamp(oldest / time, 0.0, 1.0)) : 1.0f;
    st.startWidth = startWidth * widthMultiplier;
    st.endWidth = Mathf::LerpUnclamped(startWidth, endWidth, tailT) * widthMultiplier;
    st.startColor = startColor;
    st.endColor = Color::Lerp(startColor, endColor, tailT);
    st.textureMode = textureMode;
    const MaterialPtr& m = sharedMaterial();
    const TextureRef ref = ResolveTexture(!texture.empty() ? texture : (m ? m->mainTexture : texture));
    st.uvMin = ref.uvMin;
    st.uvMax = ref.uvMax;
    item.texture = ref.texture;
    item.placeholder = ref.placeholder;
    BuildStrip(pts, st, item);
    if (item.vertices.empty()) return;
    // The whole trail sorts at the object's current depth, whatever the depth of its older points.
    Finish(item, head.z);
    list.Add(std::move(item));
}

REGISTER_COMPONENT(LineRenderer) {}
REGISTER_COMPONENT(TrailRenderer) {
    t.method("Clear", &TrailRenderer::Clear);
}

}  // namespace engine
