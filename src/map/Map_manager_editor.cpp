/*
 * Registers an empty component so that a scene can hold it.
 */
#include "map/Map_manager_editor.h"

#include "platform/Fields.h"

namespace rivertow {

REGISTER_COMPONENT(Map_manager_editor) {}

}  // namespace rivertow
