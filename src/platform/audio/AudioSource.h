#pragma once
// Audio sources play a clip, looped or once, at a volume and pitch, routed to a mixer group;
// one-shots play alongside the main clip. An AudioListener switched off pauses every source
// (as does AudioListener::pause); AudioListener::volume scales everything.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    // A new clip stops the current one.
    void set_clip(const AudioClip* c);
    void set_clip(const std::string& id) { set_clip(AudioClips::Find(id)); }

    float volume() const { return volume_; }
    void set_volume(float v);  // clamped to 0..1
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool bypassReverbZones = false;
    float spatialBlend = 0;  // kept for scene data; sound is not positioned
    int priority = 128;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    // Starts the clip from the beginning (again, when it is already playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever is playing, at volume * volumeScale.
    void PlayOneShot(const AudioClip* c, float volumeScale = 1);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }
    void set_time(float t);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    // The volume heard: volume, mute, the group chain and the listener volume.
    float effectiveVolume(float volumeScale = 1) const;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The audio module's step.
    void Advance(float dt, bool listenerPaused);

  private:
    friend class AudioSystem;
    struct OneShot {
        const AudioClip* clip;
        float volumeScale;
        double time;
        int voice;
    };
    void startVoice();
    void stopVoice();
    const AudioClip* clip_ = nullptr;
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool listenerPaused_ = false;
    double time_ = 0;
    int voice_ = -1;
    std::vector<OneShot> oneShots_;
    AudioSystem* system_ = nullptr;
};

class AudioListener : public Component {
  public:
    AudioListener();
    ~AudioListener() override;
    // Pauses every source while true.
    static bool pause;
    // Master volume, 0..1.
    static float volume;

  private:
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
