/*
 * Keeps one slot and one waiting list per kind of voyage object, all behind typed static wrappers.
 * Registering fills the slot and then answers the callers that were waiting; asking answers at
 * once or joins the list. Slots hold untyped pointers, so each kind's register, read and ask
 * wrappers must agree on one type. A new kind needs its enumerator before Count, which sizes both
 * arrays.
 */
#include "simulation/SimulationLinks.h"

#include "core/SceneConteiner.h"
#include "simulation/ShipController.h"
#include "simulation/SimulationInterfaces.h"
#include "simulation/WaveGenerator.h"
#include "simulation/WeatherController.h"

namespace rivertow {

SimulationLinks& SimulationLinks::Get() {
    return *engine::Engine::Get().GetModule<SimulationLinks>();
}

void SimulationLinks::Clear() {
    for (auto& s : slots_) s = Entry{};
    for (auto& w : waiting_) w.clear();
}

// Liveness is checked on every read, so a destroyed object needs no unregistering: its slot simply
// reads as null.
void* SimulationLinks::slotValue(Slot s) const {
    const Entry& e = slots_[static_cast<int>(s)];
    return e.object.alive() ? e.typed : nullptr;
}

// Both pointers are needed: obj tells whether the component lives, while typed may be a different
// address inside the same component and must already have the slot's exact type, because the
// readers cast it straight back from void*.
void SimulationLinks::registerIn(Slot s, engine::Object* obj, void* typed) {
    if (!obj || !typed) return;
    const int i = static_cast<int>(s);
    if (slotValue(s)) return;  // the first live registration wins
    slots_[i] = Entry{engine::Ref<engine::Object>(obj), typed};
    // Callers asking again while being answered are answered at once (the slot is filled).
    std::vector<Waiter> waiters = std::move(waiting_[i]);
    waiting_[i].clear();
    // The slot is filled and the list is local by now, so a callback may ask, register or call
    // Clear without disturbing this loop.
    for (auto& w : waiters) {
        if (w.life && w.life->destroyed) continue;
        // An earlier callback may have destroyed the object or cleared the slots; stopping here
        // keeps null from reaching the next waiter.
        if (!slotValue(s)) break;
        w.cb(slotValue(s));
    }
}

// When the slot is filled the callback runs before this returns, so the caller must be ready for
// it. With a null asker no lifetime bounds a waiting callback, so whatever it captures must
// outlive the wait.
void SimulationLinks::ask(Slot s, const engine::Object* asker, std::function<void(void*)> cb) {
    if (void* v = slotValue(s)) {
        cb(v);
        return;
    }
    waiting_[static_cast<int>(s)].push_back(Waiter{asker ? asker->life() : nullptr, std::move(cb)});
}

namespace {
// Casts sideways from an interface to the engine object that implements it. An implementation that
// is not an engine object gives null, and registerIn then ignores it.
template <class T>
engine::Object* asObject(T* p) {
    return dynamic_cast<engine::Object*>(p);
}
}  // namespace

// The scene registry, when the scene has one, learns of the tug, the water and the weather
// too, so the voyage flow finds them through its own getters.
void SimulationLinks::RegisterShip(ShipController* s) {
    Get().registerIn(Slot::Ship, s, s);
    // Runs whether or not the slot accepted this tug, since registerIn reports nothing back.
    if (SceneConteiner* c = SceneConteiner::Conteiner(); c && s) c->set_Ship(s);
}
void SimulationLinks::RegisterPlatform(IPlatform* p) {
    // p turns into void* as an IPlatform pointer, the same type Platform and GetPlatform cast back
    // to.
    Get().registerIn(Slot::Platform, asObject(p), p);
}
void SimulationLinks::RegisterWater(WaveGenerator* w) {
    Get().registerIn(Slot::Water, w, w);
    if (SceneConteiner* c = SceneConteiner::Conteiner(); c && w) c->set_Water(w);
}
void SimulationLinks::RegisterWeather(WeatherController* w) {
    Get().registerIn(Slot::Weather, w, w);
    if (SceneConteiner* c = SceneConteiner::Conteiner(); c && w) c->set_Weather(w);
}
void SimulationLinks::RegisterParallax(IParallax* p) {
    Get().registerIn(Slot::Parallax, asObject(p), p);
}
void SimulationLinks::RegisterUIController(IShipControllerUIPanel* ui) {
    Get().registerIn(Slot::Controller_UI, asObject(ui), ui);
}

ShipController* SimulationLinks::Ship() {
    return static_cast<ShipController*>(Get().slotValue(Slot::Ship));
}
IPlatform* SimulationLinks::Platform() {
    return static_cast<IPlatform*>(Get().slotValue(Slot::Platform));
}
WaveGenerator* SimulationLinks::Water() {
    return static_cast<WaveGenerator*>(Get().slotValue(Slot::Water));
}
WeatherController* SimulationLinks::Weather() {
    return static_cast<WeatherController*>(Get().slotValue(Slot::Weather));
}
IParallax* SimulationLinks::Parallax() {
    return static_cast<IParallax*>(Get().slotValue(Slot::Parallax));
}
IShipControllerUIPanel* SimulationLinks::Controller_UI() {
    return static_cast<IShipControllerUIPanel*>(Get().slotValue(Slot::Controller_UI));
}

// The wrapper restores the type that the untyped waiting list drops; the cast holds because
// RegisterShip alone fills this slot.
void SimulationLinks::GetShip(const engine::Object* asker, std::function<void(ShipController*)> cb) {
    Get().ask(Slot::Ship, asker, [cb = std::move(cb)](void* v) { cb(static_cast<ShipController*>(v)); });
}
void SimulationLinks::GetPlatform(const engine::Object* asker, std::function<void(IPlatform*)> cb) {
    Get().ask(Slot::Platform, asker, [cb = std::move(cb)](void* v) { cb(static_cast<IPlatform*>(v)); });
}
void SimulationLinks::GetWater(const engine::Object* asker, std::function<void(WaveGenerator*)> cb) {
    Get().ask(Slot::Water, asker, [cb = std::move(cb)](void* v) { cb(static_cast<WaveGenerator*>(v)); });
}
void SimulationLinks::GetWeather(const engine::Object* asker, std::function<void(WeatherController*)> cb) {
    Get().ask(Slot::Weather, asker,
              [cb = std::move(cb)](void* v) { cb(static_cast<WeatherController*>(v)); });
}
void SimulationLinks::GetParallax(const engine::Object* asker, std::function<void(IParallax*)> cb) {
    Get().ask(Slot::Parallax, asker, [cb = std::move(cb)](void* v) { cb(static_cast<IParallax*>(v)); });
}
void SimulationLinks::GetUIController(const engine::Object* asker,
                                      std::function<void(IShipControllerUIPanel*)> cb) {
    Get().ask(Slot::Controller_UI, asker,
              [cb = std::move(cb)](void* v) { cb(static_cast<IShipControllerUIPanel*>(v)); });
}

}  // namespace rivertow
