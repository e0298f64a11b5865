/*
 * Gives world-space renderers their common draw state: a flattened pose, a cached sorting value, a
 * material and a sprite's texture data. Finish stamps the sorting, depth, source and material onto
 * a draw item. ownsMaterial_ decides whether material() may hand out the current material or must
 * copy it first.
 */
#include "platform/render/BaseRenderer.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

Pose2D Pose2D::Of(const Transform* t) {
    Pose2D p;
    if (!t) return p;
    const Vector3 pos = t->position();
    p.position = {pos.x, pos.y};
    p.z = pos.z;
    const float a = t->angle() * Mathf::Deg2Rad;
    p.cos = std::cos(a);
    p.sin = std::sin(a);
    const Vector3 s = t->lossyScale();
    p.scale = {s.x, s.y};
    return p;
}

int BaseRenderer::sortingLayerValue() const {
    const int gen = SortingLayers::Generation();
    // sortingLayerName is a public field that can change without a setter, so the name last looked
    // up is compared too, not just the generation.
    if (gen != layerGeneration_ || layerName_ != sortingLayerName) {
        layerValue_ = SortingLayers::ValueOf(sortingLayerName);
        layerGeneration_ = gen;
        layerName_ = sortingLayerName;
    }
    return layerValue_;
}

void BaseRenderer::set_sharedMaterial(MaterialPtr m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
}

MaterialPtr BaseRenderer::material() {
    if (!ownsMaterial_) {
        if (material_) {
            auto copy = Material::Copy(*material_);
            copy->name = material_->name + " (Instance)";
            material_ = std::move(copy);
        } else {
            material_ = Material::Create("Sprites-Default (Instance)");
        }
        ownsMaterial_ = true;
    }
    return material_;
}

void BaseRenderer::set_material(MaterialPtr m) {
    material_ = std::move(m);
    // Null does not count as owned: the next material() call then creates a fresh default
    // instance.
    ownsMaterial_ = material_ != nullptr;
}

void BaseRenderer::Reflect(FieldVisitor& v) {
    v.field("sortingLayerName", sortingLayerName).field("sortingOrder", sortingOrder);
    MaterialPtr m = material_;
    v.field("material", m);
    // An unchanged material is not set again, since set_sharedMaterial would clear ownsMaterial_
    // and make the next material() call copy it once more.
    if (v.reading() && m != material_) set_sharedMaterial(m);
}

void BaseRenderer::Finish(DrawItem& item, float depth) const {
    item.sortingLayer = sortingLayerValue();
    item.order = sortingOrder;
    item.depth = depth;
    if (const GameObject* go = gameObject()) item.source = go->path();
    if (material_) {
        Shaders::Apply(item, *material_);
        item.material = material_->Snapshot();
    }
}

BaseRenderer::TextureRef BaseRenderer::ResolveTexture(const std::string& spriteId) {
    TextureRef r;
    if (spriteId.empty()) return r;
    const Sprite* s = Sprites::Find(spriteId);
    if (!s) return r;
    // A missing sprite is flagged and carries its colour, whereas an empty or unknown id returns
    // the defaults with placeholder false.
    if (s->missing) {
        r.placeholder = true;
        r.placeholderColor = s->placeholderColor;
        return r;
    }
    r.texture = s->texture;
    r.uvMin = s->uvMin();
    r.uvMax = s->uvMax();
    return r;
}

}  // namespace engine
