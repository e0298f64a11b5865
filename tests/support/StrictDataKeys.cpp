// Every test program loads designer data strictly: a key that nothing reads fails the load, so a
// misspelt fixture or shipped file is caught here rather than falling back to a code default.
// The environment variable carries the same rule into the game binaries the tests start.
#include <cstdlib>

#include "platform/Fields.h"

namespace {
const bool strictDataKeys = [] {
    ::setenv("RIVERTOW_STRICT_DATA", "1", 1);
    engine::SetStrictDataKeys(true);
    return true;
}();
}  // namespace
