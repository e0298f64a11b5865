// Feeds arbitrary bytes to the small data tables read at start-up or on first use: the
// sprite index, the audio clip and mixer index, materials, sorting layers, physics layers
// and the button presets. The first byte picks the table; the rest is its file.
//
// Properties checked for every input: reading and every lookup it enables never crash,
// hang or convert a number out of range; lookups of the names it holds (and of a missing
// one) answer.
// Run: tables_fuzz -dict=fuzz/dict/tables_fuzz.dict fuzz/corpus/tables_fuzz
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "ui/btnTweenSettings.h"

namespace {

const char* const kTables[] = {"sprites/sprites.json", "audio/audio.json",
                               "materials.json",       "sorting_layers.json",
                               "physics_layers.json",  rivertow::btnTweenSettings::kFile};
constexpr std::size_t kTableCount = sizeof kTables / sizeof kTables[0];

// The member names of the input's first two levels: the ids a lookup may ask for.
std::vector<std::string> namesIn(std::string_view text) {
    std::vector<std::string> out{"", "missing"};
    auto j = engine::SceneLoader::ParseJsonText(text, "table");
    if (!j || !j->is_object()) return out;
    for (auto& [k, v] : j->items()) {
        out.push_back(k);
        if (v.is_object())
            for (auto& [k2, v2] : v.items()) out.push_back(k2);
        if (v.is_array())
            for (auto& e : v)
                if (e.is_string()) out.push_back(e.get<std::string>());
    }
    if (out.size() > 64) out.resize(64);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t table = data[0] % kTableCount;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const char* t : kTables) std::filesystem::remove(fuzzsupport::ScratchDir() / t);
    fuzzsupport::WriteScratch(kTables[table], text);
    engine::EngineOptions o;
    o.dataDir = fuzzsupport::ScratchDir().string();
    engine::Engine eng(o);  // sorting and physics layers are read here
    const std::vector<std::string> names = namesIn(text);
    for (const std::string& n : names) {
        switch (table) {
            case 0:
                (void)engine::Sprites::Find(n);
                break;
            case 1:
                if (auto* a = engine::AudioSystem::Get()) {
                    (void)a->FindClip(n);
                    (void)a->FindMixer(n);
                    (void)a->FindGroup(n);
                }
                break;
            case 2:
                if (auto* r = engine::Renderer::Get()) (void)r->FindMaterial(n);
                break;
            case 3:
                (void)engine::SortingLayers::ValueOf(n);
                break;
            case 4:
                (void)engine::LayerMask::NameToLayer(n);
                break;
            default:
                (void)rivertow::btnTweenSettings::Find(n);
        }
    }
    return 0;
}
