#pragma once
// CableComponent: the tow rope between the tug and the barge, with the tug's winch.
//
// Physically the rope is a distance joint from the tug's main body to the barge's main body
// that only limits the distance (a slack rope does not push). While reeling in, the winch
// pulls the barge with a bounded PID-controlled force. Visually the rope is a line that sags
// with its slack from the barge's rope point to the adapter drum on the tug, plus a short
// second line from the adapter drum to the winch drum of the ship's winch level.
//
// The rope measures its load in a brake meter (0..1) shown on the instruments. A meter held
// above 0.9 breaks the rope after `timeToBroke` seconds unless it falls below 0.8 first; a
// rope held fully paid out and taut breaks after the long-rope countdown shown on the drum.
// A break throws the adapter drum into the water and raises onCrackCable.
//
// Two independent protections keep the meter from starting a break: `isImmortal` (the wave
// boost and the scene binding `SetWinchImmprtal`) and the winch-repair immunity, which lasts
// 15 s of real time after `RepairWinch`. Ending one never ends the other.
#include <vector>

#include "platform/Platform.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "simulation/SimulationInterfaces.h"

namespace rivertow {

class DataManager;
class HPBarRound;
class ShipController;
class WaveGenerator;

// One point of a drawn rope (also used by the crane's simple cable).
class CableParticle {
  public:
    CableParticle() = default;
    explicit CableParticle(engine::Vector3 position) : _position(position) {}
    engine::Vector3 Position() const { return _position; }
    void set_Position(engine::Vector3 p) { _position = p; }

  private:
    engine::Vector3 _position{};
};

// One drum: the adapter drum on the tug or a winch drum of one winch level.
class CableCircle : public engine::Component {
  public:
    int id_data = 0;                                // scene: winch level = rope record index
    engine::Ref<engine::Transform> PointForRope;    // scene: where the rope attaches
    engine::Ref<engine::Transform> Circle;          // scene: the turning drum graphic
    float radius = 1;                               //
    float Power = 250;                              // not read
    engine::Ref<engine::ParticleSystem> Particles;  // scene: overload sparks
    engine::Vector2 point{};                        // last rim offset
    engine::Vector3 rot{};                          // last rotation step
    engine::Coroutine delayCor;

    // The drum's centre plus the rim offset at (A + 10) degrees, radius - ropeWidth out.
    engine::Vector2 getPointAngle(float A, float ropeWidth);
    // Turns the drum graphic by delta x 100 / radius degrees about the view axis.
    void rotate(float delta);
    // Sparks while called every step; they stop 0.1 s (game time) after the last call.
    void overPower();
    // Where the rope attaches (the drum's own position without a PointForRope).
    engine::Vector3 ropePoint() const;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Routine stopSparksLater();
};

class CableComponent : public engine::Component, public ICableComponent {
  public:
    enum class Status { LengthShorting = 0, LengthLonging = 1, stopped = 2 };

    // ---- Designer fields and state (scene names) ----
    engine::Ref<engine::DistanceJoint2D> DistanceJoint;  // created by Init when missing
    engine::Ref<engine::SliderJoint2D> SliderJoint;      // scene, optional
    engine::Ref<HPBarRound> HPbar;                       // found on the winch drum when missing
    engine::Ref<engine::Transform> PlatformPoint;        // the barge's rope point after Init
    engine::MaterialPtr cableMaterial;                   // scene
    engine::Ref<engine::Transform> AdapterParent;
    engine::Vector3 AdapterLocalPosition{};
    engine::Ref<CableCircle> AdapterCircle;            // scene: the rope's tug end
    std::vector<engine::Ref<CableCircle>> EndCircle_;  // scene "EndCircle": one per winch level
    int CurrentEndCircleID = 0;
    float minLenght = 2, maxLenght = 10;  // scene
    float MaxForceForIndicator_ = 1200;   // scene "MaxForceForIndicator"
    float WinchForce = 100;
    float TargetLenghtCabel = 0.5f;
    float SpeedRollingOn = 0.5f;
    float SpeedRollingOff = 0.5f;
    float CurrentLenghtCabel = 0.5f;
    int totalSegments = 5;
    float segmentsPerUnit = 2;
    int segments = 0;
    float cableWidth = 0.1f;
    float sagging = 0.5f;
    float TextureScale = 1;
    int OrderInLayer = -5;
    float timeToBroke = 2.5f;
    float timeToBrokeMaxLenght = 2.5f;
    engine::Event<float> onChangeLenghtCable;
    engine::Event<bool> onBlink;
    engine::Event<float> onUpdateBreakForce;
    engine::Event<float> onRopeOverPower_;  // "onRopeOverPower": not raised by the rope
    engine::Event<> onCrackCable_;          // "onCrackCable": the rope broke
    engine::Event<bool> onOverPower;
    engine::Event<Status> onStatusChange;
    Status _status = Status::stopped;
    float RealLenghAllRope = 0;
    engine::Ref<engine::LineRenderer> line, line2;
    std::vector<CableParticle> points;
    float heals = 100;
    float PI_sqrt = 9.869605f;
    engine::Vector2 offsetLine2{};
    float angleLastPart = 0;
    bool isCrack = false;
    engine::Ref<WaveGenerator> water;
    IPlatform* platform = nullptr;   // valid while platformObject_ is alive
    ShipController* ship = nullptr;  // valid while shipObject_ is alive
    DataManager* _data = nullptr;
    bool isInit = false;
    bool isRollingOff = false;
    bool isImmortal = false;         // boost and scene binding: the meter cannot start a break
    bool isRepairImmortal = false;   // the 15 s after a winch repair: same effect, own flag
    bool isFlagImmortality = false;  // flag slot 0 is activated
    float RepairImmunityTime = 15;   // real-time seconds of the repair immunity
    float kSpeed = 0;
    float BrakeForce = 0;
    float BrakeForceDecress = 0.005f;
    engine::Coroutine CrackCableCor;
    float F = 0;
    bool onBlinklast = false;
    float lastDistCabel = 0, deltaDistCabel = 0;
    engine::Vector2 pos{};
    engine::Vector2 lastPartVector{};
    engine::Vector2 AdapterPoint{};
    float distanceByAncher = 0;
    float Kp = 500, Ki = 0.5f, Kd = 15;
    float P = 0, I = 10, D = 0, Er = 0;
    float CurrentJointForce = 0;
    float LastDistanceJoint = 0;
    float CurrentForceSoftRope = 0;
    float SpeedCable = 0;
    float SmoothStart = 0;  // not read
    engine::Vector3 ForceArrow{};
    engine::Coroutine LongWinchBrokenTimerCorutine;
    engine::Vector2 startPosition{};

