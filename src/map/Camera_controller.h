#pragma once
// Camera_controller: the river map's camera. The player pans by dragging and zooms by pinching
// (or with the wheel), the point under the cursor or between the fingers staying put; the game
// flies the view to a station, two stations or a river. A virtual camera follows `target_cam`
// with its own lens size and a 2D confiner keeps the view inside the map; the real camera's
// size follows the lens.
//
// The size bounds are set for a 2:1 screen and scaled by the real aspect at start, so a bound
// shows the same width on every screen. In the side view (the side menu takes the right part
// of the screen) the side bounds apply.
#include <functional>

#include "platform/Platform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

class DataManager;

class Camera_controller : public engine::Component {
  public:
    static constexpr float kFlightMin = 0.75f;
    static constexpr float kFlightMax = 1.5f;

    engine::Vector2 MinMaxOrtographicSize{5, 20};
    engine::Vector2 SideMinMaxOrtographicSize{5, 15};
    float Mouse_scroll_sensitive = 1;
    float SpeedAnim = 0.5f;

    engine::Ref<engine::Camera> RCam;
    engine::Ref<engine::VirtualCamera> Cm_cam;
    engine::Ref<engine::CameraConfiner2D> Confiner;
    engine::Ref<engine::GameObject> target_cam;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> SideMenu;

    engine::Vector3 touchStart{0, 0, 0};
    bool isUi = false;
    bool isOneUpTouch = true;
    bool isInit = false;
    engine::Sequence m_CamOrthoSeq;
    DataManager* data = nullptr;

    bool IsNormalView() const;
    engine::Vector2 GetOrthoSize() const {
        return IsNormalView() ? MinMaxOrtographicSize : SideMinMaxOrtographicSize;
    }

    void LookToCircles(engine::Vector2 lu, engine::Vector2 rd, std::function<void()> callback);
    void LookToRiver(float _dist, engine::Vector2 _center, std::function<void()> callback);
    void setRectCamera(float _dist, engine::Vector2 _center, std::function<void()> callback);
    void zoom(float increment, engine::Vector2 cursor_position);
    void scaleCamera(bool Side);
    bool IsPointerOverUIElement();
    void TargetCenterCamera() {}
    void TouchUp();
    bool IsFlying() const { return m_CamOrthoSeq.IsActive() && !m_CamOrthoSeq.IsComplete(); }

    // The bounds scaled for a camera of this aspect (width / height), as the start-up does;
    // crossed side bounds are logged and collapse onto the scaled side minimum.
    void ScaleBoundsForAspect(float aspect);

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void touchControl();
    void mouseControl();
    void moveTarget(engine::Vector3 worldDelta);
    engine::Vector3 worldAt(engine::Vector2 screen) const;
    float lensSize() const;
    void setLensSize(float s);
    void invalidateConfiner();
    bool started_ = false;
};

}  // namespace rivertow
