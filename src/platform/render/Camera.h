#pragma once
// The rendering camera: orthographic, looking along +z, placed by its transform (position and
// rotation about z). Screen points are design pixels (x right, y up, origin bottom-left, the
// size of Screen); viewport points are 0..1 across the camera's viewport rectangle. The z of
// a screen or viewport point is the distance along the view axis from the camera.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Renderer;

class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    bool orthographic = true;    // the only projection drawn
    float orthographicSize = 5;  // half the visible height, world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Rect rect{0, 0, 1, 1};  // viewport, normalised
    float depth = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    void Reflect(FieldVisitor& v) override;

    // Width / height of the viewport in screen pixels.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The first enabled, active camera tagged "MainCamera", else the first enabled, active
    // camera; null when there is none.
    static Camera* main();

  private:
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
