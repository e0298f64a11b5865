// The cost of the save that runs after every change, and of the load at start, on the
// shipped data set with a well-played state (every station stocked, 20 rents, every record
// touched), writing to a real preferences file (SQLite, WAL, synchronous=NORMAL).
//
//   save_bench --benchmark_repetitions=5
// Counters: bytes (size of the save text), median_ms and p99_ms (per single call).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/DataManager.h"
#include "core/DataManagerSaver.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

using namespace rivertow;
namespace fs = std::filesystem;

namespace {

// Times a save, its parts and the way back on one store that the benchmarks share. The first call
// of env() opens a preferences file in a temporary folder, starts the engine, makes the store,
// fills it and saves once, so a text is there under "save" for the benchmarks that read it. They
// pass their work to timed(), which clocks single calls and has reportSamples() turn them into
// counters. What a benchmark changes in the shared store stays for the next one, while
// BM_StartStore makes short-lived stores beside it.
DataManager* MakeStore() {
    auto* go = engine::GameObject::Create("GDPR");
    // The object stays inactive until dataFile is set, because the store starts on activation and
    // needs the file name by then.
    go->SetActive(false);
    auto* dm = go->AddComponent<DataManager>();
    dm->dataFile = "gamedata/gamedata.json";
    go->SetActive(true);
    return dm;
}

// A state late in the game: everything owned, stocked, progressed and timed.
void PlayWell(DataManager& d) {
    const DateTime now = DateTime::Now();
    DM_player& p = d.player;
    p.Gold = 1840;
    p.Silver = 96315;
    p.Fuel = 412.75f;
    p.Energy = 57;
    p.Expirience = 22840;
    p.LevelStart = 180;
    p.LevelEnd = 176;
    p.CurrentShip = 3;
    p.CurrentPlatform = 5;
    p.CurrentCapitan = 1;
    p.isAdsShowed = {true, true, false, true};
    p.AdsTimer = p.StartTimerFuel = p.StartTimerEnergy = p.DailyBonusTimer = now.AddHours(2);
    p.LastTimeOfReset = p.PortEnergyTimer = p.PortFuelTimer = now.AddHours(3);
    p.LastSession = now.Date();
    p.FirstSession = now.AddDays(-40);
    p.LastInternetTime = DateTime::UtcNow();
    p.TimeInGame = 161234;
    for (int i = 0; i < 10; ++i) {
        // i % 4 repeats names: the ten entries hold four different packs, numbers 0 and 1 three
        // times, 2 and 3 twice.
        p.StorePayedItem.push_back("gold_pack_" + std::to_string(i % 4) + "_kettlow");
        if (i < 6) p.AllPayedItems.push_back("product_" + std::to_string(i) + "_kettlow");
    }
    p.NoAds = p.AutoLoad = p.IsFlagsAccrued = p.IsGoldBargePicked = true;

    for (auto& st : d.stantions) {
        // Level 2 at most, and never past the station's last level: with two levels the index is
        // 1.
        st.currentLevel = std::min<int>(2, static_cast<int>(st.levels.size()) - 1);
        for (int c : st.id_cargo_export) st.addInventoryItem(c, 25);
        for (int c : st.id_cargo_import) st.addInventoryItem(c, 7);
        for (auto& it : st.Inventory) {
            it.count_cargo += 0.37f;
            it.count_used = 2;
        }
        // The last level stays unclaimed. Testing i + 1 < size also copes with an empty list,
        // where size() - 1 would wrap round to a huge number.
        for (std::size_t i = 0; i + 1 < st.levels.size(); ++i) st.levels[i].rewards.isClaim = true;
    }
    // Has to follow the loop above, which would put this station back to 2 or less.
    d.getStantion(d.id_stantion_aes)->currentLevel = 5;

    for (auto& s : d.ships) {
        s.isOpen = true;
        s.BortName = s.NameUI + " II";
        for (auto& sk : s.Skins) sk.isOpen = true;
        s.CurrentSkinId = 2;
        s.currentEngine = s.currentScrews = s.currentTransmistion = s.currentCooling = 3;
        s.currentWinch = 2;
        s.currentRope = 3;
        s.currentHeals = 87.5f;
        s.adsCount = 4;
    }
    for (auto& b : d.platforms) b.isOpen = true;
    for (auto& r : d.Ropes) r.isOpen = true;
    for (int i = 0; i < 20; ++i) {
        DM_rent r;
        r.id_data = 1 + i % 5;
        // The index wraps when there are fewer than 20 stations: with 8 of them, rent 9 goes to
        // index 1. The list must not be empty, as the remainder would then divide by zero.
        r.id_stantion = d.stantions[static_cast<std::size_t>(i) % d.stantions.size()].id;
        // Starts go back in steps of 7 minutes. The oldest, i = 19, began 133 minutes ago and has
        // 227 of its 360 minutes left, so no rent is over at the first save.
        r.Data_start = now.AddMinutes(-7 * i);
        r.Data_end = r.Data_start.AddHours(6);
        r.InvestSilver = 500 + 25 * i;
        r.FuelCost = 30 + i;
        r.ProfitGold = 12 + i;
        r.is2xProfit = i % 3 == 0;
        r.ReducedHours = i % 4;
        d.AddRent(r);
    }
    // The comma keeps both assignments in the one loop body without braces.
    for (auto& b : d.Boxes) b.CountBox = 3, b.ShowedCountReward = 4;
    for (auto& c : d.Coupons) c.isUsed = true;
    for (auto& c : d.Capitans) {
        c.isOpen = true;
        c.SkillConvertation();
        for (int s = 1; s < 12; ++s) c.LearnSkill(s);
        c.ResetSkillsTimer = now.AddHours(20);
    }
    for (auto& b : d.Tutorial.Branches) b.CurSlideOpen = b.CurSlideClose = 6, b.isComplited = true;
    d.Tutorial.CountMissionComplited = 176;
    d.Tutorial.isPayedFlagSkinRope = d.Tutorial.isRentStarted = true;
    for (auto& g : d.AdsGold) g.RecoverTime = now.AddHours(8), g.ShowedCount = 1;
    for (auto& g : d.AdsPacks) g.ShowedCount = 2;
    for (auto& o : d.Offers) o.ActivateOffer();
    for (auto& f : d.FlagSlots) f.Count = 2, f.IsActivated = true;
    d.WheelOfFortune.RollUsed();
}

struct Env {
    Env() {
        engine::Log::SetConsole(false);
        // The process id in the name keeps runs going at the same time out of each other's
        // database.
        dir = fs::temp_directory_path() / ("rivertow-savebench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open((dir / "prefs.db").string());
        engine::EngineOptions o;
        o.dataDir = RIVERTOW_DATA_DIR;
        eng = std::make_unique<engine::Engine>(o);
        dm = MakeStore();
        PlayWell(*dm);
        // Fills the "save" key before any benchmark runs, so BM_PrefsWrite and BM_LoadApply find a
        // text even when they are run alone.
        dm->SaveData(true);
        // When the variable is set, its value is taken as a path and the filled store's JSON is
        // written there as well.
        if (const char* seed = std::getenv("SAVE_BENCH_WRITE_SEED")) std::ofstream(seed) << dm->GetSaveJson();
    }
    ~Env() {
        // The engine goes while the preferences are still open, and the database is closed before
        // its folder is deleted.
        eng.reset();
        engine::PlayerPrefs::Close();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
    // A plain pointer to the component on the object made by MakeStore(); Env does not delete it
    // itself.
    DataManager* dm = nullptr;
};

// The local static is built by the first call and destroyed at program exit. Benchmarks call this
// ahead of timed(), so the setup stays out of the samples.
Env& env() {
    static Env e;
    return e;
}

void reportSamples(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    // Sorting comes first because both figures are picked by position: of 1,000 samples, index 500
    // is the median and index 990 the 99th percentile. With 100 samples or fewer, the latter is
    // the slowest call.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

template <class F>
void timed(benchmark::State& state, F&& f) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        // The clock is read before push_back runs, so growth of the vector is not in the sample,
        // though it does count in the library's own time.
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    reportSamples(state, ms);
}

// One save as every change makes it: snapshot, JSON text, preferences write.
void BM_SaveData(benchmark::State& state) {
    DataManager& dm = *env().dm;
    int n = 0;
    timed(state, [&] {
        // A new amount each round makes the saved text differ from the last one. It keeps five
        // digits up to round 3,684 (99,999), after which the text is a character longer.
        dm.player.Silver = 96315 + (++n);
        dm.SaveData(true);
    });
    state.counters["bytes"] = static_cast<double>(engine::PlayerPrefs::GetString("save").size());
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

// The text alone: snapshot and JSON, no storage.
void BM_SaveText(benchmark::State& state) {
    DataManager& dm = *env().dm;
    std::size_t bytes = 0;
    timed(state, [&] {
        // The temporary saver takes its snapshot from the store anew in each round, so the
        // snapshot is timed together with the text.
        const std::string text = DataManagerSaver(dm).ToJson();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    });
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMicrosecond);

// The preferences write alone, with the same text: the floor of a save.
void BM_PrefsWrite(benchmark::State& state) {
    // Called for its setup alone, which opens the preferences and stores the text read next.
    env();
    std::string text = engine::PlayerPrefs::GetString("save");
    int n = 0;
    timed(state, [&] {
        // Changes one digit near the end so that successive writes differ while the length stays
        // the same. The text must have at least two characters. The result may no longer be valid
        // JSON, hence the separate key, which leaves "save" intact for the other benchmarks.
        text[text.size() - 2] = static_cast<char>('0' + (++n % 10));
        engine::PlayerPrefs::SetString("save_bench_copy", text);
    });
    engine::PlayerPrefs::DeleteKey("save_bench_copy");
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

// Reading and applying the saved text onto the store.
void BM_LoadApply(benchmark::State& state) {
    DataManager& dm = *env().dm;
    // Fetched once outside the timed part, so the samples hold parsing and applying but no
    // database read.
    const std::string text = engine::PlayerPrefs::GetString("save");
    timed(state, [&] {
        DataManagerSaver s;
        DataManagerSaver::FromJson(text, s);
        // Empties the list so that a round does not start with the rents the round before left.
        dm.Rents.clear();
        s.Convert(dm);
    });
}
BENCHMARK(BM_LoadApply)->Unit(benchmark::kMicrosecond);

// The whole start: the store reads the designer data files, then loads and applies the save.
void BM_StartStore(benchmark::State& state) {
    env();
    timed(state, [&] {
        DataManager* saved = DataManager::instance;
        DataManager::instance = nullptr;  // let a second store start as if it were the first
        DataManager* dm = MakeStore();
        benchmark::DoNotOptimize(dm->_isLoad);
        // Destroyed at once, within the sample, so stores do not pile up over the rounds. The
        // shared store's pointer goes back last, replacing whatever the second store left in
        // instance.
        engine::Object::DestroyImmediate(dm->gameObject());
        DataManager::instance = saved;
    });
}
BENCHMARK(BM_StartStore)->Unit(benchmark::kMillisecond);

}  // namespace
