// The fuel port's generation tick with both generation runs going and ten ship rents running,
// one at each of ten stations: the generator's tick (both timers and the daily refill check)
// and the once-a-second refresh of the ten rent rows, as the map runs it every second
// (goal: within 0.1 ms).
//
//   port_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <vector>

#include "core/DataManager.h"
#include "map/GenerateFuelEnegry.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "progression/RentList_Item.h"
#include "support/PortRig.h"

using namespace rivertow;

namespace {

constexpr int kRents = 10;

struct World : rigs::PortRig {
    std::vector<RentList_Item*> rows;

    World() {
        rigs::EngineSetup setup;
        setup.capture = false;
        StartEngine(setup);
        MakePort([](DataManager& d) {
            for (int i = 0; i < kRents; ++i) {
                AddStation(d, 100 + i, 3);
                DM_ship s;
                s.id = i;
                s.isOpen = true;
                s.isBusy = true;
                d.ships.push_back(s);
            }
        });
        for (int i = 0; i < kRents; ++i) {
            DM_rent r;
            r.id_data = i;
            r.id_stantion = 100 + i;
            r.Data_start = DateTime::Now();
            r.Data_end = r.Data_start.AddMinutes(120);
            r.ProfitGold = 300;
            store->AddRent(r);
        }
        gen->StartFuelTimer();
        gen->StartEnergyTimer();
        Minutes(15);  // both runs have paid their unit: the ticks that follow only count down
        Tick();
        for (const DM_rent& r : store->Rents) {
            auto* go = engine::GameObject::Create("Row");
            go->SetActive(false);
            auto* row = go->AddComponent<RentList_Item>();
            auto* text = engine::GameObject::Create("Timer", go->transform());
            engine::RectTransform::Of(text);
            row->TimerText = text->AddComponent<engine::Text>();
            auto* profit = engine::GameObject::Create("Profit", go->transform());
            engine::RectTransform::Of(profit);
            row->ProgressProfit = profit->AddComponent<engine::Text>();
            row->ProfitSlider = profit->AddComponent<engine::Slider>();
            go->SetActive(true);
            row->Set(r, store);
            rows.push_back(row);
        }
    }
    ~World() { DataManager::instance = nullptr; }
};

void BM_GenerationTickWithTenRents(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.gen->RewardTimer(w.Player().StartTimerEnergy, GenerateFuelEnegry::TimerType::Energy);
        w.gen->RewardTimer(w.Player().StartTimerFuel, GenerateFuelEnegry::TimerType::Fuel);
        w.gen->CountReset();
        for (RentList_Item* row : w.rows) row->UpdateValue();
        benchmark::ClobberMemory();
    }
    if (!w.Player().StartTimerFuel.IsSet() || w.store->Rents.size() != kRents)
        state.SkipWithError("the runs or the rents ended during the benchmark");
}
BENCHMARK(BM_GenerationTickWithTenRents)->Unit(benchmark::kMicrosecond);

}  // namespace
