// Feeds arbitrary bytes to the locale reader as a term table.
//
// Properties checked for every input: loading never crashes or hangs; a table that loads
// answers every term it holds with its own text, and a missing term with an empty one.
// Run: locale_fuzz fuzz/corpus/locale_fuzz
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/Localization.h"
#include "platform/SceneLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzzsupport::WriteScratch("locale/xx.json", text);
    if (!engine::Localization::Load(fuzzsupport::ScratchDir().string())) return 0;
    if (engine::Localization::CurrentLanguage() != "xx")
        fuzzsupport::Fail("locale_fuzz", "the only table is not current");
    if (!engine::Localization::Translate("\x01no such term").empty())
        fuzzsupport::Fail("locale_fuzz", "a missing term has a text");
    if (auto j = engine::SceneLoader::ParseJsonText(text, "locale/xx.json"); j && j->is_object())
        for (auto& [term, value] : j->items())
            if (value.is_string() &&
                (!engine::Localization::Has(term) ||
                 engine::Localization::Translate(term) != value.get_ref<const std::string&>()))
                fuzzsupport::Fail("locale_fuzz", "a term does not answer with its own text");
    return 0;
}
