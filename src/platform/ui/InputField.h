#pragma once
// InputField: one line (or several) of text typed by the player.
// A press on the field selects and focuses it; while focused, the characters typed this frame
// (Input::inputString, fed by InputFeed::Text and the Backspace and Return keys) edit the
// text at its end: a backspace removes the last character, Return ends the edit (single
// line), Escape ends it and restores the text it had when focused. Pressing elsewhere ends the
// edit. Typed characters are kept to characterLimit code points (0: no limit) and to the
// contentType (digits for IntegerNumber, a number for DecimalNumber, letters and digits for
// Alphanumeric). onValueChanged(text) follows every change, also from code; onEndEdit(text)
// runs when an edit ends. The label (textComponent) shows the text, or '*' for each character
// of a Password; the placeholder shows while the text is empty.
#include <string>

#include "platform/ui/Selectable.h"

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler {
  public:
    enum class ContentType {
        Standard = 0,
        IntegerNumber = 1,
        DecimalNumber = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5,
        Password = 6,
        Pin = 7
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    bool restoreOriginalTextOnEscape = true;
    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;
    SceneEvent<std::string> onSubmit;

    const std::string& text() const { return text_; }
    void set_text(const std::string& s) { SetText(s, true); }
    void SetTextWithoutNotify(const std::string& s) { SetText(s, false); }
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int n);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(PointerEventData& e) override;
    void OnDeselect(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

  private:
    void SetText(const std::string& s, bool notify);
    std::string Limit(const std::string& s) const;
    bool Accepts(const std::string& current, char32_t c) const;
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
    std::string original_;
};

ENGINE_ENUM_NAMES(InputField::ContentType, {"Standard", InputField::ContentType::Standard},
                  {"IntegerNumber", InputField::ContentType::IntegerNumber},
                  {"DecimalNumber", InputField::ContentType::DecimalNumber},
                  {"Alphanumeric", InputField::ContentType::Alphanumeric},
                  {"Name", InputField::ContentType::Name},
                  {"EmailAddress", InputField::ContentType::EmailAddress},
                  {"Password", InputField::ContentType::Password}, {"Pin", InputField::ContentType::Pin});
ENGINE_ENUM_NAMES(InputField::LineType, {"SingleLine", InputField::LineType::SingleLine},
                  {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
                  {"MultiLineNewline", InputField::LineType::MultiLineNewline});

}  // namespace engine
