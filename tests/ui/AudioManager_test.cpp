// Music and effects: the mixer's decibels from the player's volumes, pooled effect sources,
// and the timing of the music cross-fade.
#include "ui/AudioManager.h"

#include "platform/audio/AudioSystem.h"
#include "support/WindowsRig.h"
#include "ui/MusicSetter.h"

namespace uitest {
namespace {

using rivertow::AudioManager;

// Leaves the store out of the common set-up, because one test needs a manager that has none; the
// others call MakeStore before Make.
class AudioManagerTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
    }
    AudioManager* Make() { return engine::Instantiate("ui/AudioManager")->GetComponent<AudioManager>(); }
    float Db(const char* param) {
        // The odd starting value lies far outside the expected range of -80 to 0, so a parameter
        // that is never written fails the comparison instead of passing by chance.
        float v = 1234;
        engine::AudioMixers::Find("Main")->GetFloat(param, v);
        return v;
    }
    engine::AudioSource* Music(AudioManager* a) { return a->m_MusicAS.get(); }
};

// One row pairs a player volume with the decibels expected for it. The rows fit a straight line of
// -80 + 80 * volume with the volume limited to 0..1: 0.25 gives -60, 0.5 gives -40, while 1.5 ends
// at 0 and -1 at -80.
struct DbCase {
    float volume;
    float db;
};

class MixerDecibels : public AudioManagerTest, public ::testing::WithParamInterface<DbCase> {};

TEST_P(MixerDecibels, FollowThePlayersVolumes) {
    rivertow::DataManager* store = MakeStore();
    AudioManager* a = Make();
    store->player.SetVolumeMusic(GetParam().volume);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), GetParam().db);
    store->player.SetVolumeSound(GetParam().volume);
    EXPECT_FLOAT_EQ(Db("EffectsVolume"), GetParam().db);
    // The field holds the player's value as given, even for 1.5 and -1; only the decibels are
    // limited.
    EXPECT_FLOAT_EQ(a->m_SoundVolume, GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MixerDecibels,
                         ::testing::Values(DbCase{1, 0}, DbCase{0, -80}, DbCase{0.5f, -40},
                                           DbCase{0.25f, -60}, DbCase{1.5f, 0}, DbCase{-1, -80}));

TEST_F(AudioManagerTest, MusicSwitchedBackOnStartsTheSource) {
    rivertow::DataManager* store = MakeStore();
    AudioManager* a = Make();
    store->player.SetVolumeMusic(0);
    a->PlayMusic(engine::AudioClips::Find("menu_music"));  // silent: the clip is set at once
    EXPECT_EQ(Music(a)->clip()->id, "menu_music");
    // Stopped by hand so that isPlaying below can only come from the volume change, not from the
    // earlier PlayMusic.
    Music(a)->Stop();
    store->player.SetVolumeMusic(1);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0);
    EXPECT_TRUE(Music(a)->isPlaying());
    EXPECT_TRUE(Music(a)->loop);
}

TEST_F(AudioManagerTest, EffectsUseOneSourcePerClipAndRespectTheSoundSwitch) {
    rivertow::DataManager* store = MakeStore();
    AudioManager* a = Make();
    const engine::AudioClip* click = engine::AudioClips::Find("click");
    a->PlayEffect(click, 1);
    a->PlayEffect(click, 0.3f);
    ASSERT_EQ(a->m_EffectsList.size(), 1u);
    engine::AudioSource* s = a->m_EffectsList[0].get();
    EXPECT_EQ(s->gameObject()->name(), "effect_click");
    // Still 1 after a second call with 0.3, so that argument does not end up as the source's
    // volume.
    EXPECT_FLOAT_EQ(s->volume(), 1);
    // Counts starts in the audio system's own record of plays, because the list of sources looks
    // the same after one call or two.
    int starts = 0;
    for (const auto& p : engine::AudioSystem::Get()->plays())
        if (p.clip == "click") ++starts;
    EXPECT_EQ(starts, 2) << "the second call restarts the same source";

    store->player.SetVolumeSound(0);
    EXPECT_FLOAT_EQ(Db("EffectsVolume"), -80);
    a->PlayEffect(engine::AudioClips::Find("menu_music"), 1);
    // The one source is the click's from before; a different clip is used here because it would
    // need a second source if it were played.
    EXPECT_EQ(a->m_EffectsList.size(), 1u) << "sound off: nothing plays, no source is made";
}

TEST_F(AudioManagerTest, CrossFadeTakesHalfTheSwitchTimeEachWay) {
    MakeStore();
    AudioManager* a = Make();
    a->SetMusicASVolume(0.8f);
    const engine::AudioClip* first = engine::AudioClips::Find("click");
    const engine::AudioClip* second = engine::AudioClips::Find("menu_music");
    a->PlayMusic(first);
    // Long enough for the change to the first clip to finish, so the next fade starts from a
    // steady 0.8.
    Seconds(1.2f);
    ASSERT_EQ(Music(a)->clip(), first);
    EXPECT_NEAR(Music(a)->volume(), 0.8f, 1e-4);

    engine::Time::set_timeScale(0);  // the change also completes while game time is stopped
    a->PlayMusic(second);
    Seconds(0.25f);
    EXPECT_EQ(Music(a)->clip(), first) << "still fading out";
    // The bounds are wide on purpose: they show a fade under way without fixing its curve or the
    // exact frame.
    EXPECT_GT(Music(a)->volume(), 0.05f);
    EXPECT_LT(Music(a)->volume(), 0.75f);
    Seconds(0.3f);  // 0.55 s: out, switched, fading in
    EXPECT_EQ(Music(a)->clip(), second);
    EXPECT_TRUE(Music(a)->isPlaying());
    EXPECT_LT(Music(a)->volume(), 0.4f);
    // 1.05 s after the call in all, by which time both halves are over and the level set before
    // the fade is back.
    Seconds(0.5f);
    EXPECT_NEAR(Music(a)->volume(), 0.8f, 1e-4);
    EXPECT_FALSE(a->isSwitchingMusic());

    a->PlayMusic(second);  // the clip that plays: no fade, no restart
    EXPECT_FALSE(a->isSwitchingMusic());
}

TEST_F(AudioManagerTest, BeforeTheStoreAnswersTheClipChangesAtOnce) {
    AudioManager* a = Make();  // no store: volumes stay 0
    a->PlayMusic(engine::AudioClips::Find("menu_music"));
    EXPECT_EQ(Music(a)->clip()->id, "menu_music");
    EXPECT_FALSE(a->isSwitchingMusic());
}

TEST_F(AudioManagerTest, SceneMusicWithTheSameClipOnlyChangesTheLevel) {
    MakeStore();
    AudioManager* a = Make();
    const engine::AudioClip* menu = engine::AudioClips::Find("menu_music");
    a->SetMusicASVolume(1);
    a->PlayMusic(menu);
    Seconds(1.2f);
    auto* go = engine::GameObject::Create("Music");
    // The object stays off until clip and level are set, so the setter already has both when it
    // wakes.
    go->SetActive(false);
    auto* setter = go->AddComponent<rivertow::MusicSetter>();
    setter->Music = menu;
    setter->Volume = 0.4f;
    go->SetActive(true);
    // Checked without a step in between: the new level applies at once, with no fade from 1 to
    // 0.4.
    EXPECT_FLOAT_EQ(Music(a)->volume(), 0.4f);
    EXPECT_FALSE(a->isSwitchingMusic());
    EXPECT_EQ(Music(a)->clip(), menu);
}

}  // namespace
}  // namespace uitest
