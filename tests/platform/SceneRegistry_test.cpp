// The scene registry's rules, one table row each: first live registration wins, a destroyed
// object frees its slot, askers are answered at once or on registration in asking order and
// are dropped when they die, an interface names a slot, and each scene keeps its own slots.
#include "platform/SceneRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"

using namespace engine;

namespace {

// What a lower area would declare, and a component of a higher one implementing it.
class IProbe {
  public:
    // A virtual destructor, so that deleting through an IProbe pointer would run the implementing
    // class's destructor.
    virtual ~IProbe() = default;
    virtual const char* label() const = 0;
};
// With two bases, the Component part and the IProbe part of one Probe can sit at different
// addresses, so a pointer has to be converted between them, never reinterpreted.
class Probe : public Component, public IProbe {
  public:
    std::string name_;
    const char* label() const override { return name_.c_str(); }
};

struct Rig {
    Engine eng;
    Scene* one = nullptr;
    Scene* two = nullptr;
    std::string log;  // callbacks write "<asker>:<answer>" entries, space separated

    Rig() {
        one = eng.CreateScene("One", -1);
        two = eng.CreateScene("Two", -1);
        eng.setActiveScene(one);
    }
    // The object is placed by making its scene active before Create. Afterwards scene One is made
    // active again, whatever was active before, so a plain Create later in a row lands in One.
    Probe* make(const char* name, Scene* in = nullptr) {
        eng.setActiveScene(in ? in : one);
        auto* p = GameObject::Create(name)->AddComponent<Probe>();
        p->name_ = name;
        eng.setActiveScene(one);
        return p;
    }
    SceneRegistry& of(Scene* s) { return eng.registryOf(s); }
    // An asker of slot IProbe, logging what it is given.
    void ask(const char* who, const Object* asker = nullptr, Scene* in = nullptr) {
        // A waiting callback runs long after ask returns, and it holds the rig's address and the
        // bare who pointer. The rig must therefore stay where it is and who must outlive the wait,
        // as string literals do.
        of(in ? in : one).Ask<IProbe>(asker, [this, who](IProbe* p) { note(who, p); });
    }
    void note(const char* who, const IProbe* p) {
        // The space goes in front of every entry but the first, so expected logs have none at
        // either end.
        if (!log.empty()) log += ' ';
        log += std::string(who) + ":" + (p ? p->label() : "null");
    }
    // An empty slot reads "none" here, while a callback handed a null pointer would log "null", so
    // the two can't be confused.
    std::string found(Scene* s = nullptr) {
        IProbe* p = of(s ? s : one).Find<IProbe>();
        return p ? p->label() : "none";
    }
};

struct Case {
    const char* rule;
    std::function<void(Rig&)> run;
    const char* log;    // the callbacks' calls, in order
    const char* found;  // the slot afterwards in scene One ("none" when empty)
};

const Case kCases[] = {
    {"first live registration wins",
     [](Rig& r) {
         Probe* a = r.make("A");
         Probe* b = r.make("B");
         EXPECT_TRUE(r.of(r.one).Register<IProbe>(a));
         EXPECT_FALSE(r.of(r.one).Register<IProbe>(b));
         // The result tells whether the given object holds the slot afterwards, not whether the
         // slot changed.
         EXPECT_TRUE(r.of(r.one).Register<IProbe>(a)) << "the holder registering again keeps it";
         r.ask("x");
     },
     "x:A", "A"},
    {"a destroyed object frees its slot for the next registration",
     [](Rig& r) {
         Probe* a = r.make("A");
         r.of(r.one).Register<IProbe>(a);
         // Destroying the game object takes its Probe with it at once, so the ask that follows
         // finds the slot empty.
         Object::DestroyImmediate(a->gameObject());
         r.ask("x");  // waits again
         r.of(r.one).Register<IProbe>(r.make("B"));
     },
     "x:B", "B"},
    {"a deferred destroy frees the slot at the end of the frame",
     [](Rig& r) {
         Probe* a = r.make("A");
         r.of(r.one).Register<IProbe>(a);
         Object::Destroy(a->gameObject());
         // Destroy leaves the object alive until the frame runs, so it is still found here.
         EXPECT_EQ(r.found(), "A");
         r.eng.Frame(0.02f);
     },
     "", "none"},
    {"a destroyed object cannot register",
     [](Rig& r) {
         Probe* a = r.make("A");
         Ref<Probe> keep(a);
         Object::DestroyImmediate(a);
         EXPECT_FALSE(keep);
         r.ask("x");
     },
     "", "none"},
    {"an asker is answered at once when the slot is filled",
     [](Rig& r) {
         r.of(r.one).Register<IProbe>(r.make("A"));
         r.ask("x");
         // Checked inside the row because the final comparison could not tell an immediate answer
         // from a later one.
         EXPECT_EQ(r.log, "x:A") << "before Ask returns";
     },
     "x:A", "A"},
    {"waiters are answered on registration in asking order",
     [](Rig& r) {
         r.ask("1");
         r.ask("2");
         r.ask("3");
         EXPECT_EQ(r.of(r.one).Waiting<IProbe>(), 3u);
         r.of(r.one).Register<IProbe>(r.make("A"));
         EXPECT_EQ(r.of(r.one).Waiting<IProbe>(), 0u);
         r.ask("4");
     },
     "1:A 2:A 3:A 4:A", "A"},
    {"a waiter that asks again while answered is answered at once",
     [](Rig& r) {
         r.of(r.one).Ask<IProbe>(nullptr, [&r](IProbe* p) {
             r.note("outer", p);
             // The slot already holds A while its waiters are being answered, so this ask is
             // served inside the outer callback and logs ahead of "next", which was queued
             // earlier.
             r.ask("inner");
         });
         r.ask("next");
         r.of(r.one).Register<IProbe>(r.make("A"));
     },
     "outer:A inner:A next:A", "A"},
    {"a waiter whose asker died is dropped without a call",
     [](Rig& r) {
         auto* asker = GameObject::Create("Asker");
         r.ask("dead", asker);
         r.ask("live", r.make("Other"));
         Object::DestroyImmediate(asker);
         // Two asked and one asker died: the count leaves the dead one out even before a
         // registration goes through the queue.
         EXPECT_EQ(r.of(r.one).Waiting<IProbe>(), 1u);
         r.of(r.one).Register<IProbe>(r.make("A"));
     },
     "live:A", "A"},
    {"a callback that takes the object down leaves the rest waiting for the next one",
     [](Rig& r) {
         Probe* a = r.make("A");
         r.of(r.one).Ask<IProbe>(nullptr, [&r, a](IProbe* p) {
             r.note("killer", p);
             // This runs inside Register, so A is gone before "later" has its turn. That waiter
             // must get neither a dead pointer nor null, but stay queued until B arrives.
             Object::DestroyImmediate(a->gameObject());
         });
         r.ask("later");
         r.of(r.one).Register<IProbe>(a);
         EXPECT_EQ(r.log, "killer:A");
         r.of(r.one).Register<IProbe>(r.make("B"));
     },
     "killer:A later:B", "B"},
    {"an interface names its own slot, apart from the class's",
     [](Rig& r) {
         Probe* a = r.make("A");
         r.of(r.one).Register<IProbe>(a);
         EXPECT_EQ(r.of(r.one).Find<Probe>(), nullptr);
         // FindAs looks in the IProbe slot and hands the holder back as a Probe. The extra
         // parentheses keep the comma between the template arguments from splitting the macro's
         // arguments.
         EXPECT_EQ((r.of(r.one).FindAs<IProbe, Probe>()), a);
         EXPECT_EQ((r.of(r.one).FindAs<IProbe, GameObject>()), nullptr) << "not one of its classes";
         Probe* seen = nullptr;
         r.of(r.one).AskAs<IProbe, Probe>(nullptr, [&seen](Probe* p) { seen = p; });
         EXPECT_EQ(seen, a);
         r.of(r.one).Register<Probe>(r.make("B"));
         // Wrapped in std::string so that the text is compared, not two char pointers.
         EXPECT_EQ(r.of(r.one).Find<Probe>()->label(), std::string("B"));
     },
     "", "A"},
    {"each scene keeps its own slots",
     [](Rig& r) {
         // Queued in scene Two, so A's registration in One must leave it waiting.
         r.ask("two", nullptr, r.two);
         r.of(r.one).Register<IProbe>(r.make("A"));
         EXPECT_EQ(r.found(r.two), "none");
         Probe* b = r.make("B", r.two);
         // make has already set One active again, so Of must go by the object's own scene to reach
         // Two.
         SceneRegistry::Of(b).Register<IProbe>(b);  // an object registers in its own scene
         EXPECT_EQ(r.found(r.two), "B");
     },
     "two:B", "A"},
};

TEST(SceneRegistryTest, Rules) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rule);
        Log::SetConsole(false);
        // A new engine for each row, so no slot or waiter carries over to the next.
        Rig r;
        c.run(r);
        EXPECT_EQ(r.log, c.log);
        EXPECT_EQ(r.found(), c.found);
        Log::SetConsole(true);
    }
}

