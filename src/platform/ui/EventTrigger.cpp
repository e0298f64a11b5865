/*
 * Groups listeners into entries by event type and runs them when a pointer handler fires. Adding
 * uses the first entry of a type, while removing and running go through every entry of it.
 */
#include "platform/ui/EventTrigger.h"

#include <algorithm>

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, const Delegate<PointerEventData&>& d) {
    for (Entry& e : triggers)
        if (e.eventID == type) {
            e.callback.AddListener(d);
            return;
        }
    triggers.emplace_back();
    triggers.back().eventID = type;
    triggers.back().callback.AddListener(d);
}

void EventTrigger::RemoveListener(EventTriggerType type, const Delegate<PointerEventData&>& d) {
    // An entry left without listeners stays in the list, so WantsEvent keeps returning true for
    // its type.
    for (Entry& e : triggers)
        if (e.eventID == type) e.callback.RemoveListener(d);
}

bool EventTrigger::HasEntry(EventTriggerType type) const {
    return std::any_of(triggers.begin(), triggers.end(),
                       [type](const Entry& e) { return e.eventID == type; });
}

// The size is read again on each pass, so a matching entry appended by a callback runs too.
void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // By index and on a copy: a callback may add entries (and so move them).
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) {
            SceneEvent<PointerEventData&> cb = triggers[i].callback;
            cb.Invoke(e);
        }
}

REGISTER_COMPONENT(EventTrigger) {}

}  // namespace engine
