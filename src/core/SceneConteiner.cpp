#include "core/SceneConteiner.h"

#include "platform/ui/Canvas.h"

namespace rivertow {

void SceneConteiner::Slot::fill(engine::Object* obj, void* typed) {
    if (!obj || !typed || obj->isDestroyed()) return;
    if (value()) return;  // the first live registration wins
    object_ = engine::Ref<engine::Object>(obj);
    typed_ = typed;
    // Callers that ask again while being answered find the slot filled and are answered at
    // once; a callback that takes the slot's object down stops the raise.
    std::vector<Waiter> waiters = std::move(waiting_);
    waiting_.clear();
    for (auto& w : waiters) {
        if (w.life && w.life->destroyed) continue;
        void* v = value();
        if (!v) break;
        w.cb(v);
    }
}

void SceneConteiner::Slot::ask(const engine::Object* asker, std::function<void(void*)> cb) {
    if (!cb) return;
    if (void* v = value()) {
        cb(v);
        return;
    }
    waiting_.push_back(Waiter{asker ? asker->life() : nullptr, std::move(cb)});
}

void SceneConteiner::GetMainCanvas(std::function<void(engine::Canvas*)> callback,
                                   const engine::Object* asker) {
    if (MainCanvas()) {
        callback(MainCanvas());
        return;
    }
    _mainCanvas.ask(asker, [cb = std::move(callback)](void* v) { cb(static_cast<engine::Canvas*>(v)); });
    for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>()) {
        if (!c->isActiveAndEnabled() || !c->gameObject()->CompareTag("MainCanvas")) continue;
        set_MainCanvas(c);
        break;
    }
}

void SceneConteiner::Awake() {
    if (_conteiner && _conteiner.get() != this) {
        isSecondCopy_ = true;
        engine::Object::Destroy(gameObject());
        return;
    }
    _conteiner = this;
}

void SceneConteiner::OnDestroy() {
    if (_conteiner.get() == this) _conteiner.reset();
}

SceneConteiner::~SceneConteiner() {
    if (_conteiner.getUnchecked() == this) _conteiner.reset();
}

REGISTER_COMPONENT(SceneConteiner) {}

}  // namespace rivertow
