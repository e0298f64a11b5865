#pragma once
// The meeting point of the voyage's main objects inside the simulation: the tug, the barge,
// the water hub, the weather, the region backgrounds and the instrument panel register here,
// and whoever needs one of them asks with a callback that runs at once when the slot is
// filled, or at the moment the object registers. The first registration wins; a destroyed
// object counts as empty. Each slot and getter maps one to one onto the scene registry's
// (`SceneConteiner`) slot of the same name; registrations of the tug, the water and the
// weather are handed to the scene's registry too when it has one. The barge, backgrounds and
// instrument panel are reached through their interfaces (SimulationInterfaces.h), which is
// why the simulation keeps these slots itself.
//
// The links live in an engine module, so every engine (every test) starts with empty slots.
#include <functional>
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class ShipController;
class WaveGenerator;
class WeatherController;
class IPlatform;
class IParallax;
class IShipControllerUIPanel;

class SimulationLinks : public engine::EngineModule {
  public:
    enum class Slot { Ship, Platform, Water, Weather, Parallax, Controller_UI, Count };

    explicit SimulationLinks(engine::Engine&) {}
    static SimulationLinks& Get();
    // Forgets every slot and waiting caller (a scene change in the registry's place).
    void Clear();

    // Registration (first live registration wins).
    static void RegisterShip(ShipController* s);
    static void RegisterPlatform(IPlatform* p);
    static void RegisterWater(WaveGenerator* w);
    static void RegisterWeather(WeatherController* w);
    static void RegisterParallax(IParallax* p);
    static void RegisterUIController(IShipControllerUIPanel* ui);

    // Reading the slot: the registered object, or null.
    static ShipController* Ship();
    static IPlatform* Platform();
    static WaveGenerator* Water();
    static WeatherController* Weather();
    static IParallax* Parallax();
    static IShipControllerUIPanel* Controller_UI();

    // Getters with callback. The asker's life bounds the callback: a caller destroyed while
    // waiting is never called.
    static void GetShip(const engine::Object* asker, std::function<void(ShipController*)> cb);
    static void GetPlatform(const engine::Object* asker, std::function<void(IPlatform*)> cb);
    static void GetWater(const engine::Object* asker, std::function<void(WaveGenerator*)> cb);
    static void GetWeather(const engine::Object* asker, std::function<void(WeatherController*)> cb);
    static void GetParallax(const engine::Object* asker, std::function<void(IParallax*)> cb);
    static void GetUIController(const engine::Object* asker, std::function<void(IShipControllerUIPanel*)> cb);

  private:
    struct Entry {
        engine::Ref<engine::Object> object;  // the component that registered (for liveness)
        void* typed = nullptr;               // the registered pointer in the slot's type
    };
    struct Waiter {
        std::shared_ptr<engine::ObjectLife> life;  // asker's life (null: no asker)
        std::function<void(void*)> cb;
    };
    void* slotValue(Slot s) const;
    void registerIn(Slot s, engine::Object* obj, void* typed);
    void ask(Slot s, const engine::Object* asker, std::function<void(void*)> cb);

    Entry slots_[static_cast<int>(Slot::Count)];
    std::vector<Waiter> waiting_[static_cast<int>(Slot::Count)];
};

}  // namespace rivertow
