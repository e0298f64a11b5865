#pragma once
// A station on the river map: its data-store id, its region and its river connections
// (the station graph the route search walks).
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Component.h"

namespace rivertow {

class Map_river;

class Map_stantion : public engine::Component {
  public:
    struct RiverConnect {
        Map_stantion* Stantion = nullptr;
        Map_river* river = nullptr;
    };

    int id_data = 0;
    region_type region = region_type::Forest;
    std::vector<RiverConnect> connections;
    std::vector<Map_stantion*> connected_stantion;
    bool circleActive = false;  // the selection circle

    void setCircle(bool active) { circleActive = active; }

    // Rebuilds `connections` from `connected_stantion`: one connection for every river of
    // `rivers` that joins this station and the neighbour, in either order.
    void setConnection(const std::vector<Map_river*>& rivers);

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
