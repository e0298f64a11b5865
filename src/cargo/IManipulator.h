#pragma once
// IManipulator: what the crane (Manipulator) asks of the head hanging from its cart. One head
// object per cargo kind sits under the crane; the crane activates the one whose `type` matches
// the mission cargo's crane kind and drives it each physics step.
//
//   head        type          isOpen                       isCargo         IsEmpty()
//   grab        Manipulator   jaws open (target state)     pieces held     not (caught and held)
//   hook        Crane         hook free                    piece hooked    hook free
//   ladle       Ladle         ladle open                   load > 0        not (closed, load > 0.0001)
//   tube        Tube          flowing                      not flowing     flowing
#include "core/records/DM_cargo.h"
#include "platform/Math.h"

namespace rivertow {

class Manipulator;

class IManipulator {
  public:
    virtual ~IManipulator() = default;

    // Called once by the crane for the head that suits the cargo; the head keeps the crane
    // and readies itself.
    virtual void Init(Manipulator* manipulator) = 0;
    // Release the load (grab, hook), pour (ladle), start the flow (tube).
    virtual void Open() = 0;
    // Take a load (grab, hook), scoop (ladle), stop the flow (tube).
    virtual void Close() = 0;
    // Vertical motion for this physics step: the joystick's vertical component times the
    // crane's speed.
    virtual void move(float velocity) = 0;
    virtual bool isOpen() const = 0;
    virtual bool isCargo() const = 0;
    // The crane entered (true) or left (false) a place where the head can deliver.
    virtual void setAvaiblePos(bool avaible) = 0;
    // The head's speed factor, copied to the cart.
    virtual float SpeedMultiplay() const = 0;
    virtual engine::Vector2 Position() const = 0;
    virtual DM_cargo::TypeManipulator type() const = 0;
    // The head holds nothing it could still deliver.
    virtual bool IsEmpty() const = 0;
    // Back to the start position and rotation.
    virtual void ResetManipulator() = 0;
};

}  // namespace rivertow
