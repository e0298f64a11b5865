#pragma once
// What the water and the tug need of their neighbours, as interfaces: the barge
// (`PlatformController`), the tow rope (`CableComponent`), the damage effects
// (`ShipDamageAnimator`), the propeller jet (`ShipJetController`), the region backgrounds
// (`ParallaxController`) and the instrument panel (`ShipController_UI`). Those components
// implement these; the simulation reaches them only through these calls and guards for their
// absence (a tug without a rope still sails, a voyage without backgrounds has no rain effect).
#include <functional>
#include <vector>

#include "platform/Platform.h"
#include "simulation/PhysicsPoint.h"

namespace rivertow {

class DataManager;
class ShipController;
class ShadowObject;

// The towed barge, as the water hub and the tug's automatic stop see it.
class IPlatform {
  public:
    virtual ~IPlatform() = default;
    // The hull's buoyancy points (`PlatformController::Bodys`).
    virtual const std::vector<PhysicsPointPtr>& PlatformBodys() const = 0;
    // The barge's middle point (`PlatformController::middlePoint`); may be null.
    virtual engine::Transform* PlatformMiddlePoint() const = 0;
    // The barge as a shadow caster (it derives from ShadowObject).
    virtual ShadowObject* PlatformShadow() = 0;
    // Total mass of barge and load (`m_AllMass`).
    virtual float PlatformAllMass() const = 0;
    // The last hull body, braked by the automatic stop; may be null.
    virtual engine::Rigidbody2D* PlatformLastBody() const = 0;
    // Bodies of the solid cargo pieces on the barge, first piece first.
    virtual std::vector<engine::Rigidbody2D*> PlatformCargoBodies() const = 0;
    // The main hull point the tow rope pulls (`PlatformController::getGeneralRB`); may be null.
    virtual PhysicsPointPtr PlatformGeneralPoint() const = 0;
    // Where the rope is fastened on the barge (`PlatformController::RopePoint`); may be null.
    virtual engine::Transform* PlatformRopePoint() const = 0;
    // The rope's pull passed to the cargo tethers (`PlatformController::setJoint`).
    virtual void PlatformSetJoint(float closeness, float winchForce) = 0;
    // Raised when a cargo piece on the barge is damaged; null when the barge has no such event.
    virtual engine::Event<>* PlatformCargoDamage() { return nullptr; }
    // The mass a solid cargo piece had when loaded (the first piece's); 0 without cargo.
    virtual float PlatformFirstCargoOriginMass() const { return 0; }
};

// One winch drum of the rope (`CableComponent::EndCircle` entry).
struct CableDrum {
    engine::Ref<engine::GameObject> circle;  // the drum object; null when missing
    int id_data = 0;                         // the rope record this drum takes
};

// The tow rope and winch, as the tug sees it.
class ICableComponent {
  public:
    virtual ~ICableComponent() = default;
    virtual void Init(DataManager* data, ShipController* ship, IPlatform* platform, float kRopeHeals) = 0;
    virtual void setLenght(float value) = 0;
    // The drum list, lowest level first.
    virtual std::vector<CableDrum>& EndCircle() = 0;
    virtual void set_CurrentEndCircleID(int index) = 0;
    virtual void set_SpeedRolling(float on, float off) = 0;
    virtual float MaxForceForIndicator() const = 0;
    virtual void set_MaxForceForIndicator(float v) = 0;
    virtual void set_timeToBroke(float v) = 0;
    virtual void set_WinchForce(float v) = 0;
    // Raised when the rope breaks, and with a damage amount when the winch is overloaded.
    virtual engine::Event<>& onCrackCable() = 0;
    virtual engine::Event<float>& onRopeOverPower() = 0;
};

// Hull damage effects.
class IShipDamageAnimator {
  public:
    virtual ~IShipDamageAnimator() = default;
    virtual void ShipDamage(float damage, bool isHeat) = 0;
    virtual void RopeDamaged(float damage) = 0;
};

// The propeller jet effect.
class IShipJet {
  public:
    virtual ~IShipJet() = default;
    virtual void set_timer(float t) = 0;
    virtual void set_Force(float f) = 0;
};

// The region backgrounds' rain-and-fog switch.
class IParallax {
  public:
    virtual ~IParallax() = default;
    virtual void StartEffect() = 0;
    virtual void StopEffect() = 0;
};

// The in-voyage instrument panel, as the tug's heating reads it.
class IShipControllerUIPanel {
  public:
    virtual ~IShipControllerUIPanel() = default;
    // The cooling slider is active and enabled (the engine then heats at the normal rate).
    virtual bool IsCoolingSliderActive() const = 0;
    // True while no wave set has been accepted yet.
    virtual bool IsSafeZone() const { return false; }
    // The boost gauge's green band centre; -1 hides the bands.
    virtual void SetWaveZones(float) {}
    // The wave-boost script registers itself, so the tutorial can reach it through the panel.
    virtual void SetBustScript(engine::Component*) {}
    // Raised with true when the throttle button goes down and false when it comes up; null
    // for a panel without one.
    virtual engine::Event<bool>* ThrottleButton() { return nullptr; }
};

// The gameplay camera's zoom, as the ship's sounds hear it.
class IGameplayCamera {
  public:
    virtual ~IGameplayCamera() = default;
    // The smallest (x) and largest (y) view size.
    virtual engine::Vector2 OrtoLimits() const = 0;
    // Raised with the new view size whenever it changes.
    virtual engine::Event<float>& OrtoChanged() = 0;
};

}  // namespace rivertow
