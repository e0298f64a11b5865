// Tween handles and the time model: delays, loops on both clocks, callbacks and their order,
// control calls (also from inside callbacks), eases, From/relative/snapping, value types.
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/TweenTestFixture.h"

namespace engine::test {
namespace {

// Tweens made here read and write one shared `value`, so a test that starts a second tween has to
// end the first or both would write it. `writes` counts setter calls and exposes a write that
// leaves the value unchanged.
class TweenCore : public TweenTest {
  protected:
    // A linear float tween of `value` from its current value to `to`.
    Tween Value(float to, float duration) {
        // The getter reads the live member, so the start value is whatever `value` holds when the
        // tween asks for it, not when this helper is called.
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++writes;
                          },
                          to, duration)
            ->SetEase(Ease::Linear);
    }
    // Setting a callback again replaces the earlier one. A test that needs its own OnStepComplete
    // or OnComplete after this call must push the name to the log itself.
    void Trace(Tween& t, const std::string& name) {
        t.OnStart([this, name] { log.push_back(name + ".start"); })
            .OnStepComplete([this, name] { log.push_back(name + ".step"); })
            .OnComplete([this, name] { log.push_back(name + ".complete"); })
            .OnKill([this, name] { log.push_back(name + ".kill"); });
    }
    float value = 0;
    int writes = 0;
};

TEST_F(TweenCore, MovesOverItsDurationAndEndsExactly) {
    value = 2;
    Tween t = Value(10, 1.0f);
    EXPECT_EQ(value, 2.0f);  // nothing before the first frame
    Step(2);
    // The move covers 8 units in 8 frames, one per frame, so two frames take 2 to 4.
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    EXPECT_TRUE(t.IsPlaying());
    Step(6);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());  // auto-killed at its end
    // Further frames must not reach the setter of an ended tween, even to write the same end
    // value.
    const int w = writes;
    Step(3);
    EXPECT_EQ(writes, w);
}

TEST_F(TweenCore, DelayWaitsAndTheStartValueIsTakenWhenItEnds) {
    Tween t = Value(10, 0.5f)->SetDelay(0.25f);
    Step(1);
    EXPECT_EQ(writes, 0);
    value = 6;  // changed during the delay: the tween starts from here
    Step(1);
    EXPECT_EQ(value, 6.0f);
    // The second frame used up the 0.25 s delay. These two are half of the 0.5 s duration: 6 + (10
    // - 6) * 0.5 = 8.
    Step(2);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_FLOAT_EQ(t.ElapsedDelay(), 0.25f);
}

// Expected results for 1 s loops from 0 to 1. At 1.25 s the second loop is a quarter through:
// Restart gives 0.25, Yoyo runs backwards and gives 0.75, Incremental builds on the first loop and
// gives 1.25. Yoyo ends at 0 after an even number of loops and at 1 after an odd one.
struct LoopCase {
    LoopType type;
    int loops;
    float at1_25;  // value 1.25 s in (one loop is 1 s, from 0 to 1)
    float end;
    int steps;
};

class TweenLoops : public TweenCore, public ::testing::WithParamInterface<std::tuple<LoopCase, bool>> {};

TEST_P(TweenLoops, EachLoopTypeOnBothClocks) {
    const auto [c, realtime] = GetParam();
    int stepCount = 0;
    Tween t =
        Value(1, 1.0f)->SetLoops(c.loops, c.type).SetRealtime(realtime).OnStepComplete([&] { ++stepCount; });
    // Game time stopped: only the real-time tween moves.
    eng.set_timeScale(0);
    // Two frames are 0.25 s of real time, which the game-time tween does not see.
    Step(2);
    EXPECT_EQ(value, realtime ? 0.25f : 0.0f);
    eng.set_timeScale(1);
    // The real-time tween already has 0.25 s behind it, so it needs 8 more frames to reach 1.25 s
    // where the other needs 10.
    if (realtime)
        Step(8);
    else
        Step(10);
    EXPECT_FLOAT_EQ(value, c.at1_25);
    // 5 s is more than the 1.75 s left in the longest case, so a tween that ran on would show up
    // as extra steps or a wrong end value.
    Step(40);
    EXPECT_FLOAT_EQ(value, c.end);
    EXPECT_EQ(stepCount, c.steps);
    EXPECT_FALSE(t.IsActive());
}

// Combine pairs every loop case with both clocks, which gives eight runs.
INSTANTIATE_TEST_SUITE_P(Tween, TweenLoops,
                         ::testing::Combine(::testing::Values(LoopCase{LoopType::Restart, 3, 0.25f, 1, 3},
                                                              LoopCase{LoopType::Yoyo, 3, 0.75f, 1, 3},
                                                              LoopCase{LoopType::Yoyo, 2, 0.75f, 0, 2},
                                                              LoopCase{LoopType::Incremental, 3, 1.25f, 3,
                                                                       3}),
                                            ::testing::Bool()));

