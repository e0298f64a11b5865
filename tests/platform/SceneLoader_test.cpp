/*
 * Runs scenes, prefabs and live copies through a real engine and checks the objects, links, events
 * and log lines that come out. The fixture gives each test a fresh engine, while the journal of
 * lifecycle calls and the log capture are shared state that it resets around the test. Copy tests
 * compare a copy with its original by writing both back to object data under one root name, then
 * follow the links to see that they stay inside the right copy. Failure tests feed in bad data and
 * expect an error that names the place, no leftover objects and a running scene that carries on.
 */
#include "platform/SceneLoader.h"

#include <gtest/gtest.h>

#include <functional>

#include "TestComponents.h"
#include "platform/Engine.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace enginetest {
// Links to an object's own Transform, to its rectangle and to any object at all.
class LinkHolder : public Component {
  public:
    Ref<Transform> place;
    Ref<RectTransform> area;
    // Typed as the base Object, so it can hold a component or a Transform alike, and a copy has to
    // find the right counterpart without help from the link's type.
    Ref<Object> any;
    // The same list of fields serves reading and writing, and field hands back the visitor so the
    // calls chain.
    void Reflect(FieldVisitor& v) override { v.field("place", place).field("area", area).field("any", any); }
};
REGISTER_COMPONENT(LinkHolder) {}

// A value its Reflect writes into the object data by hand rather than as a field.
class HandWritten : public Component {
  public:
    int extra = 0;
    // Runs in both directions. When writing it stores extra; when reading it takes the value just
    // when the key is present and holds an integer, so absent or mistyped data leaves extra as it
    // was.
    void Reflect(FieldVisitor& v) override {
        if (v.writing())
            v.json()["extra"] = extra;
        else if (v.json().contains("extra") && v.json()["extra"].is_number_integer())
            extra = v.json()["extra"].get<int>();
        // Marks the key as read. The visitor cannot see that the code above handled it by hand,
        // and an unmarked key would be reported as unknown.
        v.known("extra");
    }
};
REGISTER_COMPONENT(HandWritten) {}
}  // namespace enginetest

namespace {
using enginetest::HandWritten;
using enginetest::LinkHolder;

struct SceneTest : ::testing::Test {
    std::unique_ptr<Engine> e;
    void SetUp() override {
        // The journal outlives a single test, so entries of the previous one have to go before
        // this engine starts to add its own.
        Journal().clear();
        Log::SetConsole(false);
        // Capture begins before the engine is built, so lines logged during its construction can
        // be searched too.
        Log::StartCapture();
        EngineOptions o;
        o.dataDir = RIVERTOW_FIXTURES_DIR "/engine";
        e = std::make_unique<Engine>(o);
    }
    void TearDown() override {
        // The engine goes first, while the console is still quiet and the capture still runs,
        // because tearing down its scenes may log as well.
        e.reset();
        Log::StopCapture();
        Log::SetConsole(true);
    }
    // Gives null both when no such object is found and when it has no Recorder, so a test that
    // needs the result asserts it before use.
    Recorder* find(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        return g ? g->GetComponent<Recorder>() : nullptr;
    }
};

TEST_F(SceneTest, AdditiveLoadHoldsActivationUntilAllowed) {
    int loadedEvents = 0;
    SceneInfo loadedScene;
    SceneManager::sceneLoaded().Add(Delegate<SceneInfo, LoadSceneMode>([&](SceneInfo s, LoadSceneMode) {
        ++loadedEvents;
        loadedScene = s;
    }));
    auto op = SceneManager::LoadSceneAsync("First", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Has to be set before the first frame runs, or the scene could activate before the test sees
    // it held.
    op->allowSceneActivation = false;
    e->Run(0.016f, 10, 0);
    // A held load stops at 0.9; the last tenth stands for activation, so progress alone never
    // shows such a load as finished.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(Journal().empty());  // built but not awake
    // The objects exist by now, but a lookup by name does not see them until the scene is
    // activated.
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    op->allowSceneActivation = true;
    // One frame after permission is enough for the rest: waking the objects, raising the loaded
    // event and running the Start calls.
    e->Frame(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(loadedScene.name, "First");
    EXPECT_EQ(loadedScene.buildIndex, 0);
    // Scene order: each object's components wake before the next object's.
    std::vector<std::string> expected{"A.Awake",    "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake",
                                      "B.OnEnable", "A.Start",    "A1.Start", "B.Start"};
    // Awake and OnEnable come in pairs per object, with parent A ahead of its child A1, and no
    // Start runs until all three objects have woken.
    EXPECT_EQ(Journal(), expected);
}

TEST_F(SceneTest, LinksResolveToObjectsAndComponentsByPath) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Recorder* b = find("B");
    ASSERT_TRUE(b);
    // One link is typed as a component and the other as an object: the first has to arrive at the
    // Recorder on A1, the second at the object A itself.
    EXPECT_EQ(b->peer.get(), find("A/A1"));
    EXPECT_EQ(b->peerObject.get(), GameObject::Find("A"));
}

TEST_F(SceneTest, SceneDataSetsPoseTagLayerAndBindsCalls) {
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    GameObject* s = GameObject::Find("S");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tag(), "Player");
    EXPECT_EQ(s->layer(), 3);
    EXPECT_EQ(s->transform()->position(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(s->transform()->angle(), 90);
    // Lookup by name skips inactive objects. Null here and a result after Fire together show that
    // the call bound in the scene data switched the object on.
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    auto* r = s->GetComponent<Recorder>();
    // Fire runs the calls listed in the data: one leaves the note checked below, another activates
    // Hidden.
    r->Fire();
    EXPECT_EQ(r->notes, (std::vector<std::string>{"fired"}));
    EXPECT_NE(GameObject::Find("Hidden"), nullptr);  // SetActive(true) bound in data
}

TEST_F(SceneTest, SingleLoadReplacesAndUnloadDestroys) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    auto op = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
    e->Run(0.016f, 3, 0);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // Clears what loading wrote, so the count below covers the unload alone.
    Journal().clear();
    auto un = SceneManager::UnloadSceneAsync("First");
    ASSERT_TRUE(un);
    // The unload is requested above and finishes within this frame.
    e->Frame(0.016f);
    EXPECT_TRUE(un->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0).name, "Second");
    // Exactly one entry: a missing one would mean the object was dropped without notice, a second
    // one that it was destroyed twice.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A.OnDestroy"), 1);
    // Asking for a scene that is no longer loaded gives a SceneInfo that reports itself invalid.
    EXPECT_FALSE(SceneManager::GetSceneByName("First").IsValid());
}

TEST_F(SceneTest, PrefabInstancesAreIndependentCopiesWithTheirOwnLinks) {
    GameObject* a = Instantiate("crate");
    GameObject* b = e->Instantiate("crate", Vector3(5, 0, 0), 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->tag(), "CargoItem");
    auto* ra = a->GetComponent<Recorder>();
    auto* rb = b->GetComponent<Recorder>();
    EXPECT_EQ(ra->count, 3);
    // Each instance must link to its own Lid. If links were resolved once for the prefab, both
    // would lead to the same one.
    EXPECT_EQ(ra->peer.get(), a->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>());
    EXPECT_EQ(rb->peer.get(), b->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>());
    // The Lid follows its parent: the instance stands at x = 5 and the lid sits 0.5 above it,
    // giving (5, 0.5, 0).
    EXPECT_EQ(b->transform()->Find("Lid")->position(), Vector3(5, 0.5f, 0));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "crate.Awake"), 2);
    // An unknown prefab gives null and a logged error, so callers have to check the result.
    EXPECT_EQ(Instantiate("no_such_prefab"), nullptr);
    EXPECT_TRUE(Log::CapturedContains("no_such_prefab", LogLevel::Error));
}

