// Fireworks over a reward: bursts fired one after another on real time under a copy of the spawn
// point, drawn with the interface, removed when played out or when the effect is disabled, and
// never moving the game's random stream.
#include "ui/AnimPropertyFirework.h"

#include "platform/Random.h"
#include "platform/render/ParticleRandom.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

using rivertow::AnimPropertyFirework;

// Builds an inactive prompt under a canvas, with a spawn point, a particle template and three
// places that take a burst each, and leaves it to the test to activate it. Activation makes the
// effect create a holder, kept in _spawnPointAdd, and the bursts appear under that holder.
// Spawned() looks there, so the tests follow the bursts by counting them as time passes. The
// delays, the duration and the lifetimes set here fix the moments at which those counts change.
class FireworkTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("Prompt", canvas->transform());
        engine::RectTransform::Of(go)->set_sizeDelta({600, 600});
        // Kept inactive while the component is added and its fields are filled, so that the
        // effect's first enable finds the three lists complete.
        go->SetActive(false);
        fx = go->AddComponent<AnimPropertyFirework>();
        auto* spawn = engine::GameObject::Create("Spawn", go->transform());
        engine::RectTransform::Of(spawn);
        spawn->SetActive(false);
        fx->_spawnPoint = spawn;
        auto* tpl = engine::GameObject::Create("Burst", go->transform());
        engine::RectTransform::Of(tpl);
        tpl->SetActive(false);
        burst = tpl->AddComponent<engine::ParticleSystem>();
        burst->main.duration = 1;
        burst->main.loop = false;
        // Lifetimes are drawn between 0.5 and 1.5 s. The removal checks must reckon with the
        // longest one, since a particle born at the start may live that long.
        burst->main.startLifetime = engine::MinMaxCurve(0.5f, 1.5f);
        burst->main.startSpeed = 100;
        burst->main.startSize = 12;
        burst->main.useUnscaledTime = true;
        // With no continuous rate, the 20 particles of the single burst are the whole emission.
        burst->emission.rateOverTime = 0;
        engine::ParticleSystem::Burst b;
        b.count = 20;
        burst->emission.SetBursts({b});
        for (int i = 0; i < 3; ++i) {
            auto* at = engine::GameObject::Create("At", go->transform());
            auto* rt = engine::RectTransform::Of(at);
            rt->set_anchoredPosition({-150.0f + 150 * i, 100});
            fx->_spawnPointRect.push_back(rt);
            fx->_particleEffect.push_back(burst);
            // Each delay counts from the burst before it, so the three fire at about 0.5, 1.0 and
            // 1.5 s after the enable.
            fx->_timeDelaySpawn.push_back(0.5f);
        }
    }
    std::vector<engine::ParticleSystem*> Spawned() const {
        std::vector<engine::ParticleSystem*> out;
        // Without a holder, before the first enable or after its removal, the result is an empty
        // list and not an error. Inactive systems are included in the count.
        if (engine::GameObject* h = fx->_spawnPointAdd.get())
            for (auto* ps : h->GetComponentsInChildren<engine::ParticleSystem>(true)) out.push_back(ps);
        return out;
    }
    engine::GameObject* canvas = nullptr;
    AnimPropertyFirework* fx = nullptr;
    engine::ParticleSystem* burst = nullptr;
};

TEST_F(FireworkTest, BurstsFireInTurnOnRealTimeDrawWithTheInterfaceAndAreRemovedWhenPlayedOut) {
    engine::Time::set_timeScale(0);  // a window or a slide may hold game time meanwhile
    const engine::Random::State before = engine::Random::state();
    fx->gameObject()->SetActive(true);
    engine::GameObject* holder = fx->_spawnPointAdd.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->parent(), fx->_spawnPoint->transform()->parent()) << "beside the original";
    EXPECT_TRUE(holder->activeSelf());
    // The checks straddle the first delay of 0.5 s: nothing at 0.4 s, one burst at 0.6 s. At 1.6 s
    // the third has fired too.
    Seconds(0.4f);
    EXPECT_TRUE(Spawned().empty());
    Seconds(0.2f);
    ASSERT_EQ(Spawned().size(), 1u);
    engine::ParticleSystem* first = Spawned()[0];
    EXPECT_TRUE(engine::ParticleRandom::Uses(*first));
    const engine::Vector3 want = fx->_spawnPointRect[0]->transform()->position();
    EXPECT_NEAR(first->transform()->position().x, want.x, 1e-3f);
    // The burst sits 0.2 nearer in z than its place, while x matches it.
    EXPECT_NEAR(first->transform()->position().z, want.z - 0.2f, 1e-4f);
    EXPECT_GT(first->particleCount(), 0);
    Seconds(1.0f);
    EXPECT_EQ(Spawned().size(), 3u);

    const engine::DrawItem* drawn = nullptr;
    for (const engine::DrawItem& it : engine::Renderer::Get()->frame().items())
        if (it.source == first->gameObject()->path()) drawn = &it;
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->screenSpace) << "an emitter in the interface draws with it";
    for (const engine::DrawVertex& v : drawn->vertices) {
        EXPECT_GT(v.pos.x, 0);
        EXPECT_LT(v.pos.x, 1080);
    }
    EXPECT_TRUE(engine::Random::state() == before) << "the bursts leave the game's stream alone";

    // This reaches about 3.1 s. The first burst fired at 0.5 s and is due to go at 0.5 + 1 + 1.5 =
    // 3.0 s; the second follows at 3.5 s, so two remain.
    Seconds(1.5f);  // the first burst: duration 1 + longest lifetime 1.5 after it fired
    EXPECT_EQ(Spawned().size(), 2u);
    Seconds(2.5f);  // the holder: 1.5 x 1 + 1.5 after the last burst
    EXPECT_FALSE(fx->_spawnPointAdd) << "the copied spawn point is removed after the last burst";
    engine::Time::set_timeScale(1);
}

TEST_F(FireworkTest, ADisableHalfwayStopsTheBurstsAndRemovesWhatWasSpawned) {
    fx->gameObject()->SetActive(true);
    Seconds(0.6f);
    ASSERT_EQ(Spawned().size(), 1u);
    // These are Refs and not raw pointers because both objects are destroyed below, and a Ref can
    // still be asked whether its object exists.
    engine::Ref<engine::GameObject> holder = fx->_spawnPointAdd;
    engine::Ref<engine::ParticleSystem> first(Spawned()[0]);
    fx->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(holder) << "removed at once, with the burst under it";
    EXPECT_FALSE(first);
    fx->gameObject()->SetActive(true);
    Seconds(0.6f);
    // At 0.6 s after the new enable one burst is right: the first delay was waited again, and
    // nothing is left over from the interrupted run.
    EXPECT_EQ(Spawned().size(), 1u) << "the next enable starts over";
}

}  // namespace
}  // namespace uitest
