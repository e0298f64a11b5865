#pragma once
// A towed voyage from the shipped data: the fixture water of tests/fixtures/simulation/tow.json,
// a barge model with solid pieces tethered on its deck (or its tanks), and the ship record's
// tug model carrying the fixture rope tests/fixtures/simulation/tow_rope.json, set up the way
// the spawners do it. The sea is made calm or stormy for the whole route. Shared by the tow
// tests and the barge benchmark.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VoyageRig.h"
#include "cargo/CargoItem.h"
#include "cargo/FluidContainer.h"
#include "cargo/PlatformController.h"
#include "simulation/CableComponent.h"

namespace simtest {

using namespace rivertow;

inline constexpr float kTowFrame = 1.0f / 60;

enum class Sea { Calm, Storm };

// Every weather preset of the water made calm (the lowest waves) or stormy (high, close,
// fast waves), so the whole route has that sea.
void SetSea(WeatherController& w, Sea sea) {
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
struct Tow {
    std::unique_ptr<engine::Engine> eng;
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
        engine::PlayerPrefs::Close();
        engine::WallClock::SetFixed(1'773'502'200LL * 1'000'000, 0);
        engine::EngineOptions opts;
        opts.dataDir = RIVERTOW_DATA_DIR;
        opts.fixedDeltaTime = 0.02f;
        opts.seed = seed;
        eng = std::make_unique<engine::Engine>(opts);
        engine::Random::InitState(seed);

        auto* store = engine::GameObject::Create("Data");
        store->SetActive(false);
        data = store->AddComponent<DataManager>();
        data->dataFile = "gamedata/gamedata.json";
        store->SetActive(true);
        data->player.Fuel = 150;
        DM_track::TrackPart leg;
        leg.Distance = 3000;
        leg.ToChangeDistance = -1;
        leg.id_finish = -1;
        data->player.Track.Parts = {leg};
        if (!data->Tutorial.Branches.empty()) data->Tutorial.Branches[0].isComplited = true;

        auto scene = engine::SceneLoader::ReadJsonFile(RIVERTOW_FIXTURES_DIR "/simulation/tow.json");
        if (!scene) return fail("fixture scene missing");
        std::vector<engine::GameObject*> roots;
        if (!engine::SceneLoader::Build((*scene)["objects"], "tow.json", eng->activeScene(), nullptr, roots))
            return fail("fixture scene does not build");
        for (auto* r : roots) eng->awakeAndEnable(r);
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
        auto ropeData = engine::SceneLoader::ReadJsonFile(RIVERTOW_FIXTURES_DIR "/simulation/tow_rope.json");
        if (!ropeData) return fail("rope fixture missing");
        std::vector<engine::GameObject*> ropeRoots;
        if (!engine::SceneLoader::Build((*ropeData)["objects"], "tow_rope.json", eng->activeScene(), nullptr,
                                        ropeRoots) ||
            ropeRoots.empty())
            return fail("rope fixture does not build");
        for (auto* r : ropeRoots) {
            eng->awakeAndEnable(r);
            r->transform()->SetParent(go->transform(), false);  // placed on the tug's stern
        }
        rope = ropeRoots[0]->GetComponent<CableComponent>();
        if (!rope) return fail("rope fixture without a rope");
        ship->Rope = engine::Ref<engine::Component>(rope);
        rope->onCrackCable().Add([this] { ++cracks; });
        ship->set_Heals(record->currentHeals);
        ship->Init(data, barge, record);
        if (!ship->isInit || !rope->isInit) return fail("tug or rope not initialised");
        auto* follow = camGo->AddComponent<simtest::CameraFollow>();
        follow->target = engine::Ref<engine::Transform>(ship->getGeneralRB()->body->transform());
        camGo->AddComponent<simtest::CoolingPilot>()->ship = engine::Ref<ShipController>(ship);
        return true;
    }

    engine::Rigidbody2D* bargeMain() const { return barge->getGeneralRB()->body.get(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame(kTowFrame);
    }
    // Drives under full throttle for the given seconds.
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

    ~Tow() {
        eng.reset();
        engine::WallClock::UseSystem();
        engine::PlayerPrefs::Close();
    }
};

}  // namespace simtest
