#pragma once
// CMSwipeCam: the gameplay camera controller on top of the camera rig. The virtual camera
// frames the tug at the framing offset; the player pans that offset sideways (touch drag or
// mouse drag) and zooms with a pinch or the wheel, within the designer's pan range and zoom
// limits. Zoom and bounds changes glide over time; the view zooms out while a wave nears
// the tug, can shake endlessly and can follow the gyroscope; after the player lets go it can
// return to the centre and to its widest zoom.
//
// The virtual camera keeps the raw pose, the rendering camera the confined one; releasing a
// drag pulls the offset back by their difference so it never reaches past the bounds.
#include <functional>
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ManualShake.h"
#include "platform/tween/Tween.h"
#include "simulation/SimulationInterfaces.h"

namespace engine {
class VirtualCamera;
class CameraConfiner2D;
class Camera;
struct FramingTransposer;
}  // namespace engine

namespace rivertow {

class WaveGenerator;

// Reads and writes the outline of a bounds polygon: a polygon collider (path 0) or a drawn
// polygon shape.
struct BoundsPolygon {
    static bool Is(const engine::Component* c);
    static std::vector<engine::Vector2> Points(const engine::Component* c);
    static void SetPoints(engine::Component* c, const std::vector<engine::Vector2>& pts);
};

class CMSwipeCam : public engine::Component, public IGameplayCamera {
  public:
    engine::Vector2 OrtoLimits() const override { return {OrtoMin, OrtoMax}; }
    engine::Event<float>& OrtoChanged() override { return onChangeOrto; }
    // Settings (scene)
    float DistanceMoveLeft = 0, DistanceMoveRight = 10;
    float OrtoMin = 0, OrtoMax = 10;
    float StandertOrtoPercent = 0.5f;
    bool isSetShipOrto = false;
    float Speed = 0.01f;
    engine::Ref<engine::VirtualCamera> CMcamera;
    bool isZoom = true;
    bool isReturnInCenter = false, isReturnInOrthoStart = false;
    float ReturnAfterTime = 5, TimeReturn = 5;
    engine::Ease ReturnEasy = engine::Ease::OutQuad;
    bool isWaveOrtoUse = false;
    float mulOrtoOnWave = 1.3f;
    bool isShakeUse = false;
    float ShakeMaxOffset = 0, ShakeTimeChange = 1;
    engine::Ease ShakeEasy = engine::Ease::Linear;
    engine::Ref<engine::CameraConfiner2D> Confiner;
    engine::Ref<engine::Camera> MainCamera;  // the rendering camera; Camera::main() when empty
    bool isAccelerometrUse = false;
    bool isNoCalcOrtho = false;
    engine::Event<float> onChangeOrto;

    // The largest orthographic size any aspect correction may give.
    static constexpr float kOrtoCeiling = 27.5f;

    // State
    engine::FramingTransposer* FramingTransposer = nullptr;
    float StartOrtoSize = 5, newOrtoSize = 5;
    float startOrtoMax = 10, oldOrtoAuto = 5;
    float TimeLerp = 0;
    engine::Ref<engine::Component> CurrentCollider;
    engine::Ref<WaveGenerator> water;
    bool isInit = false, isControl = true;
    bool isReturnToCenter = true, isApplyShake = true;
    bool startClick = false;
    engine::Vector3 startPos, newPos;
    engine::Vector2 midlleDelta;
    float zoomOldDistance = 0, zoomCurDistance = 0;
    float k = 1, _Speed = 0.01f;
    bool isNewWave = true, isWaveZoom = false, isWaveZoomCancel = false, isAnimRun = false;
    engine::Vector3 oldShakePos;
    engine::Vector3 DeltaAccel;

    // Operations
    void SetOrtograpicSize(float newOrto, float t);
    void SmoothToCenter(float T, float offset);
    void SmoothZoomToStart(float T);
    void setBlockControl(bool act) { isControl = !act; }
    void DisableCameraCollider();
    void DisableCameraModifiers();
    void ResetTweens();
    void setCameraCollider(const std::vector<engine::Vector2>& points, float t);
    void ChangeCameraCollider(const std::vector<engine::Vector2>& points, float offset, bool isNoChangeOrto,
                              float time);
    void ChangeCameraColliderWithoutOrtographic(engine::Component* collider, float time);
    void UpdateCache();

    // Per-frame steps
    void Mouse();
    void Touch();
    void MoveCamera(float DeltaX);
    bool CursorOverUI(int pointerId) const;
    void WaveOrto();
    void Shake();
    void AccelerometrMove();

    // The zoom ceiling after the aspect correction: clamp(ortoMax / aspect, ortoMin, 27.5).
    static float CorrectedOrtoMax(float ortoMax, float ortoMin, float aspect);
    // Whether a touch at that height (pixels from the bottom) may pinch: the lowest 40 % of
    // the screen holds the control panel.
    static bool InPinchArea(float y, float screenHeight);

    engine::VirtualCamera* virtualCamera() const { return vcam_.get(); }
    engine::Camera* renderingCamera() const;
    float orthographicSize() const;
    void set_orthographicSize(float s);
    bool isZoomGliding() const { return static_cast<bool>(OrtoLerperCor); }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine OrtoLerper(float t);
    engine::Routine ColliderLerper(std::vector<engine::Vector2> points, float t);
    engine::Routine Delay(float time, std::function<void()> callback);
    void stop(engine::Coroutine& c);
    void releaseDrag();
    float clampZoom(float v) const;

    engine::Ref<engine::VirtualCamera> vcam_;
    engine::ManualShake shake_;
    bool hasShake_ = false;
    engine::Tween centerTween_;  // the return to the centre
    float centerX_ = 0;
    engine::Tween SmoothZoomTween;
    engine::Coroutine OrtoLerperCor, ColliderLerperCor, DelayCor, DelayCorZoom;
};

}  // namespace rivertow
