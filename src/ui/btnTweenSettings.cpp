/*
 * Loads the button presets from one JSON file into a table owned by the engine and looks them up
 * by key. Scene loading reaches it through FieldIO, which turns a preset name into a pointer by
 * way of Find. Those pointers are borrowed from the table, so they must not outlive the engine
 * that loaded it.
 */
#include "ui/btnTweenSettings.h"

#include <map>
#include <memory>

#include "platform/SceneLoader.h"

namespace rivertow {

void btnTweenSettings::Reflect(engine::FieldVisitor& v) {
    v.field("ScaleToDown", ScaleToDown)
        .field("ScaleToUp", ScaleToUp)
        .field("Duration", Duration)
        .field("easyDown", easyDown)
        .field("EasyUp1", EasyUp1)
        .field("EasyUp2", EasyUp2)
        .field("ColorDown", ColorDown)
        .field("ClickSound", ClickSound)
        .field("UnavaibleSound", UnavaibleSound)
        .field("PurchaiseSound", PurchaiseSound)
        .field("UpgradeSound", UpgradeSound)
        .field("Volume", Volume)
        .field("UnavaibleVolume", UnavaibleVolume)
        .field("ButtonTransition", ButtonTransition);
}

namespace {
// The presets of the running engine: read once from its data folder, dropped with it (the
// presets hold its audio clips).
class ButtonPresets : public engine::EngineModule {
  public:
    explicit ButtonPresets(engine::Engine& e) { load(e.DataPath(btnTweenSettings::kFile)); }
    const btnTweenSettings* find(const std::string& key) const {
        auto it = table_.find(key);
        return it != table_.end() ? it->second.get() : nullptr;
    }

  private:
    void load(const std::string& path) {
        auto j = engine::SceneLoader::ReadJsonFile(path, "btnTweenSettings");
        // An unreadable file leaves the table empty, and each later Find then reports its key as
        // not found.
        if (!j) return;
        if (!j->is_object() || !j->contains("presets") || !(*j)["presets"].is_object()) {
            engine::Log::Error("btnTweenSettings: " + path + ": no \"presets\" object");
            return;
        }
        for (auto& [key, body] : (*j)["presets"].items()) {
            auto preset = std::make_unique<btnTweenSettings>();
            preset->name = key;
            engine::LoadContext ctx;
            ctx.file = path;
            ctx.objectPath = key;
            engine::Json copy = body;
            engine::FieldVisitor v(true, copy, ctx);
            if (body.is_object()) {
                preset->Reflect(v);
                // This has to follow Reflect, since a key counts as known once a field of that
                // name has been visited.
                v.reportUnknownKeys();
            } else
                ctx.Error("", "a preset is an object");
            // Errors are logged but do not drop the preset: a body that is not an object still
            // gives an entry, holding the struct's default values.
            for (const auto& e : ctx.errors) engine::Log::Error("btnTweenSettings: " + e);
            table_[key] = std::move(preset);
        }
    }
    std::map<std::string, std::unique_ptr<btnTweenSettings>> table_;
};
}  // namespace

const btnTweenSettings* btnTweenSettings::Find(const std::string& key) {
    engine::Engine* e = engine::Engine::TryGet();
    // An empty key means no preset was chosen and gives null without an error line, unlike a name
    // that is not in the table.
    if (!e || key.empty()) return nullptr;
    if (const btnTweenSettings* p = e->GetModule<ButtonPresets>()->find(key)) return p;
    engine::Log::Error("btnTweenSettings: no button preset \"" + key + "\" in " + std::string(kFile));
    return nullptr;
}

}  // namespace rivertow

namespace engine {
// A value of the wrong type throws, while an unknown name just sets the pointer to null, so users
// of a preset must test it.
void FieldIO<const rivertow::btnTweenSettings*>::read(const Json& j, const rivertow::btnTweenSettings*& v,
                                                      LoadContext&, const char*) {
    if (!j.is_string()) detail::ThrowType("a button preset name", j);
    v = rivertow::btnTweenSettings::Find(j.get<std::string>());
}
}  // namespace engine
