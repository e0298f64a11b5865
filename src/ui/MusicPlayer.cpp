/*
 * Changes clips through a fade-out, swap and fade-in sequence, and applies the saved music level
 * to the source, stopping it at zero.
 */
#include "ui/MusicPlayer.h"

#include "core/DataManager.h"
#include "platform/tween/TweenShortcuts.h"

namespace rivertow {

void MusicPlayer::Reflect(engine::FieldVisitor& v) {
    v.field("Volume", Volume)
        .field("TimeStart", TimeStart)
        .field("TimeStop", TimeStop)
        .field("Source", Source);
}

// The argument is ignored: the level is the saved MusicVolume times Volume. This also starts a
// clip that PlayMusic only stored while the music was muted.
void MusicPlayer::setVolume(float) {
    m_SwitchMusicSeq.Kill();
    DataManager* d = _data.get();
    engine::AudioSource* s = Source.get();
    if (!d || !s) return;
    s->set_volume(d->player.MusicVolume * Volume);
    if (d->player.MusicVolume <= 0)
        s->Stop();
    else if (s->clip() && !s->isPlaying())
        s->Play();
}

void MusicPlayer::PlayMusic(const engine::AudioClip* music, bool) {
    DataManager* d = _data.get();
    engine::AudioSource* s = Source.get();
    if (!music || !s || !d || music == s->clip()) return;
    if (d->player.MusicVolume == 0) {
        s->set_clip(music);
        return;
    }
    m_SwitchMusicSeq.Kill();
    // The fade-out shortens with the current loudness: at source volume 0.25, Volume 0.5 and
    // TimeStop 1 it lasts 0.5 seconds.
    const float out = Volume > 0 ? s->volume() / Volume * TimeStop : 0.0f;
    engine::Ref<engine::AudioSource> source(s);
    auto swap = [source, music] {
        engine::AudioSource* src = source.get();
        // This can run both as a sequence step and on kill; the clip check keeps a second run from
        // restarting the music.
        if (!src || src->clip() == music) return;
        src->set_clip(music);
        src->Play();
    };
    m_SwitchMusicSeq = engine::Tweens::Sequence();
    m_SwitchMusicSeq.Append(engine::DOFade(s, 0.0f, out))
        .AppendCallback(swap)
        .Append(engine::DOFade(s, Volume, Volume * TimeStop));
    // A change stopped early still leaves the new clip set.
    m_SwitchMusicSeq.OnKill(swap).SetLink(this);
}

REGISTER_COMPONENT(MusicPlayer) {
    t.method("MyAwake", &MusicPlayer::MyAwake).method("StopMusic", &MusicPlayer::StopMusic);
}

}  // namespace rivertow
