// A label shows its term in the current language; a scene call gives it another term (as a
// tutorial slide does for its shared pop-up), and a term the language lacks keeps the
// scene's own words.
#include "ui/LocalizedText.h"

#include "platform/Localization.h"
#include "platform/ui/Text.h"
#include "support/EngineRig.h"

namespace {

class LocalizedTextTest : public rigs::RigTest<rigs::EngineRig> {
  protected:
    void SetUp() override {
        rigs::EngineSetup s;
        s.clearLocalization = true;
        StartEngine(s);
        ASSERT_TRUE(engine::Localization::Load(RIVERTOW_DATA_DIR));
        ASSERT_TRUE(engine::Localization::SetLanguage("en"));
    }
};

TEST_F(LocalizedTextTest, ASceneCallSwitchesTheTermAndTheLanguageStillApplies) {
    auto* go = engine::GameObject::Create("Label");
    go->SetActive(false);
    auto* text = go->AddComponent<engine::Text>();
    text->set_text("Scene words");
    auto* label = go->AddComponent<rivertow::LocalizedText>();
    label->term = "ui_ok";
    go->SetActive(true);
    Step();
    EXPECT_EQ(text->text(), "OK");

    struct Case {
        const char* term;
        const char* shown;
    };
    const Case cases[] = {{"tutorial_next", "Next"}, {"no_such_term", "Scene words"}, {"", "Scene words"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        engine::SceneCall call{label, "SetTerm", engine::CallArg(std::string(c.term)), true};
        ASSERT_TRUE(call.Invoke());
        EXPECT_EQ(text->text(), c.shown) << "at once, not a frame later";
    }
    label->SetTerm("tutorial_next");
    engine::Localization::SetLanguage("ru");
    Step();
    EXPECT_EQ(text->text(), "Далее");
}

}  // namespace
