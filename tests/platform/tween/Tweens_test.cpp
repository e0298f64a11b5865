// The Tweens module: transform shortcuts on both clocks, shakes and jumps, targets (kill,
// complete, pause by target; destroyed targets and links), delayed calls, tweens made inside
// callbacks, and engine shutdown with live tweens.
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/tween/TweenTestFixture.h"

namespace engine::test {
namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b, float eps = 1e-4f) {
    // A NaN component fails the check, because comparisons with NaN are false.
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// One row of the shortcut table. `read` returns a Vector3 for every property, so one comparison
// serves them all. `mid` is the value after 0.5 s with a linear ease; it is unused when `hasMid`
// is false, as for punches and shakes, whose paths are not listed.
struct ShortcutCase {
    const char* name;
    std::function<Tween(Transform*)> make;  // a 1 s tween
    std::function<Vector3(Transform*)> read;
    bool hasMid;
    Vector3 mid, end;
};

Vector3 Pos(Transform* t) {
    return t->localPosition();
}
Vector3 Scl(Transform* t) {
    return t->localScale();
}
// Packs the single angle into x so that rotations go through the same Vector3 checks.
Vector3 Ang(Transform* t) {
    return {t->localAngle(), 0, 0};
}

// Each starts from local position (1, 2, 0), angle 10, scale 1.
const std::vector<ShortcutCase>& Cases() {
    // Built on the first call and kept for the whole run, so references to its rows stay valid in
    // the tests.
    static const std::vector<ShortcutCase> cases = {
        {"DOMove",
         [](Transform* t) {
             return Tweens::DOMove(t, {5, 6, 0}, 1);
         },
         Pos,
         true,
         {3, 4, 0},
         {5, 6, 0}},
        {"DOLocalMove",
         [](Transform* t) {
             // The test object has no parent, so local and world moves share the same expected
             // numbers.
             return Tweens::DOLocalMove(t, {5, 6, 0}, 1);
         },
         Pos,
         true,
         {3, 4, 0},
         {5, 6, 0}},
        {"DOMoveX", [](Transform* t) { return Tweens::DOMoveX(t, 5, 1); }, Pos, true, {3, 2, 0}, {5, 2, 0}},
        {"DOMoveY", [](Transform* t) { return Tweens::DOMoveY(t, 6, 1); }, Pos, true, {1, 4, 0}, {1, 6, 0}},
        {"DOLocalMoveX",
         [](Transform* t) { return Tweens::DOLocalMoveX(t, 5, 1); },
         Pos,
         true,
         {3, 2, 0},
         {5, 2, 0}},
        {"DOLocalMoveY",
         [](Transform* t) { return Tweens::DOLocalMoveY(t, 6, 1); },
         Pos,
         true,
         {1, 4, 0},
         {1, 6, 0}},
        {"DOScale uniform",
         [](Transform* t) { return Tweens::DOScale(t, 3.0f, 1); },
         Scl,
         true,
         {2, 2, 2},
         {3, 3, 3}},
        {"DOScale vector",
         [](Transform* t) {
             return Tweens::DOScale(t, Vector3{3, 1, 1}, 1);
         },
         Scl,
         true,
         {2, 1, 1},
         {3, 1, 1}},
        {"DOScaleX", [](Transform* t) { return Tweens::DOScaleX(t, 3, 1); }, Scl, true, {2, 1, 1}, {3, 1, 1}},
        {"DOScaleY", [](Transform* t) { return Tweens::DOScaleY(t, 3, 1); }, Scl, true, {1, 2, 1}, {1, 3, 1}},
        // 10 -> 350 the short way: down through 0 to -10.
        {"DORotate fast",
         [](Transform* t) { return Tweens::DORotate(t, 350, 1); },
         Ang,
         true,
         {0, 0, 0},
         {-10, 0, 0}},
        {"DORotate beyond 360",
         [](Transform* t) { return Tweens::DORotate(t, -420, 1, RotateMode::FastBeyond360); },
         Ang,
         true,
         {-205, 0, 0},
         {-420, 0, 0}},
        {"DOLocalRotate turn by",
         [](Transform* t) {
             // LocalAxisAdd turns by the amount given: 10 + 700 = 710, half-way 360. FastBeyond360
             // above takes its number as the end angle without shortening the way, so half-way is
             // (10 - 420) / 2 = -205.
             return Tweens::DOLocalRotate(t, Vector3{0, 0, 700}, 1, RotateMode::LocalAxisAdd);
         },
         Ang,
         true,
         {360, 0, 0},
         {710, 0, 0}},
        {"DOJump",
         [](Transform* t) {
             // At half-time a single jump is at its top: x is 3 and y is 2 + 2 = 4.
             return Tweens::DOJump(t, {5, 2, 0}, 2, 1, 1);
         },
         Pos,
         true,
         {3, 4, 0},
         {5, 2, 0}},
        {"DOLocalJump down twice",
         [](Transform* t) {
             // Two jumps in 1 s touch the base line at half-time, so y is back at 2 there,
             // whatever the height. The negative height sends the arcs downwards.
             return Tweens::DOLocalJump(t, {5, 2, 0}, -1, 2, 1);
         },
         Pos,
         true,
         {3, 2, 0},
         {5, 2, 0}},
        {"DOPunchPosition",
         [](Transform* t) {
             // Punches and shakes end where they began, so the end value alone cannot show that
             // anything happened.
             return Tweens::DOPunchPosition(t, {1, 0, 0}, 1);
         },
         Pos,
         false,
         {},
         {1, 2, 0}},
        {"DOPunchScale",
         [](Transform* t) {
             return Tweens::DOPunchScale(t, {0.5f, 0.5f, 0}, 1);
         },
         Scl,
         false,
         {},
         {1, 1, 1}},
        {"DOPunchRotation",
         [](Transform* t) { return Tweens::DOPunchRotation(t, 30, 1); },
         Ang,
         false,
         {},
         {10, 0, 0}},
        {"DOShakePosition",
         [](Transform* t) { return Tweens::DOShakePosition(t, 1, 0.5f); },
         Pos,
         false,
         {},
         {1, 2, 0}},
        {"DOShakeRotation",
         [](Transform* t) { return Tweens::DOShakeRotation(t, 1, 20); },
         Ang,
         false,
         {},
         {10, 0, 0}},
        {"DOShakeScale",
         [](Transform* t) { return Tweens::DOShakeScale(t, 1, 0.3f); },
         Scl,
         false,
         {},
         {1, 1, 1}},
    };
    return cases;
}

class Shortcuts : public TweenTest, public ::testing::WithParamInterface<std::tuple<std::size_t, bool>> {};

// Runs one table row on one clock. The first half is stepped with game time stopped for a
// real-time tween, or after game time resumes for the other, so both reach the final loop with
// four frames left.
TEST_P(Shortcuts, EachKindOnBothClocks) {
    const auto [index, realtime] = GetParam();
    const ShortcutCase& c = Cases()[index];
    SCOPED_TRACE(std::string(c.name) + (realtime ? " on real time" : " on game time"));
    Transform* t = MakeTransform("T", {1, 2, 0});
    t->set_localAngle(10);
    // Read through the row's own accessor after the angle is set, as it is what a stopped tween
    // must still show.
    const Vector3 start = c.read(t);
    bool completed = false;
    Tween tw = c.make(t)->SetEase(Ease::Linear).SetRealtime(realtime).OnComplete([&] { completed = true; });
    ASSERT_TRUE(tw.IsActive());
    EXPECT_EQ(tw.target(), t);

    eng.set_timeScale(0);  // a game-time tween stands still, a real-time one goes on
    Step(4);
    if (!realtime) {
        EXPECT_TRUE(Near(c.read(t), start));
    } else if (c.hasMid) {
        EXPECT_TRUE(Near(c.read(t), c.mid));
    }
    eng.set_timeScale(1);
    if (!realtime) {
        Step(4);
        if (c.hasMid) {
            EXPECT_TRUE(Near(c.read(t), c.mid));
        }
    }
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        Step(1);
        // Remembers whether some frame was away from the end value. Rows without a midpoint rely
        // on it: a shortcut that did nothing would pass the end check, since their start and end
        // are equal.
        moved = moved || !Near(c.read(t), c.end, 1e-3f);
    }
    EXPECT_TRUE(Near(c.read(t), c.end));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(moved || c.hasMid);
}

