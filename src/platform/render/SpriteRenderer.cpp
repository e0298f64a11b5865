/*
 * Turns a sprite into a mesh of textured quads in world space. Submit takes the size from
 * drawSize, lays out corners around the pivot in local space, and addPatch carries them through
 * the pose into the draw item. The draw mode decides the number of quads: one, up to nine, or a
 * grid of tiles. The finished item is then handed to the draw list.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/GameObject.h"

namespace engine {

void SpriteRenderer::Reflect(FieldVisitor& v) {
    BaseRenderer::Reflect(v);
    v.field("sprite", sprite_).field("color", color_).field("flipX", flipX).field("flipY", flipY);
    v.field("drawMode", drawMode).field("size", size);
}

Vector2 SpriteRenderer::drawSize() const {
    if (!sprite_) return {0, 0};
    // Both axes must be positive for the set size to count; with one at zero the sprite's own size
    // is used for both.
    if (drawMode != SpriteDrawMode::Simple && size.x > 0 && size.y > 0) return size;
    return sprite_->size();
}

Rect SpriteRenderer::bounds() const {
    const Vector2 sz = drawSize();
    const Pose2D pose = Pose2D::Of(transform());
    const Vector2 piv = sprite_ ? sprite_->pivot : Vector2{0.5f, 0.5f};
    // The pivot is the local origin: a width of 2 with pivot x 0.25 spans -0.5 to 1.5.
    const Vector2 lo{-piv.x * sz.x, -piv.y * sz.y}, hi{(1 - piv.x) * sz.x, (1 - piv.y) * sz.y};
    // All four corners are transformed, because after a rotation two opposite ones no longer mark
    // the extremes.
    const Vector2 c[4] = {pose.Apply(lo), pose.Apply({hi.x, lo.y}), pose.Apply(hi), pose.Apply({lo.x, hi.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// One axis-aligned patch of the sprite in local space, with its uv range.
struct Patch {
    Vector2 lo, hi;      // local position
    Vector2 uvLo, uvHi;  // uv at lo and at hi (v grows downwards in the image)
};

void addPatch(DrawItem& item, const Pose2D& pose, const Patch& p, Color c) {
    // Patches share the item's vertex list, so indices are offset by what is already there: the
    // second patch uses 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(item.vertices.size());
    item.vertices.push_back({pose.Apply(p.lo), {p.uvLo.x, p.uvLo.y}, c});
    item.vertices.push_back({pose.Apply({p.hi.x, p.lo.y}), {p.uvHi.x, p.uvLo.y}, c});
    item.vertices.push_back({pose.Apply(p.hi), {p.uvHi.x, p.uvHi.y}, c});
    item.vertices.push_back({pose.Apply({p.lo.x, p.hi.y}), {p.uvLo.x, p.uvHi.y}, c});
    item.indices.insert(item.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

void SpriteRenderer::Submit(DrawList& list) {
    if (!sprite_) return;
    const Vector2 sz = drawSize();
    // The negated test also turns away NaN sizes.
    if (!(sz.x > 0 && sz.y > 0)) return;
    const Sprite& s = *sprite_;
    Pose2D pose = Pose2D::Of(transform());
    // Flipping mirrors the sprite about its pivot.
    if (flipX) pose.scale.x = -pose.scale.x;
    if (flipY) pose.scale.y = -pose.scale.y;

    DrawItem item;
    item.kind = DrawItem::Kind::Mesh;
    Color c = color_;
    // A placeholder gets no texture; its own colour is multiplied by the tint, so tinting and
    // fading still show.
    if (s.missing) {
        item.placeholder = true;
        c = c * s.placeholderColor;
    } else {
        item.texture = s.texture;
    }
    item.color = c;

    // uv: left/right from the rect's x range; bottom of the sprite is the image rect's max v.
    const Vector2 uv0 = s.uvMin(), uv1 = s.uvMax();
    const float uL = uv0.x, uR = uv1.x, vB = uv1.y, vT = uv0.y;
    const Vector2 lo{-s.pivot.x * sz.x, -s.pivot.y * sz.y};
    const Vector2 hi{lo.x + sz.x, lo.y + sz.y};

    switch (drawMode) {
        case SpriteDrawMode::Simple:
            item.vertices.reserve(4);
            item.indices.reserve(6);
            addPatch(item, pose, {lo, hi, {uL, vB}, {uR, vT}}, c);
            break;
        case SpriteDrawMode::Sliced: {
            // Border widths in world units, shrunk together when the size is smaller.
            float bl = s.border.x / s.pixelsPerUnit, bb = s.border.y / s.pixelsPerUnit;
            float br = s.border.z / s.pixelsPerUnit, bt = s.border.w / s.pixelsPerUnit;
            // Borders of 0.5 and 0.5 on a width of 0.5 give k = 0.5 and 0.25 each. The middle
            // column is then empty and gets skipped below. Without this the left and right columns
            // would overlap.
            if (bl + br > sz.x && bl + br > 0) {
                const float k = sz.x / (bl + br);
                bl *= k, br *= k;
            }
            if (bb + bt > sz.y && bb + bt > 0) {
                const float k = sz.y / (bb + bt);
                bb *= k, bt *= k;
            }
            // Guards the divisions below against a sprite with no known texture size.
            const float tw = s.textureSize.x > 0 ? s.textureSize.x : 1,
                        th = s.textureSize.y > 0 ? s.textureSize.y : 1;
            const float xs[4] = {lo.x, lo.x + bl, hi.x - br, hi.x};
            const float ys[4] = {lo.y, lo.y + bb, hi.y - bt, hi.y};
            // The uv cuts stay at the full border pixels even when the world borders were shrunk,
            // so corners are scaled down, not cropped. With a border of 20 in a texture 100 wide,
            // the first cut is 0.2 past uL. The vs run from bottom to top and therefore shrink
            // from vB to vT.
            const float us[4] = {uL, uL + s.border.x / tw, uR - s.border.z / tw, uR};
            const float vs[4] = {vB, vB - s.border.y / th, vT + s.border.w / th, vT};
            for (int yi = 0; yi < 3; ++yi)
                for (int xi = 0; xi < 3; ++xi) {
                    // A zero border or a used-up middle leaves a strip without area, which needs
                    // no quad.
                    if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0) continue;
                    addPatch(item, pose,
                             {{xs[xi], ys[yi]},
                              {xs[xi + 1], ys[yi + 1]},
                              {us[xi], vs[yi]},
                              {us[xi + 1], vs[yi + 1]}},
                             c);
                }
            break;
        }
        case SpriteDrawMode::Tiled: {
            // Whole tiles of the sprite's own size from the bottom-left corner; the last row
            // and column are cut (with their uv) to fit.
            const Vector2 tile = s.size();
            // Both tile sides divide below, so a sprite without area leaves the item without
            // vertices.
            if (!(tile.x > 0 && tile.y > 0)) break;
            // The small slack keeps rounding from adding a sliver: 3.00001 tiles count as 3, while
            // 2.5 become 3. The cap of 256 per axis limits the mesh to 65536 tiles.
            const int nx = std::min(256, static_cast<int>(std::ceil(sz.x / tile.x - 1e-4f)));
            const int ny = std::min(256, static_cast<int>(std::ceil(sz.y / tile.y - 1e-4f)));
            item.vertices.reserve(static_cast<std::size_t>(nx * ny * 4));
            item.indices.reserve(static_cast<std::size_t>(nx * ny * 6));
            for (int yi = 0; yi < ny; ++yi)
                for (int xi = 0; xi < nx; ++xi) {
                    const float x0 = lo.x + xi * tile.x, y0 = lo.y + yi * tile.y;
                    const float x1 = std::min(hi.x, x0 + tile.x), y1 = std::min(hi.y, y0 + tile.y);
                    // The share of the tile that fits. With tiles 1 wide and a size of 2.5, the
                    // third column gets fu = 0.5 and shows the left half of the picture at its
                    // normal scale.
                    const float fu = (x1 - x0) / tile.x, fv = (y1 - y0) / tile.y;
                    addPatch(item, pose,
                             {{x0, y0}, {x1, y1}, {uL, vB}, {uL + (uR - uL) * fu, vB + (vT - vB) * fv}}, c);
                }
            break;
        }
    }
    // Back-facing after a mirror: keep the winding the same for any backend that culls.
    if ((pose.scale.x < 0) != (pose.scale.y < 0))
        for (std::size_t i = 0; i + 2 < item.indices.size(); i += 3)
            std::swap(item.indices[i + 1], item.indices[i + 2]);

    // Has to run before the move on the next line gives the item away.
    Finish(item, pose.z);
    list.Add(std::move(item));
}

REGISTER_COMPONENT(SpriteRenderer) {}

}  // namespace engine
