/*
 * Registers the probe's methods by name, so start-up lists can call them.
 */
#include "core/StartupProbe.h"

namespace rt_test {
REGISTER_COMPONENT(StartupProbe) {
    t.method("MyAwake", &StartupProbe::MyAwake);
    t.method("Fail", &StartupProbe::Fail);
}
}  // namespace rt_test
