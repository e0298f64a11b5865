/*
 * Keeps a label in step with its term and the current language by comparing the localisation
 * revision every frame and rewriting the text only when it has moved.
 */
#include "ui/LocalizedText.h"

#include "platform/Localization.h"
#include "platform/ui/Text.h"

namespace rivertow {

void LocalizedText::Reflect(engine::FieldVisitor& v) {
    v.field("term", term);
}

void LocalizedText::Awake() {
    if (engine::Text* t = GetComponent<engine::Text>()) {
        text_ = engine::Ref<engine::Text>(t);
        // Taken before the first Refresh overwrites the label, because it is the fallback text.
        sceneText_ = t->text();
    }
}

void LocalizedText::OnEnable() {
    Refresh();
}

void LocalizedText::Update() {
    if (!shown_ || shownRevision_ != engine::Localization::Revision()) Refresh();
}

void LocalizedText::Refresh() {
    // Recorded before the early return, so an object without a Text does not retry on every frame.
    shownRevision_ = engine::Localization::Revision();
    shown_ = true;
    engine::Text* t = text_.get();
    if (!t) return;
    std::string s = term.empty() ? std::string() : engine::Localization::Translate(term);
    t->set_text(s.empty() ? sceneText_ : s);
}

void LocalizedText::SetTerm(const std::string& newTerm) {
    term = newTerm;
    Refresh();
}

REGISTER_COMPONENT(LocalizedText) {
    t.method("Refresh", &LocalizedText::Refresh).method("SetTerm", &LocalizedText::SetTerm);
}

}  // namespace rivertow
