/*
 * Holds the one journal, built on the first call, and registers Recorder with its methods.
 */
#include "TestComponents.h"

namespace enginetest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

REGISTER_COMPONENT(Recorder) {
    t.method("Note", &Recorder::Note);
    t.method("Fire", &Recorder::Fire);
}

}  // namespace enginetest
