// The rain effect's sound against the player's sound volume, and its start and stop.
#include "simulation/WeatherEffects.h"

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "support/GameplayRig.h"

using namespace engine;
using namespace rivertow;

namespace {

// Leaves the effect initialised and fully stopped before each test. Both fades are given explicit
// lengths, 1 s for TimeFade and 0.5 s for the volume, and the waits in the tests are chosen to
// outlast them.
class WeatherEffectsTest : public rigs::RigTest<voyagescene::GameplayRig> {
  protected:
    void SetUp() override {
        StartGameplay(41);
        GameObject* go = GameObject::Create("Weather");
        sound = go->AddComponent<AudioSource>();
        // Any playback seen later must then come from the effect and not from the source waking
        // up.
        sound->playOnAwake = false;
        sound->set_clip("menu_music");
        GameObject* rain = GameObject::Create("Rain", go->transform());
        ps = rain->AddComponent<ParticleSystem>();
        GameObject* off = GameObject::Create("Off", go->transform());
        off->AddComponent<ParticleSystem>();
        // Switched off before Init, which collects the particle systems below this object and must
        // pass over this one.
        off->SetActive(false);
        tint = GameObject::Create("Tint", go->transform())->AddComponent<SpriteRenderer>();
        tint->set_color(Color(0.3f, 0.3f, 0.3f, 0));
        fx = go->AddComponent<WeatherEffects>();
        fx->audioSource = sound;
        fx->ColorCamera = tint;
        fx->Volume = 0.7f;
        fx->TimeFade = 1;
        fx->DurationFadeVolume = 0.5f;
        Step(1);
        fx->Init();
        fx->SmoothStop();
        // Longer than the 1 s fade, so no stop is still running when a test calls SmoothStart.
        Seconds(1.2f);
    }
    AudioSource* sound = nullptr;
    ParticleSystem* ps = nullptr;
    SpriteRenderer* tint = nullptr;
    WeatherEffects* fx = nullptr;
};

TEST_F(WeatherEffectsTest, StartsAndStopsParticlesTintAndSound) {
    ASSERT_EQ(fx->particleSystems.size(), 1u) << "only systems switched on count";
    EXPECT_FALSE(ps->emission.enabled);
    fx->SmoothStart();
    Seconds(1.1f);
    EXPECT_TRUE(ps->emission.enabled);
    EXPECT_NEAR(tint->color().a, fx->ActiveAlpha, 1e-3);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_NEAR(sound->volume(), 0.7f, 1e-3);
    fx->SmoothStop();
    Seconds(1.1f);
    EXPECT_FALSE(ps->emission.enabled);
    EXPECT_NEAR(tint->color().a, 0, 1e-3);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(WeatherEffectsTest, SoundFollowsThePlayersVolume) {
    fx->SmoothStart();
    // Past the 0.5 s volume fade but still inside the 1 s fade, so the volume changes below meet a
    // source at full level.
    Seconds(0.6f);
    data->player.SetVolumeSound(0);
    // No frame is stepped after the volume change, so the effect has to react within the call
    // itself.
    EXPECT_FALSE(sound->isPlaying()) << "stopped at once";
    data->player.SetVolumeSound(1);
    EXPECT_TRUE(sound->isPlaying()) << "played again without a fade";
    fx->SmoothStop();
    Seconds(1);

    // Started at volume 0: particles and tint, no sound.
    data->player.SetVolumeSound(0);
    fx->SmoothStart();
    Seconds(1.1f);
    EXPECT_TRUE(ps->emission.enabled);
    EXPECT_GT(tint->color().a, 0.4f);
    EXPECT_FALSE(sound->isPlaying());
    // Stopping then leaves the silent source alone.
    sound->set_volume(0);
    fx->SmoothStop();
    // With the source already at 0 there is nothing to fade, so the stop must not start a volume
    // fade.
    EXPECT_FALSE(fx->isVolumeFading());
}

TEST(RainPreset, NoiseCurveIsNormalisedWithMiddleEnds) {
    RainVFXPreset p;
    p.perlinNoiseSeed = 0.37f;
    p.GeneratePerlinNoise();
    ASSERT_EQ(p.noiseCurve.length(), 10);
    EXPECT_FLOAT_EQ(p.noiseCurve[0].value, 0.5f);
    EXPECT_FLOAT_EQ(p.noiseCurve[9].value, 0.5f);
    float lo = 1, hi = 0;
    for (int i = 0; i < 10; ++i) {
        // Keys are spaced by 1/10, so the last of the ten sits at 0.9 and not at 1.
        EXPECT_FLOAT_EQ(p.noiseCurve[i].time, i / 10.0f);
        lo = std::min(lo, p.noiseCurve[i].value);
        hi = std::max(hi, p.noiseCurve[i].value);
    }
    // Only the range is checked, not that 0 and 1 are reached, since the two end keys hold 0.5
    // whatever the noise is.
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, 1);
}

}  // namespace
