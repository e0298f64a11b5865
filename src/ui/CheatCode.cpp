/*
 * Compares taps with a list of objects, one position at a time. Start puts a click trigger on the
 * listed objects that lack one, and these triggers feed EnterNumCode, which advances cur_id,
 * resets it or fires Action.
 */
#include "ui/CheatCode.h"

#include "core/Utils.h"
#include "platform/ui/EventTrigger.h"

namespace rivertow {

void CheatCode::Reflect(engine::FieldVisitor& v) {
    v.field("code", code).field("Action", Action);
}

void CheatCode::Start() {
    if (!Utils::DebugToolsBuilt()) return;
    engine::Ref<CheatCode> self(this);
    std::vector<engine::GameObject*> hadTrigger;
    for (const auto& ref : code) {
        engine::GameObject* go = ref.get();
        if (!go) continue;
        // This also covers an object listed twice: it gets one trigger, so one tap counts once.
        if (go->GetComponent<engine::EventTrigger>()) continue;  // its own trigger stays its own
        auto* trigger = go->AddComponent<engine::EventTrigger>();
        engine::Ref<engine::GameObject> target(go);
        trigger->AddListener(engine::EventTriggerType::PointerClick,
                             engine::Delegate<engine::PointerEventData&>(
                                 this, "EnterNumCode", [self, target](engine::PointerEventData&) {
                                     // The trigger lives on another object and may outlast this
                                     // component, hence the check.
                                     if (CheatCode* c = self.get()) c->EnterNumCode(target.get());
                                 }));
    }
}

void CheatCode::EnterNumCode(engine::GameObject* go) {
    if (code.empty()) return;
    if (cur_id < 0 || cur_id >= static_cast<int>(code.size())) cur_id = 0;
    if (go && go == code[static_cast<std::size_t>(cur_id)].get()) {
        if (cur_id == static_cast<int>(code.size()) - 1) {
            Utils::DebugLog("Код активирован");
            // Reset before Action runs, so its listeners find the sequence ready for a new round.
            cur_id = 0;
            Action.Invoke();
        } else {
            Utils::DebugLog("Кнопка верна");
            ++cur_id;
        }
        return;
    }
    Utils::DebugLog("Кнопка не верна, сброс ввода");
    cur_id = 0;
}

REGISTER_COMPONENT(CheatCode) {}

}  // namespace rivertow