TEST_F(SceneTest, CopyOfALiveObjectRemapsInsideLinksAndKeepsOutsideOnes) {
    GameObject* a = Instantiate("crate");
    auto* outside = GameObject::Create("Outside")->AddComponent<Recorder>();
    auto* ra = a->GetComponent<Recorder>();
    ra->peerObject = Ref<GameObject>(outside->gameObject());
    // The prefab itself gives 3, so finding 9 in the copy shows that it was made from the live
    // object and not from the prefab again.
    ra->count = 9;
    GameObject* copy = Instantiate(a);
    ASSERT_TRUE(copy);
    auto* rc = copy->GetComponent<Recorder>();
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_EQ(rc->count, 9);
    EXPECT_EQ(rc->peer.get(), copy->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>());
    // The target lies outside the copied tree and has no counterpart in the copy, so the link
    // keeps pointing at the same object.
    EXPECT_EQ(rc->peerObject.get(), outside->gameObject());
}

TEST_F(SceneTest, CopyOfATemplateUnderAnInactiveParentComesUpWholeUnderAnActiveOne) {
    // Row templates are kept under a hidden holder and copied into a visible list.
    GameObject* holder = GameObject::Create("Templates");
    GameObject* row = Instantiate("crate", holder->transform());
    ASSERT_TRUE(row);
    // Hidden after the row is in place, so the row's own active flag stays on and it is inactive
    // through its parent alone. The copy must take its state from the new parent, not from what
    // the row showed here.
    holder->SetActive(false);
    GameObject* list = GameObject::Create("List");
    GameObject* copy = Instantiate(row, list->transform());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeInHierarchy());
    Transform* lid = copy->transform()->Find("Lid");
    ASSERT_NE(lid, nullptr);
    // The child is checked as well as the root, since a copy could wake its root and leave the
    // pieces below it asleep.
    EXPECT_TRUE(lid->gameObject()->activeInHierarchy());
    EXPECT_TRUE(lid->gameObject()->GetComponent<Recorder>()->isActiveAndEnabled());
}

// What a live object writes as object data: links inside it as paths from its root, links
// outside it as the objects themselves.
struct Written {
    Json data;
    // Plain pointers that own nothing. They are compared by identity, in the order the writer met
    // the links.
    std::vector<Object*> outside;
};
// Writes an object as data that can be compared with another's. A copy is named "Row(Clone)" and
// its inner paths would start with that, so both sides are renamed to the same root name for the
// time of writing and get their own name back afterwards.
Written WriteOf(GameObject* go, const std::string& rootName) {
    const std::string name = go->name();
    go->set_name(rootName);  // paths start at the root's name
    LoadContext c;
    // Tells the writer where the copied tree begins, which decides whether a link is written as a
    // path or set aside as an external.
    c.copyRoot = go;
    Written w{SceneLoader::Write(go, c), {}};
    // Write fills the externals, so they can be gathered only once it has returned.
    for (auto& r : c.externals) w.outside.push_back(r.get());
    go->set_name(name);
    return w;
}

