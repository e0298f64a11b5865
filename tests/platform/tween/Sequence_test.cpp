// Sequences: building the timeline, time-ordered callbacks (nested too, however long the
// frame), kills from inside callbacks, destroyed targets, loops and eases on the whole.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Transform.h"
#include "platform/tween/TweenTestFixture.h"

namespace engine::test {
namespace {

// Tweens plain floats and writes callback names to log, so that exact values and exact callback
// orders can be compared. Steps are an eighth of a second unless a length is given.
class SequenceTest : public TweenTest {
  protected:
    // The getter and setter hold v by reference, so v has to outlive the tween. Inside a sequence
    // the start value is read when the tween is reached, not here.
    Tween Value(float& v, float to, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, to, duration)->SetEase(Ease::Linear);
    }
    // s is copied into the callback, which can run long after the caller's string is gone.
    TweenCallback Note(const std::string& s) {
        return [this, s] { log.push_back(s); };
    }
    Tween Traced(float& v, float to, float duration, const std::string& name) {
        return Value(v, to, duration)
            ->OnStart(Note(name + ".start"))
            .OnStepComplete(Note(name + ".step"))
            .OnComplete(Note(name + ".complete"))
            .OnKill(Note(name + ".kill"));
    }
    float x = 0, y = 0;

    // a@0, t1 0..0.5, b@0.25, inner 0.5..0.75 {c@0, t2 0..0.25, d@0.25}, e@0.75
    Sequence BuildNested() {
        Sequence inner = Tweens::Sequence();
        inner.AppendCallback(Note("c")).Append(Traced(y, 1, 0.25f, "t2")).AppendCallback(Note("d"));
        inner.OnComplete(Note("inner.complete"));
        Sequence outer = Tweens::Sequence();
        // The inner sequence goes in at 0.5, the end of t1: the callback inserted at 0.25 does not
        // move the point where Append continues.
        outer.AppendCallback(Note("a"))
            .Append(Traced(x, 1, 0.5f, "t1"))
            .InsertCallback(0.25f, Note("b"))
            .Append(inner)
            .AppendCallback(Note("e"))
            .OnComplete(Note("outer.complete"))
            .OnKill(Note("outer.kill"));
        return outer;
    }
};

TEST_F(SequenceTest, TimelineOfAppendJoinInsertPrepend) {
    Sequence s = Tweens::Sequence();
    std::vector<std::pair<std::string, float>> starts;
    float v[5] = {};
    // i is captured by value because the callback outlives this call; s is captured by reference
    // and read only when a tween starts.
    auto make = [&](int i, float d) {
        return Value(v[i], 1, d)->OnStart([&, i] {
            starts.emplace_back(std::string(1, char('A' + i)), s.Elapsed());
        });
    };
    s.Append(make(0, 1.0f))        // A 0..1
        .AppendInterval(0.5f)      // 1.5
        .Append(make(1, 1.0f))     // B 1.5..2.5
        .Join(make(2, 0.25f))      // C 1.5..1.75
        .Insert(3, make(3, 0.5f))  // D 3..3.5
        .Prepend(make(4, 0.5f))    // E 0..0.5, everything else half a second later
        .PrependInterval(0.25f);   // and a quarter more
    EXPECT_FLOAT_EQ(s.Duration(), 4.25f);
    // Every start lies on a multiple of 0.125 s, so the frames hit them exactly and the times can
    // be compared with ==. 40 steps are 5 s, past the end at 4.25 s, after which the finished
    // sequence is no longer active.
    Step(40);
    EXPECT_EQ(starts, (std::vector<std::pair<std::string, float>>{
                          {"E", 0.25f}, {"A", 0.75f}, {"B", 2.25f}, {"C", 2.25f}, {"D", 3.75f}}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LaterTweensTakeTheirStartValuesWhenReached) {
    Sequence s = Tweens::Sequence();
    s.Append(Value(x, 1, 1.0f)).Append(Value(x, 3, 1.0f));
    // Had the second tween read x while being built, it would run from 0 to 3 and give 1.5 here.
    Step(12);
    EXPECT_FLOAT_EQ(x, 2.0f);  // the second tween runs from 1 to 3
}

// The one order expected whatever the frame length. Steps and completions come as time reaches
// them, inner before outer; the kills wait until the whole sequence is done, since nested tweens
// stay alive as long as it does.
const std::vector<std::string> kNestedOrder = {"a",
                                               "t1.start",
                                               "b",
                                               "t1.step",
                                               "t1.complete",
                                               "c",
                                               "t2.start",
                                               "t2.step",
                                               "t2.complete",
                                               "d",
                                               "inner.complete",
                                               "e",
                                               "outer.complete",
                                               "t1.kill",
                                               "t2.kill",
                                               "outer.kill"};

TEST_F(SequenceTest, NestedCallbacksRunInTimeOrderInSmallSteps) {
    Sequence s = BuildNested();
    Step(10);
    EXPECT_EQ(log, kNestedOrder);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(SequenceTest, NestedCallbacksRunInTimeOrderInOneLongFrame) {
    Sequence s = BuildNested()->SetRealtime();
    eng.set_timeScale(0);  // on real time it runs anyway
    // One frame of 1 s covers all 0.75 s, so the order has to come from the timeline and not from
    // frame boundaries.
    Step(1, 1.0f);
    EXPECT_EQ(log, kNestedOrder);
}

TEST_F(SequenceTest, NestedCallbacksRunInTimeOrderOnComplete) {
    Sequence s = BuildNested();
    // Complete runs through the timeline instead of jumping to the end, so no callback is skipped.
    s.Complete();
    EXPECT_EQ(log, kNestedOrder);
}

TEST_F(SequenceTest, KillingTheSequenceFromANestedCallback) {
    Sequence outer = Tweens::Sequence();
    Sequence inner = Tweens::Sequence();
    // Kills the parent while the parent is still working through this child. Nothing later on the
    // timeline may run, so t2.start, d, e and outer.complete are missing from the log, but the
    // kill callbacks still fire, even for t2, which never started.
    inner.AppendCallback([&] {
        log.push_back("c");
        outer.Kill();
    });
    inner.Append(Traced(y, 1, 0.25f, "t2")).AppendCallback(Note("d"));
    outer.AppendCallback(Note("a"))
        .Append(Traced(x, 1, 0.5f, "t1"))
        .Append(inner)
        .AppendCallback(Note("e"))
        .OnComplete(Note("outer.complete"))
        .OnKill(Note("outer.kill"));
    // The first frame ends at 1/3 s, inside t1; the second ends at 2/3 s, past c at 0.5 s.
    Step(2, 1.0f / 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "t1.start", "t1.step", "t1.complete", "c", "t1.kill",
                                             "t2.kill", "outer.kill"}));
    EXPECT_EQ(y, 0.0f);  // t2 never ran
    EXPECT_FALSE(outer.IsActive());
    Step(4);
    EXPECT_EQ(log.size(), 8u);
}

TEST_F(SequenceTest, ADestroyedTargetStopsItsTweenAndTheSequenceGoesOn) {
    Transform* a = MakeTransform("A");
    Transform* b = MakeTransform("B");
    bool done = false;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::DOLocalMoveX(a, 4, 1.0f)->SetEase(Ease::Linear))
        .Join(Tweens::DOLocalMoveX(b, 4, 1.0f)->SetEase(Ease::Linear))
        .Append(Tweens::DOLocalMoveY(a, 2, 0.5f))
        .Join(Tweens::DOLocalMoveY(b, 2, 0.5f))
        .OnComplete([&] { done = true; });
    Step(4);
    EXPECT_FLOAT_EQ(a->localPosition().x, 2.0f);
    Object::DestroyImmediate(a->gameObject());  // freed at once: nothing may touch it again
    Step(4);
    GameObject* c = GameObject::Create("C");
    Transform* ct = c->transform();
    Tween onC = Tweens::DOLocalMoveY(ct, 5, 1.0f);
    Object::Destroy(c);  // deferred: gone at the end of this frame
    // Brings the total to 2 s, past the 1.5 s the sequence lasts. The second move of a comes up
    // when its target is long gone, and must not hold up the one of b beside it.
    Step(8);
    EXPECT_TRUE(done);
    EXPECT_EQ(b->localPosition(), (Vector3{4, 2, 0}));
    EXPECT_FALSE(onC.IsActive());
}

TEST_F(SequenceTest, AnEaseOnTheWholeSequence) {
    Sequence s = Tweens::Sequence();
    s.Append(Value(x, 1, 1.0f)).SetEase(Ease::InQuad);
    // The ease bends the sequence's own time: 0.5 s of 1 s becomes 0.5 * 0.5 = 0.25, and the
    // linear tween inside follows.
    Step(4);
    EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(SequenceTest, RestartLoopsReplayInstantStepsAndCallbacks) {
    x = 5;
    int calls = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Value(x, 0, 0))  // instant reset to 0
        .Append(Value(x, 1, 0.5f))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3);
    // Without the instant reset x would go from 5 to 1 and read 4 here.
    Step(1);
    EXPECT_FLOAT_EQ(x, 0.25f);
    Step(5);  // 0.75 s: a quarter into the second loop
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(calls, 1);
    Step(20);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheSequenceBackward) {
    std::vector<std::string> seen;
    Sequence s = Tweens::Sequence();
    // The callback sits at 0.5 s, right at the turn, so the way back passes it again and must not
    // fire it.
    s.Append(Value(x, 1, 0.5f)).AppendCallback(Note("cb")).SetLoops(2, LoopType::Yoyo);
    Step(6);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(10);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb"}));  // callbacks fire going forward only
}

