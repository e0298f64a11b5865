// Particle systems: emission by rate and bursts, lifetime, limits, play/stop/pause/clear,
// simulate and rewind, deterministic with the seed.
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/ParticleRandom.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rendertest {

namespace {
// Runs particle systems through engine frames or Simulate and compares the living particles with
// hand arithmetic. The shared setup emits 10 particles a second with a 5 s lifetime, so where a
// test keeps those values nothing dies during the run and the count is ten times the seconds spent
// emitting. Later tests compare positions, sizes and draw items instead, relying on the fixture
// for a fresh engine and a seeded game stream.
ParticleSystem* makeSystem(const std::string& name = "PS") {
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 5;
    ps->main.startSpeed = 1;
    ps->emission.rateOverTime = 10;
    return ps;
}
// Rounds to whole 60 Hz frames, so a float product just below a whole number does not lose one:
// 0.3 s is 18 frames.
void run(Engine& e, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) e.Frame(1.0f / 60);
}
}  // namespace

TEST_F(RenderTest, RateEmitsParticlesPerSecondAndTheyDieAtTheirLifetime) {
    ParticleSystem* ps = makeSystem();
    // 1.45 s falls between two emission steps 0.1 s apart. After 2 s a particle born near 0.5 s is
    // about 1.5 s old and gone, while one born near 0.6 s is about 1.4 s old and alive, so a frame
    // of drift does not change the count of 15.
    ps->main.startLifetime = 1.45f;
    EXPECT_TRUE(ps->isPlaying());  // plays on awake
    run(*eng, 1);
    EXPECT_EQ(ps->particleCount(), 10);
    run(*eng, 1);
    // Only those emitted in the last 1.45 s are left.
    EXPECT_EQ(ps->particleCount(), 15);
    EXPECT_EQ(frame().items()[0].vertices.size(), 60u);  // one quad each
    EXPECT_EQ(frame().items()[0].texture, "@disc");
}

