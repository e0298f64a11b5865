#pragma once
// Everything game code needs from the engine host, and the engine names inside the game's
// namespace.
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"

namespace rivertow {
using namespace engine;
}