TEST_F(SequenceTest, IncrementalLoopsAddEachRepetitionsChange) {
    // A wheel that turns past full turns, adding the same turn on every repetition.
    Transform* wheel = MakeTransform("Wheel");
    Transform* arrow = MakeTransform("Arrow", {1, 2, 0});
    Sequence s = Tweens::Sequence();
    // FastBeyond360 keeps the full -420 degrees. The five shakes take 1.25 s and fit beside the 2
    // s turn, so one loop is 2 + 0.125 + 0.375 = 2.5 s.
    s.Append(Tweens::DOLocalRotate(wheel, -420, 2.0f, RotateMode::FastBeyond360)->SetEase(Ease::OutCubic))
        .Join(Tweens::DOShakeRotation(arrow, 0.25f, 20, 10, 90)->SetLoops(5))
        .AppendInterval(0.125f)
        .Append(Tweens::DOLocalJump(arrow, arrow->localPosition(), -5, 1, 0.375f))
        .SetLoops(-1, LoopType::Incremental);
    // Passing false leaves the loops out; with them the length would be infinite.
    EXPECT_FLOAT_EQ(s.Duration(false), 2.5f);
    Step(20);
    EXPECT_FLOAT_EQ(wheel->localAngle(), -420.0f);
    EXPECT_FLOAT_EQ(arrow->localAngle(), 0.0f);
    Step(8);  // 1 s into the second turn: OutCubic(0.5) = 0.875
    EXPECT_FLOAT_EQ(wheel->localAngle(), -420.0f - 420.0f * 0.875f);
    Step(12);
    EXPECT_FLOAT_EQ(wheel->localAngle(), -840.0f);
    EXPECT_EQ(arrow->localPosition(), (Vector3{1, 2, 0}));  // the jump back changes nothing
}

