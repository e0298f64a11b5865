#pragma once
// Image: a sprite (or a plain colour) drawn in its rectangle.
//   Simple    the sprite stretched over the rectangle (preserveAspect fits it inside)
//   Sliced    nine patches from the sprite's border: corners keep their size
//   Tiled     drawn as Simple
//   Filled    part of the sprite by fillAmount (0..1):
//             Horizontal (fillOrigin 0 left, 1 right), Vertical (0 bottom, 1 top),
//             Radial90 (centre at a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right),
//             Radial180 (centre at an edge: 0 bottom, 1 left, 2 top, 3 right),
//             Radial360 (from the centre, starting toward 0 bottom, 1 right, 2 top, 3 left),
//             radial fills turning clockwise unless fillClockwise is cleared.
// Scene data: {"type": "Image", "sprite": "coin", "color": "#ffd040", "type": "Filled", ...}
// (the image type field is "imageType" in scene data, since "type" names the component).
// A sprite whose image file is missing draws as a placeholder in the sprite's colour.
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
  public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    const Sprite* sprite() const { return sprite_; }
    void set_sprite(const Sprite* s);
    void set_sprite(const std::string& id);  // by id from data/sprites ("" for none)
    // Shown instead of sprite while set.
    const Sprite* overrideSprite() const { return override_ ? override_ : sprite_; }
    void set_overrideSprite(const Sprite* s);

    Type type() const { return type_; }
    void set_type(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int o);
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float v);  // clamped to 0..1
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool v);
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool v);
    bool fillCenter = true;  // sliced: draw the middle patch
    float pixelsPerUnitMultiplier = 1;

    // Size of the sprite in canvas units (its pixels at 100 pixels per unit).
    Vector2 nativeSize() const;
    void SetNativeSize();

    // Layout input: the sprite's size is the preferred size.
    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }

    void OnPopulateMesh(VertexHelper& vh) override;
    std::string mainTexture() const override;
    void Reflect(FieldVisitor& v) override;

  protected:
    void OnLinked(RectTransform& rt) override;
    void OnUnlinked(RectTransform& rt) override;
    Color vertexTint() const override;
    bool placeholder() const override;

  private:
    void addSimple(VertexHelper& vh, Rect r, Vector2 uv0, Vector2 uv1) const;
    void addSliced(VertexHelper& vh, Rect r, const Sprite& s, Vector2 uv0, Vector2 uv1) const;
    void addFilled(VertexHelper& vh, Rect r, Vector2 uv0, Vector2 uv1) const;

    const Sprite* sprite_ = nullptr;
    const Sprite* override_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

ENGINE_ENUM_NAMES(Image::Type, {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced},
                  {"Tiled", Image::Type::Tiled}, {"Filled", Image::Type::Filled});
ENGINE_ENUM_NAMES(Image::FillMethod, {"Horizontal", Image::FillMethod::Horizontal},
                  {"Vertical", Image::FillMethod::Vertical}, {"Radial90", Image::FillMethod::Radial90},
                  {"Radial180", Image::FillMethod::Radial180}, {"Radial360", Image::FillMethod::Radial360});

}  // namespace engine
