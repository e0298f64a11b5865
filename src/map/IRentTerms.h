#pragma once
// What the station window's rent pane tells the level-up pane: the fuel a rent costs per unit
// and how long a rent lasts, at a station level. The pane itself sits with the ship list it
// picks from, above the map; the level-up pane only reads these two tables.
#include <vector>

namespace rivertow {

class IRentTerms {
  public:
    virtual ~IRentTerms() = default;
    // Fuel per unit at each station level.
    virtual const std::vector<int>& RentFuelCosts() const = 0;
    // The rent time in minutes at each station level.
    virtual const std::vector<float>& RentTimes() const = 0;
};

}  // namespace rivertow
