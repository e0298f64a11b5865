#pragma once
// EventTrigger: pointer events of its object as entries (event type and callback), made in
// scene data or at run time:
//     trigger->AddListener(EventTriggerType::PointerClick, [](PointerEventData& e) { ... });
// A trigger takes only the event kinds it has entries for, so a click trigger on a list row
// leaves dragging to the scroll view above it.
#include <vector>

#include "platform/ui/EventSystem.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
  public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        SceneEvent<PointerEventData&> callback;
        void Reflect(FieldVisitor& v) { v.field("eventID", eventID).field("callback", callback); }
    };
    std::vector<Entry> triggers;

    // Adds a listener to the entry of that type (made when missing).
    void AddListener(EventTriggerType type, const Delegate<PointerEventData&>& d);
    void RemoveListener(EventTriggerType type, const Delegate<PointerEventData&>& d);
    bool HasEntry(EventTriggerType type) const;

    bool WantsEvent(EventTriggerType type) const override { return HasEntry(type); }
    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Run(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
    void OnSelect(PointerEventData& e) override { Run(EventTriggerType::Select, e); }
    void OnDeselect(PointerEventData& e) override { Run(EventTriggerType::Deselect, e); }

    void Reflect(FieldVisitor& v) override { v.field("triggers", triggers); }

  private:
    void Run(EventTriggerType type, PointerEventData& e);
};

}  // namespace engine
