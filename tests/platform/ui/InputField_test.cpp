/*
 * Drives a text field through simulated clicks, text and keys, and checks its text, its label and
 * the events it raises. SetUp builds a box with a label and a hint, and both listeners write to
 * one log, so the order of change and end events can be checked too. Typing has an effect only
 * after a click has given the field focus.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Join;
using uitest::UiFixture;

class InputFieldTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        Image* bg = MakeImage("Name", canvas->gameObject(), {100, 100, 400, 80});
        label = MakeRect("Text", bg->gameObject(), {0, 0, 400, 80})->gameObject()->AddComponent<Text>();
        // The label and the hint cover the whole box, so both are taken out of raycasts and a
        // click lands on the background that carries the field.
        label->raycastTarget = false;
        hint = MakeRect("Placeholder", bg->gameObject(), {0, 0, 400, 80})->gameObject()->AddComponent<Text>();
        hint->set_text("Имя корабля");
        hint->raycastTarget = false;
        field = bg->gameObject()->AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](std::string s) { log.push_back("change:" + s); });
        field->onEndEdit.AddListener([this](std::string s) { log.push_back("end:" + s); });
        Frames();
    }
    void Type(const std::string& s) {
        InputFeed::Text(s);
        Frames();
    }
    // Press and release fall in separate frames, so the field sees the key go down and no key
    // stays held for the next step.
    void Key(KeyCode k) {
        InputFeed::Key(k, true);
        Frames();
        InputFeed::Key(k, false);
        Frames();
    }
    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEndsWithReturn) {
    Type("x");  // not focused: ignored
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());
    ClickAt({200, 140});
    EXPECT_TRUE(field->isFocused());
    Type("Буксир");
    EXPECT_EQ(field->text(), "Буксир");
    EXPECT_EQ(label->text(), "Буксир");
    EXPECT_FALSE(hint->enabled());
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Букси");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // The six letters came in one feed and raise one change. The ignored "x" and the click leave
    // no entry.
    EXPECT_EQ(Join(log), "change:Буксир change:Букси end:Букси");
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    field->set_characterLimit(4);
    ClickAt({200, 140});
    Type("Ёжик на барже");
    // Each of these letters takes two bytes in UTF-8, so a limit counted in bytes would keep only
    // two of them.
    EXPECT_EQ(field->text(), "Ёжик");
    field->set_text("длинное имя");  // from code: limited too, and reported
    EXPECT_EQ(field->text(), "длин");
    EXPECT_EQ(log.back(), "change:длин");
    field->SetTextWithoutNotify("аб");
    EXPECT_EQ(log.back(), "change:длин");
    EXPECT_EQ(label->text(), "аб");
}

TEST_F(InputFieldTest, EscapeRestoresAndPressingElsewhereEnds) {
    field->set_text("Tug");
    ClickAt({200, 140});
    Type(" One");
    Key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "Tug");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log.back(), "end:Tug");

    ClickAt({200, 140});
    // Text goes in at the end after a click: "Tug" becomes "Tugs".
    Type("s");
    ClickAt({900, 900});  // a press away from the field ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log.back(), "end:Tugs");
}

TEST_F(InputFieldTest, ContentTypesFilterTyping) {
    field->contentType = InputField::ContentType::IntegerNumber;
    ClickAt({200, 140});
    // The letter is dropped, and so is the second minus, as it does not stand at the front.
    Type("-12a3-");
    EXPECT_EQ(field->text(), "-123");
    field->set_text("");
    field->contentType = InputField::ContentType::Password;
    // No new click is needed, as the field kept its focus while its text and type changed.
    Type("sEcr");
    EXPECT_EQ(field->text(), "sEcr");
    EXPECT_EQ(label->text(), "****");
    field->set_interactable(false);
    Type("zz");
    EXPECT_EQ(field->text(), "sEcr");
}

}  // namespace
