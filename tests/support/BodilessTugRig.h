#pragma once
// A tug without bodies: hull points that are plain transforms, enough for the parts of the
// water and the tug that only read positions (wave search, wave life, weather switch, the
// tug's state machines).
#include <vector>

#include "simulation/ShipController.h"
#include "simulation/ShipPhysic.h"

namespace simtest {

struct BodilessTug {
    engine::GameObject* go = nullptr;
    rivertow::ShipController* ship = nullptr;
    std::vector<engine::Transform*> points;

    void moveTo(float x) {
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i]->set_position({x + static_cast<float>(i) - 2.0f, 0, 0});
    }
};

inline BodilessTug MakeBodilessTug(float x = 0, int bodies = 5) {
    BodilessTug t;
    t.go = engine::GameObject::Create("Tug");
    t.ship = t.go->AddComponent<rivertow::ShipController>();
    for (int i = 0; i < bodies; ++i) {
        auto* p = engine::GameObject::Create("Body" + std::to_string(i), t.go->transform());
        auto pt = std::make_shared<rivertow::PhysicsPoint>();
        pt->point = engine::Ref<engine::Transform>(p->transform());
        t.ship->Bodys.push_back(pt);
        t.points.push_back(p->transform());
    }
    t.moveTo(x);
    return t;
}

}  // namespace simtest
