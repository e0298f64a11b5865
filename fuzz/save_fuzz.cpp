// Feeds arbitrary bytes to the save reader.
//
// Properties checked for every input:
//   - reading never crashes, hangs or leaks, whatever the bytes;
//   - a text that reads as a JSON object gives a snapshot whose own text reads back without
//     a single problem and writes the very same text again (the writer's output is canonical);
//   - applying the snapshot to a small store (lists of other lengths, positions out of range)
//     and saving that store gives a valid text too;
//   - reading with a new player's snapshot as the fallback finds the same problems, and
//     gives a snapshot whose text reads back without one.
// Run: save_fuzz -max_len=65536 corpus/   (a real save is a good seed: see bench/save_bench.cpp)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/DataManager.h"
#include "core/DataManagerSaver.h"
#include "platform/Log.h"

namespace {

void fillStore(rivertow::DataManager& d) {
    using namespace rivertow;
    for (int i = 0; i < 3; ++i) {
        DM_stantion s;
        s.id = i + 1;
        s.levels.resize(static_cast<std::size_t>(i + 1));
        d.stantions.push_back(s);
        DM_ship sh;
        sh.id = i + 1;
        sh.Skins.resize(static_cast<std::size_t>(i + 1));
        d.ships.push_back(sh);
    }
    d.platforms.resize(2);
    d.Ropes.resize(2);
    d.Boxes.resize(3);
    d.Coupons.resize(1);
    d.Capitans.resize(2);
    d.Tutorial.Branches.resize(11);
    d.AdsGold.resize(1);
    d.AdsPacks.resize(1);
    d.Offers.resize(1);
    d.FlagSlots.resize(3);
}

[[noreturn]] void fail(const char* what) {
    engine::Log::Error(std::string("save_fuzz: ") + what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rivertow::DataManagerSaver saved;
    const auto read = rivertow::DataManagerSaver::FromJson(text, saved);
    if (!read.parsed) return 0;

    const std::string first = saved.ToJson();
    rivertow::DataManagerSaver again;
    if (!rivertow::DataManagerSaver::FromJson(first, again).ok())
        fail("the writer's text does not read back");
    if (again.ToJson() != first) fail("the writer's text is not stable");

    rivertow::DataManager store;  // not on an object: only its records are used
    fillStore(store);
    const rivertow::DataManagerSaver fresh(store);
    rivertow::DataManagerSaver withFallback;
    const auto again2 = rivertow::DataManagerSaver::FromJson(text, withFallback, &fresh);
    if (again2.problems != read.problems) fail("a fallback changes the problems found");
    if (!rivertow::DataManagerSaver::FromJson(withFallback.ToJson(), again).ok())
        fail("a read with a fallback writes a bad text");
    saved.Convert(store);
    if (!rivertow::DataManagerSaver::FromJson(store.GetSaveJson(), again).ok())
        fail("an applied save writes a bad text");
    return 0;
}
