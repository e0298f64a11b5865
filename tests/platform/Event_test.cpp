/*
 * Registers handlers that write into local vectors or counters, raises the event and compares what
 * was recorded. Handlers come in two shapes, an object with a method pointer and a callable held
 * by a Delegate, and the tests pin down how each is matched on removal. The rest covers a handler
 * list edited during a raise, a handler whose component is gone and one that throws.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<int>* out;
    int id;
    // Packs listener and argument into one number, so the vector shows who ran, with what and in
    // which order: id 2 raised with 5 records 205.
    void On(int v) { out->push_back(id * 100 + v); }
};

TEST(Event, AddTwiceRunsTwiceAndRemoveTakesOneByIdentity) {
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2};
    Event<int> ev;
    ev.Add(&a, &Listener::On);
    ev.Add(&a, &Listener::On);
    ev.Add(&b, &Listener::On);
    ev.Invoke(5);
    EXPECT_EQ(out, (std::vector<int>{105, 105, 205}));
    out.clear();
    ev.Remove(&a, &Listener::On);
    ev.Invoke(6);
    EXPECT_EQ(out, (std::vector<int>{106, 206}));
    out.clear();
    ev.Remove(&b, &Listener::On);
    ev.Remove(&b, &Listener::On);  // removing what is not there is harmless
    ev.Invoke(7);
    EXPECT_EQ(out, (std::vector<int>{107}));
}

TEST(Event, CallablesAreRemovedThroughAKeptCopy) {
    int n = 0;
    Event<> ev;
    Delegate<> d([&] { ++n; });
    // Keeping d gives the later -= something of the same identity to match. The first raise adds 1
    // + 10 = 11; with d gone the second adds only 10, giving 21.
    ev += d;
    ev += [&] { n += 10; };
    ev.Invoke();
    EXPECT_EQ(n, 11);
    ev -= d;
    ev -= [&] { n += 10; };  // a new lambda has its own identity: removes nothing
    ev.Invoke();
    EXPECT_EQ(n, 21);
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    std::vector<std::string> log;
    Event<> ev;
    Delegate<> second([&] { log.push_back("second"); });
    Delegate<> late([&] { log.push_back("late"); });
    ev += Delegate<>([&] {
        log.push_back("first");
        ev -= second;  // removed during the raise: still runs in this one
        ev += late;    // added during the raise: runs from the next one
    });
    ev += second;
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, SetReplacesAndClearEmpties) {
    int a = 0, b = 0;
    Event<> ev;
    ev += [&] { ++a; };
    ev.Set(Delegate<>([&] { ++b; }));
    ev.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    ev.Clear();
    ev.Invoke();
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(ev.empty());
}

class Owner : public Component {
  public:
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(Event, HandlerOfADestroyedComponentIsSkipped) {
    Engine e;
    Log::SetConsole(false);
    auto* o = GameObject::Create("O")->AddComponent<Owner>();
    Event<> ev;
    ev.Add(o, &Owner::Hit);
    ev.Invoke();
    EXPECT_EQ(o->hits, 1);
    Object::Destroy(o->gameObject());
    // The frame runs before the second raise, so that raise meets a handler whose owner is already
    // destroyed; o must not be read from here on.
    e.Frame(0.016f);
    ev.Invoke();  // must not touch freed memory (the sanitizer build checks)
    Log::SetConsole(true);
}

TEST(Event, AThrowingHandlerDoesNotStopTheOthers) {
    int n = 0;
    Event<> ev;
    ev += [] { throw std::runtime_error("boom"); };
    ev += [&] { ++n; };
    Log::SetConsole(false);
    ev.Invoke();
    Log::SetConsole(true);
    EXPECT_EQ(n, 1);
}

}  // namespace
