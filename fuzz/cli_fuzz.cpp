// Feeds arbitrary command lines to the program's option reader: the bytes, split at NUL
// characters, are the arguments.
//
// Properties checked for every input: reading never crashes; a command line it accepts
// gives options the run can use (a positive frame time of at most a second, no negative
// bounds, a known log level, a window size that reads).
// Run: cli_fuzz -dict=fuzz/dict/cli_fuzz.dict fuzz/corpus/cli_fuzz
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/Options.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"rivertow"};
    std::string cur;
    for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(data[i]);
        }
    }
    if (!cur.empty()) args.push_back(cur);
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    rivertow::AppOptions o;
    std::string message;
    if (rivertow::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, message) >= 0) return 0;
    if (!(std::isfinite(o.fixedDt) && o.fixedDt > 0 && o.fixedDt <= 1))
        fuzzsupport::Fail("cli_fuzz", "a frame time the loop cannot step was accepted");
    if (o.frames < 0 || !(o.seconds >= 0)) fuzzsupport::Fail("cli_fuzz", "a negative bound was accepted");
    if (engine::Log::ParseLevel(o.logLevel, engine::LogLevel(-1)) == engine::LogLevel(-1))
        fuzzsupport::Fail("cli_fuzz", "an unknown log level was accepted");
    int w = 0, h = 0;
    if (!o.windowSize.empty() && !rivertow::ParseWindowSize(o.windowSize, w, h))
        fuzzsupport::Fail("cli_fuzz", "a window size that does not read was accepted");
    return 0;
}
