#pragma once
// A pending scene load or unload, advanced once per frame by the engine.
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/SceneLoader.h"

namespace engine {

struct Engine::PendingSceneOp {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    int stage = 0;
    std::optional<Json> data;
    Scene* scene = nullptr;                     // being built, then built, not yet live
    std::unique_ptr<SceneLoader::Steps> steps;  // the build under way
    int unloadHandle = 0;
};

}  // namespace engine