// The range follows the table's size, so a row added to Cases() is run on both clocks without a
// change here.
INSTANTIATE_TEST_SUITE_P(Tweens, Shortcuts,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Cases().size()),
                                            ::testing::Bool()));

TEST_F(TweenTest, WorldMovesUnderARotatedScaledParent) {
    Transform* parent = MakeTransform("P", {10, 0, 0});
    parent->set_localAngle(90);
    parent->set_localScale({2, 2, 1});
    GameObject* child = GameObject::Create("C", parent);
    // The goal is 4 above the parent in world space. Undoing the parent's 90 degree turn gives (4,
    // 0), and undoing its scale of 2 gives the local (2, 0) checked below.
    Tweens::DOMove(child->transform(), {10, 4, 0}, 0.5f);
    // The delay holds the parent still until the child has arrived and been checked. Its move then
    // ends after 1.5 s, which is 12 frames in total.
    Tweens::DOMoveX(parent, 12, 0.5f)->SetDelay(1);
    Step(4);
    EXPECT_TRUE(Near(child->transform()->position(), {10, 4, 0}));
    EXPECT_TRUE(Near(child->transform()->localPosition(), {2, 0, 0}));
    Step(8);
    EXPECT_TRUE(Near(parent->position(), {12, 0, 0}));
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthAndRepeatForTheSameSeed) {
    // Reseeds and records a whole shake. The update callback refers to the local `samples`, so the
    // shake has to finish before the lambda returns; the last 40 frames are far longer than the
    // 0.625 s left.
    auto run = [&](std::uint64_t seed) {
        Random::InitState(seed);
        Transform* t = MakeTransform("S", {0, 0, 0});
        std::vector<Vector3> samples;
        Tweens::DOShakePosition(t, 1, Vector3{2, 1, 0}, 20, 90, false, true)
            ->SetEase(Ease::Linear)
            .OnUpdate([&] { samples.push_back(t->localPosition()); });
        // Short frames sample the first 0.375 s densely.
        Step(12, 1.0f / 32);
        Step(40);
        return samples;
    };
    std::vector<Vector3> a = run(3), b = run(3), c = run(4);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    bool differs = false;
    // Compares the common length and needs a single difference, as two seeds may agree in some
    // samples, such as the final rest position.
    for (std::size_t i = 0; i < std::min(a.size(), c.size()); ++i) differs = differs || !(a[i] == c[i]);
    EXPECT_TRUE(differs);
    float biggest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Strength is a limit per axis, here 2 for x and 1 for y, with a small allowance for
        // rounding.
        EXPECT_LE(std::fabs(a[i].x), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(a[i].y), 1.0f + 1e-4f);
        biggest = std::max(biggest, std::fabs(a[i].x) + std::fabs(a[i].y));
    }
    // Without this lower bound a shake that stayed at zero would pass the limits above.
    EXPECT_GT(biggest, 0.5f);
    EXPECT_EQ(a.back(), (Vector3{0, 0, 0}));
}

