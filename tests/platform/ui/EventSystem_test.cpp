/*
 * Drives simulated mouse and touch input through the event system and checks which objects receive
 * which pointer events, and in what order. Handlers on the test objects append "name:event" words
 * to one shared log, which a test joins into a single string, so the order across several objects
 * is compared as well. Input takes effect when a frame runs, so a test builds its objects, runs
 * Frames() to lay them out, then alternates input with frames. The raycast tests ask RaycastAll
 * directly for the hits under a point, listed topmost first.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Join;
using uitest::Recorder;
using uitest::UiFixture;

// Only presses and clicks, like a button.
class ClickOnly : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
  public:
    // Must be set before the first event arrives, since note() writes through it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    PointerButton lastButton = PointerButton::Left;
    // Keeps the button of the latest event, whatever its kind, so a test can tell a right click
    // from a left one.
    void note(const char* w, const PointerEventData& e) {
        lastButton = e.button;
        log->push_back(gameObject()->name() + ":" + w);
    }
    void OnPointerDown(PointerEventData& e) override { note("down", e); }
    void OnPointerUp(PointerEventData& e) override { note("up", e); }
    void OnPointerClick(PointerEventData& e) override { note("click", e); }
};

// Only drags, like a scroll view.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    // Set by the test before any drag, as the handlers use it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { log->push_back(gameObject()->name() + ":begin"); }
    void OnDrag(PointerEventData&) override { log->push_back(gameObject()->name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back(gameObject()->name() + ":end"); }
};

// Adds a canvas and the shared log to the UI fixture. The canvas is made after the base SetUp, and
// objects are hung under it by the tests themselves.
class EventSystemTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Puts a Recorder on the object that holds the given component and points it at the shared
    // log. The returned Recorder also gives access to the last position, delta and click count.
    Recorder* recorded(Component* near) {
        auto* r = near->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Keeps the order of the hits, so comparing the names also compares which object lies on top.
    std::vector<std::string> names(const std::vector<RaycastResult>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.gameObject->name());
        return out;
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, ButtonGetsEnterDownUpClickExitInOrder) {
    Button* b = MakeButton("B", canvas->gameObject(), {100, 100, 200, 100});
    Recorder* rec = recorded(b);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames();  // a pass so the button has been laid out

    MoveTo({10, 10});
    MoveTo({150, 150});
    Press({150, 150});
    MoveTo({155, 150});  // a move under the drag threshold
    // The 5 px move sent the object no event, so the Recorder still holds the position of the
    // press. The release then brings the new one.
    EXPECT_EQ(rec->lastPosition, Vector2(150, 150));
    Release({155, 150});
    EXPECT_EQ(rec->lastPosition, Vector2(155, 150));
    MoveTo({500, 500});
    EXPECT_EQ(Join(log), "B:enter B:down B:up B:click B:exit");
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HandlersOnParentsTakeEventsOfTheirChildren) {
    // The panel is a bare rectangle without a graphic. The pointer at (75, 75) hits the icon,
    // which spans 50 to 150, and the events climb from there to the panel's Recorder.
    RectTransform* panel = MakeRect("Panel", canvas->gameObject(), {0, 0, 500, 500});
    recorded(panel);
    MakeImage("Icon", panel->gameObject(), {50, 50, 100, 100});  // no handler of its own
    Frames();
    MoveTo({75, 75});
    ClickAt({75, 75});
    MoveTo({900, 900});
    EXPECT_EQ(Join(log), "Panel:enter Panel:down Panel:up Panel:click Panel:exit");
}

TEST_F(EventSystemTest, HoverMovesAlongTheParentChain) {
    RectTransform* a = MakeImage("A", canvas->gameObject(), {0, 0, 400, 400})->rectTransform();
    recorded(a);
    Image* a1 = MakeImage("A1", a->gameObject(), {0, 0, 100, 100});
    recorded(a1);
    Image* a2 = MakeImage("A2", a->gameObject(), {200, 200, 100, 100});
    recorded(a2);
    Frames();
    MoveTo({50, 50});    // into A1 inside A
    MoveTo({250, 250});  // to A2: A stays entered
    MoveTo({150, 150});  // A alone
    MoveTo({800, 800});  // out
    // Entering reports the child before its parent. Moving from A1 to A2 exits and enters only
    // below their common parent, so A is entered once and left once, at the very end.
    EXPECT_EQ(Join(log), "A1:enter A:enter A1:exit A2:enter A2:exit A:exit");
}

TEST_F(EventSystemTest, DragOrderWithThreshold) {
    Image* d = MakeImage("D", canvas->gameObject(), {0, 0, 600, 600});
    Recorder* rec = recorded(d);
    Frames();
    MoveTo({100, 100});
    Press({100, 100});
    MoveTo({105, 100});  // under the 10 px threshold
    EXPECT_EQ(Join(log), "D:enter D:down");
    MoveTo({130, 100});  // past it: begin and the first drag in the same frame
    // The delta counts from the previous pointer position, not from the press: 130 - 105 = 25,
    // although the pointer is 30 px away from where it went down.
    EXPECT_EQ(rec->lastDelta, Vector2(25, 0));
    MoveTo({140, 110});
    EXPECT_EQ(rec->lastDelta, Vector2(10, 10));
    Release({140, 110});
    // The same object took the press and the drag, so the click still comes.
    EXPECT_EQ(Join(log), "D:enter D:down D:begin D:drag D:drag D:up D:click D:end");
}

TEST_F(EventSystemTest, ADragTakesThePressAwayFromAChildButton) {
    Image* scroller = MakeImage("Scroller", canvas->gameObject(), {0, 0, 600, 600});
    auto* drag = scroller->gameObject()->AddComponent<DragOnly>();
    drag->log = &log;
    // The button handles presses and its parent handles drags, so one gesture has two candidates
    // for it.
    Image* btn = MakeImage("Btn", scroller->gameObject(), {100, 100, 200, 100});
    auto* click = btn->gameObject()->AddComponent<ClickOnly>();
    click->log = &log;
    Frames();
    Press({150, 150});
    MoveTo({150, 200});
    MoveTo({150, 250});
    Release({150, 250});
    // The first move covers 50 px, past the threshold. The scroller begins its drag, the button
    // gets its up at that moment, and only then does the first drag event follow. The release
    // therefore sends the button neither a second up nor a click.
    EXPECT_EQ(Join(log), "Btn:down Scroller:begin Btn:up Scroller:drag Scroller:drag Scroller:end");
}

TEST_F(EventSystemTest, ReleaseOffThePressedObjectGivesNoClick) {
    Image* a = MakeImage("A", canvas->gameObject(), {0, 0, 100, 100});
    auto* ca = a->gameObject()->AddComponent<ClickOnly>();
    ca->log = &log;
    Image* b = MakeImage("B", canvas->gameObject(), {300, 0, 100, 100});
    auto* cb = b->gameObject()->AddComponent<ClickOnly>();
    cb->log = &log;
    Frames();
    Press({50, 50});
    Release({350, 50});
    // The up goes to the object that took the down, even though the pointer is now over B. B hears
    // nothing, because a click needs the down and the release on the same object.
    EXPECT_EQ(Join(log), "A:down A:up");
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameAndDoubleClicks) {
    Image* a = MakeImage("A", canvas->gameObject(), {0, 0, 100, 100});
    Recorder* rec = recorded(a);
    Frames();
    EXPECT_TRUE(log.empty());  // no mouse yet: nothing is hovered at the origin
    MoveTo({50, 50});
    // Both changes are fed before a single frame runs, so the press must not be lost just because
    // the button is already up again when the frame looks at it.
    InputFeed::MouseButton(0, true);
    InputFeed::MouseButton(0, false);
    Frames();
    EXPECT_EQ(Join(log), "A:enter A:down A:up A:click");
    EXPECT_EQ(rec->lastClickCount, 1);
    ClickAt({50, 50});  // within 0.3 s
    EXPECT_EQ(rec->lastClickCount, 2);
    // Thirty frames of 1/60 s make 0.5 s, longer than the 0.3 s window, so the count starts again
    // at 1.
    Frames(30);
    ClickAt({50, 50});
    EXPECT_EQ(rec->lastClickCount, 1);
}

TEST_F(EventSystemTest, RightButtonReachesHandlersButNotButtons) {
    Button* b = MakeButton("B", canvas->gameObject(), {0, 0, 100, 100});
    // A second handler on the button's own object shows that the right click does arrive there.
    // The Button component gets the same events but leaves onClick alone.
    auto* c = b->gameObject()->AddComponent<ClickOnly>();
    c->log = &log;
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames();
    InputFeed::MouseMove({50, 50});
    InputFeed::MouseButton(1, true);
    Frames();
    InputFeed::MouseButton(1, false);
    Frames();
    EXPECT_EQ(Join(log), "B:down B:up B:click");
    EXPECT_EQ(c->lastButton, PointerButton::Right);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TouchesEnterOnPressAndExitOnRelease) {
    // Switches from the mouse path to the touch path. It comes before any input, so the mouse move
    // below is already ignored for hovering.
    Input::SetEditorPath(false);
    Image* a = MakeImage("A", canvas->gameObject(), {0, 0, 200, 200});
    recorded(a);
    Frames();
    InputFeed::MouseMove({50, 50});  // the mouse does not hover on the touch path
    Frames();
    EXPECT_TRUE(log.empty());
    InputFeed::Touch(0, TouchPhase::Began, {50, 50});
    Frames();
    InputFeed::Touch(0, TouchPhase::Ended, {55, 50});
    Frames();
    // A finger has no hover before it lands or after it lifts, so enter comes right before down
    // and exit closes the sequence after the click. The 5 px slide stays under the drag threshold.
    EXPECT_EQ(Join(log), "A:enter A:down A:up A:click A:exit");

    // Two fingers are two pointers.
    log.clear();
    Image* b = MakeImage("B", canvas->gameObject(), {500, 0, 200, 200});
    recorded(b);
    Frames();
    InputFeed::Touch(1, TouchPhase::Began, {50, 50});
    InputFeed::Touch(2, TouchPhase::Began, {550, 50});
    Frames();
    InputFeed::Touch(2, TouchPhase::Ended, {550, 50});
    Frames();
    InputFeed::Touch(1, TouchPhase::Ended, {50, 50});
    Frames();
    // The second finger lifts first and completes its own click and exit on B, while the first
    // finger's press on A stays open until its own release.
    EXPECT_EQ(Join(log), "A:enter A:down B:enter B:down B:up B:click B:exit A:up A:click A:exit");
}

TEST_F(EventSystemTest, TouchPathMouseClickWorksAsATouch) {
    Input::SetEditorPath(false);
    Button* b = MakeButton("B", canvas->gameObject(), {0, 0, 200, 200});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames();
    ClickAt({100, 100});
    Frames();
    // The mouse press reaches the button as one touch and must not be counted a second time as a
    // mouse click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, RaycastOrderSiblingsChildrenAndCanvases) {
    Image* back = MakeImage("Back", canvas->gameObject(), {0, 0, 500, 500});
    Image* child = MakeImage("Child", back->gameObject(), {0, 0, 100, 100});
    Image* front = MakeImage("Front", canvas->gameObject(), {50, 50, 500, 500});
    (void)child;
    (void)front;
    // A canvas made later but sorted lower lies underneath.
    Canvas* low = MakeCanvas("Low", -1);
    MakeImage("LowImage", low->gameObject(), {0, 0, 1080, 1920});
    Canvas* high = MakeCanvas("High", 5);
    MakeImage("HighImage", high->gameObject(), {60, 60, 10, 10});
    // Equal sorting order: the canvas enabled later is on top.
    Canvas* same = MakeCanvas("Same", 5);
    MakeImage("SameImage", same->gameObject(), {60, 60, 10, 10});
    Frames();
    auto* es = EventSystem::current();
    // The canvases at sorting order 5 come first, then the main canvas, then the one at -1. Inside
    // a canvas a later sibling lies above an earlier one with its children, and a child lies above
    // its parent, hence Front, Child, Back.
    EXPECT_EQ(names(es->RaycastAll({65, 65})),
              (std::vector<std::string>{"SameImage", "HighImage", "Front", "Child", "Back", "LowImage"}));
    // The point (20, 20) is outside Front, which starts at 50, and outside the small images, which
    // start at 60.
    EXPECT_EQ(names(es->RaycastAll({20, 20})), (std::vector<std::string>{"Child", "Back", "LowImage"}));
    // Depths follow the draw order.
    auto hits = es->RaycastAll({65, 65});
    // Strictly falling depths mean that no two hits share one, even across canvases.
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_GT(hits[i - 1].depth, hits[i].depth);
    EXPECT_EQ(hits[0].graphic->depth(), hits[0].depth);

    // Sibling order can be changed at run time.
    back->transform()->SetAsLastSibling();
    // Back takes its child along above Front. The two images at sorting order 5 still fill indexes
    // 0 and 1, so index 2 is the topmost hit of the main canvas. No frame is run in between: the
    // query sees the new order at once.
    EXPECT_EQ(names(es->RaycastAll({70, 70}))[2], "Child");
}

TEST_F(EventSystemTest, RaycastRespectsTargetsGroupsMasksAndCanvasFlags) {
    Image* a = MakeImage("A", canvas->gameObject(), {0, 0, 300, 300});
    Image* b = MakeImage("B", canvas->gameObject(), {0, 0, 300, 300});
    Frames();
    auto* es = EventSystem::current();
    EXPECT_EQ(names(es->RaycastAll({10, 10})), (std::vector<std::string>{"B", "A"}));

    // From here on each switch is turned off, checked and turned back on, so that a later check
    // depends on one change alone. The queries follow without a frame in between.
    b->raycastTarget = false;
    EXPECT_EQ(names(es->RaycastAll({10, 10})), (std::vector<std::string>{"A"}));
    b->raycastTarget = true;

    auto* group = b->gameObject()->AddComponent<CanvasGroup>();
    group->set_blocksRaycasts(false);
    EXPECT_EQ(names(es->RaycastAll({10, 10})), (std::vector<std::string>{"A"}));
    group->set_blocksRaycasts(true);
    group->set_interactable(false);  // not interactable still blocks
    EXPECT_EQ(names(es->RaycastAll({10, 10})).size(), 2u);

    b->set_enabled(false);
    EXPECT_EQ(names(es->RaycastAll({10, 10})), (std::vector<std::string>{"A"}));
    b->set_enabled(true);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(names(es->RaycastAll({10, 10})), (std::vector<std::string>{"A"}));
    b->gameObject()->SetActive(true);

    // A mask clips the hits of its children.
    Image* view = MakeImage("View", canvas->gameObject(), {400, 400, 100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Inside", view->gameObject(), {0, 0, 300, 300});
    EXPECT_EQ(names(es->RaycastAll({450, 450})), (std::vector<std::string>{"Inside", "View"}));
    // The child reaches from 400 to 700 and would contain (550, 550), but the mask ends at 500. A
    // and B end at 300, so nothing else is hit.
    EXPECT_TRUE(es->RaycastAll({550, 550}).empty());

    // A canvas that takes no pointer events.
    canvas->receivesRaycasts = false;
    EXPECT_TRUE(es->RaycastAll({10, 10}).empty());
    canvas->receivesRaycasts = true;

    // A nested canvas with its own sorting is hit above its parent canvas.
    Canvas* other = MakeCanvas("Other", 2);
    MakeImage("OtherImage", other->gameObject(), {0, 0, 50, 50});
    RectTransform* nestedRt = MakeRect("Nested", a->gameObject(), {0, 0, 40, 40});
    auto* nested = nestedRt->gameObject()->AddComponent<Canvas>();
    // With its own order of 9 the nested canvas beats Other at 2, while A, the object that holds
    // it, stays at the bottom of the list.
    nested->overrideSorting = true;
    nested->sortingOrder = 9;
    MakeImage("NestedImage", nestedRt->gameObject(), {0, 0, 40, 40});
    EXPECT_EQ(names(es->RaycastAll({10, 10})),
              (std::vector<std::string>{"NestedImage", "OtherImage", "B", "A"}));
}

TEST_F(EventSystemTest, PointerOverAndPointerDownAnywhere) {
    MakeImage("A", canvas->gameObject(), {0, 0, 100, 100});
    Frames();
    auto* es = EventSystem::current();
    MoveTo({50, 50});
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_FALSE(es->pointerDownThisFrame());
    Press({500, 500});  // over nothing
    EXPECT_FALSE(es->IsPointerOverGameObject());
    // A press counts even when it hits no object. The flag lasts for one frame and clears while
    // the button is still held.
    EXPECT_TRUE(es->pointerDownThisFrame());
    EXPECT_EQ(es->pointerDownPosition(), Vector2(500, 500));
    Frames();
    EXPECT_FALSE(es->pointerDownThisFrame());
    Release({500, 500});

    InputFeed::Touch(4, TouchPhase::Began, {20, 20});
    Frames();
    // The id names the finger to ask about. Finger 7 has not touched the screen, so the answer for
    // it is false rather than an error.
    EXPECT_TRUE(es->IsPointerOverGameObject(4));
    EXPECT_TRUE(es->pointerDownThisFrame());
    EXPECT_FALSE(es->IsPointerOverGameObject(7));
}

TEST_F(EventSystemTest, DisabledOrDestroyedHandlersGetNothing) {
    Image* a = MakeImage("A", canvas->gameObject(), {0, 0, 100, 100});
    Recorder* rec = recorded(a);
    Frames();
    // The image is still there to be hit. Only the handler is off, so neither the hover nor the
    // click may reach the log.
    rec->set_enabled(false);
    log.clear();
    MoveTo({60, 60});
    ClickAt({50, 50});
    EXPECT_TRUE(log.empty());
    rec->set_enabled(true);

    // A handler that destroys its own object on press: the release finds nothing to send to.
    struct SelfDestroy : public Component, public IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { Object::Destroy(gameObject()); }
    };
    Image* b = MakeImage("B", canvas->gameObject(), {300, 0, 100, 100});
    b->gameObject()->AddComponent<SelfDestroy>();
    Frames();
    Press({350, 50});
    Release({350, 50});
    EXPECT_EQ(GameObject::Find("Canvas/B"), nullptr);

    // Even at once, inside the handler, with hover and drag state pointing at it.
    struct SelfDestroyNow : public Component, public IPointerDownHandler, public IDragHandler {
        void OnPointerDown(PointerEventData&) override { Object::DestroyImmediate(gameObject()); }
        // Empty on purpose: implementing the interface makes this object a drag target, so the
        // move after the press has a destroyed object to deal with.
        void OnDrag(PointerEventData&) override {}
    };
    Image* c = MakeImage("C", canvas->gameObject(), {600, 0, 100, 100});
    c->gameObject()->AddComponent<SelfDestroyNow>();
    recorded(c);
    Frames();
    // Hovering first gives the pointer an entered object. The press then destroys it, and the move
    // of 50 px across and 30 px down goes past the drag threshold, so hover, press and drag all
    // have to cope with the missing object.
    MoveTo({650, 50});
    Press({650, 50});
    MoveTo({700, 80});
    Release({700, 80});
    EXPECT_EQ(GameObject::Find("Canvas/C"), nullptr);
}

TEST_F(EventSystemTest, EventTriggerTakesEntriesAtRunTime) {
    Image* scroller = MakeImage("Scroller", canvas->gameObject(), {0, 0, 600, 600});
    auto* drag = scroller->gameObject()->AddComponent<DragOnly>();
    drag->log = &log;
    Image* row = MakeImage("Row", scroller->gameObject(), {0, 0, 600, 100});
    auto* trigger = row->gameObject()->AddComponent<EventTrigger>();
    int clicks = 0;
    Vector2 where;
    trigger->AddListener(EventTriggerType::PointerClick, [&](PointerEventData& e) {
        ++clicks;
        where = e.position;
    });
    Frames();
    ClickAt({30, 40});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(where, Vector2(30, 40));
    // The row's click trigger leaves the drag to the scroll view above it.
    Press({30, 40});
    MoveTo({30, 140});
    Release({30, 140});
    // The trigger has an entry for clicks alone, so the search for a drag handler passes it by and
    // finds the scroller. Taking the press over for the drag also keeps the click count at 1.
    EXPECT_EQ(Join(log), "Scroller:begin Scroller:drag Scroller:end");
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ExecuteEventsSendsToAnObjectAndItsParents) {
    RectTransform* parent = MakeRect("P", canvas->gameObject(), {0, 0, 10, 10});
    recorded(parent);
    RectTransform* child = MakeRect("C", parent->gameObject(), {0, 0, 10, 10});
    PointerEventData d;
    // Execute addresses the given object alone, and the child has no handler. ExecuteHierarchy
    // climbs to the first object that has one and returns it. These calls need no layout or
    // pointer input, so no frame is run.
    EXPECT_FALSE(ExecuteEvents::Execute(child->gameObject(), d, EventTriggerType::PointerClick));
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child->gameObject(), d, EventTriggerType::PointerClick),
              parent->gameObject());
    // Looks up the handler without sending anything. Nothing on the way up takes scroll events, so
    // the result is null and the log keeps its single click.
    EXPECT_EQ(ExecuteEvents::GetEventHandler(child->gameObject(), EventTriggerType::Scroll), nullptr);
    EXPECT_EQ(Join(log), "P:click");
}

}  // namespace
