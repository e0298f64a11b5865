#pragma once
// A towed voyage from the shipped data, on the shipped-voyage rig: the fixture water of
// tests/fixtures/simulation/tow.json,
// a barge model with solid pieces tethered on its deck (or its tanks), and the ship record's
// tug model carrying the fixture rope tests/fixtures/simulation/tow_rope.json, set up the way
// the spawners do it. The sea is made calm or stormy for the whole route. Shared by the tow
// tests and the barge benchmark.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cargo/CargoItem.h"
#include "cargo/FluidContainer.h"
#include "cargo/PlatformController.h"
#include "simulation/CableComponent.h"
#include "support/ShippedVoyageRig.h"

namespace simtest {

using namespace rivertow;

inline constexpr float kTowFrame = 1.0f / 60;

enum class Sea { Calm, Storm };

// Every weather preset of the water made calm (the lowest waves) or stormy (high, close,
// fast waves), so the whole route has that sea.
inline void SetSea(WeatherController& w, Sea sea) {
    for (auto& p : w.Presets) {
        if (sea == Sea::Calm) {
            p.Weather.height = 0.05f;
            p.Waves.height = 0.3f;
            p.Waves.frequency = 0.08f;
            p.Waves.range = 80;
            p.Waves.speed = 4;
        } else {
            p.Weather.height = 0.5f;
            p.Waves.height = 2.4f;
            p.Waves.frequency = 0.14f;
            p.Waves.range = 28;
            p.Waves.speed = 6;
        }
        p.Deficulty = sea == Sea::Calm ? 0.0f : 1.0f;
    }
}

// The tow: the shipped data, the fixture water, a barge model with solid pieces tethered on
// its deck, and a tug model carrying the fixture rope, set up the way the spawners do it.
struct Tow : rigs::SceneRig {
    DataManager* data = nullptr;
    WeatherController* weather = nullptr;
    ShipController* ship = nullptr;
    PlatformController* barge = nullptr;
    CableComponent* rope = nullptr;
    std::vector<CargoItem*> pieces;
    std::vector<float> startLocalX;
    int cracks = 0;
    float maxLift = 0;                    // highest rise of a piece above its resting height
    static constexpr float restY = 0.6f;  // a piece's centre at rest on the deck (barge frame)