// A decoration makes its shake under its own stream; the shake draws its path frames later,
// when it starts. Those draws must not come from the game's stream, or how long a window
// stayed open would change a seeded voyage.
TEST_F(TweenTest, AShakeDrawsFromTheStreamItWasMadeUnderEvenWhenItStartsLater) {
    using Make = std::function<void(Transform*)>;
    const std::vector<std::pair<const char*, Make>> shakes = {
        {"position", [](Transform* t) { Tweens::DOShakePosition(t, 1, 0.5f)->SetDelay(0.25f); }},
        {"rotation", [](Transform* t) { Tweens::DOShakeRotation(t, 1, 20)->SetDelay(0.25f); }},
        {"scale", [](Transform* t) { Tweens::DOShakeScale(t, 1, 0.3f)->SetDelay(0.25f); }},
    };
    for (const auto& [what, make] : shakes) {
        SCOPED_TRACE(what);
        Random::InitState(11);
        // A state separate from the game's, which was seeded one line up.
        Random::State own = Random::StateFor(99);
        Transform* t = MakeTransform("S", {0, 0, 0});
        {
            // The scope covers creation alone. By the time the delay ends it is gone, so the tween
            // itself has to remember which stream to draw from.
            RandomStreamScope scope(own);
            make(t);
        }
        // Taken after the shake is made and before it starts, so any draw from the game's stream
        // during the following frames changes the comparison.
        const Random::State game = Random::state();
        // 20 / 32 = 0.625 s is past the 0.25 s delay but well before the shake's end at 1.25 s, so
        // the object should still be off its rest pose.
        Step(20, 1.0f / 32);  // past the delay: the shake starts and draws its path
        EXPECT_EQ(Random::state(), game);
        // One check serves all three kinds: whichever of position, scale or rotation was shaken,
        // one of them differs from its default.
        const bool moved = !(t->localPosition() == Vector3{0, 0, 0}) ||
                           !(t->localScale() == Vector3{1, 1, 1}) ||
                           !(t->localEulerAngles() == Vector3{0, 0, 0});
        EXPECT_TRUE(moved) << "the shake did not run";
        // Lets this shake finish before the next kind reseeds and starts.
        Step(60);
    }
}

