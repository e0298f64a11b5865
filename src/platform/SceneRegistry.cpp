#include "platform/SceneRegistry.h"

#include <algorithm>
#include <iterator>

#include "platform/Engine.h"

namespace engine {

SceneRegistry& SceneRegistry::Of(const Object* obj) {
    if (auto* c = dynamic_cast<const Component*>(obj)) return Of(c);
    auto* go = dynamic_cast<const GameObject*>(obj);
    return Of(go ? go->scene() : nullptr);
}

SceneRegistry& SceneRegistry::Of(const Component* c) {
    return Of(c && c->gameObject() ? c->gameObject()->scene() : nullptr);
}

SceneRegistry& SceneRegistry::Of(const Scene* scene) {
    Engine& e = Engine::Get();
    if (!scene) scene = e.activeScene();
    return e.registryOf(scene);
}

SceneRegistry::Slot* SceneRegistry::find(Key key) const {
    for (const auto& s : slots_)
        if (s->key == key) return s.get();
    return nullptr;
}

SceneRegistry::Slot& SceneRegistry::slot(Key key) {
    if (Slot* s = find(key)) return *s;
    slots_.push_back(std::make_unique<Slot>());
    slots_.back()->key = key;
    return *slots_.back();
}

const SceneRegistry::Entry* SceneRegistry::entry(Key key) const {
    const Slot* s = find(key);
    return (s && s->entry.object.alive()) ? &s->entry : nullptr;
}

void* SceneRegistry::value(Key key) const {
    const Entry* e = entry(key);
    return e ? e->typed : nullptr;
}

bool SceneRegistry::fill(Key key, Object* obj, void* typed) {
    if (!obj || !typed || obj->isDestroyed()) return false;
    Slot& s = slot(key);
    if (s.entry.object.alive()) return s.entry.object.get() == obj;  // the first live one wins
    s.entry = Entry{Ref<Object>(obj), typed};
    // The list is taken first: a callback that asks again finds the slot filled and is
    // answered at once. A callback that takes the object down stops the raise; the callers
    // not yet answered then wait for the next registration.
    std::vector<Waiter> waiters = std::move(s.waiting);
    s.waiting.clear();
    for (std::size_t i = 0; i < waiters.size(); ++i) {
        Waiter& w = waiters[i];
        if (w.life && w.life->destroyed) continue;
        if (!s.entry.object.alive()) {
            s.waiting.insert(s.waiting.begin(),
                             std::make_move_iterator(waiters.begin() + static_cast<std::ptrdiff_t>(i)),
                             std::make_move_iterator(waiters.end()));
            break;
        }
        const Entry now = s.entry;  // the callback may refill the slot
        w.cb(now);
    }
    return true;
}

void SceneRegistry::ask(Key key, const Object* asker, std::function<void(const Entry&)> cb) {
    Slot& s = slot(key);
    if (s.entry.object.alive()) {
        const Entry now = s.entry;
        cb(now);
        return;
    }
    // Dead askers go now, so a slot asked for every frame and never filled does not grow.
    std::erase_if(s.waiting, [](const Waiter& w) { return w.life && w.life->destroyed; });
    s.waiting.push_back(Waiter{asker ? asker->life() : nullptr, std::move(cb)});
}

std::size_t SceneRegistry::waiting(Key key) const {
    const Slot* s = find(key);
    if (!s) return 0;
    return static_cast<std::size_t>(std::count_if(
        s->waiting.begin(), s->waiting.end(), [](const Waiter& w) { return !w.life || !w.life->destroyed; }));
}

}  // namespace engine
