#pragma once
// What every world-space drawing component shares: sorting layer and order, the material
// (shared or a per-instance copy) and the step that finishes a submitted item.
#include <memory>
#include <string>

#include "platform/Transform.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace engine {

// A transform's world pose flattened for drawing: scale, then rotation, then translation.
struct Pose2D {
    Vector2 position;
    float z = 0;
    float cos = 1, sin = 0;
    Vector2 scale{1, 1};
    static Pose2D Of(const Transform* t);
    Vector2 Apply(Vector2 local) const {
        const float x = local.x * scale.x, y = local.y * scale.y;
        return {x * cos - y * sin + position.x, x * sin + y * cos + position.y};
    }
};

class BaseRenderer : public Drawable {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Value of the sorting layer (see SortingLayers).
    int sortingLayerValue() const;

    // The material drawn with (null: the default sprite material). material() makes a copy
    // for this renderer on first use and returns it from then on; sharedMaterial() never
    // copies, so changing it changes every renderer that shares it.
    const MaterialPtr& sharedMaterial() const { return material_; }
    void set_sharedMaterial(MaterialPtr m);
    MaterialPtr material();
    void set_material(MaterialPtr m);  // becomes this renderer's own material
    bool hasInstanceMaterial() const { return ownsMaterial_; }

    void Reflect(FieldVisitor& v) override;

  protected:
    // Sets sorting, depth and source, records the material and runs its shader.
    void Finish(DrawItem& item, float depth) const;
    // The texture key and uv range of a sprite id, for renderers that draw an image; false
    // (placeholder) when the sprite has no image file.
    struct TextureRef {
        std::string texture;
        Vector2 uvMin{0, 0}, uvMax{1, 1};
        bool placeholder = false;
        Color placeholderColor = Color::white();
    };
    static TextureRef ResolveTexture(const std::string& spriteId);

  private:
    MaterialPtr material_;
    bool ownsMaterial_ = false;
    mutable int layerValue_ = 0;
    mutable int layerGeneration_ = -1;
    mutable std::string layerName_;
};

}  // namespace engine
