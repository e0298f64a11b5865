#pragma once
// A 2D camera rig: virtual cameras that frame a follow target at a tracked-object offset
// (no damping unless set), each with its own lens size; a confiner that keeps the view's
// edges inside a bounds polygon; and a brain on the rendering camera that, each late frame
// (or by hand), takes the live virtual camera's pose, confines it and writes it to the camera.
//
// The virtual camera keeps the raw, unconfined pose (State().rawPosition, and its transform);
// the rendering camera gets the confined one (CameraBrain::finalPosition()). Gameplay code
// reads the difference between the two.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/Polygon2D.h"

namespace engine {

class Camera;
class Renderer;
class Transform;

struct LensSettings {
    float orthographicSize = 5;
};

// The framing part of a virtual camera.
struct FramingTransposer {
    Vector3 trackedObjectOffset{0, 0, 0};            // added to the follow target's position
    float xDamping = 0, yDamping = 0, zDamping = 0;  // seconds to (almost) catch up; 0 = at once
    float cameraDistance = 10;                       // the camera stands this far behind the target along z
    // Where across the view the target sits (0 left edge, 0.5 middle, 1 right edge): a tug
    // that tows to the right sits right of the middle so that what it tows is in view.
    float screenX = 0.5f;
};

struct CameraState {
    bool valid = false;
    Vector3 rawPosition;        // framed, unconfined
    Vector3 correctedPosition;  // after the confiner (equals raw without one)
    float orthographicSize = 5;
};

class VirtualCamera : public Component {
  public:
    VirtualCamera();
    ~VirtualCamera() override;

    Ref<Transform> Follow;
    int priority = 10;
    LensSettings lens;
    FramingTransposer framing;

    FramingTransposer* GetFramingTransposer() { return &framing; }
    const CameraState& State() const { return state_; }
    // Aspect of the camera this virtual camera feeds (the main camera's, else the screen's).
    float lensAspect() const;
    // Forget the damped pose: the next update lands on the target at once.
    void ResetDamping() { state_.valid = false; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;

    // The brain's step: frames the target after dt seconds (dt <= 0: no damping movement).
    void UpdateState(float dt);
    void SetCorrectedPosition(Vector3 p) { state_.correctedPosition = p; }
    std::uint64_t activationSerial() const { return activation_; }

  private:
    CameraState state_;
    std::uint64_t activation_ = 0;
    Renderer* renderer_ = nullptr;
};

// Keeps the view rectangle (orthographic size and aspect) inside a polygon. The polygon is
// the bounding shape's points (a polygon collider's first path, or a PolygonShape; in that
// object's space, following it as it moves) or, without
// a bounding shape, the `points` field in world space. Point changes take effect after
// InvalidateCache(). The bounds are treated as convex (their convex hull); a view larger than
// the bounds sits in their middle.
class CameraConfiner2D : public Component {
  public:
    Ref<Component> boundingShape2D;  // a PolygonCollider2D (path 0) or any IPolygon2D
    std::vector<Vector2> points;     // world points when there is no bounding shape

    void InvalidateCache() { cacheValid_ = false; }
    // The camera position that keeps the view inside the bounds (z kept).
    Vector3 Confine(Vector3 raw, float orthographicSize, float aspect);
    // The cached polygon in world space (for tests and debug drawing).
    std::vector<Vector2> WorldPolygon();

    void Reflect(FieldVisitor& v) override;

  private:
    void bake();
    // WorldPolygon into `out`.
    void worldPolygonInto(std::vector<Vector2>& out);
    // Where the view's centre may stand inside the convex `hull` of the bounds for half extents
    // (hw, hh); empty when nowhere.
    static std::vector<Vector2> centreRegion(const std::vector<Vector2>& hull, float hw, float hh);
    bool cacheValid_ = false;
    std::vector<Vector2> cached_;  // local points (with offset) of the shape, or world points
    struct RegionInput {
        std::vector<Vector2> world;
        std::vector<Vector2> hull;  // of `world`
        float hw = -1, hh = -1;
    };
    RegionInput regionFor_;  // what region_ was worked out for
    std::vector<Vector2> region_;
    std::vector<Vector2> world_;  // this frame's bounds
    // The bounding shape as a polygon, worked out once for the object boundingShape2D holds.
    std::shared_ptr<ObjectLife> shapeLife_;
    const IPolygon2D* shapePoly_ = nullptr;
};

class CameraBrain : public Component {
  public:
    enum class UpdateMethod { LateUpdate = 0, ManualUpdate = 1 };

    CameraBrain();
    ~CameraBrain() override;

    UpdateMethod updateMethod = UpdateMethod::LateUpdate;

    // Updates the camera now. A second update in the same frame does not damp again.
    void ManualUpdate();
    // The late-frame step (the renderer calls it); skipped when already updated this frame
    // or when the update method is manual.
    void LateFrameUpdate();

    VirtualCamera* ActiveVirtualCamera() const;
    Camera* OutputCamera() const;
    // Where the brain put the camera last (confined).
    Vector3 finalPosition() const { return final_; }

    void Reflect(FieldVisitor& v) override;

  private:
    Vector3 final_;
    std::int64_t lastFrame_ = -1;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