TEST_F(TweenCore, EndlessLoopsNeverCompleteAndCannotBeCompleted) {
    Tween t = Value(1, 0.5f)->SetLoops(-1, LoopType::Yoyo);
    Trace(t, "t");
    Step(41);  // 5.125 s: loop 10, a quarter into a forward loop
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_TRUE(std::isinf(t.Duration()));
    // Without a last loop there is no end to jump to, so the call changes nothing and the tween
    // keeps running until it is killed.
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_EQ(log, (std::vector<std::string>{"t.start", "t.step", "t.step", "t.step", "t.step", "t.step",
                                             "t.step", "t.step", "t.step", "t.step", "t.step", "t.kill"}));
}

TEST_F(TweenCore, OneLongFrameCrossesEveryLoopInOrder) {
    Tween t = Value(1, 0.125f)->SetLoops(4, LoopType::Incremental);
    Trace(t, "t");
    t.OnUpdate([this] { log.push_back("u" + std::to_string(value)); });
    // 0.3 / 0.125 = 2.4, so two loop ends fall inside one frame. Each gets its own step callback,
    // while the update callback runs once, after them, and sees the final 2.4.
    Step(1, 0.3f);  // the engine's longest frame is 1/3 s: 2.4 loops
    EXPECT_EQ(log, (std::vector<std::string>{"t.start", "t.step", "t.step", "u2.400000"}));
}

// The place of the step callback depends on the loop. In the middle of the tween it comes before
// that frame's update; on the last loop it comes after the update and is followed by complete and
// kill.
TEST_F(TweenCore, CallbacksRunInOrderAtTheEnd) {
    Tween t = Value(1, 0.25f)->SetLoops(2);
    Trace(t, "t");
    t.OnUpdate([this] { log.push_back("update"); });
    Step(4);
    // Frames: 0.125 | 0.25 ends loop 1 | 0.375 | 0.5 ends loop 2 and the tween.
    EXPECT_EQ(log, (std::vector<std::string>{"t.start", "update", "t.step", "update", "update", "update",
                                             "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenCore, KillingInsideCallbacksStopsAtOnce) {
    // From OnUpdate: no completion, no more writes.
    Tween a = Value(1, 0.5f);
    Trace(a, "a");
    // The first frame writes 0.125 / 0.5 = 0.25 and then runs this callback, so the kill lands in
    // frame one.
    a.OnUpdate([&] {
        if (value >= 0.25f) a.Kill();
    });
    Step(8);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.kill"}));

    // From OnStepComplete of the first loop: the other loops never run.
    log.clear();
    // The killed tween left 0.25 behind, and the next one takes its start from `value`.
    value = 0;
    Tween b = Value(1, 0.25f)->SetLoops(3);
    Trace(b, "b");
    b.OnStepComplete([&] {
        log.push_back("b.step");
        b.Kill();
    });
    Step(8);
    EXPECT_EQ(log, (std::vector<std::string>{"b.start", "b.step", "b.kill"}));

    // From OnComplete: OnKill still runs once.
    log.clear();
    Tween c = Value(1, 0.125f);
    Trace(c, "c");
    c.OnComplete([&] {
        log.push_back("c.complete");
        // Completing from inside the completion must not run OnComplete again, and the two kills
        // together must give a single OnKill.
        c.Kill(true);
        c.Kill();
    });
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c.start", "c.step", "c.complete", "c.kill"}));
}

TEST_F(TweenCore, RestartFromItsOwnCompletion) {
    int completes = 0;
    // Auto-kill is off so that the tween outlives its completions and can be inspected at the end.
    Tween t = Value(1, 0.25f)->SetAutoKill(false);
    t.OnComplete([&] {
        // Restarts after the first and second completion but not the third. Three runs of two
        // frames take 6 of the 20 frames, and the rest show that it stays finished.
        if (++completes < 3) t.Restart();
    });
    Step(20);
    EXPECT_EQ(completes, 3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenCore, ZeroOrNegativeDurationCompletesOnTheFirstUpdateWhateverTheClock) {
    eng.set_timeScale(0);
    // Zero, negative and NaN durations all finish in a single frame with the full set of
    // callbacks, though game time is stopped. NaN is also logged as an error.
    for (float d : {0.0f, -3.0f, std::nanf("")}) {
        value = 0;
        log.clear();
        Tween t = Value(5, d);
        Trace(t, "t");
        Step(1);
        EXPECT_EQ(value, 5.0f) << d;
        EXPECT_EQ(log, (std::vector<std::string>{"t.start", "t.step", "t.complete", "t.kill"})) << d;
    }
    EXPECT_TRUE(Log::CapturedContains("duration of nan", LogLevel::Error));
    // A delay still runs on its clock.
    value = 0;
    // The delay keeps a zero-length tween waiting while game time stands still. Two frames at
    // normal speed use it up, and the end value arrives in the same frame.
    Tween late = Value(5, 0)->SetDelay(0.25f);
    Step(4);
    EXPECT_EQ(value, 0.0f);
    eng.set_timeScale(1);
    Step(2);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenCore, PausePlayRestartRewindComplete) {
    // 8 units in 1 s make one unit per frame, so the values below count the frames that actually
    // ran.
    Tween t = Value(8, 1.0f)->SetAutoKill(false);
    Step(2);
    EXPECT_FLOAT_EQ(value, 2.0f);
    t.Pause();
    Step(3);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.TogglePause();
    Step(1);
    EXPECT_FLOAT_EQ(value, 3.0f);
    t.Restart();  // the start value is written at once
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Unlike a restart, a rewind also stops the tween: the next two frames leave the value at 0.
    t.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Trace(t, "t");
    t.Complete();
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"t.step", "t.complete"}));  // started before the trace
    t.Play();                                                            // a completed tween stays complete
    Step(1);
    EXPECT_EQ(value, 8.0f);
    // Goto sets a position in seconds, half of the 1 s run here, and leaves the tween stopped.
    t.Goto(0.5f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenCore, KillWithAndWithoutCompleting) {
    Tween a = Value(8, 1.0f);
    Trace(a, "a");
    Step(1);
    a.Kill();
    // A plain kill leaves the value where the last frame put it, one eighth of the way to 8.
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.kill"}));

    log.clear();
    Tween b = Value(3, 1.0f)->SetDelay(5);  // not even started
    Trace(b, "b");
    // Completing through a kill skips the remaining delay, yet still runs the whole chain from
    // start to kill in order.
    b.Kill(true);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b.start", "b.step", "b.complete", "b.kill"}));
}

TEST_F(TweenCore, HandlesOfEndedTweensAndEmptyHandlesDoNothing) {
    Tween empty;
    // Setters on an empty handle still return something to chain on, and the callback is dropped.
    empty.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] { FAIL(); });
    empty.Play();
    empty.Restart();
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);

    Tween t = Value(1, 0.125f);
    Step(1);
    ASSERT_FALSE(t.IsActive());
    t.OnComplete([] { FAIL(); });
    // An ended tween cannot be revived through its old handle. The callback set just above would
    // fail the test if it ran.
    t.Restart();
    t.Complete();
    Step(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenCore, TimingIsFixedOnceStarted) {
    Tween t = Value(1, 1.0f);
    Step(1);
    // One frame has already started the tween. Both setters leave the timing alone, so it keeps
    // one loop and no delay, and the late SetLoops is logged as a warning.
    t.SetLoops(5).SetDelay(3);
    EXPECT_EQ(t.Loops(), 1);
    EXPECT_EQ(t.Delay(), 0.0f);
    EXPECT_TRUE(Log::CapturedContains("SetLoops after the tween started", LogLevel::Warning));
}