TEST_F(SequenceTest, EndlessChildrenInParallel) {
    // One sub-sequence per ray, each looping back and forth forever, all together.
    float rays[2] = {0, 0};
    Sequence all = Tweens::Sequence();
    for (int i = 0; i < 2; ++i) {
        Sequence ray = Tweens::Sequence();
        ray.Append(Value(rays[i], 1, 0.5f * (i + 1))).SetLoops(-1, LoopType::Yoyo);
        all.Insert(0, ray);
    }
    EXPECT_TRUE(std::isinf(all.Duration()));
    Step(6);  // 0.75 s
    // Ray 0 is on its way back, 0.25 s into a leg of 0.5 s; ray 1 is still on its first leg of 1
    // s.
    EXPECT_FLOAT_EQ(rays[0], 0.5f);
    EXPECT_FLOAT_EQ(rays[1], 0.75f);
    all.Pause();
    Step(4);
    EXPECT_FLOAT_EQ(rays[0], 0.5f);
    all.Play();
    Step(80);
    EXPECT_TRUE(all.IsPlaying());
    EXPECT_FLOAT_EQ(rays[0], 0.5f);  // 10.75 s: back at 0.75 of its cycle
    // An endless sequence does not end by itself, and its setters refer to the local rays.
    all.Kill();
}

