#pragma once
// Pointer events on interface objects.
//
// The EventSystem module runs in the input phase, right after Input has taken this frame's
// events. Each pointer (the mouse's three buttons on the editor path, every touch otherwise)
// is cast against the interface (UISystem::RaycastAll; the topmost hit is the pointer's
// target) and events go to the components of the target, or of its nearest parent, that
// implement the handler interface:
//   press:   PointerDown to the nearest down handler (that object becomes pointerPress; with no
//            down handler, the nearest click handler does), InitializePotentialDrag to the
//            nearest drag handler (pointerDrag);
//   move:    once the pointer has moved pixelDragThreshold pixels from where it was pressed,
//            BeginDrag then Drag each frame it moves; a drag takes the press away from a
//            pointerPress that is not the dragged object (it gets PointerUp at once and no
//            click);
//   release: PointerUp to pointerPress, PointerClick when the release is over the same click
//            handler and no drag took the press, Drop to the nearest drop handler under a
//            dragged pointer, EndDrag to pointerDrag.
//   hover:   PointerExit / PointerEnter along the parent chain when the object under the
//            pointer changes (a touch enters on press and exits on release).
//   wheel:   Scroll to the nearest scroll handler under the mouse.
// Events in one frame come in that order: press, move and drag, release. A press and a
// release in the same frame give down, up and click. Clicks less than 0.3 s apart on the same
// object count up in clickCount.
// Handlers on disabled or inactive components receive nothing. The mouse is not processed until
// a mouse event (or a touch standing for it) has been fed, so nothing is hovered at the origin.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/NamedEnum.h"
#include "platform/ui/UISystem.h"

namespace engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};
ENGINE_ENUM_NAMES(EventTriggerType, {"PointerEnter", EventTriggerType::PointerEnter},
                  {"PointerExit", EventTriggerType::PointerExit},
                  {"PointerDown", EventTriggerType::PointerDown}, {"PointerUp", EventTriggerType::PointerUp},
                  {"PointerClick", EventTriggerType::PointerClick}, {"Drag", EventTriggerType::Drag},
                  {"Drop", EventTriggerType::Drop}, {"Scroll", EventTriggerType::Scroll},
                  {"UpdateSelected", EventTriggerType::UpdateSelected}, {"Select", EventTriggerType::Select},
                  {"Deselect", EventTriggerType::Deselect}, {"Move", EventTriggerType::Move},
                  {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
                  {"BeginDrag", EventTriggerType::BeginDrag}, {"EndDrag", EventTriggerType::EndDrag},
                  {"Submit", EventTriggerType::Submit}, {"Cancel", EventTriggerType::Cancel});

// What handlers are told. Object pointers are valid during the call.
class PointerEventData {
  public:
    int pointerId = -1;  // -1, -2, -3: mouse buttons; touches: their finger id
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;  // movement since the previous frame
    Vector2 pressPosition;
    Vector2 scrollDelta;                    // wheel notches (y) of this frame
    GameObject* pointerEnter = nullptr;     // the object the pointer is over
    GameObject* pointerPress = nullptr;     // the object that took the press
    GameObject* rawPointerPress = nullptr;  // the object under the press
    GameObject* lastPress = nullptr;
    GameObject* pointerDrag = nullptr;  // the object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<GameObject*> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;  // real time of the last press
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
};

// Handler interfaces; a component implements the ones it wants.
class IEventSystemHandler {
  public:
    virtual ~IEventSystemHandler() = default;
    // Whether this handler takes an event of that kind (event triggers take only the kinds
    // they have entries for, so a click trigger does not stop a parent's drag).
    virtual bool WantsEvent(EventTriggerType) const { return true; }
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnSelect(PointerEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDeselect(PointerEventData& e) = 0;
};

namespace ExecuteEvents {
// Sends the event to the handlers on `target` itself; true when at least one took it.
bool Execute(GameObject* target, PointerEventData& data, EventTriggerType type);
// Sends it to the nearest object at or above `root` with a handler; returns that object.
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, EventTriggerType type);
// The nearest object at or above `root` with an active handler of that kind.
GameObject* GetEventHandler(GameObject* root, EventTriggerType type);
bool CanHandle(GameObject* go, EventTriggerType type);
}  // namespace ExecuteEvents

class EventSystem : public EngineModule {
  public:
    explicit EventSystem(Engine& e);
    // The running engine's event system (created on first use); null without an engine.
    static EventSystem* current();

    void OnInput() override;
    int order() const override { return -900; }

    // Every interface object hit at a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const;
    // Whether the pointer is over an interface object: -1 the mouse (driven by touch 0 on a
    // phone), otherwise the touch of that finger id.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // A mouse button or a touch went down in this frame (over anything or nothing).
    bool pointerDownThisFrame() const { return downThisFrame_; }
    Vector2 pointerDownPosition() const { return downPosition_; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // The pointer state of a pointer id, or null when that pointer is not tracked.
    const PointerEventData* pointer(int id) const;

    bool enabled = true;  // process pointers at all
    int pixelDragThreshold = 10;
    double doubleClickTime = 0.3;

  private:
    // The objects a pointer holds are kept as safe references; the raw pointers handlers see
    // in `data` are refreshed from them before every call.
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> enter, press, rawPress, lastPress, drag;
        std::vector<Ref<GameObject>> hovered;
        void load();
    };
    PointerState& state(int id);
    void processTouches();
    void processMouse();
    void processPress(PointerState& s, bool pressed, bool released, bool touch);
    void processMove(PointerState& s);
    void processDrag(PointerState& s);
    void handleExitAndEnter(PointerState& s, GameObject* newEnter);
    // Sends an event to a live target with the pointer's current data.
    void send(PointerState& s, const Ref<GameObject>& target, EventTriggerType type);
    RaycastResult topHit(Vector2 p) const;

    Engine& engine_;
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    bool downThisFrame_ = false;
    Vector2 downPosition_;
};

}  // namespace engine
