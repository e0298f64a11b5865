#pragma once
// The tug's fuel as the bank panel shows it. The tug lives above the panels and implements
// this, so a panel follows the fuel without knowing the tug.
#include "platform/Event.h"

namespace rivertow {

class IShipFuelSource {
  public:
    virtual ~IShipFuelSource() = default;
    // Raised with the new fuel level on every change.
    virtual engine::Event<float>& FuelChanged() = 0;
    // The fuel in the tank now.
    virtual float CurrentFuel() const = 0;
};

}  // namespace rivertow
