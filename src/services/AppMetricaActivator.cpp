/*
 * Registers the component and exposes its empty Activate by name.
 */
#include "services/AppMetricaActivator.h"

namespace rivertow {

REGISTER_COMPONENT(AppMetricaActivator) {
    t.method("Activate", &AppMetricaActivator::Activate);
}

}  // namespace rivertow
