// Audio: the mixer's decibel parameters and groups, sources and one-shots, the listener
// switch, clip lengths from the files, and missing clips that log once and play silence.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace audiotest {
using namespace engine;

// Builds a fresh engine on the render fixtures for each test. The listener's pause and volume are
// static and outlive the engine, so they are reset on both sides of a test. The audio and mixer
// pointers are looked up once the engine exists and are not to be used after TearDown.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::StartCapture();
        Log::ClearCaptured();
        AudioListener::pause = false;
        AudioListener::volume = 1;
        EngineOptions o;
        o.dataDir = RIVERTOW_FIXTURES_DIR "/render";
        eng = std::make_unique<Engine>(o);
        audio = eng->GetModule<AudioSystem>();
        mixer = AudioMixers::Find("Main");
    }
    void TearDown() override {
        eng.reset();
        AudioListener::pause = false;
        AudioListener::volume = 1;
        Log::StopCapture();
    }
    // Turns playOnAwake off before the clip is set, so that nothing plays until the test asks for
    // it. Without a group name the source has no mixer group, and its volume is not scaled by one.
    AudioSource* makeSource(const std::string& name, const std::string& clip, const std::string& group = "") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->set_clip(clip);
        s->outputAudioMixerGroup = group.empty() ? nullptr : AudioMixers::FindGroup(group);
        return s;
    }
    // Rounds to whole frames at 60 per second, so run(0.2f) is 12 frames and run(4.5f) is 270.
    // Positions are therefore compared with a tolerance of a frame or two.
    void run(float seconds) {
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) eng->Frame(1.0f / 60);
    }
    // Counts captured lines that contain the text, so a line holding it twice still counts once.
    int logCount(const std::string& needle) {
        int n = 0;
        for (const auto& l : Log::Captured())
            if (l.text.find(needle) != std::string::npos) ++n;
        return n;
    }
    std::unique_ptr<Engine> eng;
    AudioSystem* audio = nullptr;
    AudioMixer* mixer = nullptr;
};

// Gain is 10 to the power dB / 20, cut to exactly zero from -80 dB down: -79.9 still gives about
// 0.0001, while -80 gives 0. The tolerance is 0.1 % of the gain plus a tiny constant, which leaves
// some room where the expected gain is zero.
TEST(AudioMixerGain, DecibelsToLinearGain) {
    const std::pair<float, float> cases[] = {{0, 1},          {-6.0206f, 0.5f},     {-20, 0.1f}, {-40, 0.01f},
                                             {6.0206f, 2.0f}, {-79.9f, 1.0116e-4f}, {-80, 0},    {-200, 0}};
    for (auto [db, gain] : cases) {
        SCOPED_TRACE(db);
        EXPECT_NEAR(AudioMixer::DecibelsToGain(db), gain, gain * 1e-3f + 1e-7f);
    }
    // NaN must come out as silence and not spread into the mixed volume.
    EXPECT_EQ(AudioMixer::DecibelsToGain(std::nanf("")), 0);
}

TEST_F(AudioTest, ExposedParametersSetTheirGroupsGain) {
    ASSERT_TRUE(mixer);
    float db = 1;
    ASSERT_TRUE(mixer->GetFloat("EffectsVolume", db));
    EXPECT_FLOAT_EQ(db, -6);  // from the mixer's data
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -80));
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -80);
    EXPECT_EQ(mixer->FindGroup("Music")->gain(), 0);

    // The game's mapping of a volume v to -80 + 80 v dB: on is unity gain, off is silent.
    for (float v : {0.0f, 0.5f, 1.0f}) {
        mixer->SetFloat("MusicVolume", -80 + 80 * v);
        // Zero needs its own case, since the formula would give 0.0001 at -80 dB where the mixer
        // gives 0. At v = 0.5 the level is -40 dB and the gain 0.01.
        const float expect = v == 0 ? 0 : std::pow(10.0f, (-80 + 80 * v) / 20);
        EXPECT_NEAR(mixer->FindGroup("Music")->gain(), expect, 1e-6f);
    }

    // Parents multiply in: Master -6 dB and Effects -6 dB give a quarter.
    mixer->SetFloat("MasterVolume", -6.0206f);
    mixer->SetFloat("EffectsVolume", -6.0206f);
    EXPECT_NEAR(mixer->FindGroup("Effects")->gain(), 0.25f, 1e-4f);

    // Out of range is clamped, unknown and non-numbers are refused.
    mixer->SetFloat("EffectsVolume", 50);
    mixer->GetFloat("EffectsVolume", db);
    EXPECT_FLOAT_EQ(db, 20);
    EXPECT_FALSE(mixer->SetFloat("Volume", 0));
    // Asked a second time on purpose: both calls fail, but the message may appear only once.
    EXPECT_FALSE(mixer->SetFloat("Volume", 0));
    EXPECT_EQ(logCount("no exposed parameter \"Volume\""), 1);
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", std::nanf("")));
    EXPECT_FALSE(mixer->GetFloat("Volume", db));
    // Drops the value set from code, so the parameter goes back to the -6 dB of the mixer's data
    // and not to the clamped 20.
    EXPECT_TRUE(mixer->ClearFloat("EffectsVolume"));
    mixer->GetFloat("EffectsVolume", db);
    EXPECT_FLOAT_EQ(db, -6);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/").size(), 2u);
}

