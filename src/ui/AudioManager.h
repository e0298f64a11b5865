#pragma once
// AudioManager: the background music and the interface sound effects. One object from the
// first scene on, kept across scene changes (the newest copy becomes `inctance`). The player's
// music and sound volumes (0..1) reach the mixer's exposed "MusicVolume" and "EffectsVolume"
// as -80 + 80 x volume decibels. Effects play through one pooled source per clip; a music
// change fades the source out and in again over m_MusicSwitchTime (half each way), on real
// time so a change made while game time is stopped still completes.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"

namespace rivertow {

class DataManager;

class AudioManager : public engine::Component {
  public:
    static AudioManager* inctance() { return _inctance.get(); }

    engine::AudioMixer* m_AudioMixer = nullptr;  // the first mixer when unset
    engine::AudioMixerGroup* m_MusicGroup = nullptr;
    engine::AudioMixerGroup* m_EffectsGroup = nullptr;
    engine::Ref<engine::AudioSource> m_MusicAS;
    float m_MusicSwitchTime = 1;
    std::string m_MusicVolumeParam = "MusicVolume";
    std::string m_EffectsVolumeParam = "EffectsVolume";
    std::vector<engine::Ref<engine::AudioSource>> m_EffectsList;
    float m_MusicASVolume = 1;
    engine::Ref<DataManager> m_Data;
    float m_MusicVolume = 0;
    float m_SoundVolume = 0;

    void PlayEffect(const engine::AudioClip* clip, float volume);
    void PlayMusic(const engine::AudioClip* clip);
    void SetMusicASVolume(float volume);
    // Re-reads the player's two volumes and applies them (the argument is not used).
    void SetVolumeValues(float value);
    void SetMusicVolume(float value);    // decibels
    void SetEffectsVolume(float value);  // decibels
    // Decibels of a volume 0..1 (clamped).
    static float ToDecibels(float volume);

    bool isSwitchingMusic() const { return m_SwitchSequence.IsPlaying(); }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::AudioMixer* mixer();
    engine::Sequence m_SwitchSequence;
    inline static engine::Ref<AudioManager> _inctance;
};

}  // namespace rivertow