TEST_F(SequenceTest, RemainingTime) {
    Sequence s = Tweens::Sequence();
    s.AppendInterval(0.25f).Append(Value(x, 1, 1.0f));
    Step(4);
    // The interval counts toward the length: 0.5 s of 1.25 s have passed, and 0.5 / 1.25 = 0.4.
    EXPECT_FLOAT_EQ(s.Duration() - s.Elapsed(), 0.75f);
    EXPECT_FLOAT_EQ(s.ElapsedPercentage(), 0.4f);
}

TEST_F(SequenceTest, BuildingRules) {
    Tween started = Value(x, 1, 1.0f);
    Step(1);
    Tween shared = Value(y, 1, 1.0f);
    Sequence s = Tweens::Sequence();
    Sequence other = Tweens::Sequence();
    // Only shared is taken: started has already run a frame, and a sequence cannot hold itself.
    // Hence 1 s and not 2.
    s.Append(started).Append(shared).Append(s);
    other.Append(shared);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    EXPECT_TRUE(Log::CapturedContains("already started", LogLevel::Warning));
    EXPECT_TRUE(Log::CapturedContains("already belongs to a sequence", LogLevel::Warning));
    EXPECT_TRUE(Log::CapturedContains("to itself", LogLevel::Warning));
    EXPECT_TRUE(shared.IsNested());
    // Nested tweens follow their sequence: their own controls do nothing, Kill takes them out.
    shared.Pause();
    shared.Complete();
    // The 0.25 comes from the sequence alone; a working Pause would have left 0, a working
    // Complete 1.
    Step(2);
    EXPECT_FLOAT_EQ(y, 0.25f);
    s.AppendInterval(3);  // too late
    EXPECT_TRUE(Log::CapturedContains("after the sequence started", LogLevel::Warning));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    shared.Kill();
    Step(2);
    EXPECT_FLOAT_EQ(y, 0.25f);
    EXPECT_TRUE(s.IsActive());
    // An ended tween adds nothing, silently.
    Log::ClearCaptured();
    Sequence third = Tweens::Sequence();
    third.Append(shared);
    EXPECT_EQ(third.Duration(), 0.0f);
    EXPECT_FALSE(Log::CapturedContains("Sequence", LogLevel::Warning));
}

TEST_F(SequenceTest, InstantStepsOnlyCompleteAtOnceInOrder) {
    // Game time stands still, so the frame has no length; steps of zero duration must finish all
    // the same, with the later value winning.
    eng.set_timeScale(0);
    Sequence s = Tweens::Sequence();
    s.Append(Value(x, 5, 0)).Append(Value(x, 7, 0)).AppendCallback(Note("done")).OnComplete(Note("complete"));
    Step(1);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"done", "complete"}));
}

TEST_F(SequenceTest, RestartPutsTheFirstStartValueBack) {
    Sequence s = Tweens::Sequence();
    // Without auto-kill the finished sequence stays usable for the second Restart.
    s.Append(Value(x, 1, 0.5f)).Append(Value(x, 3, 0.5f)).SetAutoKill(false);
    Step(6);
    EXPECT_FLOAT_EQ(x, 2.0f);
    // Restart rewinds at once, without a step, through both tweens to the 0 the first began from,
    // not to the 1 the second started at.
    s.Restart();
    EXPECT_EQ(x, 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(10);
    EXPECT_EQ(x, 3.0f);
    EXPECT_TRUE(s.IsComplete());
    s.Restart();
    EXPECT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, AnIntervalLoopUpdatesEveryFrame) {
    int updates = 0;
    Sequence s = Tweens::Sequence();
    s.AppendInterval(1).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { ++updates; });
    // Steps 8 and 16 fall on the turns at 1 s and 2 s; each still counts as one update.
    Step(20);
    EXPECT_EQ(updates, 20);
}

}  // namespace
}  // namespace engine::test
