// Feeds arbitrary bytes to the scripted-input reader (the program's --script file).
//
// Properties checked for every input: reading never crashes or hangs, and a script that is
// accepted stays within its bounds (steps in all, frames) whatever it asks for.
// Run: script_fuzz -dict=fuzz/dict/script_fuzz.dict fuzz/corpus/script_fuzz
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/SceneLoader.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto j = engine::SceneLoader::ParseJsonText(text, "script.json", "InputScript");
    if (!j) return 0;
    std::string error;
    auto s = engine::InputScript::Parse(*j, &error);
    if (!s) {
        if (error.empty()) fuzzsupport::Fail("script_fuzz", "a refused script has no error text");
        return 0;
    }
    const auto steps = s->steps();
    if (steps.size() > engine::InputScript::kMaxSteps) fuzzsupport::Fail("script_fuzz", "too many steps");
    for (const auto& st : steps)
        if (st.frame < 0 ||
            st.frame > 2 * engine::InputScript::kMaxFrame + engine::InputScript::kMaxStepsPerEvent + 1)
            fuzzsupport::Fail("script_fuzz", "a step outside the frame range");
    return 0;
}
