#pragma once
// What the station window's rent pane tells the map's side of the window: the fuel a rent
// costs per unit and how long a rent lasts, at a station level (for the level-up pane), and
// the silver a rent starts at (for the window's badges). The pane itself sits with the ship
// list it picks from, above the map; the map only reads these.
#include <vector>

namespace rivertow {

class IRentTerms {
  public:
    virtual ~IRentTerms() = default;
    // Fuel per unit at each station level.
    virtual const std::vector<int>& RentFuelCosts() const = 0;
    // The rent time in minutes at each station level.
    virtual const std::vector<float>& RentTimes() const = 0;
    // The silver price of starting a rent.
    virtual int RentSilverCost() const = 0;
};

}  // namespace rivertow
