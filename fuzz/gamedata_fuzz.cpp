// Feeds arbitrary bytes to the designer data reader as a game data file.
//
// Properties checked for every input:
//   - reading never crashes, hangs or overflows, whatever the bytes (includes of itself or of
//     each other, includes that multiply, numbers out of range, lists of the wrong kind);
//   - the store it fills passes its consistency check without crashing, and its save text
//     reads back without a problem.
// The scratch data folder holds gamedata/other.json, which includes the input back.
// Run: gamedata_fuzz -dict=fuzz/dict/gamedata_fuzz.dict fuzz/corpus/gamedata_fuzz
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "core/DataManager.h"
#include "core/DataManagerSaver.h"
#include "platform/Engine.h"

namespace {
// Never destroyed: the process ends with it, after the loader's caches it would reach.
engine::Engine* eng = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    fuzzsupport::WriteScratch("gamedata/other.json", R"({"include": ["input.json"], "Fuel_In_PCB": 3})");
    engine::EngineOptions o;
    o.dataDir = fuzzsupport::ScratchDir().string();
    eng = new engine::Engine(o);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::WriteScratch("gamedata/input.json",
                              std::string_view(reinterpret_cast<const char*>(data), size));
    rivertow::DataManager store;  // not on an object: only its records are used
    store.LoadDesignerData("gamedata/input.json");
    (void)store.CheckDataInvariants();
    rivertow::DataManagerSaver saved;
    if (!rivertow::DataManagerSaver::FromJson(store.GetSaveJson(), saved).ok())
        fuzzsupport::Fail("gamedata_fuzz", "the store's save text does not read back");
    return 0;
}
