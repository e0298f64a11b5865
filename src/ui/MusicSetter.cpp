/*
 * On creation, hands its level and then its clip to the shared audio manager; without a manager it
 * does nothing.
 */
#include "ui/MusicSetter.h"

#include "ui/AudioManager.h"

namespace rivertow {

void MusicSetter::Reflect(engine::FieldVisitor& v) {
    v.field("action", action).field("Music", Music).field("Volume", Volume);
}

void MusicSetter::Awake() {
    AudioManager* audio = AudioManager::inctance();
    if (!audio) return;
    audio->SetMusicASVolume(Volume);
    audio->PlayMusic(Music);
}

REGISTER_COMPONENT(MusicSetter) {}

}  // namespace rivertow