TEST_F(TweenTest, PunchSwingsBackLessWithLowElasticity) {
    Transform* t = MakeTransform();
    float hi = 1, lo = 1;
    // The callback records the extremes that frames actually write, so the 1/64 s frames must be
    // fine enough to land on the peak of 1 + 0.5.
    Tweens::DOPunchScale(t, {0.5f, 0.5f, 0}, 1, 8, 0.5f)->SetEase(Ease::Linear).OnUpdate([&] {
        hi = std::max(hi, t->localScale().x);
        lo = std::min(lo, t->localScale().x);
    });
    Step(1, 1.0f / 64);
    for (int i = 0; i < 63; ++i) Step(1, 1.0f / 64);
    EXPECT_FLOAT_EQ(hi, 1.5f);            // the first swing, full size
    // With elasticity 0.5 a back swing may reach half of 0.5 below the rest scale, which is 0.75.
    EXPECT_GE(lo, 1.0f - 0.25f - 1e-4f);  // back swings at most half as far
    EXPECT_LT(lo, 1.0f);
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, KillByTargetAlsoReachesIntoSequences) {
    Transform* a = MakeTransform("A");
    Transform* b = MakeTransform("B");
    bool bDone = false;
    Tweens::DOLocalMoveX(a, 4, 1)->SetEase(Ease::Linear);
    Tweens::DOLocalMoveY(a, 4, 1)->SetEase(Ease::Linear);
    Tweens::DOLocalMoveX(b, 4, 1)->OnComplete([&] { bDone = true; });
    Sequence s = Tweens::Sequence();
    // Append and Join run the two scales side by side, so the sequence holds one tween for each
    // target.
    s.Append(Tweens::DOScale(a, 2.0f, 1)).Join(Tweens::DOScale(b, 2.0f, 1));
    Step(4);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a), 3);  // two on their own, one inside the sequence
    EXPECT_FALSE(Tweens::IsTweening(a));
    const Vector3 aAt = a->localPosition(), aScale = a->localScale();
    // The remaining frames let b and the sequence finish, while a must keep the pose copied just
    // before.
    Step(8);
    EXPECT_EQ(a->localPosition(), aAt);
    EXPECT_EQ(a->localScale(), aScale);
    EXPECT_EQ(b->localScale(), (Vector3{2, 2, 2}));  // the sequence went on with b
    EXPECT_TRUE(bDone);
    EXPECT_FALSE(s.IsActive());

    // With complete: the tween jumps to its end and runs its end callbacks.
    bool yDone = false;
    Tweens::DOLocalMoveY(b, 9, 1)->OnComplete([&] { yDone = true; });
    Step(1);
    // Killing with completion jumps to the end value and runs OnComplete within the call, with no
    // frame in between.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_TRUE(yDone);
    EXPECT_EQ(b->localPosition().y, 9.0f);
    // A null target matches no tween.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, CompletePausePlayRestartByTarget) {
    Transform* a = MakeTransform("A");
    // Auto-kill is off because the test restarts the tween after completing it.
    Tween t = Tweens::DOLocalMoveX(a, 4, 1)->SetEase(Ease::Linear).SetAutoKill(false);
    Step(2);
    EXPECT_EQ(Tweens::Pause(a), 1);
    Step(2);
    EXPECT_FLOAT_EQ(a->localPosition().x, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // A paused tween still counts as tweening its target, unless the second argument asks for
    // playing ones.
    EXPECT_FALSE(Tweens::IsTweening(a, true));
    EXPECT_EQ(Tweens::Play(a), 1);
    Step(2);
    EXPECT_FLOAT_EQ(a->localPosition().x, 2.0f);
    EXPECT_EQ(Tweens::Complete(a), 1);
    EXPECT_EQ(a->localPosition().x, 4.0f);
    EXPECT_EQ(Tweens::Restart(a), 1);
    EXPECT_EQ(a->localPosition().x, 0.0f);
    // The restart has set the completed tween playing again, so it is counted here and then killed
    // by KillAll.
    EXPECT_EQ(tweens().playingCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenTest, ADestroyedTargetStopsWithoutCallbacks) {
    GameObject* go = GameObject::Create("Gone");
    bool called = false;
    // Both end callbacks set the flag: unlike an explicit Kill, the loss of the target must not
    // run OnKill either.
    Tween t = Tweens::DOLocalMoveX(go->transform(), 4, 1)->OnComplete([&] { called = true; }).OnKill([&] {
        called = true;
    });
    Step(2);
    Object::DestroyImmediate(go);
    Step(10);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenTest, HeldTweensOfDestroyedTargetsAreDroppedAndRetargetingKeepsTheGuard) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* owner = GameObject::Create("Owner");
    Tween paused = Tweens::DOLocalMoveX(a->transform(), 4, 1)->SetAutoKill(false);
    paused.Pause();
    // Ends in the first frame but is held, so at the time of the destruction it is finished and
    // the other one is paused. Neither is moving, yet both have to be found and dropped.
    Tween done = Tweens::DOLocalMoveY(a->transform(), 4, 0.125f)->SetAutoKill(false);
    // Retargeted to its owner (to kill it by owner): the transform it writes is still guarded.
    Tween moved = Tweens::DOLocalMoveX(b->transform(), 4, 1)->SetTarget(owner);
    Step(2);
    EXPECT_TRUE(done.IsComplete());
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
    // `owner` is still alive, so it is the guard on the written transform that ends `moved`.
    Step(1);
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(done.IsActive());
    EXPECT_FALSE(moved.IsActive());
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenTest, ALinkedOwnerStopsTheTweenWhenDestroyed) {
    GameObject* owner = GameObject::Create("Owner");
    float v = 0;
    bool called = false;
    // The accessors touch a plain float, so the link is what ties this tween's life to the object.
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1)->SetLink(owner).OnKill([&] {
        called = true;
    });
    Step(2);
    // Destroy takes effect at the end of the next frame. The value is therefore copied after that
    // frame, in which the tween could still advance.
    Object::Destroy(owner);
    Step(1);  // still alive during this frame; gone at its end
    const float at = v;
    Step(4);
    EXPECT_EQ(v, at);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayedCallsOnEitherClock) {
    int game = 0, real = 0, zero = 0;
    Tweens::DelayedCall(0.5f, [&] { ++game; });
    Tweens::DelayedCall(
        0.5f, [&] { ++real; }, true);
    // A zero delay does not need the clock to move, so it fires although game time is stopped.
    Tweens::DelayedCall(0, [&] { ++zero; });
    eng.set_timeScale(0);
    Step(4);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(zero, 1);
    eng.set_timeScale(1);
    Step(4);
    EXPECT_EQ(game, 1);
    int killed = 0;
    Tween d = Tweens::DelayedCall(10, [&] { ++killed; });
    // Completing a pending delayed call runs its function at once. The second kill finds an ended
    // tween, and the count stays at 1.
    d.Kill(true);  // runs it now
    d.Kill(true);
    EXPECT_EQ(killed, 1);
    Tween skipped = Tweens::DelayedCall(0.25f, [&] { ++killed; });
    // A kill without completion drops the call, so the frames after its due time leave the count
    // alone.
    skipped.Kill();
    Step(4);
    EXPECT_EQ(killed, 1);
    EXPECT_FLOAT_EQ(Tweens::DelayedCall(2, [] {}).Duration(), 2.0f);
}

