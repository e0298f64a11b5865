/*
 * Records the start colours of a button's images and texts, then moves them and the scale between
 * rest and the preset's pressed look. Awake or OnEnable schedules setButton, which builds the
 * hidden sensor and paints the first state; after that press and release run the tweens, and
 * Update repaints when the usable flag changes. Targets come from oldScale and the recorded
 * colours, not from the current look, so quick repeated presses do not shrink or darken the button
 * further.
 */
#include "ui/btnTween.h"

#include "core/DataManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "ui/AudioManager.h"

namespace rivertow {

namespace {
// The tag spares just the object that carries it; images and texts below that object are still
// collected unless tagged themselves.
constexpr const char* kNoTweenTag = "noTween";
}

void btnTween::Reflect(engine::FieldVisitor& v) {
    v.field("preset", preset)
        .field("SoundType", SoundType)
        .field("isListenedInteracteble", isListenedInteracteble)
        .field("oldScale", oldScale);
}

void btnTween::askData() {
    if (_data || !DataManager::instance) return;
    engine::Ref<btnTween> self(this);
    // The callback may come after the button is gone, so it holds a Ref and tests it before
    // writing.
    DataManager::getInstance([self](DataManager* d) {
        if (self) self->_data = d;
    });
}

// The colours found now are the ones a release returns to, so this has to run before anything
// tints the button. The sensor is left out because tinting would make it visible.
void btnTween::collectGraphics() {
    Images.clear();
    Textes.clear();
    for (engine::Image* img : gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        if (img->gameObject()->CompareTag(kNoTweenTag) || img == sensor.get()) continue;
        Images.push_back({img, img->color()});
    }
    for (engine::Text* t : gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        if (t->gameObject()->CompareTag(kNoTweenTag)) continue;
        Textes.push_back({t, t->color()});
    }
}

void btnTween::Awake() {
    if (isInit) return;
    thisButton = GetComponent<engine::Button>();
    if (thisButton && preset) thisButton->transition = preset->ButtonTransition;
    askData();
    collectGraphics();
    isInit = true;
    Invoke([this] { setButton(); }, 1.0f / 60, true);
}

void btnTween::setButton() {
    // An existing sensor marks a finished setup, so the delayed calls and press can all come here.
    // Without a preset no sensor is made, and the steps below run again on each call.
    if (sensor) return;
    if (!preset) engine::Log::Error("Не указан пресет на кнопке " + gameObject()->name());
    LayoutGroups.clear();
    for (auto* g : gameObject()->GetComponentsInChildren<engine::HorizontalLayoutGroup>(true))
        LayoutGroups.emplace_back(g);
    if (preset) {
        engine::GameObject* go = engine::GameObject::Create("SensorImage", transform());
        engine::RectTransform* rt = engine::RectTransform::Of(go);
        const engine::Vector2 size = engine::RectTransform::Of(gameObject())->rect().size();
        const float down = preset->ScaleToDown > 0 ? preset->ScaleToDown : 1.0f;
        rt->set_anchoredPosition({0, 0});
        // The sensor is a child and shrinks with the button, so the division cancels that: a width
        // of 90 with ScaleToDown 0.9 gives 90 * 2 / 0.9 = 200, seen as 180 while pressed, twice
        // the resting width. A factor of 0 or less counts as 1, which avoids dividing by zero.
        rt->set_sizeDelta(size * 2.0f / down);
        engine::Image* img = go->AddComponent<engine::Image>();
        img->set_color(engine::Color::clear());
        go->SetActive(false);
        sensor = img;
    }
    if (!thisButton) {
        thisButton = GetComponent<engine::Button>();
        if (engine::Button* b = thisButton.get())
            b->onClick.AddListener(engine::Delegate<>(this, "release", [this] { release(); }));
    }
    ChangeInteractable(usable());
    isInit = true;
}

// Colours and scale jump at once, with no tween. Without a preset there is no ColorDown, so an
// unusable button keeps its start colours.
void btnTween::ChangeInteractable(bool interactable) {
    _interactable = interactable;
    const bool tint = !interactable && preset;
    for (auto& i : Images)
        if (engine::Image* img = i.image.get()) img->set_color(tint ? preset->ColorDown : i.StartColor);
    for (auto& t : Textes)
        if (engine::Text* txt = t.text.get()) txt->set_color(tint ? preset->ColorDown : t.StartColor);
    transform()->set_localScale(oldScale);
}

void btnTween::keep(engine::Tween t) {
    if (!t.IsActive()) return;
    t.SetRealtime(true).SetLink(this);
    tweens.push_back(std::move(t));
}

void btnTween::killAllTweens() {
    for (auto& t : tweens) t.Kill();
    tweens.clear();
}

void btnTween::press() {
    // A finger can land before the delayed setButton has run, so the setup is made sure of here.
    setButton();
    killAllTweens();
    if (!thisButton || !usable() || !preset) return;
    for (auto& g : LayoutGroups)
        if (g) g->set_enabled(false);
    if (sensor) sensor->gameObject()->SetActive(true);
    keep(engine::Tweens::DOScale(transform(), oldScale * preset->ScaleToDown, preset->Duration)
             .SetEase(preset->easyDown));
    for (auto& i : Images)
        if (i.image) keep(engine::DOColor(i.image.get(), preset->ColorDown, preset->Duration));
    for (auto& t : Textes)
        if (t.text) keep(engine::DOColor(t.text.get(), preset->ColorDown, preset->Duration));
}

void btnTween::release() {
    killAllTweens();
    if (thisButton && !usable()) return;
    if (sensor) sensor->gameObject()->SetActive(false);
    for (auto& g : LayoutGroups)
        if (g) g->set_enabled(true);
    if (!preset) return;
    keep(engine::Tweens::DOScale(transform(), oldScale, preset->Duration)
             .SetEase(preset->EasyUp2)
             .OnComplete([this] { isAnimRun = false; }));
    for (auto& i : Images)
        if (i.image) keep(engine::DOColor(i.image.get(), i.StartColor, preset->Duration));
    for (auto& t : Textes)
        if (t.text) keep(engine::DOColor(t.text.get(), t.StartColor, preset->Duration));
    StartTime = engine::Time::realtimeSinceStartup();
    isAnimRun = true;
}

void btnTween::OnPointerDown(engine::PointerEventData&) {
    press();
}
void btnTween::OnPointerUp(engine::PointerEventData&) {
    release();
}
void btnTween::OnPointerClick(engine::PointerEventData&) {
    Sound();
}

// _interactable is the state last painted, and Update refreshes it just for listening buttons; one
// that does not listen is asked directly. During the tutorial the state does not matter.
bool btnTween::playsNormalSound() const {
    const bool tutorial = _data && _data->Tutorial.isTutorial();
    return tutorial || _interactable || (!isListenedInteracteble && usable());
}

const engine::AudioClip* btnTween::GetClipByType() const {
    if (!preset) return nullptr;
    if (playsNormalSound()) {
        switch (m_SoundType) {
            case TypeSound::Purchais:
                return preset->PurchaiseSound;
            case TypeSound::Upgrade:
                return preset->UpgradeSound;
            default:
                return preset->ClickSound;
        }
    }
    return preset->UnavaibleSound;
}

void btnTween::Sound() {
    AudioManager* audio = AudioManager::inctance();
    if (!audio || !preset) return;
    const engine::AudioClip* clip = GetClipByType();
    if (!clip) return;
    audio->PlayEffect(clip, playsNormalSound() ? preset->Volume : preset->UnavaibleVolume);
}

void btnTween::OnEnable() {
    // A type given through SetSoundType lasts until the next enable, when the scene's own type
    // returns.
    m_SoundType = SoundType;
    if (!isInit) {
        askData();
        Invoke([this] { setButton(); }, 1.0f / 120, true);
        return;
    }
    ChangeInteractable(usable());
    Invoke([this] { ChangeInteractable(usable()); }, 1.0f / 120, true);
}

void btnTween::OnDisable() {
    killAllTweens();
}

void btnTween::Update() {
    if (!isListenedInteracteble || !thisButton) return;
    // Repainting now would cut across the release animation. With a Duration of 0.1 the wait ends
    // 0.23 s after the release, or sooner when the scale tween completes; the time limit frees
    // Update even if that tween was killed.
    if (isAnimRun && preset &&
        engine::Time::realtimeSinceStartup() - StartTime < static_cast<double>(preset->Duration) * 2.3)
        return;
    isAnimRun = false;
    const bool flag = usable();
    if (flag != LastInteractable && gameObject()->activeInHierarchy()) {
        LastInteractable = flag;
        ChangeInteractable(flag);
    }
}

// Puts the resting look back at once, even on an unusable button. Running tweens are not stopped
// here, so killAllTweens belongs before it when an animation may be under way.
void btnTween::resetButton() {
    for (auto& g : LayoutGroups)
        if (g) g->set_enabled(true);
    transform()->set_localScale(oldScale);
    for (auto& i : Images)
        if (i.image) i.image->set_color(i.StartColor);
    for (auto& t : Textes)
        if (t.text) t.text->set_color(t.StartColor);
    isAnimRun = false;
}

REGISTER_COMPONENT(btnTween) {
    t.method("setButton", &btnTween::setButton)
        .method("resetButton", &btnTween::resetButton)
        .method("killAllTweens", &btnTween::killAllTweens)
        .method("Sound", &btnTween::Sound)
        .method("ChangeInteractable", &btnTween::ChangeInteractable);
}

}  // namespace rivertow
