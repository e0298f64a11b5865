#pragma once
// MusicPlayer: the older per-scene music player. It stays idle: its start-up and stop do
// nothing, so it never registers; its two working operations are kept for scenes that call
// them.
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"

namespace rivertow {

class DataManager;

class MusicPlayer : public engine::Component {
  public:
    static MusicPlayer* inctance() { return _inctance.get(); }

    float Volume = 1;
    float TimeStart = 1;
    float TimeStop = 1;
    engine::Ref<engine::AudioSource> Source;
    engine::Ref<DataManager> _data;

    void setVolume(float v);
    void PlayMusic(const engine::AudioClip* music, bool now);
    void StopMusic() {}
    void MyAwake() {}

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override { m_SwitchMusicSeq.Kill(); }

  private:
    engine::Sequence m_SwitchMusicSeq;
    inline static engine::Ref<MusicPlayer> _inctance;
};

}  // namespace rivertow
