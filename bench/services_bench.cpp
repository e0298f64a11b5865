// The platform services' own work on the shipped game data. Target: within 5 ms each.
//
//   ApplyRemoteDocument   a full remote-configuration document (every offer, every level of the
//                         power station, every cargo, every gold-for-adverts sequence and both
//                         port limits) parsed, checked and applied to the store
//   ReplanNotifications   cancel-all and the whole re-plan: designer messages, a long rent list
//                         (one per station), the shop timer, the port reset and its fuel
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/PlayerPrefs.h"
#include "platform/WallClock.h"
#include "services/PushNotification.h"
#include "services/RemoteConfigScript.h"

namespace {

using namespace engine;

// Measures two services against a store on the shipped data, with the clock held still. Each
// benchmark builds its own World, so changes to one store do not reach the other. The
// remote-configuration benchmark derives a document from the store itself and feeds it back
// through CheckData(). The notification benchmark fills the store with rents and timers, then has
// RegisterPushes() plan them into a recording service. Both look at the outcome after the loop and
// report an error if too little was done, so a fast run that skipped the work does not pass as a
// result.
struct World {
    std::unique_ptr<Engine> eng;
    rivertow::DataManager* store = nullptr;

    World() {
        Log::SetConsole(false);
        PlayerPrefs::Close();
        // The clock is fixed before the engine and store exist, so times taken from Now() are the
        // same in every run. The LL suffix makes the multiplication 64-bit; the product would not
        // fit in 32 bits.
        WallClock::SetFixed(1'773'502'200LL * 1'000'000, 0);
        EngineOptions o;
        o.dataDir = RIVERTOW_DATA_DIR;
        eng = std::make_unique<Engine>(o);
        auto* go = GameObject::Create("DataManager");
        // Inactive until dataFile is set, so that the store does not start without it.
        go->SetActive(false);
        store = go->AddComponent<rivertow::DataManager>();
        store->dataFile = "gamedata/gamedata.json";
        go->SetActive(true);
        eng->Frame(1.0f / 60);
    }
    ~World() {
        // The engine is taken down while the clock is still fixed; system time returns only
        // afterwards.
        eng.reset();
        WallClock::UseSystem();
    }
};

// A document that touches every record the shipped data holds.
std::string FullDocument(const rivertow::DataManager& d) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& o : d.Offers) {
        // Made an array explicitly, so an offer without rewards yields [] and not null.
        nlohmann::json rewards = nlohmann::json::array();
        for (const auto& r : o.m_Rewards)
            rewards.push_back({{"Type", static_cast<int>(r.Type)}, {"Value", r.Value + 1}});
        // The first push_back turns the missing key into an array; with no offers the document has
        // no "Offers" key. Braced pairs that start with a string become a JSON object.
        doc["Offers"].push_back({{"ID", o.ID},
                                 {"StartTime", o.PeriodStartTime},
                                 {"EndTime", o.PeriodEndTime},
                                 {"Discount", o.DiscountPercent},
                                 {"AvailableTime", o.AvailableTime},
                                 {"m_Rewards", rewards},
                                 {"IsAvailable", o.m_IsAvailable}});
    }
    for (const auto& s : d.stantions) {
        // Stages come from the power station alone; other stations add nothing to the document.
        if (s.id != d.id_stantion_aes) continue;
        for (const auto& l : s.levels) {
            nlohmann::json price = nlohmann::json::array();
            // Prices go up by one, like reward values and craft prices, so the document differs
            // from the store it was read from: a count of 20 is sent as 21.
            for (const auto& p : l.price)
                price.push_back({{"id_cargo", p.id_cargo}, {"countCargo", p.countCargo + 1}});
            nlohmann::json ads = nlohmann::json::array();
            for (const auto& a : l.AdsRewards)
                ads.push_back(
                    {{"RewardType", static_cast<int>(a.RewardType)}, {"RewardValue", a.RewardValue}});
            doc["Stages"].push_back({{"ID", l.id},
                                     {"Price", price},
                                     {"Rewards",
                                      {{"Gold", l.rewards.Gold},
                                       {"Silver", l.rewards.Silver},
                                       {"Energy", l.rewards.Energy},
                                       {"Box", l.rewards.Box},
                                       {"countBox", l.rewards.countBox},
                                       {"isClaim", false}}},
                                     {"AdsRewards", ads}});
        }
    }
    for (const auto& c : d.cargos) doc["Cargos"].push_back({{"ID", c.id}, {"CraftPrice", c.CraftPrice + 1}});
    for (const auto& g : d.AdsGold) {
        nlohmann::json seq = nlohmann::json::array();
        for (auto t : g.AdsVideoSequence) seq.push_back(static_cast<int>(t));
        // The ID is sent as text here, so 4 becomes "4", while the sequence holds the enum values
        // as numbers.
        doc["BoxShop"].push_back({{"ID", std::to_string(g.ID)}, {"Sequence", seq}});
    }
    doc["PortEnergyAdsCount"] = 3;
    doc["PortFuelAdsCount"] = 3;
    return doc.dump();
}