TEST_F(SceneTest, ACopyWritesTheSameObjectDataAsItsOriginal) {
    // A row template of the kind the menus copy: interface pieces, links into the row and out of
    // it, scene calls, lists and a hand-written Reflect (the rectangle's position).
    GameObject* outside = GameObject::Create("Outside");
    auto* outsideRec = outside->AddComponent<Recorder>();
    GameObject* row = GameObject::Create("Row");
    row->SetActive(false);  // a template: the copy stays asleep, so nothing rewrites its fields
    row->set_tag("CargoItem");
    row->set_layer(5);
    auto* rt = RectTransform::Of(row);
    rt->set_sizeDelta({920, 150});
    rt->set_anchoredPosition({3, -40});
    rt->set_pivot({0.5f, 1});
    row->AddComponent<LayoutElement>()->set_minHeight(139);
    row->transform()->set_localScale({1, 2, 1});
    GameObject* label = GameObject::Create("Label", row->transform());
    label->transform()->set_localAngle(30);
    auto* text = label->AddComponent<Text>();
    text->set_text("Lumber 12/40");
    text->set_color({0.2f, 0.4f, 0.6f, 0.8f});
    GameObject* icon = GameObject::Create("Icon", row->transform());
    icon->SetActive(false);
    auto* img = icon->AddComponent<Image>();
    // Values that differ from what a new component would likely hold matter here: a field the copy
    // skipped would otherwise compare equal by luck.
    img->set_fillAmount(0.25f);
    img->set_enabled(false);
    icon->AddComponent<CanvasGroup>()->set_alpha(0.5f);
    // Two children now answer to "Label", so a link written by name alone would be ambiguous and
    // could land on the first of them.
    GameObject* twin = GameObject::Create("Label", row->transform());  // a sibling of the same name
    auto* inner = twin->AddComponent<Recorder>();
    auto* rec = row->AddComponent<Recorder>();
    rec->label = "row";
    rec->count = 7;
    rec->peer = Ref<Recorder>(inner);
    rec->peerObject = Ref<GameObject>(twin);
    rec->onFire.calls.push_back({Ref<Object>(inner), "Fire", {}, false, "inside"});
    rec->onFire.calls.push_back({Ref<Object>(outsideRec), "Fire", CallArg(3), true, "outside"});
    // The inner piece links both out of the row and back up to its root, so the copy has to treat
    // the two links of one component differently.
    inner->peer = Ref<Recorder>(outsideRec);
    inner->peerObject = Ref<GameObject>(row);
    // A button: nested records (its colours), its own scene event, a picture by id.
    GameObject* press = GameObject::Create("Press", row->transform());
    auto* button = press->AddComponent<Button>();
    button->colors.normalColor = {0.9f, 0.1f, 0.1f, 1};
    // The target is the row itself, so in the copy this call must act on the copy's root and leave
    // the original alone.
    button->onClick.calls.push_back({Ref<Object>(row), "SetActive", CallArg(false), true, "press"});
    button->onClick.AddListener([] {});  // a listener from code is not part of the data
    press->AddComponent<Image>()->set_sprite("crate");

    GameObject* copy = Instantiate(row, outside->transform());
    ASSERT_NE(copy, nullptr);
    // Both are written under the name "Row", so any difference left is a real difference in
    // content.
    const Written a = WriteOf(row, "Row"), b = WriteOf(copy, "Row");
    EXPECT_EQ(a.data, b.data) << a.data.dump(1) << "\n----\n" << b.data.dump(1);
    EXPECT_EQ(a.outside, b.outside) << "links out of the row still point out of it";
    // And the links of the copy are its own.
    auto* copyRec = copy->GetComponent<Recorder>();
    // Taken by index because the name is shared: the children are Label, Icon, Label and Press, so
    // the twin is number 2.
    GameObject* copyTwin = copy->transform()->GetChild(2)->gameObject();
    EXPECT_EQ(copyRec->peer.get(), copyTwin->GetComponent<Recorder>());
    EXPECT_EQ(copyRec->peerObject.get(), copyTwin);
    EXPECT_EQ(copyTwin->GetComponent<Recorder>()->peerObject.get(), copy);
    ASSERT_EQ(copyRec->onFire.calls.size(), 2u);
    EXPECT_EQ(copyRec->onFire.calls[0].target.get(), copyTwin->GetComponent<Recorder>());
    EXPECT_EQ(copyRec->onFire.calls[1].target.get(), outsideRec);
    auto* copyButton = copy->transform()->Find("Press")->gameObject()->GetComponent<Button>();
    ASSERT_EQ(copyButton->onClick.calls.size(), 1u);
    EXPECT_EQ(copyButton->onClick.calls[0].target.get(), copy);
    // The call from the data came across while the listener added in code did not.
    EXPECT_EQ(copyButton->onClick.listenerCount(), 0u);
    EXPECT_EQ(copy->transform()->Find("Press")->gameObject()->GetComponent<Image>()->sprite(),
              press->GetComponent<Image>()->sprite());
}

