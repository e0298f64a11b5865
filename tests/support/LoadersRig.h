#pragma once
// A small loading yard for the head and instant-load tests: a data store with one station and
// a mission, the yard (set up by hand, without the scene's start-up), a barge, the crane and
// one head object under it. Pieces come from tests/fixtures/loaders/prefabs.
#include <functional>
#include <string>

#include "cargo/CargoLoadSpawner.h"
#include "cargo/Manipulator.h"
#include "cargo/SandShaderController.h"
#include "core/DataManager.h"
#include "support/BargeRig.h"
#include "support/WaterRig.h"

namespace loaderstest {

constexpr float kFrame = 0.02f;  // one physics step per frame

struct Yard {
    rivertow::DataManager* dm = nullptr;
    rivertow::CargoLoadSpawner* yard = nullptr;
    rivertow::Manipulator* crane = nullptr;
    simtest::BargeRig barge;
    rivertow::DM_stantion* station = nullptr;
    rivertow::DM_cargo* cargo = nullptr;
};

class LoadersFixture : public simtest::SimFixture {
  protected:
    // The loaders' own fixture data (piece models) instead of the game's.
    void SetUp() override { StartEngine(simtest::SimSetup(std::string(RIVERTOW_FIXTURES_DIR) + "/loaders")); }

    // The store holds cargo `cargo` (its kind and head given) at station 0 with `stock`
    // units, plus 10 units of the fuel cargo; the mission loads `cargo` from station 0.
    Yard MakeYard(int cargoId, rivertow::DM_cargo::TypePhysic kind, rivertow::DM_cargo::TypeManipulator head,
                  float stock, const std::function<void(rivertow::DM_cargo&)>& tune = {}) {
        Yard y;
        y.dm = MakeStore(1500, [&](rivertow::DataManager& d) {
            rivertow::DM_cargo c;
            c.id = cargoId;
            c.PhysicType = kind;
            c.ManipulatorType = head;
            c.prefab = {"loaders/crate"};
            c.maxRow = 3;
            c.maxRowPlatform = 3;
            if (tune) tune(c);
            d.cargos.push_back(c);
            rivertow::DM_stantion s;
            s.id = 0;
            s.Inventory = {{cargoId, stock}, {d.id_cargo_fuel, 10}};
            d.stantions.push_back(s);
            d.player.mission.StartStantionID = 0;
            d.player.mission.EndStantionID = 1;
            d.player.mission.idCargo = cargoId;
            d.player.mission.Count = stock;
        });
        y.station = y.dm->getStantion(0);
        y.cargo = y.dm->getCargo(cargoId);
        y.barge = simtest::MakeBarge();
        y.barge.pc->LoadCapacity = 1000;

        auto* yardGo = engine::GameObject::Create("Yard");
        y.yard = yardGo->AddComponent<rivertow::CargoLoadSpawner>();
        y.yard->_data = y.dm;
        y.yard->dm_cargo = y.cargo;
        y.yard->_StartStantion = y.station;
        y.yard->Ftype = kind;
        y.yard->Mtype = head;
        y.yard->countCargos = static_cast<int>(stock);
        y.yard->_platformController = y.barge.pc;
        return y;
    }

    // A heightfield of 128 columns, 4 units wide (scale 4 x 1: Depth 4), every column at
    // `height`; a flat curve spreads an amount evenly over the columns it covers.
    rivertow::SandShaderController* MakeSand(const char* name, float x, float height) {
        auto* go = engine::GameObject::Create(name);
        go->set_tag("CargoItem");
        go->transform()->set_position({x, 0, 0});
        go->transform()->set_localScale({4, 1, 1});
        auto* s = go->AddComponent<rivertow::SandShaderController>();
        s->Curve = engine::AnimationCurve::Constant(0, 1, 1);
        s->WidthSandImage = 4;
        s->BorderProgress = 10;
        s->setParts(std::vector<float>(rivertow::SandShaderController::kColumns, height));
        s->Init(false, false);
        return s;
    }

    // The crane with one head object; Init picks the head whose type matches the yard's.
    rivertow::Manipulator* MakeCrane(Yard& y, engine::GameObject* head) {
        auto* go = engine::GameObject::Create("Crane");
        auto* crane = go->AddComponent<rivertow::Manipulator>();
        crane->Spawner = y.yard;
        crane->Manipulators = {engine::Ref<engine::GameObject>(head)};
        crane->Init();
        y.crane = crane;
        return crane;
    }

    // The sand in a field in the units the crane's UseSand moves: the column sum times Depth.
    static float Volume(const rivertow::SandShaderController* s) {
        float sum = 0;
        for (float h : s->getParts()) sum += h;
        return sum * s->Depth;
    }
};

}  // namespace loaderstest