TEST_F(TweenTest, TweensMadeInACallbackStartOnTheNextFrame) {
    Transform* t = MakeTransform();
    Tween second;
    Tweens::DOLocalMoveX(t, 1, 0.125f)->OnComplete([&] {
        // Created while the frame is being processed. It must not advance in that same frame, so y
        // is still 0 at the first check and 0.125 / 0.5 = 0.25 one frame later.
        second = Tweens::DOLocalMoveY(t, 1, 0.5f)->SetEase(Ease::Linear);
    });
    Step(1);
    EXPECT_EQ(t->localPosition(), (Vector3{1, 0, 0}));
    EXPECT_TRUE(second.IsActive());
    Step(1);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.25f);
}

TEST_F(TweenTest, DefaultsForNewTweens) {
    // Defaults apply to tweens made from here on: the linear ease gives 0.5 at half-time, and the
    // tween stays active after its end.
    tweens().defaultEase = Ease::Linear;
    tweens().defaultAutoKill = false;
    float v = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1);
    Step(4);
    EXPECT_FLOAT_EQ(v, 0.5f);
    Step(4);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // Sequences are linear whatever the default.
    tweens().defaultEase = Ease::InQuad;
    Sequence s = Tweens::Sequence();
    v = 0;
    // The inner tween is linear, so a sequence eased by the InQuad default would show 0.25
    // half-way instead of 0.5.
    s.Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1)->SetEase(Ease::Linear));
    Step(4);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, MissingTransformOrAccessorsIsLogged) {
    // A missing transform is reported in the log and gives an inactive handle, so callers need no
    // exception handling.
    Tween t = Tweens::DOMove(nullptr, {1, 1, 0}, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(Log::CapturedContains("DOMove on no transform", LogLevel::Error));
    // The value type is spelled out because it cannot be deduced from a null getter.
    Tween u = Tweens::MakeTo<float>(
        nullptr, [](float) {}, 1.0f, 1);
    EXPECT_FALSE(u.IsActive());
}

// Uses no fixture, since the engine has to be destroyed in the middle of the test while the
// handles live on outside its block.
TEST(TweensShutdown, AnEngineGoingAwayEndsItsTweensQuietly) {
    Log::SetConsole(false);
    Tween t;
    Sequence s;
    bool called = false;
    {
        Engine e;
        GameObject* go = GameObject::Create("G");
        t = Tweens::DOLocalMoveX(go->transform(), 4, 1)->OnKill([&] { called = true; });
        s = Tweens::Sequence();
        s.Append(Tweens::DOScale(go->transform(), 2.0f, 1)).OnComplete([&] { called = true; });
        // One frame starts both, so the shutdown meets running tweens and not merely queued ones.
        e.Frame(0.125f);
    }
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    // Handles that outlive the engine accept control calls without effect; even a kill that asks
    // for completion runs no callback.
    t.Restart();
    s.Complete();
    t.Kill(true);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine::test
