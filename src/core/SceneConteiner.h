#pragma once
// SceneConteiner: the scene's meeting point of its main objects, under the names the scenes and
// the game use. It keeps nothing itself: each slot is a slot of the engine's registry of this
// component's scene (platform/SceneRegistry.h, where the rules are: first live registration
// wins, a destroyed object frees its slot, askers are answered at once or on registration and
// dropped when they die). Objects that register or ask through the registry directly, with the
// same slot type, meet the ones that come through here.
//
//     SceneConteiner::Conteiner()->set_Ship(this);
//     SceneConteiner::Conteiner()->GetShip([this](ShipController* s) { ... }, this);
//
// Three slots are named by the interface their object implements, so that the simulation can
// reach a higher area's object (the barge, the backgrounds, the instrument panel); read here
// they give the implementing class, checked (null when the object is not one).
#include <functional>
#include <type_traits>

#include "platform/Platform.h"
#include "platform/SceneRegistry.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace rivertow {

class Gateway;
class CMSwipeCam;
class ShipController_UI;
class IShipControllerUIPanel;
class CameraCollider;
class ShipController;
class PlatformController;
class IPlatform;
class WaveGenerator;
class ParallaxController;
class IParallax;
class WeatherController;
class MusicPlayer;
class WindowManager;
class SavesWindowManager;

class SceneConteiner : public engine::Component {
  public:
    // The current registry (null when none is alive).
    static SceneConteiner* Conteiner() { return _conteiner.get(); }

    // Slot `Prop` holds a `Type`, keyed in the registry by `Key` (`Type` itself or an interface
    // of it). Templates so that this header needs only the slot types' names.
#define RT_SLOT(Prop, Key, Type, Getter)                                                                   \
    template <class T = Type>                                                                              \
    T* Prop() const {                                                                                      \
        return slots().FindAs<Key, T>();                                                                   \
    }                                                                                                      \
    template <class T>                                                                                     \
    requires std::is_convertible_v<T*, Key*>                                                               \
    void set_##Prop(T* obj) {                                                                              \
        slots().Register<Key>(obj);                                                                        \
    }                                                                                                      \
    template <class T = Type>                                                                              \
    void Getter(std::type_identity_t<std::function<void(T*)>> cb, const engine::Object* asker = nullptr) { \
        slots().AskAs<Key, T>(asker, std::move(cb));                                                       \
    }

    RT_SLOT(CurrentGateway, Gateway, Gateway, GetGateway)
    RT_SLOT(CMCamera, CMSwipeCam, CMSwipeCam, GetCMCamera)
    RT_SLOT(MainCamera, engine::Camera, engine::Camera, GetMainCamera)
    RT_SLOT(Controller_UI, IShipControllerUIPanel, ShipController_UI, GetUIController)
    RT_SLOT(MainCameraCollider, CameraCollider, CameraCollider, GetCameraCollider)
    RT_SLOT(Ship, ShipController, ShipController, GetShip)
    RT_SLOT(Platform, IPlatform, PlatformController, GetPlatform)
    RT_SLOT(Water, WaveGenerator, WaveGenerator, GetWater)
    RT_SLOT(Parallax, IParallax, ParallaxController, GetParallax)
    RT_SLOT(Weather, WeatherController, WeatherController, GetWeather)
    RT_SLOT(musicPlayer, MusicPlayer, MusicPlayer, GetMusicPlayer)
    RT_SLOT(WindowsManager, WindowManager, WindowManager, GetWindowsManager)
    RT_SLOT(SavesWindowManager_, SavesWindowManager, SavesWindowManager, GetSavesWindowManager)
#undef RT_SLOT

    // The main canvas slot. Its getter also looks for an active canvas tagged "MainCanvas" in
    // the loaded scenes when the slot is empty, and registers the first one it finds.
    engine::Canvas* MainCanvas() const {
        return slots().Find<engine::Canvas>();
    }
    template <class T>
    requires std::is_convertible_v<T*, engine::Canvas*>
    void set_MainCanvas(T* obj) {
        slots().Register<engine::Canvas>(obj);
    }
    void GetMainCanvas(std::function<void(engine::Canvas*)> callback, const engine::Object* asker = nullptr);

    void Awake() override;
    void OnDestroy() override;
    ~SceneConteiner() override;

  private:
    // The registry of this component's scene.
    engine::SceneRegistry& slots() const {
        return engine::SceneRegistry::Of(this);
    }

    inline static engine::Ref<SceneConteiner> _conteiner;
    bool isSecondCopy_ = false;
};

}  // namespace rivertow