TEST_F(RenderTest, BurstsFireAtTheirTimesAndAOneShotSystemEnds) {
    ParticleSystem* ps = makeSystem();
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 2;
    ps->emission.rateOverTime = 0;
    ParticleSystem::Burst first;
    first.count = 5;
    ParticleSystem::Burst twice;
    twice.time = 0.5f;
    twice.count = 3;
    twice.cycleCount = 2;
    twice.repeatInterval = 0.1f;
    // The checks fall between the bursts: 5 by 0.25 s, 5 + 3 by 0.55 s after the first cycle at
    // 0.5 s, and 11 by 0.75 s after the second at 0.6 s.
    ps->emission.SetBursts({first, twice});
    run(*eng, 0.25f);
    EXPECT_EQ(ps->particleCount(), 5);
    run(*eng, 0.3f);
    EXPECT_EQ(ps->particleCount(), 8);
    run(*eng, 0.2f);
    EXPECT_EQ(ps->particleCount(), 11);
    run(*eng, 0.5f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // until the last particle is gone
    // The last burst is born at about 0.6 s and lives 2 s, so it is gone by about 2.6 s; this run
    // ends at 3.25 s.
    run(*eng, 2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderTest, ParticlesAreCappedByMaxParticles) {
    ParticleSystem* ps = makeSystem();
    ps->emission.rateOverTime = 1000;
    ps->main.maxParticles = 50;
    run(*eng, 1);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(RenderTest, StopPauseClearAndEmissionSwitch) {
    ParticleSystem* ps = makeSystem();
    run(*eng, 1);
    ASSERT_EQ(ps->particleCount(), 10);

    ps->Pause();
    const Vector2 before = ps->particles()[0].position;
    run(*eng, 0.5f);
    EXPECT_EQ(ps->particles()[0].position, before);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Play();  // resumes
    run(*eng, 0.5f);
    // 10 + 5: the half second spent paused is not caught up, which would give 20.
    EXPECT_EQ(ps->particleCount(), 15);

    ps->Stop();  // stops emitting; living particles go on
    run(*eng, 0.5f);
    EXPECT_EQ(ps->particleCount(), 15);
    EXPECT_FALSE(ps->isEmitting());
    // The first argument carries the stop to child systems as well; the second removes the living
    // particles at once.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    ps->emission.enabled = false;
    run(*eng, 1);
    EXPECT_EQ(ps->particleCount(), 0);
    // Emit adds particles by hand even while the emission module is off.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);

    // Switching the object off clears it; on again, it plays on awake.
    ps->emission.enabled = true;
    run(*eng, 0.5f);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    run(*eng, 1);
    // A fresh start gives 10 from this second alone; particles kept from before the switch would
    // make it 15.
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(RenderTest, SimulateRunsAheadAndRewinds) {
    ParticleSystem* ps = makeSystem();
    // Advances 2 s in one call, with no engine frame in between, and leaves the system paused.
    ps->Simulate(2);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_NEAR(ps->time(), 2, 1e-4f);
    run(*eng, 1);  // stays paused
    EXPECT_EQ(ps->particleCount(), 20);
    // The false keeps the present state: 2 s + 0.5 s at 10 a second is 25, where a restart would
    // give 5.
    ps->Simulate(0.5f, true, false);  // on from where it is
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Simulate(0);  // rewind
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_NEAR(ps->time(), 0, 1e-6f);
    ps->Play();
    run(*eng, 1);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(RenderTest, ChildSystemsFollowTheParentsPlayAndStop) {
    ParticleSystem* parent = makeSystem("Parent");
    auto* childGo = GameObject::Create("Child");
    childGo->transform()->SetParent(parent->transform());
    auto* child = childGo->AddComponent<ParticleSystem>();
    child->main.playOnAwake = false;
    // Stopped by hand, so that its playing further down can come only from the parent's Play.
    child->Stop();
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(RenderTest, ParticlesAreTheSameForTheSameSeed) {
    auto runOnce = [&](std::uint64_t seed) {
        // Seeded before the system is made, so anything drawn from the game's stream during setup
        // repeats too.
        Random::InitState(seed);
        ParticleSystem* ps = makeSystem("Seeded");
        ps->main.startSpeed = MinMaxCurve(1, 3);
        ps->main.startSize = MinMaxCurve(0.2f, 0.6f);
        ps->main.startColor = MinMaxGradient(Color::red(), Color::blue());
        ps->shape.shapeType = ParticleSystemShapeType::Circle;
        ps->shape.radius = 2;
        run(*eng, 1);
        std::vector<ParticleSystem::Particle> out = ps->particles();
        // Removed at once, since a system left alive would go on emitting in the next run and draw
        // from the same stream.
        Object::DestroyImmediate(ps->gameObject());
        return out;
    };
    const auto a = runOnce(99), b = runOnce(99), c = runOnce(100);
    ASSERT_EQ(a.size(), 10u);
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].startSize, b[i].startSize);
        EXPECT_EQ(a[i].startColor, b[i].startColor);
        // Born at most 2 from the centre and moving at most 3 a second for at most 1 s, a particle
        // stays within 5; the rest is float slack.
        EXPECT_LE(a[i].position.magnitude(), 2 + 3 * 1.0f + 1e-3f);
        EXPECT_GE(a[i].startSize, 0.2f);
        EXPECT_LE(a[i].startSize, 0.6f);
        differs = differs || !(a[i].position == c[i].position);
    }
    EXPECT_TRUE(differs);
}

TEST_F(RenderTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem* ps = makeSystem();
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.startSpeed = 0;
    ps->shape.enabled = false;
    ps->emission.rateOverTime = 0;
    ps->Emit(1);
    ps->transform()->set_position({5, 0, 0});
    eng->Frame(1.0f / 60);
    EXPECT_EQ(ps->particles()[0].position, Vector2(0, 0));
    // The stored (0, 0) is now read as an offset from the emitter at x = 5, so the same particle
    // is drawn at 5.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    eng->Frame(1.0f / 60);
    // Local particles are drawn relative to the emitter.
    const DrawItem& it = frame().items()[0];
    EXPECT_NEAR((it.vertices[0].pos.x + it.vertices[2].pos.x) * 0.5f, 5, 1e-4f);
}

TEST_F(RenderTest, AnEmitterWithItsOwnStreamLeavesTheGameStreamAndRepeatsForItsSeed) {
    ParticleSystem* a = makeSystem("A");
    ParticleSystem* b = makeSystem("B");
    for (ParticleSystem* ps : {a, b}) {
        ps->shape.shapeType = ParticleSystemShapeType::Circle;
        ps->main.startSize = MinMaxCurve(0.2f, 0.6f);
    }
    ParticleRandom::Use(*a, 42);
    ParticleRandom::Use(*b, 42);
    EXPECT_TRUE(ParticleRandom::Uses(*a));
    // Taken after both systems are set up, so the comparison covers the run alone.
    const Random::State before = Random::state();
    run(*eng, 1);
    EXPECT_TRUE(Random::state() == before) << "the game's stream is untouched";
    ASSERT_EQ(a->particleCount(), b->particleCount());
    ASSERT_GT(a->particleCount(), 0);
    for (int i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position) << "the same seed, the same sparks";
        EXPECT_EQ(a->particles()[i].startSize, b->particles()[i].startSize);
    }
}

TEST_F(RenderTest, AnEmitterInsideAnInterfaceDrawsWithItOnTheScreenInHierarchyOrder) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* back = GameObject::Create("Back", canvas->transform())->AddComponent<Image>();
    GameObject* sparks = GameObject::Create("Sparks", canvas->transform());
    RectTransform::Of(sparks)->set_anchoredPosition({100, 50});
    // Being fully transparent, the image adds no item of its own: the single item checked below is
    // the particle's.
    sparks->AddComponent<Image>()->set_color({1, 1, 1, 0});  // its place among its siblings
    ParticleSystem* ps = sparks->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 0;
    ps->main.startSize = 10;
    ps->shape.enabled = false;
    ps->emission.rateOverTime = 0;
    ps->Emit(1);
    auto* front = GameObject::Create("Front", canvas->transform())->AddComponent<Image>();
    eng->Frame(1.0f / 60);
    const auto drawn = itemsOf(sparks->path());
    ASSERT_EQ(drawn.size(), 1u);
    const DrawItem& it = *drawn[0];
    EXPECT_TRUE(it.screenSpace);
    const auto backItems = itemsOf(back->gameObject()->path()),
               frontItems = itemsOf(front->gameObject()->path());
    ASSERT_EQ(backItems.size(), 1u);
    ASSERT_EQ(frontItems.size(), 1u);
    EXPECT_GT(it.order, backItems[0]->order);
    EXPECT_LT(it.order, frontItems[0]->order);
    const Vector2 c{(it.vertices[0].pos.x + it.vertices[2].pos.x) * 0.5f,
                    (it.vertices[0].pos.y + it.vertices[2].pos.y) * 0.5f};
    const Rect screen = RectTransform::Of(sparks)->screenRect();
    EXPECT_NEAR(c.x, screen.center().x, 1e-2f) << "where its rectangle is on the screen";
    EXPECT_NEAR(c.y, screen.center().y, 1e-2f);
    // The start size is in canvas units, so the width on the screen scales with the rectangle: at
    // two pixels per unit, 10 becomes 20.
    EXPECT_NEAR(it.vertices[2].pos.x - it.vertices[0].pos.x,
                10 * screen.width / RectTransform::Of(sparks)->rect().width, 1e-2f);
}

}  // namespace rendertest
