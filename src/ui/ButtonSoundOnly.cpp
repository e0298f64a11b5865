/*
 * Puts a preset's click sound on the button of the same object. Awake waits for the data manager,
 * then subscribes Sound, which plays the preset's clip through the audio manager.
 */
#include "ui/ButtonSoundOnly.h"

#include "core/DataManager.h"
#include "ui/AudioManager.h"

namespace rivertow {

void ButtonSoundOnly::Reflect(engine::FieldVisitor& v) {
    v.field("PresetSound", PresetSound);
}

void ButtonSoundOnly::Awake() {
    engine::Ref<ButtonSoundOnly> self(this);
    DataManager::getInstance([self](DataManager* d) {
        ButtonSoundOnly* s = self.get();
        // The callback may come after this component is destroyed; the Ref then yields null.
        if (!s) return;
        s->m_Data = d;
        s->button = s->GetComponent<engine::Button>();
        if (engine::Button* b = s->button.get()) {
            const engine::Delegate<> sound(s, &ButtonSoundOnly::Sound);
            // Removing first leaves one subscription if this runs again, so a click sounds once.
            b->onClick.RemoveListener(sound);
            b->onClick.AddListener(sound);
        }
    });
}

void ButtonSoundOnly::Sound() {
    AudioManager* audio = AudioManager::inctance();
    if (!audio || !PresetSound) return;
    audio->PlayEffect(PresetSound->ClickSound, PresetSound->Volume);
}

REGISTER_COMPONENT(ButtonSoundOnly) {
    t.method("Sound", &ButtonSoundOnly::Sound);
}

}  // namespace rivertow
