#pragma once
// The audio module: clip index and mixers of the running engine, the list of sources, the
// backend, and a record of what plays (for tests). Sources advance on real time in the
// late-frame phase; the backend mirrors them.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem : public EngineModule {
  public:
    explicit AudioSystem(Engine& e);
    ~AudioSystem() override;
    static AudioSystem* Get();

    const AudioClip* FindClip(const std::string& id);
    AudioMixer* FindMixer(const std::string& name);
    AudioMixerGroup* FindGroup(const std::string& path);

    void SetBackend(std::unique_ptr<AudioBackend> b);
    AudioBackend* backend() const { return backend_.get(); }

    // What sounds now: one entry per playing (or paused) clip, one-shots included.
    struct Voice {
        std::string source;  // object path
        std::string clip;
        float volume = 0;  // effective
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        float time = 0;
    };
    std::vector<Voice> Voices() const;
    // Every start of a clip since the record was cleared.
    struct PlayEvent {
        std::int64_t frame = 0;
        std::string source;
        std::string clip;
        float volume = 0;  // effective at the start
        bool oneShot = false;
    };
    const std::vector<PlayEvent>& plays() const { return plays_; }
    void ClearRecord() { plays_.clear(); }

    // True while no listener is on (when there are listeners) or AudioListener::pause is set.
    bool listenerPaused() const;

    void OnLateFrame() override;
    int order() const override { return 90; }

    // Registration (constructors and destructors of sources and listeners).
    void Register(AudioSource* s) { sources_.push_back(s); }
    void Unregister(AudioSource* s);
    void Register(AudioListener* l) { listeners_.push_back(l); }
    void Unregister(AudioListener* l);
    void RecordPlay(const AudioSource& s, const AudioClip* clip, float volume, bool oneShot);

  private:
    void loadIndex();
    Engine& engine_;
    bool loaded_ = false;
    std::unordered_map<std::string, Json> entries_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::vector<std::unique_ptr<AudioMixer>> mixers_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<PlayEvent> plays_;
};

}  // namespace engine
