#pragma once
// A pending scene load or unload, advanced once per frame by the engine.
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Fields.h"

namespace engine {

struct Engine::PendingSceneOp {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    int stage = 0;
    std::optional<Json> data;
    Scene* scene = nullptr;  // built, not yet live
    int unloadHandle = 0;
};

}  // namespace engine
