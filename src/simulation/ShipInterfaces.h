#pragma once
// The tug's three faces: `IShip` (manual control and the automatic-stop target),
// `IShipControllerUI` for the control bindings, `IShipControllerPhysic` for the physics part,
// and the two listener interfaces `IShipUI` / `IShipPhysic` that the tug updates.
#include "platform/Math.h"

namespace rivertow {

class IShipUI {
  public:
    virtual ~IShipUI() = default;
    virtual void ShipUIUpdate() = 0;
};

class IShipPhysic {
  public:
    virtual ~IShipPhysic() = default;
    virtual void ShipPhysUpdate() = 0;
};

class IShip {
  public:
    virtual ~IShip() = default;
    virtual bool ManualControll() const = 0;
    virtual void set_ManualControll(bool value) = 0;
    // Target x of the automatic stop; a positive value arms it.
    virtual float PointToMove() const = 0;
    virtual void set_PointToMove(float value) = 0;
};

class IShipControllerUI : public virtual IShip {
  public:
    virtual float UIPower() const = 0;
    virtual void set_UIPower(float value) = 0;
    virtual float UIRope() const = 0;
    virtual void set_UIRope(float value) = 0;
    virtual float UICurrentSpeed() const = 0;
    virtual void ShipUIInit(IShipUI* shipUI) = 0;
    virtual void ShipUIDelete(IShipUI* shipUI) = 0;
};

class IShipControllerPhysic : public virtual IShip {
  public:
    virtual float PhysPower() const = 0;
    virtual void set_PhysSpeed(float value) = 0;
    // The whole target: x the target, y = 1 armed (the float form's vector twin).
    virtual engine::Vector3 PointToMoveVector() const = 0;
    virtual void set_PointToMoveVector(engine::Vector3 value) = 0;
    virtual void ShipPhysInit(IShipPhysic* shipPhysic) = 0;
    virtual void ShipPhysDelete(IShipPhysic* sPhysic) = 0;
};

}  // namespace rivertow
