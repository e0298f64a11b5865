#pragma once
// LadleController: the crane head for bulk cargo. Two ladle halves hang on a vertical slider
// under the cart. Closing over sand scoops sand out of the heightfields under the ladle (the
// yard pile, the barge's sand) in 30 small steps; opening pours the load back into whatever
// heightfield lies under it in steps of one thirtieth, and what lands on none goes back to the
// yard pile. The yard reaches the active ladle through LadleController::instance (its help-load
// and the emptying when the crane is released).
#include <vector>

#include "cargo/IManipulator.h"
#include "platform/Platform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"

namespace rivertow {

class Manipulator;

class LadleController : public engine::Component, public IManipulator {
  public:
    // Scoops and pours run in this many steps.
    static constexpr int kSteps = 30;

    inline static LadleController* instance = nullptr;

    engine::Ref<engine::SpriteRenderer> TubeLeft, TubeRight, TubeCenter, LadleLeft, LadleRight, GeneralTube;
    engine::Vector2 MinMaxAngleLadle{};
    engine::Vector2 MinMaxPosLadle{};
    engine::Vector2 MinMaxAngleLRTube{};
    engine::Vector2 MinMaxHeightTubeCenter{};
    engine::Ease AnimTypeLadleOpen = engine::Ease::OutQuad;
    engine::Ease AnimTypeLadleClose = engine::Ease::OutQuad;
    engine::Ease AnimTypeTubeOpen = engine::Ease::OutQuad;
    engine::Ease AnimTypeTubeClose = engine::Ease::OutQuad;
    float OpenTime = 1;
    engine::Ref<engine::GameObject> Adapter;
    engine::Ref<engine::SpriteRenderer> Sand_in_ladle;
    float maxDepthSand = 1;
    float WidthUse = 5;
    float speedMultiply = 1;
    engine::Ref<engine::SliderJoint2D> VerticalSlideJoint;
    DM_cargo::TypeManipulator _type = DM_cargo::TypeManipulator::Ladle;
    std::vector<engine::Ref<engine::ParticleSystem>> Particles;
    // One switch per particle system: whether its emission runs.
    std::vector<bool> Emissions;
    bool _isOpen = false;
    bool _IsCatchStart = false;
    bool isChangingState = false;
    bool isSuitablePlace = false;
    float isSandLoad = 0;
    engine::Ref<engine::Rigidbody2D> mainRB;
    std::vector<engine::Ref<engine::Collider2D>> allCollider;
    engine::Vector3 m_StartPosition{};
    engine::JointMotor2D motor{};
    engine::Vector2 newSizeTube{};

    Manipulator* GeneralManipulator() const;
    void set_GeneralManipulator(Manipulator* m);

    // IManipulator
    void Init(Manipulator* manipulator) override;
    void Open() override;
    void Close() override;
    void move(float velocity) override;
    bool isOpen() const override { return _isOpen; }
    bool isCargo() const override { return isSandLoad > 0; }
    void setAvaiblePos(bool) override {}
    float SpeedMultiplay() const override { return speedMultiply; }
    engine::Vector2 Position() const override;
    DM_cargo::TypeManipulator type() const override { return _type; }
    bool IsEmpty() const override { return !(_IsCatchStart && isSandLoad > 0.0001f); }
    void ResetManipulator() override;

    void addSandInLadle(float sand) { isSandLoad += sand; }
    void OnOffColliders(bool) {}
    void StartVFX();
    void StopVFX();

    // A scoop or pour is running.
    bool isScooping() const { return IsCoroutineRunning(scoop_); }
    bool isPouring() const { return IsCoroutineRunning(pour_); }

    void Reflect(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnDestroy() override;

  private:
    engine::Routine Scooping();
    engine::Routine Pouring();
    void setEmissions(bool on);
    void arrived(bool open);
    float stepWait() const { return OpenTime / 35.0f; }

    engine::Ref<Manipulator> _generalManipulator;
    engine::Coroutine scoop_, pour_;
};

}  // namespace rivertow
