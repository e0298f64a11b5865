/*
 * Sets the click sound type on buttons that carry a btnTween and leaves others as they are.
 */
#include "ui/ButtonExtensions.h"

#include "ui/btnTween.h"

namespace rivertow {

void ButtonExtensions::PlayDefaultSound(engine::Button* _btn, bool _isDefaultType) {
    if (!_btn) return;
    if (btnTween* t = _btn->GetComponent<btnTween>())
        t->m_SoundType = _isDefaultType ? t->SoundType : btnTween::TypeSound::Standard;
}

}  // namespace rivertow