TEST_F(AudioTest, HeadlessMixerRecordsWhatPlaysAtItsEffectiveVolume) {
    AudioSource* music = makeSource("Music", "tune", "Music");
    AudioSource* fx = makeSource("Fx", "click", "Effects");
    music->loop = true;
    music->set_volume(0.5f);
    music->Play();
    // The one-shot's own scale of 0.5 multiplies the source volume of 1 and the group's gain of
    // about 0.501, which gives about 0.25. The looping music has no such scale and is heard at its
    // source volume of 0.5.
    fx->PlayOneShot(fx->clip(), 0.5f);
    eng->Frame(1.0f / 60);

    auto voices = audio->Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].source, "Music");
    EXPECT_EQ(voices[0].clip, "tune");
    EXPECT_NEAR(voices[0].volume, 0.5f, 1e-6f);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_TRUE(voices[1].oneShot);
    EXPECT_NEAR(voices[1].volume, 0.5f * std::pow(10.0f, -6 / 20.0f), 1e-5f);  // Effects is -6 dB

    // Music switched off through the mixer: still playing, heard at zero.
    mixer->SetFloat("MusicVolume", -80);
    EXPECT_EQ(audio->Voices()[0].volume, 0);
    EXPECT_TRUE(music->isPlaying());
    // plays() keeps what was started, in order, while Voices() gives the current state with
    // volumes worked out anew.
    ASSERT_EQ(audio->plays().size(), 2u);
    EXPECT_EQ(audio->plays()[0].clip, "tune");
    EXPECT_FALSE(audio->plays()[0].oneShot);
    EXPECT_TRUE(audio->plays()[1].oneShot);

    // The one-shot ends with its clip (0.06 s); mute silences without stopping.
    run(0.2f);
    EXPECT_EQ(fx->oneShotCount(), 0);
    // Back to unity gain, so that the zero volume below can come only from mute.
    mixer->SetFloat("MusicVolume", 0);
    music->mute = true;
    EXPECT_EQ(music->effectiveVolume(), 0);
}

TEST_F(AudioTest, SourcePlaysFromTheStartLoopsAndStops) {
    AudioSource* s = makeSource("S", "tune");  // 4 s
    EXPECT_NEAR(s->clip()->length, 4, 1e-3f);
    s->Play();
    run(1);
    EXPECT_NEAR(s->time(), 1, 0.02f);
    s->Play();  // again: from the start
    EXPECT_EQ(s->time(), 0);
    run(4.5f);
    EXPECT_FALSE(s->isPlaying());  // once: ends with the clip
    EXPECT_EQ(s->time(), 0);

    s->loop = true;
    s->Play();
    // The clip is 4 s long, so after 4.5 s a looping source has wrapped round once and stands at
    // 0.5 s.
    run(4.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.03f);

    // Pause makes isPlaying false just as Stop does, but keeps the position, so UnPause goes on
    // from there.
    s->Pause();
    const float t = s->time();
    run(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), t);
    s->UnPause();
    run(0.5f);
    EXPECT_NEAR(s->time(), t + 0.5f, 0.02f);

    // Half a second of frames now covers a full second of the clip. The position moves from about
    // 1 s to 2 s, well short of the 4 s end, so no wrap upsets the comparison.
    s->pitch = 2;  // twice as fast through the clip
    const float t2 = s->time();
    run(0.5f);
    EXPECT_NEAR(s->time(), t2 + 1, 0.03f);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);

    // A new clip stops the old one; switching the object off stops it too.
    s->Play();
    s->set_clip("click");
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

