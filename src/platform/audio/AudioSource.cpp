/*
 * Keeps each source's playback state on the engine's own clock and mirrors it to a backend voice
 * when there is one. Play, Pause, set_time and the rest change that state at once; Advance, called
 * by AudioSystem each frame, moves time on, ends finished clips and sends current volumes to the
 * device. A voice handle of -1 means nothing is sounding, so each backend call is guarded while
 * timing goes on regardless. Sources and listeners register with the system when constructed and
 * unregister when destroyed.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

bool AudioListener::pause = false;
float AudioListener::volume = 1;

AudioListener::AudioListener() {
    if ((system_ = AudioSystem::Get())) system_->Register(this);
}
AudioListener::~AudioListener() {
    if (system_) system_->Unregister(this);
}

AudioSource::AudioSource() {
    if ((system_ = AudioSystem::Get())) system_->Register(this);
}
AudioSource::~AudioSource() {
    // Voices are stopped before unregistering, through system_, which the AudioSystem destructor
    // sets to null on sources that outlive it.
    stopVoice();
    for (auto& o : oneShots_)
        if (o.voice >= 0 && system_ && system_->backend()) system_->backend()->Stop(o.voice);
    if (system_) system_->Unregister(this);
}

void AudioSource::Reflect(FieldVisitor& v) {
    v.field("clip", clip_).field("volume", volume_).field("pitch", pitch).field("loop", loop);
    v.field("playOnAwake", playOnAwake).field("mute", mute).field("bypassReverbZones", bypassReverbZones);
    v.field("spatialBlend", spatialBlend)
        .field("priority", priority)
        .field("outputAudioMixerGroup", outputAudioMixerGroup);
    // Loading writes volume_ directly, bypassing set_volume, so the range is enforced here; a
    // value that isn't finite becomes 1.
    if (v.reading()) volume_ = std::clamp(std::isfinite(volume_) ? volume_ : 1.0f, 0.0f, 1.0f);
}

void AudioSource::set_clip(const AudioClip* c) {
    // Assigning the clip already in use leaves playback running instead of cutting it off.
    if (c == clip_) return;
    Stop();
    clip_ = c;
}

void AudioSource::set_volume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : volume_;
}

// For example, volume 0.5, scale 0.5, listener volume 1 and a group at -20 dB give 0.5 * 0.5 * 1 *
// 0.1 = 0.025. The result can exceed 1, because neither a positive group gain nor volumeScale is
// capped.
float AudioSource::effectiveVolume(float volumeScale) const {
    if (mute) return 0;
    float g = volume_ * std::max(0.0f, volumeScale) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
    if (outputAudioMixerGroup) g *= outputAudioMixerGroup->gain();
    return g;
}

// Starts from time_, so callers set the position first. Stopping the old voice beforehand keeps a
// restart from leaving it sounding with its handle lost.
void AudioSource::startVoice() {
    stopVoice();
    AudioBackend* b = system_ ? system_->backend() : nullptr;
    if (b && clip_ && !clip_->missing) voice_ = b->Start(*clip_, loop, effectiveVolume(), pitch, time_);
}
void AudioSource::stopVoice() {
    if (voice_ >= 0 && system_ && system_->backend()) system_->backend()->Stop(voice_);
    voice_ = -1;
}

void AudioSource::Play() {
    if (!clip_) return;
    time_ = 0;
    playing_ = true;
    paused_ = false;
    startVoice();
    if (voice_ >= 0 && listenerPaused_ && system_->backend()) system_->backend()->SetPaused(voice_, true);
    // Recorded with or without a backend, so headless runs can observe plays.
    if (system_) system_->RecordPlay(*this, clip_, effectiveVolume(), false);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    stopVoice();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_ >= 0 && system_ && system_->backend()) system_->backend()->SetPaused(voice_, true);
}

// While the listener is paused only the flag is cleared; Advance resumes the voice once the
// listener pause ends.
void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (voice_ >= 0 && system_ && system_->backend() && !listenerPaused_)
        system_->backend()->SetPaused(voice_, false);
}

void AudioSource::set_time(float t) {
    const float len = clip_ ? clip_->length : 0;
    time_ = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, std::max(0.0f, len));
    if (playing_) {
        // The backend interface has no seek, so moving the position means starting a new voice
        // there, which must then be paused again if the source or listener is.
        startVoice();
        if (voice_ >= 0 && (paused_ || listenerPaused_) && system_->backend())
            system_->backend()->SetPaused(voice_, true);
    }
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    OneShot o{c, volumeScale, 0.0, -1};
    AudioBackend* b = system_ ? system_->backend() : nullptr;
    if (b && !c->missing) o.voice = b->Start(*c, false, effectiveVolume(volumeScale), pitch, 0);
    oneShots_.push_back(o);
    if (system_) system_->RecordPlay(*this, c, effectiveVolume(volumeScale), true);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}
void AudioSource::OnDisable() {
    // Stop() covers only the main clip, so one-shots are ended separately.
    Stop();
    for (auto& o : oneShots_)
        if (o.voice >= 0 && system_ && system_->backend()) system_->backend()->Stop(o.voice);
    oneShots_.clear();
}

void AudioSource::Advance(float dt, bool listenerPaused) {
    AudioBackend* b = system_ ? system_->backend() : nullptr;
    // Device voices are touched only when the listener state changes. A source paused on its own
    // stays paused when the listener resumes.
    if (listenerPaused != listenerPaused_) {
        listenerPaused_ = listenerPaused;
        if (b) {
            if (voice_ >= 0) b->SetPaused(voice_, listenerPaused || paused_);
            for (auto& o : oneShots_)
                if (o.voice >= 0) b->SetPaused(o.voice, listenerPaused);
        }
    }
    if (listenerPaused) return;
    // Time runs forward at the size of the pitch: -2 advances as fast as 2, and 0 holds the
    // position.
    const float rate = std::fabs(std::isfinite(pitch) ? pitch : 1.0f);
    if (playing_ && !paused_ && clip_) {
        time_ += static_cast<double>(dt) * rate;
        const double len = clip_->length;
        if (time_ >= len) {
            if (loop && len > 0) {
                // Keeps the overshoot so that loops don't drift: in a 4 second clip, 3.75 plus a
                // 0.5 step becomes 0.25.
                time_ = std::fmod(time_, len);
            } else if (!loop) {
                playing_ = false;
                time_ = 0;
                stopVoice();
            } else {
                time_ = 0;  // a looped clip of no length: silence that goes on
            }
        }
    }
    for (auto& o : oneShots_) o.time += static_cast<double>(dt) * rate;
    std::erase_if(oneShots_, [&](const OneShot& o) {
        // A missing clip without an indexed length has length 0, so its one-shot is dropped on the
        // first step.
        const bool done = o.time >= o.clip->length;
        if (done && o.voice >= 0 && b) b->Stop(o.voice);
        return done;
    });
    // Comes after the time step, so voices that have just ended get no further calls. Sending
    // volumes each frame is what makes mixer, mute and listener changes audible on running voices.
    if (b) {
        if (voice_ >= 0) {
            b->SetVolume(voice_, effectiveVolume());
            b->SetPitch(voice_, pitch);
        }
        for (auto& o : oneShots_)
            if (o.voice >= 0) b->SetVolume(o.voice, effectiveVolume(o.volumeScale));
    }
}

REGISTER_COMPONENT(AudioSource) {
    t.method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("Pause", &AudioSource::Pause);
    t.method("UnPause", &AudioSource::UnPause);
}
REGISTER_COMPONENT(AudioListener) {}

}  // namespace engine
