#pragma once
// The rendering module. Each frame, in the draw phase, it clears the frame's DrawList, records
// the main camera's pose and asks every active, enabled Drawable to submit its items, in
// creation order. The list stays until the next draw: the headless backend is that list
// (tests read Renderer::Get()->frame()), the desktop backend draws it.
//
// In the late-frame phase (after every LateUpdate) it updates the camera brains, then the
// particle systems and the trails, on game time.
//
// It also owns the per-engine render resources: the sprite index, the shared materials and
// the sorting layers (data/sorting_layers.json).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace engine {

class Camera;
class CameraBrain;
class ParticleSystem;
class TrailRenderer;
class VirtualCamera;

// A list of live objects in creation order; removal leaves a hole that the next walk closes.
template <class T>
class CreationList {
  public:
    void Add(T* p) { items_.push_back(p); }
    // Objects mostly go near the one that went before them (a whole tree goes at once) or are
    // among the latest made: the search runs outward from the last removal, or from the end.
    void Remove(T* p) {
        const std::size_t n = items_.size();
        const std::size_t from = finger_ < n ? finger_ : n;
        for (std::size_t d = 0;; ++d) {
            const bool up = from + d < n, down = d < from;
            if (!up && !down) return;
            if (up && items_[from + d] == p) return hole(from + d);
            if (down && items_[from - 1 - d] == p) return hole(from - 1 - d);
        }
    }
    template <class F>
    void ForEach(F&& f) {
        // Items added during the walk are visited from the next walk on.
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* p = items_[i]) f(p);
        Compact();
    }
    T* FindFirst(bool (*pred)(const T*)) const {
        for (T* p : items_)
            if (p && pred(p)) return p;
        return nullptr;
    }
    const std::vector<T*>& raw() const { return items_; }
    void Compact() {
        if (!holes_) return;
        std::erase(items_, nullptr);
        holes_ = false;
        finger_ = kNoFinger;
    }

  private:
    static constexpr std::size_t kNoFinger = static_cast<std::size_t>(-1);
    void hole(std::size_t i) {
        items_[i] = nullptr;
        holes_ = true;
        finger_ = i;
    }
    std::vector<T*> items_;
    bool holes_ = false;
    std::size_t finger_ = kNoFinger;  // where the last removal was, until the list closes up
};

class Renderer : public EngineModule {
  public:
    explicit Renderer(Engine& e);
    ~Renderer() override;

    // The running engine's renderer (created on first use); null without an engine.
    static Renderer* Get();

    // The last frame's draw list.
    const DrawList& frame() const { return frame_; }
    // Records a frame now (the draw phase does this every frame while recording).
    void DrawFrame();
    // Whether the draw phase records the frame (on by default: the desktop backend draws the
    // record, tests read it). A headless run that nobody reads the record of turns it off and
    // asks DrawFrame() itself when it needs one (a screenshot); turning it off empties the record.
    bool recording() const { return recording_; }
    void set_recording(bool on);

    void OnLateFrame() override;
    void OnDraw() override;
    // Draws after the other modules' draw work.
    int order() const override { return 100; }

    // Pictures likely to be drawn soon, for a backend that makes pictures ahead of need: it turns
    // listing on and takes the list each frame. Off (headless) listing does nothing.
    bool foresight() const { return foresight_; }
    void set_foresight(bool on);
    void Foresee(ForeseenPicture picture);
    void Foresee(ForeseenText text);
    // The pictures and texts listed since the last call.
    std::vector<ForeseenPicture> TakeForeseen() { return std::exchange(foreseen_, {}); }
    std::vector<ForeseenText> TakeForeseenTexts() { return std::exchange(foreseenTexts_, {}); }

    SpriteIndex& sprites() { return sprites_; }
    // Shared materials by name (data/materials.json, read on first use).
    MaterialPtr FindMaterial(const std::string& name);
    void AddMaterial(const MaterialPtr& m);
    Engine& engine() { return engine_; }

    // Registration (done by the constructors and destructors of the types concerned).
    void Register(Drawable* d) { drawables_.Add(d); }
    void Unregister(Drawable* d) { drawables_.Remove(d); }
    void Register(Camera* c) { cameras_.Add(c); }
    void Unregister(Camera* c) { cameras_.Remove(c); }
    void Register(CameraBrain* b) { brains_.Add(b); }
    void Unregister(CameraBrain* b) { brains_.Remove(b); }
    void Register(ParticleSystem* p) { particles_.Add(p); }
    void Unregister(ParticleSystem* p) { particles_.Remove(p); }
    void Register(TrailRenderer* t) { trails_.Add(t); }
    void Unregister(TrailRenderer* t) { trails_.Remove(t); }
    void Register(VirtualCamera* v) { vcams_.Add(v); }
    void Unregister(VirtualCamera* v) { vcams_.Remove(v); }
    const std::vector<Camera*>& cameras() const { return cameras_.raw(); }
    const std::vector<VirtualCamera*>& virtualCameras() const { return vcams_.raw(); }

    // Frames drawn so far.
    std::int64_t framesDrawn() const { return framesDrawn_; }

  private:
    void loadMaterials();

    Engine& engine_;
    DrawList frame_;
    SpriteIndex sprites_;
    std::unordered_map<std::string, MaterialPtr> materials_;
    bool materialsLoaded_ = false;
    CreationList<Drawable> drawables_;
    CreationList<Camera> cameras_;
    CreationList<CameraBrain> brains_;
    CreationList<ParticleSystem> particles_;
    CreationList<TrailRenderer> trails_;
    CreationList<VirtualCamera> vcams_;
    std::int64_t framesDrawn_ = 0;
    bool recording_ = true;
    bool foresight_ = false;
    std::vector<ForeseenPicture> foreseen_;
    std::vector<ForeseenText> foreseenTexts_;
};

}  // namespace engine