// Each link of a copy goes to the very counterpart of what the original's link points at: the
// second of two components of one kind (not the first), an object's Transform, a rectangle.
TEST_F(SceneTest, ACopyLinksToTheExactCounterpartOfEachLinkedPiece) {
    GameObject* row = GameObject::Create("Row");
    row->SetActive(false);
    auto* first = row->AddComponent<Recorder>();
    auto* second = row->AddComponent<Recorder>();
    // The two Recorders point at each other. If a link were resolved by type alone, both would end
    // at the first one and the second Recorder would link to itself.
    first->peer = Ref<Recorder>(second);
    second->peer = Ref<Recorder>(first);
    GameObject* child = GameObject::Create("Child", row->transform());
    auto* childRect = RectTransform::Of(child);
    auto* holder = child->AddComponent<LinkHolder>();
    holder->place = Ref<Transform>(row->transform());
    holder->area = Ref<RectTransform>(childRect);
    holder->any = Ref<Object>(second);
    auto* other = child->AddComponent<LinkHolder>();
    other->place = Ref<Transform>(child->transform());
    // A link of the general type to a Transform, where the one on the first holder leads to a
    // component: both kinds must survive the copy.
    other->any = Ref<Object>(child->transform());

    GameObject* copy = Instantiate(row);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(WriteOf(copy, "Row").data, WriteOf(row, "Row").data);
    const std::vector<Recorder*> recs = copy->GetComponents<Recorder>();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0]->peer.get(), recs[1]);
    EXPECT_EQ(recs[1]->peer.get(), recs[0]);
    GameObject* copyChild = copy->transform()->Find("Child")->gameObject();
    const std::vector<LinkHolder*> holders = copyChild->GetComponents<LinkHolder>();
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0]->place.get(), copy->transform());
    EXPECT_EQ(holders[0]->area.get(), RectTransform::Find(copyChild));
    EXPECT_EQ(holders[0]->any.get(), recs[1]);
    EXPECT_EQ(holders[1]->place.get(), copyChild->transform());
    // This link was never set on the original, and an unset link has to stay empty without
    // counting as a missing object.
    EXPECT_EQ(holders[1]->area.get(), nullptr);
    EXPECT_EQ(holders[1]->any.get(), copyChild->transform());
}

// A scene call the object data could not hold (its target gone, a method its target lacks)
// makes the copy fail with a line naming the field, as reading that data would.
TEST_F(SceneTest, ACopyWithACallThatCannotBeMadeIsRefused) {
    struct Case {
        const char* what;
        const char* method;
        // When set, the target is destroyed after the call has been recorded, so the call is left
        // holding a link to something gone.
        bool targetGone;
        const char* needle;
    } cases[] = {
        {"the target destroyed", "Fire", true, "onFire[0]: a call needs a target"},
        {"an unknown method", "NoSuchMethod", false, "unknown method \"NoSuchMethod\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases log errors, so the capture is emptied to make sure a match belongs to this
        // one.
        Log::ClearCaptured();
        GameObject* row = GameObject::Create("Row");
        GameObject* target = GameObject::Create("Target");
        auto* rec = row->AddComponent<Recorder>();
        rec->onFire.calls.push_back(
            {Ref<Object>(target->AddComponent<Recorder>()), c.method, {}, false, "t"});
        if (c.targetGone) Object::DestroyImmediate(target);
        // The whole copy is refused; it does not come up with the bad call left out.
        EXPECT_EQ(Instantiate(row), nullptr);
        EXPECT_TRUE(Log::CapturedContains(c.needle, LogLevel::Error));
        EXPECT_EQ(rec->onFire.calls.size(), 1u) << "the original keeps its call";
    }
}

// Several copies made from one taking of the original: each copy's links go into that copy
// (none into the original or an earlier copy), each writes the original's data, and each woke.
TEST_F(SceneTest, ManyCopiesOfOneOriginalAreEachTheirOwn) {
    GameObject* outside = GameObject::Create("Outside");
    auto* outsideRec = outside->AddComponent<Recorder>();
    GameObject* row = GameObject::Create("Row");
    row->SetActive(false);
    GameObject* child = GameObject::Create("Child", row->transform());
    auto* inner = child->AddComponent<Recorder>();
    // A link out of the row, which all the copies have to share, next to one to the root, which
    // has to differ in each.
    inner->peer = Ref<Recorder>(outsideRec);
    inner->peerObject = Ref<GameObject>(row);
    auto* rec = row->AddComponent<Recorder>();
    rec->label = "row";
    rec->peer = Ref<Recorder>(inner);
    rec->onFire.calls.push_back({Ref<Object>(inner), "Fire", {}, false, "inside"});
    GameObject* press = GameObject::Create("Press", row->transform());
    press->AddComponent<Button>()->onClick.calls.push_back(
        {Ref<Object>(row), "SetActive", CallArg(false), true, "press"});

    // All three copies come from a single call, with the parent given once for the lot.
    const std::vector<GameObject*> copies = SceneLoader::CloneMany(row, outside->transform(), 3);
    ASSERT_EQ(copies.size(), 3u);
    // Written after the cloning, so the comparison would also show up an original that the copying
    // had altered in a different way from its copies.
    const Written original = WriteOf(row, "Row");
    for (GameObject* copy : copies) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), "Row(Clone)");
        EXPECT_EQ(copy->transform()->parent(), outside->transform());
        EXPECT_EQ(WriteOf(copy, "Row").data, original.data);
        auto* copyRec = copy->GetComponent<Recorder>();
        auto* copyInner = copy->transform()->Find("Child")->gameObject()->GetComponent<Recorder>();
        EXPECT_EQ(copyRec->peer.get(), copyInner);
        EXPECT_EQ(copyInner->peer.get(), outsideRec);
        // The link back to the root must end at this very copy; ending at the original or at a
        // copy made before it would pass a mere null check.
        EXPECT_EQ(copyInner->peerObject.get(), copy);
        ASSERT_EQ(copyRec->onFire.calls.size(), 1u);
        EXPECT_EQ(copyRec->onFire.calls[0].target.get(), copyInner);
        auto* copyButton = copy->transform()->Find("Press")->gameObject()->GetComponent<Button>();
        ASSERT_EQ(copyButton->onClick.calls.size(), 1u);
        EXPECT_EQ(copyButton->onClick.calls[0].target.get(), copy);
    }
    EXPECT_NE(copies[0], copies[1]);
    // Asking for no copies gives an empty list, and a null parent is accepted.
    EXPECT_EQ(SceneLoader::CloneMany(row, nullptr, 0).size(), 0u);

    // An original that cannot be copied gives no copy and one logged reason, not one per copy.
    Log::ClearCaptured();
    GameObject* target = GameObject::Create("Target");
    // The row already has one call, so this one has index 1, which is why the error below names
    // onFire[1].
    rec->onFire.calls.push_back({Ref<Object>(target->AddComponent<Recorder>()), "Fire", {}, false, "t"});
    Object::DestroyImmediate(target);
    const int before = outside->transform()->childCount();
    EXPECT_TRUE(SceneLoader::CloneMany(row, outside->transform(), 4).empty());
    // No copy may be left under the parent, not even those that could have been made before the
    // fault was found.
    EXPECT_EQ(outside->transform()->childCount(), before);
    EXPECT_TRUE(Log::CapturedContains("onFire[1]: a call needs a target", LogLevel::Error));
}

