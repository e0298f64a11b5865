#pragma once
// Canvas: the root of an interface tree. A root canvas sizes its rectangle to the screen
// (design pixels, Screen::width x Screen::height) divided by its scale factor, which follows a
// reference resolution like a canvas scaler:
//     scaleWithScreenSize: scaleFactor = 2^lerp(log2(W / refW), log2(H / refH), matchWidthOrHeight)
//     constantPixelSize:   scaleFactor as set
// Render modes:
//   ScreenSpaceOverlay: the canvas covers the screen; world positions of its objects are
//     screen pixels.
//   ScreenSpaceCamera: the canvas is placed planeDistance in front of worldCamera (the main
//     camera when unset) and scaled to fill its view; world positions are world units and
//     WorldToScreen goes through the camera. Without a camera it behaves as an overlay.
// Interface objects are drawn over the world, canvases in ascending (sortingLayer,
// sortingOrder) order, ties in the order the canvases were enabled; within a canvas in
// hierarchy order, later siblings on top. A nested canvas with overrideSorting is drawn and
// hit-tested as a canvas of its own sortingOrder.
#include <string>

#include "platform/Fields.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Camera;

class Canvas : public UIBehaviour {
  public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    bool overrideSorting = false;  // nested canvases: sort on their own
    float planeDistance = 100;
    Ref<Camera> worldCamera;
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 width, 1 height
    bool receivesRaycasts = true;  // pointer events reach this canvas's objects

    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float s);  // used in ConstantPixelSize mode
    // The scale factor a root canvas takes over an area of `pixels` (design pixels): the
    // formula above, 1 where it gives no positive finite number.
    float ScaleFactorFor(Vector2 pixels) const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera a camera canvas renders through (null for an overlay).
    Camera* renderCamera() const;
    // World point -> screen pixels and back (the z of a world point is the canvas plane).
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    // The map from world to screen for this canvas (identity for an overlay).
    Affine2 worldToScreen() const;

    // Places and sizes a root canvas for the current screen; run every frame by the
    // interface pass and at creation.
    void UpdateRoot();
    // UpdateRoot() and worldToScreen() for a canvas the caller has just found to be a root:
    // the interface pass finds its roots once a frame, and each search walks the canvas's
    // ancestors and their components.
    void UpdateAsRoot();
    Affine2 worldToScreenAsRoot() const;
    // Registration order, the tie-break of equal sorting orders.
    std::uint64_t sequence() const { return sequence_; }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnLinked(RectTransform& rt) override;
    void OnUnlinked(RectTransform& rt) override;

  private:
    float scaleFactor_ = 1;
    float constantScale_ = 1;
    std::uint64_t sequence_ = 0;
};

ENGINE_ENUM_NAMES(Canvas::RenderMode, {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                  {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera},
                  {"WorldSpace", Canvas::RenderMode::WorldSpace},
                  {"Overlay", Canvas::RenderMode::ScreenSpaceOverlay},
                  {"Camera", Canvas::RenderMode::ScreenSpaceCamera});
ENGINE_ENUM_NAMES(Canvas::ScaleMode, {"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize});

// Screen and local conversions, as the interface code needs them.
namespace RectTransformUtility {
// Screen point -> point in rt's local space on its plane; false when it cannot be mapped.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, Vector2& local);
bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 screen, Vector3& world);
bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen);
Vector2 WorldToScreenPoint(const Canvas* canvas, Vector3 world);
}  // namespace RectTransformUtility

}  // namespace engine
