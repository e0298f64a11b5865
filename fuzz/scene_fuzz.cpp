// Feeds arbitrary bytes to the scene and prefab loader as a scene file.
//
// Properties checked for every input:
//   - reading and building never crash, hang, overflow the stack or take unbounded memory,
//     whatever the bytes (prefab cycles, deep nesting, bad names, links and numbers included);
//   - a refused file leaves nothing behind in the scene; an accepted one builds objects that
//     can be destroyed again without waking.
// The scratch data folder holds a few prefabs the input can instance, cycles among them.
// Run: scene_fuzz -dict=fuzz/dict/scene_fuzz.dict fuzz/corpus/scene_fuzz
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"

namespace {
// Never destroyed: the process ends with it, after the loader's caches it would reach.
engine::Engine* eng = nullptr;
engine::Scene* scene = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    using fuzzsupport::WriteScratch;
    WriteScratch("prefabs/crate.json",
                 R"({"name": "Crate", "tag": "CargoItem", "components": [{"type": "RectTransform"}],
                     "children": [{"name": "Lid", "position": [0, 0.5, 0]}]})");
    WriteScratch("prefabs/self.json", R"({"name": "Self", "children": [{"prefab": "self"}]})");
    WriteScratch("prefabs/ping.json", R"({"name": "Ping", "children": [{"prefab": "pong"}]})");
    WriteScratch("prefabs/pong.json", R"({"prefab": "ping", "name": "Pong"})");
    WriteScratch(
        "prefabs/fan.json",
        R"({"name": "Fan", "children": [{"prefab": "fan"}, {"prefab": "crate"}, {"prefab": "crate"}]})");
    engine::EngineOptions o;
    o.dataDir = fuzzsupport::ScratchDir().string();
    eng = new engine::Engine(o);
    scene = eng->CreateScene("Fuzz", -1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto j = engine::SceneLoader::ParseJsonText(text, "scenes/Fuzz.json");
    if (!j) return 0;
    const std::size_t before = scene->roots().size();
    std::vector<engine::GameObject*> roots;
    const engine::Json& objects = j->is_object() && j->contains("objects") ? (*j)["objects"] : *j;
    const bool ok = engine::SceneLoader::Build(objects, "scenes/Fuzz.json", scene, nullptr, roots);
    if (!ok) {
        if (scene->roots().size() != before)
            fuzzsupport::Fail("scene_fuzz", "a refused file left objects behind");
        return 0;
    }
    for (engine::GameObject* g : roots)
        if (g) engine::Object::DestroyImmediate(g);
    if (scene->roots().size() != before)
        fuzzsupport::Fail("scene_fuzz", "built objects were not all destroyed");
    return 0;
}
