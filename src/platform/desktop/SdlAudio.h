#pragma once
// The SDL2_mixer audio backend: one mixer channel per voice, clips decoded once and cached.
// Pitch is not applied (SDL_mixer has no resampling per channel); the engine still keeps
// time at the source's pitch.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine::desktop {

class SdlAudio : public AudioBackend {
  public:
    // Opens the audio device; false (logged) when there is none.
    bool Open();
    ~SdlAudio() override;

    int Start(const AudioClip& clip, bool loop, float volume, float pitch, double fromTime) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

  private:
    // A voice is channel + generation * kChannels, so a stale handle never stops a channel
    // that has been reused.
    static constexpr int kChannels = 64;
    int channelOf(int voice) const;
    Mix_Chunk* chunk(const AudioClip& clip);
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> generation_ = std::vector<int>(kChannels, 0);
    std::map<int, std::unique_ptr<Mix_Chunk>> parts_;  // part-way views, per channel
};

}  // namespace engine::desktop
