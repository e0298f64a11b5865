// The real-time ticker of the interface animations.
#include "core/UnscaledTimeController.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Scene_manager.h"
#include "support/GameBootRig.h"

namespace {

using namespace rivertow;

// An interface animation stand-in.
class Anim : public engine::Component, public IUnscaleUpdatable {
  public:
    float total = 0;
    int ticks = 0;
    bool active = true;
    bool throws = false;
    std::function<void()> onTick;
    // The tick is counted before onTick runs and before the throw, so a failing call still shows
    // in ticks.
    void UpdateItem(float t) override {
        ++ticks;
        total += t;
        if (onTick) onTick();
        if (throws) throw std::runtime_error("broken animation");
    }
    bool IsActive() override { return active; }
};

// The process-wide flags are reset before the ticker is created and again after each test, since
// tests here set isLoading and would otherwise pass it on.
class TickerTest : public ::testing::Test {
  protected:
    TickerTest() {
        rt_test::ResetGameStatics();
        ticker = engine::GameObject::Create("Ticker")->AddComponent<UnscaledTimeController>();
    }
    ~TickerTest() override { rt_test::ResetGameStatics(); }
    Anim* MakeAnim() { return engine::GameObject::Create("Anim")->AddComponent<Anim>(); }
    engine::Engine eng;
    UnscaledTimeController* ticker;
};

TEST_F(TickerTest, PassesRealTimeWhileTheGameIsStopped) {
    Anim* a = MakeAnim();
    ticker->AddItem(a);
    // Adding the same item twice keeps one entry. A second entry would give 20 ticks and 2.0 s
    // instead of the 10 ticks and 1.0 s expected below.
    ticker->AddItem(a);
    EXPECT_EQ(ticker->itemCount(), 1u);
    eng.set_timeScale(0);
    for (int i = 0; i < 10; ++i) eng.Frame(0.1f);
    EXPECT_EQ(a->ticks, 10);
    EXPECT_NEAR(a->total, 1.0f, 1e-5f);
}

TEST_F(TickerTest, SceneChangeEmptiesTheListAndLoadingPausesIt) {
    Anim* a = MakeAnim();
    Anim* b = MakeAnim();
    ticker->AddItem(a);
    eng.Frame(0.1f);
    // The event empties the list, dropping a. The flag is set separately and only pauses the
    // ticking: items can still be added while it is up, so the one item left is b.
    Scene_manager::OnLoadingStart.Invoke();
    Scene_manager::isLoading = true;
    ticker->AddItem(b);     // an animation of the incoming scene
    ticker->RemoveItem(b);  // ignored while loading
    eng.Frame(0.1f);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(b->ticks, 0);
    EXPECT_EQ(ticker->itemCount(), 1u);
    // After loading, inactive items are pruned at the first tick.
    b->active = false;
    Anim* c = MakeAnim();
    ticker->AddItem(c);
    Scene_manager::isLoading = false;
    eng.Frame(0.1f);
    EXPECT_EQ(b->ticks, 0);
    EXPECT_EQ(c->ticks, 1);
    EXPECT_FALSE(ticker->Contains(b));
}

TEST_F(TickerTest, ItemDestroyedDuringLoadingIsNeverCalled) {
    Scene_manager::isLoading = true;
    Anim* a = MakeAnim();
    Anim* keep = MakeAnim();
    ticker->AddItem(a);
    ticker->AddItem(keep);
    // The object goes in the next frame, while the ticker is paused. The ticker must notice by
    // itself that the item is gone, and keep must still get its tick.
    engine::Object::Destroy(a->gameObject());  // its RemoveItem would be ignored now
    eng.Frame(0.1f);
    Scene_manager::isLoading = false;
    eng.Frame(0.1f);  // a would be freed memory here
    EXPECT_EQ(keep->ticks, 1);
    EXPECT_EQ(ticker->itemCount(), 1u);
}

TEST_F(TickerTest, RemovedDuringThePassIsSkippedAndAddedWaitsAFrame) {
    Anim* first = MakeAnim();
    Anim* second = MakeAnim();
    Anim* late = MakeAnim();
    // The list is changed from inside the pass: second, which was still to come, must be skipped,
    // and late must not be called before the next frame.
    first->onTick = [&] {
        ticker->RemoveItem(second);
        ticker->AddItem(late);
    };
    ticker->AddItem(first);
    ticker->AddItem(second);
    eng.Frame(0.1f);
    EXPECT_EQ(second->ticks, 0);
    EXPECT_EQ(late->ticks, 0);
    // Cleared so that the next pass does not repeat the removal and the addition.
    first->onTick = nullptr;
    eng.Frame(0.1f);
    EXPECT_EQ(late->ticks, 1);
}

TEST_F(TickerTest, FailingItemIsDroppedAndEndsThePass) {
    Anim* bad = MakeAnim();
    Anim* next = MakeAnim();
    bad->throws = true;
    ticker->AddItem(bad);
    ticker->AddItem(next);
    eng.Frame(0.1f);
    // The exception ends this pass before next is reached. With bad dropped, the following frame
    // ticks next normally, so one broken animation costs the others a single frame.
    EXPECT_EQ(next->ticks, 0);
    EXPECT_FALSE(ticker->Contains(bad));
    eng.Frame(0.1f);
    EXPECT_EQ(bad->ticks, 1);
    EXPECT_EQ(next->ticks, 1);
}

TEST_F(TickerTest, SecondTickerDestroysItself) {
    auto* other = engine::GameObject::Create("Other")->AddComponent<UnscaledTimeController>();
    // The extra ticker is gone after this frame, so the checks go through Instance and a search,
    // never through other.
    eng.Frame(0.1f);
    EXPECT_EQ(UnscaledTimeController::Instance(), ticker);
    (void)other;
    EXPECT_EQ(engine::FindObjectsOfType<UnscaledTimeController>().size(), 1u);
}

}  // namespace