TEST_F(TweenCore, FromRelativeAndSnapping) {
    value = 10;
    // From swaps the ends: the tween starts at the given 2 and travels to the 10 it found.
    // Half-way it is at 6.
    Tween f = Value(2, 1.0f)->From();
    EXPECT_EQ(value, 2.0f);  // written at once
    Step(4);
    EXPECT_FLOAT_EQ(value, 6.0f);
    Step(4);
    EXPECT_EQ(value, 10.0f);

    Tween fr = Value(-4, 0.5f)->From(true);  // from 10 - 4
    EXPECT_EQ(value, 6.0f);
    Step(4);
    EXPECT_EQ(value, 10.0f);

    // The target is an offset from the start value: 10 + 5 = 15.
    Tween rel = Value(5, 0.5f)->SetRelative();
    Step(4);
    EXPECT_EQ(value, 15.0f);

    std::vector<float> seen;
    // From 15 to 18 in eight frames the raw values are mostly fractions, and snapping rounds what
    // is written to whole numbers.
    Tween snap = Value(18, 1.0f)->SetSnapping().OnUpdate([&] { seen.push_back(value); });
    Step(8);
    for (float v : seen) EXPECT_EQ(v, std::round(v));
    EXPECT_EQ(seen.back(), 18.0f);
}

