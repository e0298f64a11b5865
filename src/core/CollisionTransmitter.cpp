/*
 * Registers the component that passes on collisions; its header does the rest.
 */
#include "core/CollisionTransmitter.h"

namespace rivertow {
REGISTER_COMPONENT(CollisionTransmitter) {}
}  // namespace rivertow