// The object is inactive before the source is added, so the clip is in place by the time the
// source is first enabled. Playing then starts inside SetActive, without waiting for a frame.
TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabled) {
    auto* go = GameObject::Create("Auto");
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->set_clip("tune");
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

// A disabled listener freezes the position of a source, which stays among the voices marked as
// paused and resumes where it stood. The static pause flag has the same effect without touching
// the component.
TEST_F(AudioTest, ListenerSwitchedOffPausesEverySource) {
    auto* listener = GameObject::Create("Listener")->AddComponent<AudioListener>();
    AudioSource* s = makeSource("S", "tune");
    s->loop = true;
    s->Play();
    run(0.5f);
    listener->set_enabled(false);
    const float t = s->time();
    run(1);
    EXPECT_EQ(s->time(), t);
    EXPECT_TRUE(audio->Voices()[0].paused);
    listener->set_enabled(true);
    run(0.5f);
    EXPECT_NEAR(s->time(), t + 0.5f, 0.02f);

    AudioListener::pause = true;
    const float t2 = s->time();
    run(0.5f);
    EXPECT_EQ(s->time(), t2);
    AudioListener::pause = false;
    AudioListener::volume = 0.5f;
    EXPECT_NEAR(s->effectiveVolume(), 0.5f, 1e-6f);
}

TEST_F(AudioTest, MissingClipsLogOnceAndPlaySilence) {
    // "ghost" is indexed with a length of 2 s but has no file; "nowhere" is not indexed.
    AudioSource* a = makeSource("A", "ghost");
    AudioSource* b = makeSource("B", "ghost");
    AudioSource* c = makeSource("C", "nowhere");
    ASSERT_TRUE(a->clip());
    EXPECT_TRUE(a->clip()->missing);
    // Both sources share one clip object, which is why two users of "ghost" lead to a single
    // message.
    EXPECT_EQ(a->clip(), b->clip());
    a->Play();
    b->PlayOneShot(b->clip());
    c->Play();
    run(1);
    EXPECT_TRUE(a->isPlaying());  // silence for the indexed length
    EXPECT_EQ(audio->Voices()[0].volume, 0);
    // This makes 2.5 s in all, past the indexed 2 s, so the silent playback has ended as a real
    // clip would.
    run(1.5f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(c->isPlaying());  // no length: over at once
    EXPECT_EQ(logCount("clip \"ghost\""), 1);
    EXPECT_EQ(logCount("unknown clip \"nowhere\""), 1);
}

TEST_F(AudioTest, ClipLengthsComeFromTheFilesUnlessIndexed) {
    const AudioClip* click = AudioClips::Find("click");
    EXPECT_NEAR(click->length, 0.06f, 1e-4f);
    EXPECT_EQ(click->frequency, 22050);
    EXPECT_EQ(click->channels, 1);
    const AudioClip* tune = AudioClips::Find("tune");
    EXPECT_NEAR(tune->length, 4, 1e-3f);
    EXPECT_EQ(tune->frequency, 22050);
    // This length comes from the index and not from a file.
    EXPECT_NEAR(AudioClips::Find("fixed")->length, 0.5f, 1e-6f);
    float len = 0;
    int f = 0, ch = 0;
    // A PNG is not an audio file, so the reader has to report failure.
    EXPECT_FALSE(ReadAudioFileInfo(RIVERTOW_FIXTURES_DIR "/render/sprites/box.png", len, f, ch));
}

// Sources built from scene data must point at the same group objects that the mixer's own lookup
// returns.
TEST_F(AudioTest, SceneDataRoutesSourcesToGroups) {
    ASSERT_TRUE(Instantiate("audio_pair"));
    eng->Frame(1.0f / 60);
    auto* music = GameObject::Find("Sounds/Music")->GetComponent<AudioSource>();
    auto* fx = GameObject::Find("Sounds/Fx")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    EXPECT_EQ(music->outputAudioMixerGroup, mixer->FindGroup("Music"));
    EXPECT_EQ(fx->outputAudioMixerGroup, mixer->FindGroup("Effects"));
    EXPECT_FALSE(fx->isPlaying());

    // An unknown group is a load error naming it.
    EXPECT_FALSE(Instantiate("audio_bad_group"));
    EXPECT_TRUE(Log::CapturedContains("no audio mixer group \"Voices\""));
}

}  // namespace audiotest
