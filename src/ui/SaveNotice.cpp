/*
 * Turns the report of the last preferences opening into a text term, and the term into a notice
 * made from a prefab. ShowIfNeeded creates the object, keeps it across scene loads and hands the
 * term to Show. From then on Update adds up the time until Close destroys the object.
 */
#include "ui/SaveNotice.h"

#include "platform/Localization.h"
#include "platform/SceneLoader.h"

namespace rivertow {

void SaveNotice::Reflect(engine::FieldVisitor& v) {
    v.field("m_Text", m_Text).field("showSeconds", showSeconds).field("term", term);
}

std::string SaveNotice::TermFor(const engine::OpenReport& r) {
    switch (r.state) {
        case engine::OpenState::ReadOnly:
        case engine::OpenState::Unusable:
            return kTermNotSaved;
        case engine::OpenState::Locked:
            return kTermSecondCopy;
        case engine::OpenState::Fresh:
            // Told when the fresh file is made; later runs simply go on with it.
            return r.createdFresh ? kTermUnreadable : "";
        default:
            return "";
    }
}

SaveNotice* SaveNotice::ShowIfNeeded() {
    const std::string t = TermFor(engine::PlayerPrefs::LastOpen());
    if (t.empty() || shown_) return nullptr;
    engine::GameObject* go = engine::SceneLoader::InstantiatePrefab(kPrefab, nullptr, nullptr, 0);
    SaveNotice* n = go ? go->GetComponent<SaveNotice>() : nullptr;
    if (!n) {
        // The log line is all the player's support gets then; the game goes on.
        engine::Log::Errorf("SaveNotice: the notice prefab {} cannot be shown; the notice was \"{}\"",
                            kPrefab, engine::Localization::Translate(t));
        // The prefab may have loaded without a SaveNotice on it, and that copy has to be removed
        // again. shown_ is still false here, so a later call tries once more.
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    shown_ = true;
    engine::DontDestroyOnLoad(go);
    n->Show(t);
    return n;
}

void SaveNotice::Show(const std::string& t) {
    term = t;
    shownFor_ = 0;
    std::string text = engine::Localization::Translate(term);
    if (text.empty()) text = term;  // a table without the term still says something
    if (engine::Text* label = m_Text.get()) label->set_text(text);
    engine::Log::Warningf("SaveNotice: {}", text);
    gameObject()->SetActive(true);
}

void SaveNotice::Close() {
    engine::Object::Destroy(gameObject());
}

void SaveNotice::Update() {
    // Unscaled time goes on while the game's time scale is 0. With showSeconds at 10 the notice
    // closes on the first frame where the sum reaches 10; zero or less keeps it up until Close is
    // called.
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (showSeconds > 0 && shownFor_ >= showSeconds) Close();
}

REGISTER_COMPONENT(SaveNotice) {
    t.method("Close", &SaveNotice::Close);
}

}  // namespace rivertow
