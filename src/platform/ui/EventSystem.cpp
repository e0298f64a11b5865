/*
 * Turns the frame's touches or mouse state into handler calls on interface objects. OnInput takes
 * the touches when there are some and otherwise the mouse; each pointer is raycast and then passed
 * through press, move and drag handling with its own PointerState. That state holds Ref handles,
 * and load() copies them into the raw pointers of PointerEventData before a send, because handlers
 * may destroy objects between two events. ExecuteEvents finds the nearest object up the parent
 * chain that takes an event and calls its active components.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/input/Input.h"

namespace engine {

// ---------------- ExecuteEvents ----------------

namespace ExecuteEvents {

namespace {

// Calls the handler of `type` on c when c implements it; true when it did.
bool Send(Component* c, PointerEventData& d, EventTriggerType type, bool dryRun) {
    using T = EventTriggerType;
    // h is null when the component lacks the interface. A dry run stops after WantsEvent, so
    // CanHandle can ask the question without running a handler.
    auto call = [&](auto* h, auto fn) {
        if (!h || !h->WantsEvent(type)) return false;
        if (!dryRun) (h->*fn)(d);
        return true;
    };
    switch (type) {
        case T::PointerEnter:
            return call(dynamic_cast<IPointerEnterHandler*>(c), &IPointerEnterHandler::OnPointerEnter);
        case T::PointerExit:
            return call(dynamic_cast<IPointerExitHandler*>(c), &IPointerExitHandler::OnPointerExit);
        case T::PointerDown:
            return call(dynamic_cast<IPointerDownHandler*>(c), &IPointerDownHandler::OnPointerDown);
        case T::PointerUp:
            return call(dynamic_cast<IPointerUpHandler*>(c), &IPointerUpHandler::OnPointerUp);
        case T::PointerClick:
            return call(dynamic_cast<IPointerClickHandler*>(c), &IPointerClickHandler::OnPointerClick);
        case T::InitializePotentialDrag:
            return call(dynamic_cast<IInitializePotentialDragHandler*>(c),
                        &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        case T::BeginDrag:
            return call(dynamic_cast<IBeginDragHandler*>(c), &IBeginDragHandler::OnBeginDrag);
        case T::Drag:
            return call(dynamic_cast<IDragHandler*>(c), &IDragHandler::OnDrag);
        case T::EndDrag:
            return call(dynamic_cast<IEndDragHandler*>(c), &IEndDragHandler::OnEndDrag);
        case T::Drop:
            return call(dynamic_cast<IDropHandler*>(c), &IDropHandler::OnDrop);
        case T::Scroll:
            return call(dynamic_cast<IScrollHandler*>(c), &IScrollHandler::OnScroll);
        case T::Select:
            return call(dynamic_cast<ISelectHandler*>(c), &ISelectHandler::OnSelect);
        case T::Deselect:
            return call(dynamic_cast<IDeselectHandler*>(c), &IDeselectHandler::OnDeselect);
        // UpdateSelected, Move, Submit and Cancel have no handler interface here and count as not
        // handled.
        default:
            return false;
    }
}

}  // namespace

bool Execute(GameObject* target, PointerEventData& d, EventTriggerType type) {
    if (!IsAlive(target) || target->isDestroyPending()) return false;
    const Ref<GameObject> self = target;
    // Handlers may add or remove components: work on live references.
    std::vector<Ref<Component>> comps;
    comps.reserve(target->components().size());
    for (const auto& c : target->components()) comps.emplace_back(c.get());
    bool any = false;
    for (const Ref<Component>& r : comps) {
        Component* c = r.get();
        // Checked just before each call, since an earlier handler in this loop may have destroyed
        // or disabled this component.
        if (!c || c->isDestroyPending() || !c->isActiveAndEnabled()) continue;
        try {
            // The try block sits inside the loop so that one throwing handler does not keep the
            // event from the remaining components. A handler that throws does not count as having
            // taken the event.
            any |= Send(c, d, type, false);
        } catch (const std::exception& e) {
            Log::Errorf("EventSystem: a handler on {} threw: {}",
                        self.get() ? self->path() : std::string("?"), e.what());
        }
    }
    return any;
}

bool CanHandle(GameObject* go, EventTriggerType type) {
    if (!IsAlive(go)) return false;
    // Only fills the parameter: the dry run below never passes it to a handler.
    PointerEventData dummy;
    for (const auto& c : go->components())
        if (!c->isDestroyPending() && c->isActiveAndEnabled() && Send(c.get(), dummy, type, true))
            return true;
    return false;
}

GameObject* GetEventHandler(GameObject* root, EventTriggerType type) {
    // The search starts at root itself, and a null root simply gives null.
    for (GameObject* g = root; g; g = g->parentObject())
        if (CanHandle(g, type)) return g;
    return nullptr;
}

GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& d, EventTriggerType type) {
    GameObject* h = GetEventHandler(root, type);
    if (h) Execute(h, d, type);
    return h;
}

}  // namespace ExecuteEvents

// ---------------- EventSystem ----------------

using ExecuteEvents::Execute;
using ExecuteEvents::ExecuteHierarchy;
using ExecuteEvents::GetEventHandler;
using T = EventTriggerType;

void EventSystem::PointerState::load() {
    data.pointerEnter = enter.get();
    data.pointerPress = press.get();
    data.rawPointerPress = rawPress.get();
    data.lastPress = lastPress.get();
    data.pointerDrag = drag.get();
    data.hovered.clear();
    for (const auto& h : hovered)
        if (GameObject* g = h.get()) data.hovered.push_back(g);
    // Once the dragged object is gone the drag is over, and no EndDrag goes out because nobody is
    // left to receive it.
    if (data.pointerDrag == nullptr) data.dragging = false;
}

void EventSystem::send(PointerState& s, const Ref<GameObject>& target, T type) {
    GameObject* g = target.get();
    // Callers may pass a reference that is empty or whose object has died; the event is then
    // dropped.
    if (!g) return;
    s.load();
    Execute(g, s.data, type);
}

EventSystem::EventSystem(Engine& e) : engine_(e) {
    e.GetModule<InputSystem>();
}

EventSystem* EventSystem::current() {
    Engine* e = Engine::TryGet();
    return e ? e->GetModule<EventSystem>() : nullptr;
}

EventSystem::PointerState& EventSystem::state(int id) {
    auto [it, fresh] = pointers_.try_emplace(id);
    // Only a new entry gets its id; an existing one keeps its press, drag and hover state from
    // earlier frames.
    if (fresh) it->second.data.pointerId = id;
    return it->second;
}

const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) const {
    UISystem* ui = engine_.FindModule<UISystem>();
    // Without an interface module there is nothing to hit, so the list is empty.
    return ui ? ui->RaycastAll(p) : std::vector<RaycastResult>{};
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
    out = RaycastAll(data.position);
}

RaycastResult EventSystem::topHit(Vector2 p) const {
    std::vector<RaycastResult> hits = RaycastAll(p);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Any negative id asks about the mouse position, whichever button it stands for.
    if (pointerId < 0) return topHit(Vector2(Input::mousePosition())).isValid();
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return topHit(t.position).isValid();
    // A finger missing from this frame's touches is answered from its last tracked state, if there
    // still is one.
    const PointerEventData* d = pointer(pointerId);
    return d && d->pointerEnter != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    const Ref<GameObject> old = selected_;
    if (old.get() == go) return;
    const Ref<GameObject> next = go;
    PointerEventData d;
    // Stored before Deselect goes out, so a handler that asks for the current selection already
    // sees the new one. If that handler selects something else, the check below drops the outdated
    // Select.
    selected_ = next;
    if (GameObject* o = old.get()) Execute(o, d, T::Deselect);
    if (GameObject* n = next.get(); n && selected_.get() == n) Execute(n, d, T::Select);
}

void EventSystem::OnInput() {
    // Reset before the enabled check, so a disabled system does not go on reporting an old press.
    downThisFrame_ = false;
    if (!enabled) return;
    if (Input::touchCount() > 0) {
        processTouches();
    } else {
        // Pointer states of touches that are gone (the touch path ended them).
        std::erase_if(pointers_, [](const auto& kv) { return kv.first >= 0; });
        // No hovering at the origin before any mouse has been seen (a headless run).
        InputSystem* in = InputSystem::Current();
        if (Input::isEditorPath() && in && in->mouseSeen()) processMouse();
    }
}

void EventSystem::processTouches() {
    std::vector<int> live;
    for (const Touch& t : Input::touches()) {
        live.push_back(t.fingerId);
        PointerState& s = state(t.fingerId);
        s.load();
        PointerEventData& d = s.data;
        const bool pressed = t.phase == TouchPhase::Began;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        d.button = PointerButton::Left;
        d.scrollDelta = {};
        if (pressed) d.position = t.position;
        // Measured from the position stored last frame: 100 to 112 gives 12. A new press has no
        // earlier position and gives zero.
        d.delta = pressed ? Vector2{} : t.position - d.position;
        d.position = t.position;
        d.pointerCurrentRaycast = topHit(d.position);
        const Ref<GameObject> hit = d.pointerCurrentRaycast.gameObject;
        processPress(s, pressed, released, true);
        if (!hit.get()) d.pointerCurrentRaycast = {};  // destroyed by a handler
        // processPress has already made a released touch leave its objects, and processMove would
        // enter them again. Its state is erased, so a later touch with the same finger id starts
        // fresh.
        if (!released) {
            processMove(s);
            processDrag(s);
        } else {
            pointers_.erase(t.fingerId);
        }
    }
    // Touches that vanished without an end (cancelled by the system).
    std::erase_if(pointers_, [&](const auto& kv) {
        // Negative ids belong to the mouse buttons and are kept.
        return kv.first >= 0 && std::find(live.begin(), live.end(), kv.first) == live.end();
    });
}

void EventSystem::processMouse() {
    const Vector2 pos = Vector2(Input::mousePosition());
    PointerState& left = state(-1);
    left.load();
    PointerEventData& ld = left.data;
    // True while the state still has its default values; without this the first frame would report
    // a jump from the origin to the pointer.
    const bool firstTime = ld.clickTime == 0 && ld.position == Vector2{} && !ld.eligibleForClick;
    ld.delta = firstTime ? Vector2{} : pos - ld.position;
    ld.position = pos;
    ld.scrollDelta = Input::mouseScrollDelta();
    ld.button = PointerButton::Left;
    ld.pointerCurrentRaycast = topHit(pos);
    const Ref<GameObject> hitObject = ld.pointerCurrentRaycast.gameObject;
    // A handler may destroy the object under the pointer: forget it then.
    auto checkHit = [&](PointerEventData& d) {
        if (!hitObject.get()) d.pointerCurrentRaycast = {};
    };
    processPress(left, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    checkHit(ld);
    processMove(left);
    checkHit(ld);
    processDrag(left);
    checkHit(ld);
    // The wheel looks for its own handler from the object hit, independent of what was pressed or
    // is being dragged.
    if (ld.IsScrolling() && ld.pointerCurrentRaycast.gameObject) {
        Ref<GameObject> target = GetEventHandler(ld.pointerCurrentRaycast.gameObject, T::Scroll);
        send(left, target, T::Scroll);
    }
    left.load();
    const RaycastResult hit = ld.pointerCurrentRaycast;
    const Vector2 delta = ld.delta;
    // b = 1 uses pointer id -2 and b = 2 uses -3; b is also the PointerButton value.
    for (int b = 1; b < 3; ++b) {
        // Right and middle buttons share the position and the hit; they do not hover.
        PointerState& s = state(-1 - b);
        s.load();
        s.data.position = pos;
        s.data.delta = delta;
        s.data.button = static_cast<PointerButton>(b);
        s.data.pointerCurrentRaycast = hit;
        checkHit(s.data);
        s.data.scrollDelta = {};
        processPress(s, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
        checkHit(s.data);
        processDrag(s);
    }
}

// Both blocks can run in one call, which is how a press and release within one frame still give
// down, up and click in order.
void EventSystem::processPress(PointerState& s, bool pressed, bool released, bool touch) {
    PointerEventData& d = s.data;
    // The object under the pointer was hit this frame; a handler may still destroy it.
    const Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;
    // Looked up anew for each event, because the handlers just called may have changed components
    // or parents. If the object under the pointer has died, the result is empty.
    auto handler = [&](T type) { return Ref<GameObject>(GetEventHandler(over.get(), type)); };
    if (pressed) {
        downThisFrame_ = true;
        downPosition_ = d.position;
        d.eligibleForClick = true;
        d.delta = {};
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // A press away from the selected object deselects it.
        if (selected_.get() && GetEventHandler(over.get(), T::Select) != selected_.get())
            SetSelectedGameObject(nullptr);
        // A touch does not hover before it presses, so it enters here, ahead of PointerDown. The
        // mouse is entered by processMove.
        if (touch && s.enter.get() != over.get()) handleExitAndEnter(s, over.get());
        Ref<GameObject> newPressed = handler(T::PointerDown);
        // Remembered before the send: a down handler may destroy its own object, and the empty
        // reference must not then be taken for a missing down handler.
        const bool hadDownHandler = newPressed.get() != nullptr;
        send(s, newPressed, T::PointerDown);
        if (!hadDownHandler) newPressed = handler(T::PointerClick);
        const double now = engine_.unscaledTime();
        if (newPressed.get() && newPressed.get() == s.lastPress.get()) {
            // Compares with the previous press, so clickTime may only be updated afterwards. With
            // 0.3 s, presses at 1.0 and 1.2 count 2, and one at 1.6 starts again at 1.
            d.clickCount = now - d.clickTime < doubleClickTime ? d.clickCount + 1 : 1;
        } else {
            d.clickCount = 1;
        }
        s.press = newPressed;
        s.rawPress = over;
        s.lastPress = newPressed;
        d.clickTime = now;
        // Only notes the candidate; BeginDrag waits until processDrag sees enough movement.
        s.drag = handler(T::Drag);
        send(s, s.drag, T::InitializePotentialDrag);
    }
    if (released) {
        send(s, s.press, T::PointerUp);
        const Ref<GameObject> clickHandler = handler(T::PointerClick);
        // A click needs the release to find the same handler as the press. Drop goes out before
        // the drag is cleared, so its handler can still read pointerDrag.
        if (s.press.get() && s.press.get() == clickHandler.get() && d.eligibleForClick) {
            send(s, s.press, T::PointerClick);
        } else if (s.drag.get() && d.dragging) {
            send(s, handler(T::Drop), T::Drop);
        }
        d.eligibleForClick = false;
        s.press = nullptr;
        s.rawPress = nullptr;
        if (s.drag.get() && d.dragging) send(s, s.drag, T::EndDrag);
        d.dragging = false;
        s.drag = nullptr;
        if (touch) {
            // A finger that has lifted is over nothing, so everything it hovered gets PointerExit.
            handleExitAndEnter(s, nullptr);
        } else if (over.get() != s.enter.get()) {
            handleExitAndEnter(s, nullptr);
            handleExitAndEnter(s, over.get());
        }
    }
    // Brings the raw pointers in line with the references just cleared.
    s.load();
}

void EventSystem::processMove(PointerState& s) {
    handleExitAndEnter(s, s.data.pointerCurrentRaycast.gameObject);
}

void EventSystem::processDrag(PointerState& s) {
    PointerEventData& d = s.data;
    if (!d.IsPointerMoving() || !s.drag.get()) return;
    if (!d.dragging) {
        const float t = static_cast<float>(pixelDragThreshold);
        // Squared lengths avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag, while (6, 7) gives 85 and does not. A handler of
        // InitializePotentialDrag can clear useDragThreshold to start at the first movement.
        if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= t * t) {
            send(s, s.drag, T::BeginDrag);
            d.dragging = true;
        }
    }
    // The BeginDrag handler may have destroyed the object, so it is checked again.
    if (d.dragging && s.drag.get()) {
        if (s.press.get() && s.press.get() != s.drag.get()) {
            send(s, s.press, T::PointerUp);
            d.eligibleForClick = false;
            s.press = nullptr;
            s.rawPress = nullptr;
        }
        send(s, s.drag, T::Drag);
    }
    s.load();
}

namespace {
// The nearest object that is a or a parent of a and also b or a parent of b; null when they share
// none.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parentObject())
        for (GameObject* y = b; y; y = y->parentObject())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

// Objects that contain both the old and the new target get no event: moving between two children
// of one panel exits the first and enters the second, and the panel notices nothing.
void EventSystem::handleExitAndEnter(PointerState& s, GameObject* newEnter) {
    const Ref<GameObject> target = newEnter;
    if (!newEnter || !s.enter.get()) {
        std::vector<Ref<GameObject>> hovered;
        // Swapped out first, so the stored list is already empty while the exit handlers run.
        hovered.swap(s.hovered);
        for (const auto& h : hovered) send(s, h, T::PointerExit);
        if (!newEnter) {
            s.enter = nullptr;
            s.load();
            return;
        }
    }
    if (s.enter.get() == target.get()) return;
    GameObject* root = CommonRoot(s.enter.get(), target.get());
    const Ref<GameObject> rootRef = root;
    if (s.enter.get()) {
        std::vector<Ref<GameObject>> chain;
        // The chain is collected before sending, since a handler may reparent or destroy objects
        // along it.
        for (GameObject* t = s.enter.get(); t && t != root; t = t->parentObject()) chain.emplace_back(t);
        for (const auto& r : chain) {
            send(s, r, T::PointerExit);
            std::erase_if(s.hovered,
                          [&](const Ref<GameObject>& h) { return h.getUnchecked() == r.getUnchecked(); });
        }
    }
    // An exit handler may have destroyed the new target; the pointer is then over nothing.
    if (!target.get()) {
        s.enter = nullptr;
        s.load();
        return;
    }
    s.enter = target;
    std::vector<Ref<GameObject>> chain;
    for (GameObject* t = target.get(); t && t != rootRef.get(); t = t->parentObject()) chain.emplace_back(t);
    for (const auto& r : chain) {
        if (!r.get()) continue;
        // Added before the send, so the handler finds its own object in hovered. The order is from
        // the target outwards, child before parent.
        s.hovered.push_back(r);
        send(s, r, T::PointerEnter);
    }
    s.load();
}

}  // namespace engine