TEST_F(SceneTest, ACopyOfACopyOfAPrefabIsTheSameAsThePrefab) {
    GameObject* a = Instantiate("crate");
    ASSERT_NE(a, nullptr);
    // Switched off once it has been awake, so the copies below are taken from an inactive original
    // and both sides of the comparison are inactive.
    a->SetActive(false);
    GameObject* b = Instantiate(a);
    ASSERT_NE(b, nullptr);
    GameObject* c = Instantiate(b);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(WriteOf(a, "Crate").data, WriteOf(c, "Crate").data);
    // The suffix is added once per copying, while WriteOf puts the same name on both roots so that
    // it does not disturb the comparison.
    EXPECT_EQ(c->name(), "Crate(Clone)(Clone)");
}

// A list of rows copies its template again each time the list is made. What a copy takes from
// its original is kept for the next copy of it; every change of the original since shows in
// that next copy all the same.
TEST_F(SceneTest, ACopyMadeAgainShowsEveryChangeOfItsOriginalSinceTheLastCopy) {
    // Direct pointers to the pieces a case may change. They own nothing, and a case that destroys
    // a piece leaves its pointer here stale.
    struct Row {
        GameObject* root;
        Recorder* rec;
        Recorder* inner;
        Button* button;
        HandWritten* hand;
        GameObject* outside;
    };
    GameObject* outside = GameObject::Create("Outside");
    outside->AddComponent<Recorder>();
    // Builds the same row for every case, with one piece of each kind the changes touch: plain
    // fields, a hand-written value, links inside, a scene call and a button with nested colours.
    auto makeRow = [outside] {
        Row r{GameObject::Create("Row"), nullptr, nullptr, nullptr, nullptr, outside};
        r.root->SetActive(false);
        r.rec = r.root->AddComponent<Recorder>();
        r.hand = r.root->AddComponent<HandWritten>();
        r.hand->extra = 4;
        GameObject* child = GameObject::Create("Child", r.root->transform());
        r.inner = child->AddComponent<Recorder>();
        r.rec->label = "row";
        r.rec->count = 1;
        r.rec->peer = Ref<Recorder>(r.inner);
        r.rec->onFire.calls.push_back({Ref<Object>(r.inner), "Fire", {}, false, "inside"});
        r.inner->peerObject = Ref<GameObject>(r.root);
        r.button = GameObject::Create("Press", r.root->transform())->AddComponent<Button>();
        return r;
    };
    struct Case {
        const char* what;
        // Takes the row by reference, because the last case replaces the whole struct and the
        // caller has to see the new root.
        std::function<void(Row&)> change;  // may make the row anew
    } cases[] = {
        {"nothing", [](Row&) {}},
        {"a number", [](Row& r) { r.rec->count = 5; }},
        {"a text", [](Row& r) { r.rec->label = "changed"; }},
        {"a link to another piece of it", [](Row& r) { r.rec->peer = Ref<Recorder>(r.rec); }},
        {"a link out of it", [](Row& r) { r.inner->peerObject = Ref<GameObject>(r.outside); }},
        {"a call added",
         [](Row& r) {
             r.rec->onFire.calls.push_back({Ref<Object>(r.rec), "Fire", {}, false, "more"});
         }},
        {"a nested record",
         [](Row& r) {
             r.button->colors.normalColor = {0, 1, 0, 1};
         }},
        {"a value written by hand", [](Row& r) { r.hand->extra = 9; }},
        {"a component added", [](Row& r) { r.root->AddComponent<LayoutElement>()->set_minHeight(40); }},
        {"a child added",
         [](Row& r) {
             GameObject::Create("Extra", r.root->transform())->AddComponent<Recorder>()->count = 2;
         }},
        {"a child gone", [](Row& r) { Object::DestroyImmediate(r.button->gameObject()); }},
        {"the original made anew",
         [&makeRow](Row& r) {
             // The old row is destroyed before the new one is made, so the new root may come to
             // lie at the same address. Anything remembered by address alone would then pass for
             // knowledge of this row.
             Object::DestroyImmediate(r.root);
             r = makeRow();
             // Differs from the 1 that makeRow sets, so data left over from the destroyed row
             // would show in the comparison.
             r.rec->count = 11;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row r = makeRow();
        GameObject* list = GameObject::Create("List");
        // Makes the first copies, so that whatever is kept from the original exists before the
        // change is applied.
        ASSERT_EQ(SceneLoader::CloneMany(r.root, list->transform(), 2).size(), 2u);
        c.change(r);
        // Read after the change, since one case puts a different root in the row.
        GameObject* original = r.root;
        GameObject* copy = Instantiate(original, list->transform());
        ASSERT_NE(copy, nullptr);
        // A copy built from stale data would differ from the original as it is now, whichever part
        // was changed.
        EXPECT_EQ(WriteOf(copy, "Row").data, WriteOf(original, "Row").data);
        auto* copyRec = copy->GetComponent<Recorder>();
        ASSERT_NE(copyRec->peer.get(), nullptr);
        // Tests the place and not the exact target, because one of the changes moves this link to
        // another piece of the row.
        EXPECT_TRUE(copyRec->peer->transform()->IsChildOf(copy->transform())) << "its link stays in the copy";
        // Rows and lists bear the same names in every case, so both are removed before the next
        // one begins.
        Object::DestroyImmediate(list);
        Object::DestroyImmediate(original);
    }
}

// A copy's picture is drawn with the shared material its original's names, as the object data
// would give it, whether it is the first copy or a later one.
TEST_F(SceneTest, ACopyTakesTheSharedMaterialItsOriginalNames) {
    MaterialPtr glow = Material::Create("Glow");
    // Registered under its name, so that a copy which carries the name can find this same shared
    // material again.
    Materials::Add(glow);
    GameObject* row = GameObject::Create("Row");
    row->SetActive(false);
    GameObject::Create("Lit", row->transform())->AddComponent<Image>()->set_sharedMaterial(glow);
    GameObject::Create("Plain", row->transform())->AddComponent<Image>();
    // The first round copies a row not copied before and the second copies it again; both ways
    // have to give the same material.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameObject* copy = Instantiate(row);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform()->Find("Lit")->gameObject()->GetComponent<Image>()->sharedMaterial(),
                  glow);
        // An image that names no material must stay without one and not pick up the one its
        // sibling uses.
        EXPECT_EQ(copy->transform()->Find("Plain")->gameObject()->GetComponent<Image>()->sharedMaterial(),
                  nullptr);
    }
}

