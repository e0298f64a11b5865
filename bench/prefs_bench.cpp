// Cost of one preference write, each its own transaction (WAL, synchronous=NORMAL).
// The headline figure is the median of single 200 KB string writes (about the size of a
// grown "save" text); the counters also give the 90th percentile and the slowest write,
// which include the journal checkpoints SQLite runs every ~1000 pages.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class PrefsFolder {
  public:
    PrefsFolder() {
        const char* base = std::getenv("RIVERTOW_BENCH_DIR");
        std::string tmpl =
            ((base && base[0]) ? fs::path(base) : fs::temp_directory_path()) / "rivertow-bench-XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        dir_ = tmpl;
        engine::Log::SetConsole(false);
        if (!PlayerPrefs::Open((dir_ / "prefs.db").string())) std::abort();
    }
    ~PrefsFolder() {
        PlayerPrefs::Close();
        fs::remove_all(dir_);  // the database and its journal together
    }

  private:
    fs::path dir_;
};

void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["max_ms"] = ms.back();
}

template <class Write>
void timedWrites(benchmark::State& state, Write write) {
    PrefsFolder folder;
    std::vector<double> ms;
    ms.reserve(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        write(i++);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    report(state, ms);
}

void BM_SetString200KB(benchmark::State& state) {
    // Two different texts, so every write really changes the stored value.
    std::vector<std::string> texts;
    for (char c : {'a', 'b'}) {
        std::string t(200 * 1024, c);
        for (std::size_t k = 0; k < t.size(); k += 97) t[k] = static_cast<char>('0' + k % 10);
        texts.push_back(std::move(t));
    }
    timedWrites(state, [&](std::size_t i) { PlayerPrefs::SetString("save", texts[i % 2]); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 200 * 1024);
}
BENCHMARK(BM_SetString200KB)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SetInt(benchmark::State& state) {
    timedWrites(state, [](std::size_t i) { PlayerPrefs::SetInt("level_start_count", static_cast<int>(i)); });
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
