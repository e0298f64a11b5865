#pragma once
// SceneConteiner: the per-scene registry in which a scene's main objects find one another,
// whatever order the scene creates them in. A main object registers itself in its slot; any
// other object asks with a getter that takes a callback, answered at once when the slot is
// filled, or at the moment the object registers. The first registration wins; a destroyed
// object counts as empty, so the slot can be filled again.
//
// Registration is a template so this header needs only the slot types' names:
//     SceneConteiner::Conteiner()->set_Ship(this);
//     SceneConteiner::Conteiner()->GetShip([this](ShipController* s) { ... }, this);
// The optional asker bounds a waiting callback: once the asker is destroyed it is dropped.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Platform.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace rivertow {

class Gateway;
class CMSwipeCam;
class ShipController_UI;
class CameraCollider;
class ShipController;
class PlatformController;
class WaveGenerator;
class ParallaxController;
class WeatherController;
class MusicPlayer;
class WindowManager;
class SavesWindowManager;

class SceneConteiner : public engine::Component {
  public:
    // The current registry (null when none is alive).
    static SceneConteiner* Conteiner() { return _conteiner.get(); }

#define RT_SLOT(Prop, Type, Getter, member)                                                    \
    Type* Prop() const {                                                                       \
        return static_cast<Type*>(member.value());                                             \
    }                                                                                          \
    template <class T>                                                                         \
    requires std::is_convertible_v<T*, Type*>                                                  \
    void set_##Prop(T* obj) {                                                                  \
        member.fill(obj, static_cast<void*>(static_cast<Type*>(obj)));                         \
    }                                                                                          \
    void Getter(std::function<void(Type*)> callback, const engine::Object* asker = nullptr) {  \
        member.ask(asker, [cb = std::move(callback)](void* v) { cb(static_cast<Type*>(v)); }); \
    }

    RT_SLOT(CurrentGateway, Gateway, GetGateway, _gateway)
    RT_SLOT(CMCamera, CMSwipeCam, GetCMCamera, _CMCamera)
    RT_SLOT(MainCamera, engine::Camera, GetMainCamera, _mainCamera)
    RT_SLOT(Controller_UI, ShipController_UI, GetUIController, _Controller_UI)
    RT_SLOT(MainCameraCollider, CameraCollider, GetCameraCollider, _cameraCollider)
    RT_SLOT(Ship, ShipController, GetShip, _ship)
    RT_SLOT(Platform, PlatformController, GetPlatform, _platform)
    RT_SLOT(Water, WaveGenerator, GetWater, _water)
    RT_SLOT(Parallax, ParallaxController, GetParallax, _Parallax)
    RT_SLOT(Weather, WeatherController, GetWeather, _weather)
    RT_SLOT(musicPlayer, MusicPlayer, GetMusicPlayer, _musicPlayer)
    RT_SLOT(WindowsManager, WindowManager, GetWindowsManager, _windowsManager)
    RT_SLOT(SavesWindowManager_, SavesWindowManager, GetSavesWindowManager, _SavesWindowManager)
#undef RT_SLOT

    // The main canvas slot. Its getter also looks for an active canvas tagged "MainCanvas" in
    // the loaded scenes when the slot is empty, and registers the first one it finds.
    engine::Canvas* MainCanvas() const {
        return static_cast<engine::Canvas*>(_mainCanvas.value());
    }
    template <class T>
    requires std::is_convertible_v<T*, engine::Canvas*>
    void set_MainCanvas(T* obj) {
        _mainCanvas.fill(obj, static_cast<void*>(static_cast<engine::Canvas*>(obj)));
    }
    void GetMainCanvas(std::function<void(engine::Canvas*)> callback, const engine::Object* asker = nullptr);

    void Awake() override;
    void OnDestroy() override;
    ~SceneConteiner() override;

    // One registry slot: the registered object and the callers waiting for it.
    class Slot {
      public:
        void* value() const { return object_.alive() ? typed_ : nullptr; }
        void fill(engine::Object* obj, void* typed);
        void ask(const engine::Object* asker, std::function<void(void*)> cb);
        std::size_t waiting() const { return waiting_.size(); }

      private:
        struct Waiter {
            std::shared_ptr<engine::ObjectLife> life;  // the asker's (null: no asker)
            std::function<void(void*)> cb;
        };
        engine::Ref<engine::Object> object_;
        void* typed_ = nullptr;
        std::vector<Waiter> waiting_;
    };

  private:
    inline static engine::Ref<SceneConteiner> _conteiner;
    bool isSecondCopy_ = false;

    Slot _gateway, _CMCamera, _mainCamera, _Controller_UI, _cameraCollider, _mainCanvas, _ship, _platform,
        _water, _Parallax, _weather, _musicPlayer, _windowsManager, _SavesWindowManager;
};

}  // namespace rivertow
