#include "cargo/EnableParticle.h"

#include <gtest/gtest.h>

#include "support/EffectsRig.h"

namespace {

class EnableParticleTest : public effectstest::EffectsFixture {};

TEST_F(EnableParticleTest, ParticleRestartsShortlyAfterEveryEnable) {
    auto* go = engine::GameObject::Create("Sparkle");
    go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    auto* restart = go->AddComponent<rivertow::EnableParticle>();
    go->SetActive(true);
    EXPECT_EQ(restart->PS.get(), ps);  // its own system when none is set
    EXPECT_FALSE(ps->isPlaying());
    // The delay runs on real time: a stopped game still restarts the effect.
    engine::Time::set_timeScale(0);
    Frames(2, kFrame);
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    go->SetActive(false);
    go->SetActive(true);
    Frames(2, kFrame);
    EXPECT_TRUE(ps->isPlaying());
    engine::Time::set_timeScale(1);
}

}  // namespace
