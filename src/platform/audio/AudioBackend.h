#pragma once
// Where audio goes. The engine keeps the state of every source (playing, time, volume); a
// backend only mirrors it to a device. Headless runs have none: the audio module records.
#include "platform/audio/AudioClip.h"

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts a clip at `fromTime` seconds; returns a voice handle, or -1 when it cannot sound
    // (the engine keeps its time all the same).
    virtual int Start(const AudioClip& clip, bool loop, float volume, float pitch, double fromTime) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int /*voice*/, float /*pitch*/) {}
    // Whether a voice is still sounding (one-shots end on their own).
    virtual bool IsPlaying(int voice) const = 0;
};

}  // namespace engine