struct BadCase {
    const char* scene;
    const char* needle;  // what the error must name
};

// Adds a parameter to the fixture, so each bad scene runs as a test of its own with a new engine.
class BadSceneTest : public SceneTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, LoadFailsCleanlyWithAnErrorNamingTheFaultAndRunningScenesGoOn) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // Held as a Ref so that the check at the end can tell whether the object is still alive; a
    // plain pointer would stay non-null either way.
    Ref<GameObject> a(GameObject::Find("A"));
    // Single mode would replace the running scene on success, so this also shows that nothing is
    // unloaded before the new scene has proved good.
    auto op = SceneManager::LoadSceneAsync(GetParam().scene, LoadSceneMode::Single);
    ASSERT_TRUE(op);
    e->Run(0.016f, 5, 0);
    // A failed load still counts as done, so code that waits on isDone does not wait for ever and
    // has to ask failed as well.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(Log::CapturedContains(GetParam().needle, LogLevel::Error)) << GetParam().needle;
    EXPECT_TRUE(a);  // the running scene was not unloaded
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
}

// The names to be found go as deep as the fault does: the file for broken JSON, then object path,
// component and field for faults inside it.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSceneTest,
    ::testing::Values(
        BadCase{"Broken", "Broken.json is not valid JSON"},
        BadCase{"UnknownType", "scenes/UnknownType.json: U/Deep: unknown component type \"NoSuchThing\""},
        BadCase{"MissingLink", "scenes/MissingLink.json: M: Recorder.peer: links to a missing object"},
        BadCase{"WrongType", "scenes/WrongType.json: W: Recorder.count: expected a number, got a string"},
        BadCase{"BadMethod", "unknown method \"NoSuchMethod\" on Recorder"}));

// A designer field that nothing reads is reported with the file, object path, component and
// key: a load error when strict (as every test runs), a warning that keeps the code default
// otherwise.
struct UnknownKeyCase {
    const char* what;
    const char* objects;  // the "objects" array of a scene file
    const char* needle;   // what the report must name
    // Zero for the plain cases. The prefab override expects 3, the count the crate prefab sets,
    // because the misspelt override must not disturb it.
    int count = 0;        // the Recorder's count once loaded leniently
};

