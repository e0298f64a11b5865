/*
 * Keeps a string that typed characters edit at its end while the field has focus. Clicking or
 * selecting starts an edit and remembers the text; Escape, Return, deselection, disabling or loss
 * of interactability ends it. Update filters each typed character through Accepts, and changes
 * made at run time pass through SetText, which applies the limits, refreshes the label and then
 * notifies listeners. Loading through Reflect bypasses SetText and leaves the label to OnEnable.
 */
#include "platform/ui/InputField.h"

#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace engine {

void InputField::set_characterLimit(int n) {
    characterLimit_ = std::max(n, 0);
    // Applies the new limit to the present text, so lowering it may cut characters and raise
    // onValueChanged. Raising it again does not bring them back.
    SetText(text_, true);
}

std::string InputField::Limit(const std::string& s) const {
    std::string out = s;
    // Line breaks go first so that they do not use up the limit: "ab\ncd" limited to 4 gives
    // "abcd", not "abc". contentType is not applied here, so text set from code may hold
    // characters that typing would refuse.
    if (lineType == LineType::SingleLine) std::erase_if(out, [](char c) { return c == '\n' || c == '\r'; });
    if (characterLimit_ > 0 && Utf8::Length(out) > static_cast<std::size_t>(characterLimit_))
        out = Utf8::Prefix(out, static_cast<std::size_t>(characterLimit_));
    return out;
}

void InputField::SetText(const std::string& s, bool notify) {
    std::string v = Limit(s);
    if (v == text_) {
        // The label is refreshed even for equal text, since the label component may have been
        // swapped, but no event is raised.
        UpdateLabel();
        return;
    }
    text_ = std::move(v);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

// Decides on one character given the text before it. A full field refuses everything, and a line
// break passes this first test but is still refused by the stricter content types.
bool InputField::Accepts(const std::string& current, char32_t c) const {
    if (c < 0x20 && c != '\n') return false;
    if (characterLimit_ > 0 && Utf8::Length(current) >= static_cast<std::size_t>(characterLimit_))
        return false;
    auto digit = [](char32_t x) { return x >= '0' && x <= '9'; };
    auto letter = [](char32_t x) {
        return (x >= 'a' && x <= 'z') || (x >= 'A' && x <= 'Z') || (x >= 0xC0 && x <= 0x24F) ||
               (x >= 0x400 && x <= 0x4FF);
    };
    switch (contentType) {
        case ContentType::IntegerNumber:
            return digit(c) || (c == '-' && current.empty());
        case ContentType::Pin:
            return digit(c);
        case ContentType::DecimalNumber:
            if (digit(c)) return true;
            if (c == '-') return current.empty();
            // One separator in total, of either kind: after "1.5" both '.' and ',' are refused.
            if (c == '.' || c == ',')
                return current.find('.') == std::string::npos && current.find(',') == std::string::npos;
            return false;
        case ContentType::Alphanumeric:
            return digit(c) || letter(c);
        case ContentType::Name:
            return letter(c) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            return c > ' ' && c != '"' && c != '(' && c != ')' && c != ',';
        default:
            return true;
    }
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin) {
            // One asterisk per code point rather than per byte, so a two-byte "é" shows as one.
            t->set_text(std::string(Utf8::Length(text_), '*'));
        } else {
            t->set_text(text_);
        }
    }
    if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
    // A field already in focus returns here, so a click and a select arriving together cannot
    // overwrite original_ with half-edited text.
    if (focused_ || readOnly || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again does not raise onEndEdit
    // twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(PointerEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& e) {
    Selectable::OnDeselect(e);
    DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restoring comes first, so onEndEdit receives the restored text.
        if (restoreOriginalTextOnEscape) SetText(original_, true);
        DeactivateInputField();
        // Checked after the event, so a selection that a listener moved elsewhere is left alone.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
        return;
    }
    const std::string& typed = Input::inputString();
    if (typed.empty()) return;
    // Edits gather in a copy, giving at most one onValueChanged from this loop's result: typing
    // "12", a backspace and "3" into an empty field reports only "13". Next advances i, and
    // characters after a submitting Return are dropped.
    std::string t = text_;
    bool submit = false;
    for (std::size_t i = 0; i < typed.size();) {
        const char32_t c = Utf8::Next(typed, i);
        if (c == '\b') {
            t = Utf8::DropLast(t);
        } else if (c == '\n' || c == '\r') {
            if (lineType == LineType::MultiLineNewline) {
                if (Accepts(t, '\n')) t += '\n';
            } else {
                submit = true;
                break;
            }
        } else if (Accepts(t, c)) {
            Utf8::Append(t, c);
        }
    }
    // The text is committed before onSubmit, and onEndEdit follows last.
    SetText(t, true);
    if (submit) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the edit with the text as typed; nothing is restored.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.field("text", text_)
        .field("characterLimit", characterLimit_)
        .field("textComponent", textComponent)
        .field("placeholder", placeholder)
        .field("contentType", contentType)
        .field("lineType", lineType)
        .field("readOnly", readOnly)
        .field("restoreOriginalTextOnEscape", restoreOriginalTextOnEscape)
        .field("onValueChanged", onValueChanged)
        .field("onEndEdit", onEndEdit)
        .field("onSubmit", onSubmit);
    // Runs after all fields are read, because Limit depends on both lineType and the corrected
    // characterLimit_. No event is raised.
    if (v.reading()) {
        characterLimit_ = std::max(characterLimit_, 0);
        text_ = Limit(text_);
    }
}

REGISTER_COMPONENT(InputField) {
    RegisterSelectableMethods(t);
    t.method("set_text", &InputField::set_text);
    t.method("ActivateInputField", &InputField::ActivateInputField);
    t.method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace engine
