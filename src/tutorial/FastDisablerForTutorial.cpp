#include "tutorial/FastDisablerForTutorial.h"

#include "core/DataManager.h"

namespace rivertow {

void FastDisablerForTutorial::OnEnable() {
    engine::Ref<FastDisablerForTutorial> self(this);
    DataManager::getInstance([self](DataManager& d) {
        FastDisablerForTutorial* c = self.get();
        // The answer may come after the object was hidden again by someone else.
        if (!c || !c->gameObject()->activeSelf()) return;
        if (d.Tutorial.isTutorial()) c->gameObject()->SetActive(false);
    });
}

REGISTER_COMPONENT(FastDisablerForTutorial) {}

}  // namespace rivertow
