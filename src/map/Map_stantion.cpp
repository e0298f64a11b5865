#include "map/Map_stantion.h"

#include "map/Map_river.h"
#include "platform/Fields.h"

namespace rivertow {

void Map_stantion::setConnection(const std::vector<Map_river*>& rivers) {
    connections.clear();
    for (Map_stantion* other : connected_stantion)
        for (Map_river* r : rivers)
            if ((r->Start == this && r->Finish == other) || (r->Start == other && r->Finish == this))
                connections.push_back({other, r});
}

void Map_stantion::Reflect(engine::FieldVisitor& v) {
    v.field("id_data", id_data);
}

REGISTER_COMPONENT(Map_stantion) {}

}  // namespace rivertow