// Arrow and dot calls chain alike on the handle. The duration counts both loops but not the delay:
// 2 * 0.25 = 0.5. The delay adds a frame, so the top is reached after three frames and the way
// back ends after five.
TEST_F(TweenCore, FluentSetUpWithArrows) {
    bool done = false;
    GameObject* owner = GameObject::Create("Owner");
    Tween t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.25f)
                  ->SetEase(Ease::Linear)
                  ->SetDelay(0.125f)
                  ->SetLoops(2, LoopType::Yoyo)
                  ->OnComplete([&] { done = true; })
                  ->SetTarget(owner);
    EXPECT_EQ(t.target(), owner);
    EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
    Step(3);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Step(2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenCore, ValueTypes) {
    int count = 0;
    std::vector<int> counts;
    // Stores each write as well as the current value, so the rounding of every frame can be
    // compared.
    Tweens::To([&] { return count; }, [&](int v) { counts.push_back(count = v); }, 10, 1.0f)
        ->SetEase(Ease::Linear);
    // 1/8 s steps of 10: 1.25 -> 1, 2.5 -> 2 (halves to even), 3.75 -> 4, ...
    Step(8);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10}));

    long long big = 0;
    // The target does not fit in 32 bits, so a narrowing conversion on the way would give a wrong
    // end. No ease is set, which is why just the end value is checked.
    Tweens::To([&] { return big; }, [&](long long v) { big = v; }, 5'000'000'000LL, 0.5f);
    Vector2 v2;
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -4}, 0.5f)->SetEase(Ease::Linear);
    Color col = Color::white();
    Tweens::To([&] { return col; }, [&](Color c) { col = c; }, Color::clear(), 0.5f)->SetEase(Ease::Linear);
    double d = 1;
    Tweens::To([&] { return d; }, [&](double x) { d = x; }, 3.0, 0.5f)->SetEase(Ease::Linear);
    Step(2);
    EXPECT_EQ(v2, (Vector2{2, -2}));
    EXPECT_FLOAT_EQ(col.a, 0.5f);
    EXPECT_FLOAT_EQ(col.r, 0.5f);
    EXPECT_DOUBLE_EQ(d, 2.0);
    Step(2);
    EXPECT_EQ(big, 5'000'000'000LL);
    EXPECT_EQ(col, Color::clear());
}

TEST_F(TweenCore, EasesAndCurves) {
    Tween q = Value(1, 1.0f)->SetEase(Ease::InQuad);
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // Killed half-way so that it stops writing `value`, which the next tween uses.
    q.Kill();

    // A designer curve that returns to 0 brings the value back to where it started.
    value = 3;
    AnimationCurve bump({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 0)});
    Tween c = Value(5, 1.0f)->SetEase(bump);
    // Half-way the curve is at its peak of 1, which means the full end value, 5; at its last key
    // it is back at 0, the start value 3.
    Step(4);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Step(4);
    EXPECT_FLOAT_EQ(value, 3.0f);
    // The curve's time span maps onto the tween: keys over 0..2 still span the whole tween.
    value = 0;
    Value(1, 1.0f)->SetEase(AnimationCurve::Linear(0, 0, 2, 1));
    // A quarter of the tween maps to 0.5 on the curve's 0..2 span, where it reads 0.25.
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // Runs the tween to its end, so that it no longer writes `value` during the next case.
    Step(6);

    // Two flashes end back at the start; three end at the end.
    value = 0;
    Value(1, 1.0f)->SetEase(Ease::Flash, 2, 0);
    Step(4);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // SetEase(Unset) goes back to the default ease.
    value = 0;
    Value(1, 1.0f)->SetEase(Ease::Unset);
    Step(4);
    // A linear ease would give 0.5 here. The default slows towards the end: 1 - (1 - 0.5)^2 =
    // 0.75.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenCore, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
    // The exception comes from the first callback, before the value has arrived, so reaching 1
    // shows that neither the frame nor the tween was abandoned.
    Tween t = Value(1, 0.25f)->OnStart([] { throw std::runtime_error("boom"); });
    Step(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(Log::CapturedContains("boom", LogLevel::Error));
}

TEST_F(TweenCore, ATweenHeldInItsOwnCallbackIsReleased) {
    // The callback holds the handle: a cycle that the engine breaks when the tween ends.
    std::weak_ptr<detail::TweenCore> weak;
    {
        // This handle goes away with the block. Afterwards the core is kept alive by the engine
        // and by the copy inside its own callback; if the callback were kept after the end, the
        // weak pointer would not expire.
        Tween t = Value(1, 0.125f);
        t.OnComplete([t] { (void)t; });
        weak = t.core();
    }
    Step(2);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TweenCore, ManualUpdate) {
    Tween t = Value(1, 1.0f)->SetManualUpdate();
    Step(4);
    EXPECT_EQ(value, 0.0f);
    t.ManualUpdate(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // One second is more than the 0.75 s left, so the tween finishes and is killed as it would be
    // by engine frames.
    t.ManualUpdate(1);
    EXPECT_FALSE(t.IsActive());
    Tween normal = Value(0, 1.0f);
    normal.ManualUpdate(0.5f);  // only for manual tweens
    EXPECT_EQ(normal.Elapsed(), 0.0f);
}

}  // namespace
}  // namespace engine::test