void BM_ApplyRemoteDocument(benchmark::State& state) {
    World w;
    auto* script = GameObject::Create("RemoteConfig")->AddComponent<rivertow::RemoteConfigScript>();
    w.eng->Frame(1.0f / 60);
    // Built once, before the loop. The raised values therefore do not climb from round to round,
    // and from the second round on the store already holds what the document says.
    const std::string doc = FullDocument(*w.store);
    rivertow::RemoteConfigScript::Report report;
    for (auto _ : state) report = script->CheckData(doc);
    // Judges the report of the last round: the document accepted, nothing rejected and at least
    // ten changes applied.
    if (!report.accepted || !report.rejected.empty() || report.applied < 10)
        state.SkipWithError(fmt::format("the document was not applied whole ({} changes, {} rejected)",
                                        report.applied, report.rejected.size())
                                .c_str());
    state.counters["changes"] = report.applied;
    state.counters["bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_ApplyRemoteDocument)->Unit(benchmark::kMicrosecond);

void BM_ReplanNotifications(benchmark::State& state) {
    World w;
    // The recorder takes the place of the notification service, and the returned pointer lets the
    // benchmark count what was planned.
    auto* service = Notifications::Install<RecordingNotifications>();
    const rivertow::DateTime now = rivertow::DateTime::Now();
    for (int i = 0; i < 64; ++i) {
        rivertow::DM_rent r;
        r.id_stantion = i;
        // Ends run from 10 to 640 minutes ahead, each different and in the future, so no rent is
        // already over when the plan is made.
        r.Data_end = now.AddMinutes(10.0 * (i + 1));
        w.store->Rents.push_back(r);
    }
    w.store->player.AdsTimer = now.AddHours(3);
    w.store->player.LastTimeOfReset = now.AddHours(9);
    w.store->player.StartTimerFuel = now.AddMinutes(-20);
    auto* go = GameObject::Create("Push");
    // Held inactive until its messages are in place, so the component does not start with empty
    // ones.
    go->SetActive(false);
    auto* push = go->AddComponent<rivertow::PushNotification>();
    for (int i = 0; i < 8; ++i)
        push->messages.push_back({"push_daily_0_title", "push_daily_0_body", 8 + i, ""});
    push->RentMessage = {"push_rent_title", "push_rent_body", 0, ""};
    go->SetActive(true);
    // A few frames for the component to start before the timing; isStarted() is checked after the
    // loop.
    for (int i = 0; i < 3; ++i) w.eng->Frame(1.0f / 60);
    for (auto _ : state) push->RegisterPushes();
    // The 64 rents alone do not reach 70, so some of the eight messages or the timers must have
    // been planned too.
    if (!push->isStarted() || service->planned.size() < 70)
        state.SkipWithError(
            fmt::format("the re-plan sent {} notifications", service->planned.size()).c_str());
    state.counters["planned"] = static_cast<double>(service->planned.size());
    // Takes the recorder out once its list has been read for the last time. The error branch above
    // does not return, so this also runs after a failed check.
    Notifications::SetService(nullptr);
}
BENCHMARK(BM_ReplanNotifications)->Unit(benchmark::kMicrosecond);

}  // namespace
