#pragma once
// Map_manager_editor: a marker the map scene keeps for its designers; it does nothing in the
// game.
#include "platform/Platform.h"

namespace rivertow {

class Map_manager_editor : public engine::Component {};

}  // namespace rivertow
