/*
 * Keeps two kinds of loudness apart: the player's volumes go to the mixer in decibels, while music
 * changes fade the source's own volume. Awake prepares the music source and asks for the
 * DataManager; once that arrives, SetVolumeValues is subscribed to volume changes and run once.
 * PlayEffect and PlayMusic consult the volumes cached there, which are 0 until then.
 */
#include "ui/AudioManager.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/tween/TweenShortcuts.h"

namespace rivertow {

void AudioManager::Reflect(engine::FieldVisitor& v) {
    v.field("m_AudioMixer", m_AudioMixer)
        .field("m_MusicGroup", m_MusicGroup)
        .field("m_EffectsGroup", m_EffectsGroup)
        .field("m_MusicAS", m_MusicAS)
        .field("m_MusicSwitchTime", m_MusicSwitchTime)
        .field("m_MusicVolumeParam", m_MusicVolumeParam)
        .field("m_EffectsVolumeParam", m_EffectsVolumeParam);
}

// Linear in decibels: 0 gives -80, 0.5 gives -40 and 1 gives 0.
float AudioManager::ToDecibels(float volume) {
    return Utils::remap(0, 1, -80, 0, volume);
}

engine::AudioMixer* AudioManager::mixer() {
    // Looked up on first use and kept. A null result is not final: the next call looks again, and
    // the callers check for null.
    if (!m_AudioMixer) m_AudioMixer = engine::AudioMixers::Find("");
    return m_AudioMixer;
}

void AudioManager::Awake() {
    _inctance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (engine::AudioSource* s = m_MusicAS.get()) {
        // The source's initial volume becomes the level that a music change fades back to.
        m_MusicASVolume = s->volume();
        s->loop = true;
        s->bypassReverbZones = true;
        if (!s->outputAudioMixerGroup && m_MusicGroup) s->outputAudioMixerGroup = m_MusicGroup;
    }
    engine::Ref<AudioManager> self(this);
    DataManager::getInstance([self](DataManager* d) {
        AudioManager* a = self.get();
        if (!a) return;
        a->m_Data = d;
        d->player.OnVolumeChange.Add(a, &AudioManager::SetVolumeValues);
        // The event reports later changes, so the current volumes have to be applied once by hand.
        a->SetVolumeValues(0);
    });
}

void AudioManager::OnDestroy() {
    m_SwitchSequence.Kill();
    if (DataManager* d = m_Data.get()) d->player.OnVolumeChange.Remove(this, &AudioManager::SetVolumeValues);
}

void AudioManager::SetVolumeValues(float) {
    DataManager* d = m_Data.get();
    if (!d) return;
    // Both fields must be set before the calls below, because SetMusicVolume checks m_MusicVolume
    // to decide whether to start the music.
    m_MusicVolume = d->player.MusicVolume;
    m_SoundVolume = d->player.SoundVolume;
    SetMusicVolume(ToDecibels(m_MusicVolume));
    SetEffectsVolume(ToDecibels(m_SoundVolume));
}

void AudioManager::SetMusicVolume(float value) {
    if (engine::AudioMixer* m = mixer()) m->SetFloat(m_MusicVolumeParam, value);
    engine::AudioSource* s = m_MusicAS.get();
    // Starts music that is not playing yet, as when the volume is raised from 0. Volume 0 does not
    // stop the source; it just turns the mixer down.
    if (m_MusicVolume > 0 && s && s->clip() && !s->isPlaying()) s->Play();
}

void AudioManager::SetEffectsVolume(float value) {
    if (engine::AudioMixer* m = mixer()) m->SetFloat(m_EffectsVolumeParam, value);
}

void AudioManager::PlayEffect(const engine::AudioClip* clip, float volume) {
    if (m_SoundVolume <= 0 || !clip) return;
    for (auto& r : m_EffectsList) {
        engine::AudioSource* s = r.get();
        // One source serves each clip, so a repeated effect plays its existing source again
        // instead of adding another.
        if (s && s->clip() == clip) {
            s->Play();
            return;
        }
    }
    // Parented to this object, which outlives scene changes, so the pooled sources do too.
    engine::GameObject* go = engine::GameObject::Create("effect_" + clip->name(), transform());
    engine::AudioSource* s = go->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->set_clip(clip);
    s->set_volume(volume);
    s->outputAudioMixerGroup = m_EffectsGroup;
    m_EffectsList.emplace_back(s);
    s->Play();
}

void AudioManager::PlayMusic(const engine::AudioClip* clip) {
    engine::AudioSource* s = m_MusicAS.get();
    // Asking for the track already set is ignored, so it does not start over.
    if (!clip || !s || clip == s->clip()) return;
    // A fade would be inaudible at volume 0, so the clip is swapped at once.
    if (m_MusicVolume == 0) {
        s->set_clip(clip);
        s->Play();
        return;
    }
    // A change made during another drops the earlier one; the new fade out begins at the volume
    // reached so far.
    m_SwitchSequence.Kill();
    const float half = 0.5f * m_MusicSwitchTime;
    engine::Ref<engine::AudioSource> source(s);
    m_SwitchSequence = engine::Tweens::Sequence();
    m_SwitchSequence.Append(engine::DOFade(s, 0.0f, half))
        .AppendCallback([source, clip] {
            // The clip is swapped at the silent midpoint: with m_MusicSwitchTime = 1 that is 0.5 s
            // in, followed by 0.5 s of fading up.
            if (engine::AudioSource* src = source.get()) {
                src->set_clip(clip);
                src->Play();
            }
        })
        .Append(engine::DOFade(s, m_MusicASVolume, half));
    m_SwitchSequence.SetRealtime(true).SetLink(this);
}

void AudioManager::SetMusicASVolume(float volume) {
    m_MusicASVolume = volume;
    if (engine::AudioSource* s = m_MusicAS.get()) s->set_volume(volume);
}

REGISTER_COMPONENT(AudioManager) {
    t.method("SetMusicASVolume", &AudioManager::SetMusicASVolume)
        .method("SetVolumeValues", &AudioManager::SetVolumeValues);
}

}  // namespace rivertow
