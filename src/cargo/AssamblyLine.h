#pragma once
// AssamblyLine: the loading yard's conveyor belt. It pushes the solid pieces lying in its push
// zone towards the crane at the belt speed (and brakes a piece that outruns the belt), slows
// to a stop while a piece waits at its stopper and speeds up again when the crane has taken
// it, and animates its belt runs and drive roller. The yard also runs the animation by hand
// while a sand pile rides the belt.
#include <string>

#include "platform/Platform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

class AssamblyLine : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> LineUp, LineDown;
    engine::Ref<engine::SpriteRenderer> Rotor;
    float RotorRadius = 1;
    float PartDist = 0.1f;
    float ScaleAnim = 1.05f;
    float SmoothStartTime = 5;
    engine::Vector3 velocity{};
    engine::Ref<engine::BoxCollider2D> mainCollider;
    engine::Ref<engine::BoxCollider2D> Trigger;
    engine::PhysicsMaterial2D runMaterial{};
    engine::PhysicsMaterial2D StopMaterial{};
    std::string Tag = "CargoItem";
    std::string TagGrapped = "CargoItemGrapped";
    // The stopper trigger's object: the belt listens to its trigger relay at start-up.
    engine::Ref<engine::GameObject> Stopper;

    engine::Vector3 startPosUp{}, startPosDown{};
    float startWidth = 0;
    float CurSpeed = 1;
    bool isCargoOnLine = false;
    bool isManualRun = false;
    engine::Vector3 force{};
    bool toUp = true;
    engine::Vector3 delPos{0, 0.001f, 0};
    float dist = 0;
    engine::Vector3 Deltapos{};

    // Starts the speed change towards 1 (run) or 0 over SmoothStartTime seconds. The belt
    // keeps one ramp: a new target replaces the running ramp; the same target again leaves
    // the running ramp alone (the stopper asks for a stop every physics step while a piece
    // stays in it).
    void setRun(bool run);
    // The belt animates while set (sand transport); the speed is not changed.
    void manualUse(bool run);

    // Stopper relay handlers: a piece at the stopper stops the belt, leaving it starts it.
    void OnTriggerStopperEnter(engine::Collider2D* collision);
    void OnTriggerStopperStay(engine::Collider2D* collision);
    void OnTriggerStopperExit(engine::Collider2D* collision);

    // The running speed ramp, if any, and its target.
    bool isRamping() const { return ramp_.active; }
    float rampTarget() const { return ramp_.target; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnDestroy() override;

  private:
    struct Ramp {
        bool active = false;
        float from = 0, target = 0, t = 0, dt = 0;
    };
    bool isTracked(const engine::Collider2D* c) const;
    void stepRamp();
    void bindStopper();
    void unbindStopper();

    Ramp ramp_;
    bool stopperBound_ = false;
};

}  // namespace rivertow