    // ---- ICableComponent ----
    void Init(DataManager* d, ShipController* s, IPlatform* p, float k) override;
    // The length command: > 0 pays out to maxLenght, 0 reels in to minLenght, < 0 only
    // stores the speed factor.
    void setLenght(float delta) override;
    std::vector<CableDrum>& EndCircle() override;
    void set_CurrentEndCircleID(int index) override { CurrentEndCircleID = index; }
    void set_SpeedRolling(float on, float off) override {
        SpeedRollingOn = on;
        SpeedRollingOff = off;
    }
    float MaxForceForIndicator() const override { return MaxForceForIndicator_; }
    void set_MaxForceForIndicator(float v) override { MaxForceForIndicator_ = v; }
    void set_timeToBroke(float v) override { timeToBroke = v; }
    void set_WinchForce(float v) override { WinchForce = v; }
    engine::Event<>& onCrackCable() override { return onCrackCable_; }
    engine::Event<float>& onRopeOverPower() override { return onRopeOverPower_; }

    // ---- Control ----
    // The finish screen's winch repair: reattaches the drum, reels in, rebuilds the joint and
    // makes the meter harmless for RepairImmunityTime seconds of real time.
    void RepairWinch();
    void SetWinchImmprtal(bool value) { isImmortal = value; }
    // Breaks the rope (nothing while the tug is immortal).
    void Broke();

    // ---- Reading ----
    Status status() const { return _status; }
    // The meter may start an overload break (no protection is active).
    bool canStartBreak() const { return !isImmortal && !isRepairImmortal && !isFlagImmortality; }
    bool isBreakPending() const { return static_cast<bool>(CrackCableCor); }
    bool isLongRopeCountdown() const { return static_cast<bool>(LongWinchBrokenTimerCorutine); }
    // The rope record of the shown winch drum, or null (checked: logs once when out of range).
    const struct DM_rope* currentRope() const;
    // The current winch drum, or null.
    CableCircle* currentEndCircle() const;

    // ---- Steps (run by Update and FixedUpdate; public for tests and benchmarks) ----
    // Draws the rope through its points from the barge's rope point to the adapter drum.
    void newPhysics();
    // Moves the reel towards the target length over one frame of dt seconds.
    void ReelStep(float dt);
    // The rope force, winch pull, long-rope watch and brake meter of one fixed step.
    void RopeStep(float step);
    // The brake meter of one fixed step.
    void UpdateBrakeMeter(float step);

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    void FixedUpdate() override;

  private:
    bool shipAlive() const;
    bool platformAlive() const;
    bool shipBroken() const;
    bool shipPaused() const;
    bool shipImmortal() const;
    engine::Rigidbody2D* shipMainBody() const;
    engine::Rigidbody2D* platformMainBody() const;
    void buildPoints();
    void buildLines();
    void setStatus(Status s);
    void cancelBreak();
    float winchPID(float error, float step);
    engine::Routine CrackCable();
    engine::Routine LongWinchBrokenTimer();
    engine::Routine RepairImmunity();

    engine::Ref<engine::Object> shipObject_, platformObject_;
    std::vector<CableDrum> drums_;
    engine::Coroutine repairImmunityCor_;
    bool firstInitDone_ = false;
    bool attached_ = false;
    mutable bool ropeIndexWarned_ = false;
};

}  // namespace rivertow
