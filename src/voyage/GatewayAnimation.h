#pragma once
// GatewayAnimation: the river lock's moving parts. The two gates slide up to open and down to
// close, their caps slide sideways and four gears each turn with the travel; the whole lock
// structure moves vertically to show the water level changing (the water stays where it is,
// so the walls move instead); the light marker shows whether the lock is open; and the camera
// bounds are reframed on the lock. Every movement is a linear tween whose duration is
// proportional to the distance still to go, so a movement reversed midway takes only the
// time back to where it started.
#include <functional>
#include <vector>

#include "platform/Platform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace rivertow {

class CameraCollider;

class GatewayAnimation : public engine::Component {
  public:
    using Callback = std::function<void()>;
    enum class Gates { Left = 0, Right = 1 };
    enum class GateActions { Open = 0, Close = 1 };
    enum class GatewayActions { Up = 0, Down = 1 };

    struct Gate {
        engine::Ref<engine::Transform> gate;
        engine::Vector3 gatePositionOpen, gatePositionClose;
        engine::Ref<engine::Transform> gateCap;
        engine::Vector3 gateCapPositionOpen, gateCapPositionClose;
        engine::Ref<engine::Transform> gearFirst, gearSecond, gearFirstBack, gearSecondBack;
        float gearRadius = 1;
        Callback callBack;

        bool IsOpen() const;
        bool inAnimation() const;
        float Perimeter() const;
        void Reflect(engine::FieldVisitor& v);

        // The running movements of the gate, its cap and its gears.
        engine::Tween gateTween, capTween;
        engine::Tween gearTweens[4];
    };

    struct GatewayLightMarker {
        engine::Ref<engine::SpriteRenderer> m_OnIcon, m_OffIcon;
        void SetMarkerLight(bool _isClosed);
        void Reflect(engine::FieldVisitor& v);
    };

    // Settings (scene)
    engine::Vector3 _gatewayPositionUp, _gatewayPositionDown;
    bool _setUp = true;
    std::vector<engine::Ref<engine::GameObject>> objectsOnStartUp, objectsOnStartDown;
    float _gatewayMoveTime = 5;
    Gate _gateLeft, _gateRight;
    float _OpenTime = 5;
    GatewayLightMarker m_LightMarker;

    // State
    engine::Ref<CameraCollider> cameraCollider;
    Callback animCallback;

    bool IsUp() const;
    void set_IsUp(bool up);
    void relocate(float newPosX);
    void GateUse(Gates gate, GateActions action, Callback animAfter, bool isCameraLook);
    void GateUse(Gate& gateToUse, GateActions action);
    void GatewayUse(GatewayActions action, Callback animAfter);
    bool OpenGateLeft() const { return _gateLeft.IsOpen(); }
    void set_OpenGateLeft(bool v) { snap(_gateLeft, v); }
    bool OpenGateRight() const { return _gateRight.IsOpen(); }
    void set_OpenGateRight(bool v) { snap(_gateRight, v); }
    float GetGateOpenTime() const { return _OpenTime; }
    bool isStructureMoving() const { return structureTween_.IsActive(); }

    // Positions compare by their coordinates rounded to two decimals (halves to even).
    static engine::Vector3 Rounded(engine::Vector3 p);
    static bool SamePosition(engine::Vector3 a, engine::Vector3 b);
    // Seconds a gate standing at local y still needs to open fully.
    float RemainingOpenTime(const Gate& g, float y) const;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void snap(Gate& g, bool open);
    static void turnGears(Gate& g, float d, float duration);
    engine::Tween structureTween_;
    engine::Coroutine lightCor_;
    engine::Routine LightOpenLater(float t);
};

}  // namespace rivertow