    // `count` pieces of the model `piece` in rows of `perRow` (0: one row) over `span` units of
    // deck, `rowHeight` apart.
    bool Build(std::uint64_t seed, Sea sea, const std::string& bargeModel, const std::string& piece,
               int count, std::string* error, int perRow = 0, float span = 8.4f, float rowHeight = 0.6f) {
        auto fail = [&](const std::string& e) {
            if (error) *error = e;
            return false;
        };
        StartEngine(VoyageSetup(seed));
        data = MakeVoyageStore(*this, 3000, 150);
        if (BuildFixture("simulation/tow.json", error).empty()) return false;
        auto* waterGo = engine::GameObject::Find("Water");
        auto* camGo = engine::GameObject::Find("Main Camera");
        auto* shipSpawn = engine::GameObject::Find("ShipSpawn");
        auto* bargeSpawn = engine::GameObject::Find("BargeSpawn");
        if (!waterGo || !camGo || !shipSpawn || !bargeSpawn) return fail("fixture scene objects missing");
        weather = waterGo->GetComponent<WeatherController>();
        if (!weather) return fail("no weather");
        SetSea(*weather, sea);

        // The barge and its load.
        auto* bgo = eng->Instantiate(bargeModel, bargeSpawn->transform()->position(), 0);
        if (!bgo) {
            std::string logs;
            for (const auto& line : engine::Log::Captured()) logs += "\n" + line.text;
            return fail("barge model " + bargeModel + " missing" + logs);
        }
        barge = bgo->GetComponent<PlatformController>();
        if (!barge) return fail("barge model without a barge controller");
        barge->Init(data);
        engine::Rigidbody2D* main = barge->getGeneralRB() ? barge->getGeneralRB()->body.get() : nullptr;
        if (!main) return fail("barge without a main body");
        if (perRow <= 0) perRow = std::max(1, count);
        const float spacing = span / static_cast<float>(perRow);
        for (int i = 0; i < count; ++i) {
            // Made at the root and then parented: a body instantiated straight under a
            // moving body is dragged along by it instead of simulating on its own.
            auto* go = eng->Instantiate(piece);
            CargoItem* ci = go ? go->GetComponent<CargoItem>() : nullptr;
            if (!ci) return fail("cargo model " + piece + " missing");
            go->transform()->SetParent(main->transform(), false);
            const float x = -span / 2 + spacing * (static_cast<float>(i % perRow) + 0.5f);
            go->transform()->set_localPosition({x, 0.62f + rowHeight * static_cast<float>(i / perRow), 0});
            ci->platformController = engine::Ref<PlatformController>(barge);
            ci->AutoJoint(true);
            ci->Init(true, 1.0f);
            ci->isOnPlatform = true;
            barge->Cargos.emplace_back(ci);
            pieces.push_back(ci);
            startLocalX.push_back(x);
        }

        // The tug with its rope.
        DM_ship* record = data->getShip(data->player.CurrentShip);
        if (!record) return fail("ship record missing");
        auto* go = eng->Instantiate(record->prefab, shipSpawn->transform()->position(), 0);
        if (!go) return fail("ship prefab " + record->prefab + " missing");
        ship = go->GetComponent<ShipController>();
        if (!ship) return fail("ship prefab without a tug controller");
        std::vector<engine::GameObject*> ropeRoots = BuildFixture("simulation/tow_rope.json", error);
        if (ropeRoots.empty()) return false;
        for (auto* r : ropeRoots) r->transform()->SetParent(go->transform(), false);  // on the tug's stern
        rope = ropeRoots[0]->GetComponent<CableComponent>();
        if (!rope) return fail("rope fixture without a rope");
        ship->Rope = engine::Ref<engine::Component>(rope);
        rope->onCrackCable().Add([this] { ++cracks; });
        ship->set_Heals(record->currentHeals);
        ship->Init(data, barge, record);
        if (!ship->isInit || !rope->isInit) return fail("tug or rope not initialised");
        FollowAndPilot(camGo, ship->getGeneralRB()->body->transform(), ship);
        return true;
    }

    engine::Rigidbody2D* bargeMain() const { return barge->getGeneralRB()->body.get(); }
    void Frames(int n) { Step(n, kTowFrame); }
    // Drives under full throttle for the given seconds, watching how far the pieces rise off
    // the deck once the first 5 s of settling are over.
    void Drive(float seconds) {
        ship->set_UIPower(1);
        const int n = static_cast<int>(seconds * 60);
        for (int f = 0; f < n; ++f) {
            Frames(1);
            if (f < 5 * 60) continue;
            for (auto* p : pieces)
                if (p && p->transform()->parent() == bargeMain()->transform())
                    maxLift = std::max(maxLift, p->transform()->localPosition().y - restY);
        }
    }
    float HealthLoss() const {
        float loss = 0;
        for (auto* p : pieces) loss += p && p->hpBar ? 100 - p->hpBar->Heals() : 100;
        return loss;
    }
    int Aboard() {
        int n = 0;
        for (auto& c : barge->Cargos)
            if (c && !c->broken) ++n;
        return n;
    }
    // The largest distance a piece slid along the deck (barge frame).
    float MaxSlide() const {
        float m = 0;
        engine::Transform* t = bargeMain()->transform();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!pieces[i]) continue;
            const float x = t->InverseTransformPoint(pieces[i]->transform()->position()).x;
            m = std::max(m, std::fabs(x - startLocalX[i]));
        }
        return m;
    }
};

}  // namespace simtest
