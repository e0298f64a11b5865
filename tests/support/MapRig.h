#pragma once
// A small river map built in code on a store rig: stations on a line joined by rivers, a
// finder, a drawer, a controller and a data store that is never started (only its records are
// used).
#include <gtest/gtest.h>

#include <vector>

#include "core/DataManager.h"
#include "map/Map_path_finder.h"
#include "map/Map_river.h"
#include "map/Map_rivers_drawer.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "platform/Transform.h"
#include "support/StoreRig.h"

namespace maptest {

using namespace rivertow;

class MapWorld : public rigs::RigTest<rigs::StoreRig> {
  protected:
    void SetUp() override {
        rigs::EngineSetup s;
        s.dataDir = engine::EngineOptions{}.dataDir;
        s.fixedClock = s.prefsInMemory = false;
        StartEngine(s);
        store = MakeRecordsOnlyStore("Store");  // records only: the store never loads or saves
        store->regions = {{"forest", region_type::Forest, 0, 0.0f, {}},
                          {"mountain", region_type::Mountain, 3, 50.0f, {}}};
        auto* mapGo = engine::GameObject::Create("Map");
        finder = mapGo->AddComponent<Map_path_finder>();
        drawer = mapGo->AddComponent<Map_rivers_drawer>();
        ctrl = mapGo->AddComponent<Map_stantions_controller>();
        ctrl->Path_finder = finder;
        ctrl->Path_Drawer = drawer;
        ctrl->data = store;
    }

    Map_stantion* Station(int id, engine::Vector3 pos, region_type region = region_type::Forest) {
        auto* go = engine::GameObject::Create("st" + std::to_string(id));
        go->transform()->set_position(pos);
        auto* s = go->AddComponent<Map_stantion>();
        s->id_data = id;
        s->region = region;
        ctrl->Stantions.push_back(s);
        return s;
    }
    // A river from a to b drawn from a's position; `points` are relative to a.
    Map_river* River(Map_stantion* a, Map_stantion* b, std::vector<engine::Vector3> points,
                     int switchAt = -1) {
        auto* go = engine::GameObject::Create("river");
        go->transform()->set_position(a->transform()->position());
        auto* r = go->AddComponent<Map_river>();
        r->Start = a;
        r->Finish = b;
        r->points = std::move(points);
        r->PointToSwitchRegion = switchAt;
        drawer->Rivers.push_back(r);
        a->connections.push_back({b, r});
        b->connections.push_back({a, r});
        return r;
    }

    Map_path_finder* finder = nullptr;
    Map_rivers_drawer* drawer = nullptr;
    Map_stantions_controller* ctrl = nullptr;
};

// Three stations on a line: 1 (forest) - 2 (forest) - 3 (mountain). River 1-2 is 10 map
// units long without a lock; river 2-3 is 10 long with its lock 3 units from station 2.
class ThreeStations : public MapWorld {
  protected:
    void SetUp() override {
        MapWorld::SetUp();
        s1 = Station(1, {0, 0, 0});
        s2 = Station(2, {10, 0, 0});
        s3 = Station(3, {20, 0, 0}, region_type::Mountain);
        r12 = River(s1, s2, {{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
        r23 = River(s2, s3, {{0, 0, 0}, {3, 0, 0}, {10, 0, 0}}, 1);
    }
    Map_stantion *s1 = nullptr, *s2 = nullptr, *s3 = nullptr;
    Map_river *r12 = nullptr, *r23 = nullptr;
};

}  // namespace maptest
