#pragma once
// Draws a sprite at its transform: tinted by color, flipped about its pivot, simple, sliced
// (nine patches from the sprite's border) or tiled over `size`. A sprite without an image
// file draws as a placeholder of its size in its placeholder colour.
#include "platform/render/BaseRenderer.h"
#include "platform/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public BaseRenderer {
  public:
    const Sprite* sprite() const { return sprite_; }
    void set_sprite(const Sprite* s) { sprite_ = s; }
    void set_sprite(const std::string& id) { sprite_ = Sprites::Find(id); }

    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }

    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World size (before the transform's scale) for sliced and tiled drawing; zero: the
    // sprite's own size.
    Vector2 size{0, 0};

    // World-space bounds of what is drawn.
    Rect bounds() const;

    void Reflect(FieldVisitor& v) override;
    void Submit(DrawList& list) override;

  private:
    Vector2 drawSize() const;
    const Sprite* sprite_ = nullptr;
    Color color_ = Color::white();
};

}  // namespace engine
