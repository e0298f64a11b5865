/*
 * Keeps one live SceneConteiner behind the static Conteiner() and finds the main canvas for those
 * who ask.
 */
#include "core/SceneConteiner.h"

#include "platform/ui/Canvas.h"

namespace rivertow {

void SceneConteiner::GetMainCanvas(std::function<void(engine::Canvas*)> callback,
                                   const engine::Object* asker) {
    if (!callback) return;
    // The question is filed before the search, so set_MainCanvas below answers it; if no canvas
    // fits, it waits for a later registration.
    slots().Ask<engine::Canvas>(asker, std::move(callback));
    if (MainCanvas()) return;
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
    // A second copy being destroyed must leave the first one's entry alone.
    if (_conteiner.get() == this) _conteiner.reset();
}

SceneConteiner::~SceneConteiner() {
    if (_conteiner.getUnchecked() == this) _conteiner.reset();
}

REGISTER_COMPONENT(SceneConteiner) {}

}  // namespace rivertow
