/*
 * Keeps the registry of drawables and turns it into one frame record per draw. Drawables add
 * themselves on construction through Renderer::Get(), which ties them to the running engine's
 * renderer. In the late frame the camera brains, particle systems and trails advance; the draw
 * phase then copies the main camera's state into the frame and lets the drawables append their
 * items. Materials and sorting layers come from JSON files in the data folder, with fallbacks when
 * a file is absent.
 */
#include "platform/render/Renderer.h"

#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Skybox.h"

namespace engine {

// ---------------- Drawable ----------------

Drawable::Drawable() {
    // The renderer is remembered so that the destructor unregisters from the same one, whatever
    // Get() would return by then. Without an engine the drawable is not registered.
    if (Renderer* r = Renderer::Get()) {
        renderer_ = r;
        r->Register(this);
    }
}
Drawable::~Drawable() {
    if (renderer_) renderer_->Unregister(this);
}

// ---------------- Renderer ----------------

namespace {
void loadSortingLayers(const std::string& file) {
    if (!std::filesystem::exists(file)) {
        SortingLayers::Set({"Default"});
        return;
    }
    auto j = SceneLoader::ReadJsonFile(file, "SortingLayers");
    std::vector<std::string> names;
    if (j && j->contains("layers") && (*j)["layers"].is_array()) {
        for (const auto& n : (*j)["layers"]) {
            if (n.is_string())
                names.push_back(n.get<std::string>());
            else
                Log::Errorf("SortingLayers: {}: a layer name must be a string, got {}", file, n.dump());
        }
    } else if (j) {
        Log::Errorf("SortingLayers: {} has no \"layers\" list; only \"Default\" is known", file);
    }
    // Reached with no names when the file failed to parse, lacks the list or holds no strings. For
    // ["A", 3] the 3 is logged and only "A" is passed on.
    SortingLayers::Set(names.empty() ? std::vector<std::string>{"Default"} : names);
}
}  // namespace

Renderer::Renderer(Engine& e) : engine_(e), sprites_(e.DataPath("sprites")) {
    loadSortingLayers(e.DataPath("sorting_layers.json"));
}

namespace {
// The last renderer handed out, so that every new picture on screen does not search the
// engine's modules; it forgets itself when it goes.
Renderer* g_lastRenderer = nullptr;
}  // namespace

Renderer::~Renderer() {
    // Without this reset, Get() could compare through a dangling pointer.
    if (g_lastRenderer == this) g_lastRenderer = nullptr;
}

Renderer* Renderer::Get() {
    Engine* e = Engine::TryGet();
    if (!e) return nullptr;
    // The engine is compared too, so a cached renderer of another engine is not handed out.
    if (g_lastRenderer && &g_lastRenderer->engine_ == e) return g_lastRenderer;
    g_lastRenderer = e->GetModule<Renderer>();
    return g_lastRenderer;
}

void Renderer::loadMaterials() {
    // Set before reading, so a missing or malformed file is tried once and not on each lookup.
    materialsLoaded_ = true;
    const std::string file = engine_.DataPath("materials.json");
    if (!std::filesystem::exists(file)) return;
    auto j = SceneLoader::ReadJsonFile(file, "Materials");
    if (!j) return;
    auto it = j->find("materials");
    if (it == j->end() || !it->is_object()) {
        Log::Errorf("Materials: {} has no \"materials\" object", file);
        return;
    }
    for (auto& [name, m] : it->items()) materials_[name] = Material::FromJson(name, m);
}

MaterialPtr Renderer::FindMaterial(const std::string& name) {
    if (!materialsLoaded_) loadMaterials();
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    Log::Warningf("Materials: unknown material \"{}\", using an empty one", name);
    auto m = Material::Create(name);
    // Storing the empty material makes later lookups of this name share it, and the warning comes
    // once per name.
    materials_[name] = m;
    return m;
}

void Renderer::AddMaterial(const MaterialPtr& m) {
    // Loading first matters: a later load would overwrite the added material with the file's entry
    // of the same name.
    if (!materialsLoaded_) loadMaterials();
    if (m) materials_[m->name] = m;
}

void Renderer::OnLateFrame() {
    brains_.ForEach([](CameraBrain* b) {
        if (b->isActiveAndEnabled()) b->LateFrameUpdate();
    });
    const float dt = engine_.deltaTime(), unscaled = engine_.unscaledDeltaTime();
    particles_.ForEach([&](ParticleSystem* p) {
        if (p->isActiveAndEnabled()) p->Tick(dt, unscaled);
    });
    const double now = engine_.time();
    trails_.ForEach([&](TrailRenderer* t) {
        if (t->isActiveAndEnabled()) t->Tick(now);
    });
}

void Renderer::OnDraw() {
    if (recording_) DrawFrame();
}

void Renderer::set_recording(bool on) {
    recording_ = on;
    if (!on) frame_.Clear();
}

void Renderer::set_foresight(bool on) {
    foresight_ = on;
    if (!on) {
        foreseen_.clear();
        foreseenTexts_.clear();
    }
}

void Renderer::Foresee(ForeseenPicture picture) {
    if (!foresight_ || picture.texture.empty()) return;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // isfinite then refuses infinity.
    if (!(picture.size.x > 0 && picture.size.y > 0 && std::isfinite(picture.size.x) &&
          std::isfinite(picture.size.y)))
        return;
    foreseen_.push_back(std::move(picture));
}

void Renderer::Foresee(ForeseenText text) {
    if (!foresight_ || text.text.empty() || !(text.fontSize > 0) || !std::isfinite(text.fontSize)) return;
    foreseenTexts_.push_back(std::move(text));
}

void Renderer::DrawFrame() {
    frame_.Clear();
    FrameCamera& fc = frame_.camera;
    // Resets all camera fields, so nothing from the previous frame stays when there is no main
    // camera or no skybox.
    fc = FrameCamera{};
    fc.screenWidth = Screen::width();
    fc.screenHeight = Screen::height();
    if (Camera* cam = Camera::main()) {
        fc.valid = true;
        fc.position = cam->transform()->position();
        fc.angle = cam->transform()->angle();
        fc.orthographicSize = cam->orthographicSize;
        fc.aspect = cam->aspect();
        fc.viewport = cam->rect;
        fc.background = cam->backgroundColor;
        if (const Skybox* sky = cam->GetComponent<Skybox>(); sky && sky->enabled() && sky->material)
            fc.hasSkybox = Skybox::Colors(*sky->material, fc.skyTop, fc.skyBottom);
    }
    drawables_.ForEach([&](Drawable* d) {
        // Disabled drawables stay registered, so their state is checked on each draw.
        if (d->isActiveAndEnabled() && !d->isDestroyPending()) d->Submit(frame_);
    });
    ++framesDrawn_;
}

}  // namespace engine