TEST(SceneRegistryTest, HandleReadsNullOnceTheObjectIsDestroyed) {
    Rig r;
    Probe* a = r.make("A");
    r.of(r.one).Register<IProbe>(a);
    Ref<IProbe> handle = r.of(r.one).Get<IProbe>();
    ASSERT_TRUE(handle);
    // Compared as IProbe pointers, since the handle was made for that base.
    EXPECT_EQ(handle.get(), static_cast<IProbe*>(a));
    Object::DestroyImmediate(a->gameObject());
    EXPECT_FALSE(handle);
    EXPECT_FALSE(r.of(r.one).Get<IProbe>());
}

TEST(SceneRegistryTest, WaitersOfANeverFilledSlotGoWithTheirScene) {
    Rig r;
    auto token = std::make_shared<int>(0);
    // Without an asker there is no death to drop this callback, so only the end of the scene can
    // release it.
    r.of(r.two).Ask<IProbe>(nullptr, [token](IProbe*) {});
    // One count is the local token and one the copy captured by the waiting callback, which makes
    // the count show whether the registry still keeps it.
    EXPECT_EQ(token.use_count(), 2);
    ASSERT_TRUE(SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Two")));
    // The unload is asynchronous and needs a frame to be carried out.
    r.eng.Frame(0.02f);
    EXPECT_EQ(token.use_count(), 1) << "the waiting callback was released with the scene";
}

TEST(SceneRegistryTest, AnObjectFindsItsScenesRegistryAndNullMeansTheActiveScene) {
    Rig r;
    Probe* a = r.make("A");
    EXPECT_EQ(&SceneRegistry::Of(a), &r.of(r.one));
    EXPECT_EQ(&SceneRegistry::Of(a->gameObject()), &r.of(r.one));
    EXPECT_EQ(&SceneRegistry::Of(static_cast<const Object*>(a)), &r.of(r.one));
    EXPECT_EQ(&SceneRegistry::Of(nullptr), &r.of(r.one));
    // Null is resolved at each call, so the same argument now gives the other scene's registry.
    r.eng.setActiveScene(r.two);
    EXPECT_EQ(&SceneRegistry::Of(nullptr), &r.of(r.two));
}

}  // namespace