class UnknownKeyTest : public SceneTest, public ::testing::WithParamInterface<UnknownKeyCase> {
  protected:
    void TearDown() override {
        // The switch is global and the lenient test turns it off, so it is put back for whatever
        // test runs next.
        SetStrictDataKeys(true);
        SceneTest::TearDown();
    }
    // Builds straight from the parameter's text, without a scene file, into the active scene. The
    // result says whether the build succeeded, and roots receives the top objects.
    bool Load(std::vector<GameObject*>& roots) {
        return SceneLoader::Build(Json::parse(GetParam().objects), "scenes/Keys.json", e->activeScene(),
                                  nullptr, roots);
    }
};

TEST_P(UnknownKeyTest, StrictLoadFailsNamingTheKey) {
    SetStrictDataKeys(true);
    std::vector<GameObject*> roots;
    EXPECT_FALSE(Load(roots));
    EXPECT_TRUE(Log::CapturedContains(GetParam().needle, LogLevel::Error)) << GetParam().needle;
    EXPECT_EQ(GameObject::Find("K"), nullptr);  // nothing half-built stays behind
}

TEST_P(UnknownKeyTest, LenientLoadWarnsAndKeepsTheDefault) {
    SetStrictDataKeys(false);
    std::vector<GameObject*> roots;
    ASSERT_TRUE(Load(roots));
    EXPECT_TRUE(Log::CapturedContains(GetParam().needle, LogLevel::Warning)) << GetParam().needle;
    EXPECT_FALSE(Log::CapturedContains(GetParam().needle, LogLevel::Error));
    // Build leaves its objects asleep, so they are woken here; the lookup below finds active
    // objects only.
    for (GameObject* r : roots) e->awakeAndEnable(r);
    GameObject* k = GameObject::Find("K");
    ASSERT_NE(k, nullptr);
    // Searches below K as well, since in the child case the Recorder sits on K/C.
    Recorder* rec = k->GetComponentInChildren<Recorder>();
    ASSERT_NE(rec, nullptr);
    // The data says 4 under the misspelt key, so a 4 here would mean that the key had been taken
    // for count.
    EXPECT_EQ(rec->count, GetParam().count);  // "cuont" set nothing
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UnknownKeyTest,
    ::testing::Values(
        UnknownKeyCase{"component field",
                       R"([{"name": "K", "components": [{"type": "Recorder", "label": "k", "cuont": 4}]}])",
                       "scenes/Keys.json: K: Recorder: unknown key \"cuont\""},
        UnknownKeyCase{"object key",
                       R"([{"name": "K", "positon": [1, 2, 0], "components": [{"type": "Recorder"}]}])",
                       "scenes/Keys.json: K: unknown key \"positon\""},
        UnknownKeyCase{"child component field",
                       R"([{"name": "K", "children": [{"name": "C", "components":
                            [{"type": "Recorder", "cuont": 4}]}]}])",
                       "scenes/Keys.json: K/C: Recorder: unknown key \"cuont\""},
        UnknownKeyCase{"prefab override",
                       R"([{"name": "K", "prefab": "crate", "fields": {"Recorder": {"cuont": 4}}}])",
                       "scenes/Keys.json: K: Recorder: unknown key \"cuont\"", 3},
        UnknownKeyCase{"scene call",
                       R"([{"name": "K", "components": [{"type": "Recorder",
                            "onFire": [{"target": "K:Recorder", "method": "Fire", "args": 1}]}]}])",
                       "scenes/Keys.json: K: Recorder: unknown key \"onFire[0].args\""}),
    [](const ::testing::TestParamInfo<UnknownKeyCase>& i) {
        // Test names may hold only letters, digits and underscores, so "prefab override" becomes
        // "prefab_override".
        std::string n = i.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// Records nested in a field carry their place in the report.
struct Crate {
    float weight = 1;
    void Reflect(FieldVisitor& v) { v.field("weight", weight); }
};
struct Hold {
    std::vector<Crate> crates;
    void Reflect(FieldVisitor& v) { v.field("crates", crates); }
};

TEST_F(SceneTest, UnknownKeyInANestedRecordNamesItsPlace) {
    SetStrictDataKeys(true);
    LoadContext ctx;
    ctx.file = "gamedata/hold.json";
    ctx.objectPath = "Store";
    Json j = Json::parse(R"({"crates": [{"weight": 2}, {"wieght": 3}], "label": "x"})");
    // The first argument selects reading, so Reflect fills the record from the JSON.
    FieldVisitor v(true, j, ctx);
    Hold h;
    h.Reflect(v);
    // Must follow Reflect: a key counts as known once a field has asked for it, and before that
    // every key would look unknown.
    v.reportUnknownKeys();
    ASSERT_EQ(ctx.errors.size(), 2u);
    // The index counts from zero, so the misspelt key in the second crate is reported under
    // crates[1].
    EXPECT_EQ(ctx.errors[0], "gamedata/hold.json: Store: unknown key \"crates[1].wieght\"");
    EXPECT_EQ(ctx.errors[1], "gamedata/hold.json: Store: unknown key \"label\"");
    ASSERT_EQ(h.crates.size(), 2u);
    // The second crate is still created and keeps its default weight of 1, since nothing in its
    // data set the field.
    EXPECT_EQ(h.crates[1].weight, 1);
}

TEST_F(SceneTest, CopiesOfLiveObjectsAreNotCheckedForKeys) {
    SetStrictDataKeys(true);
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    // Strict checking turns an unknown key into a failed build, so getting a copy at all already
    // shows that no key was objected to.
    EXPECT_NE(Instantiate(a), nullptr);
    EXPECT_FALSE(Log::CapturedContains("unknown key", LogLevel::Warning));
}

// Hostile object data: each text is refused with an error line naming the file and the place,
// nothing it built stays, and the running scene goes on.
std::string nested(int levels) {
    std::string s = R"({"objects": [)";
    // One level adds an object and its children array, so nested(1) holds a single N with no
    // children. The JSON depth is 2 + 2 * levels: 60 gives 122, which passes the parser's limit of
    // 128 and fails on the 48 object levels, while 5000 gives 10002 and fails in the parser.
    for (int i = 0; i < levels; ++i) s += R"({"name": "N", "children": [)";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}

struct HostileCase {
    const char* label;
    // Owns its text, because the nested cases build theirs at run time.
    std::string text;
    const char* needle;
};

TEST_F(SceneTest, HostileObjectDataIsRefusedWithAnErrorAndTheRunningSceneGoesOn) {
    const HostileCase cases[] = {
        {"name is not a text", R"({"objects": [{"name": 5}]})",
         "Hostile.json: (root object).name: expected a string, got number"},
        {"instance name is not a text", R"({"objects": [{"prefab": "crate", "name": ["x"]}]})",
         "Hostile.json: (root object).name: expected a string, got array"},
        {"link segment #x",
         R"({"objects": [{"name": "A", "children": [{"name": "B"}]},
                         {"name": "L", "components": [{"type": "Recorder", "peer": "A/#x:Recorder"}]}]})",
         "L: Recorder.peer: links to a missing object \"A/#x\""},
        {"link segment too large",
         R"({"objects": [{"name": "A", "children": [{"name": "B"}]},
                         {"name": "L", "components": [{"type": "Recorder", "peer": "A/#99999999999999999999999"}]}]})",
         "links to a missing object \"A/#99999999999999999999999\""},
        {"call target segment #x",
         R"({"objects": [{"name": "A"}, {"name": "C", "components": [{"type": "Recorder",
             "onFire": [{"target": "A/#-1:Recorder", "method": "Fire"}]}]}]})",
         "C: Recorder.onFire[0]: links to a missing object"},
        {"prefab instances itself", R"({"objects": [{"prefab": "loop_self"}]})",
         "prefabs/loop_self.json: LoopSelf.prefab: prefab \"loop_self\" instances itself (loop_self -> "
         "loop_self)"},
        {"prefabs instance each other", R"({"objects": [{"prefab": "loop_a"}]})",
         "prefab \"loop_a\" instances itself (loop_a -> loop_b -> loop_a)"},
        {"prefabs multiply past the object limit", R"({"objects": [{"prefab": "fan_1"}]})",
         "builds more than 100000 objects"},
        {"children nest too deep", nested(60),
         "Hostile.json: "
         "N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N/"
         "N.children: objects nest deeper than 48 levels"},
        {"JSON nests too deep", nested(5000), "Hostile.json: nests deeper than 128 levels at line 1"},
        {"layer out of int range", R"({"objects": [{"name": "Y", "layer": 1e10}]})",
         "Y: the number 10000000000.0 is out of range"},
        {"layer beyond the last layer", R"({"objects": [{"name": "Y", "layer": 40}]})",
         "Y.layer: a layer is a number from 0 to 31, got 40"},
        {"integer field out of range",
         R"({"objects": [{"name": "I", "components": [{"type": "Recorder", "count": 3000000000}]}]})",
         "I: Recorder.count: the number 3000000000 is out of range"},
        {"integer field from a huge fraction",
         R"({"objects": [{"name": "I", "components": [{"type": "Recorder", "count": -1e300}]}]})",
         "I: Recorder.count: the number -1e+300 is out of range"},
        {"position beyond a float", R"({"objects": [{"name": "P", "position": [1e300, 0]}]})",
         "P: the number 1e+300 is out of range"},
    };
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // A Ref shows after each case whether the running scene's object is still alive.
    Ref<GameObject> a(GameObject::Find("A"));
    Scene* scene = e->activeScene();
    ASSERT_NE(scene, nullptr);
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.label);
        Log::ClearCaptured();
        // Counted anew per case, so a root left behind is pinned on the case that left it.
        const std::size_t before = scene->roots().size();
        bool built = false;
        // Text that fails to parse never reaches Build and leaves built false, so both stages of
        // refusal go through the same checks below.
        if (auto j = SceneLoader::ParseJsonText(c.text, "scenes/Hostile.json")) {
            std::vector<GameObject*> roots;
            built = SceneLoader::Build((*j)["objects"], "scenes/Hostile.json", scene, nullptr, roots);
        }
        EXPECT_FALSE(built);
        EXPECT_TRUE(Log::CapturedContains(c.needle, LogLevel::Error)) << c.needle;
        EXPECT_EQ(scene->roots().size(), before);  // nothing half-built is left behind
        EXPECT_TRUE(a);
    }
    // Frames are run after all the refusals, since damage to the running scene might not show
    // until it is updated.
    e->Run(0.016f, 3, 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
    // A name outside the build list is refused at once with no operation to wait on, unlike a
    // listed scene with bad data, which gives an operation that fails later.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    EXPECT_TRUE(Log::CapturedContains("\"Nope\" is not in the build list", LogLevel::Error));
}

}  // namespace
