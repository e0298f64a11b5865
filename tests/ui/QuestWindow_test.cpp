// The yes/no dialog: yes runs the kept action once, no runs nothing, and no later opening of
// the dialog ever runs the action of an earlier question.
#include "ui/QuestWindow.h"

#include "support/WindowsRig.h"
#include "ui/WindowButton.h"

namespace uitest {
namespace {

class QuestWindowTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        MakeStore();
        tree = std::make_unique<TreeBuilder>();
        tree->Add({"QuestWindow", false, true});
        tree->Add({"General", true});
        engine::GameObject* dialog = tree->Object("QuestWindow");
        quest = dialog->AddComponent<rivertow::QuestWindow>();
        quest->OpenButton = Button(dialog, "Open", rivertow::WindowButton::WindowTypeButton::Open);
        quest->CloseButton = Button(dialog, "Close", rivertow::WindowButton::WindowTypeButton::close);
        tree->general->MyAwake();
        quest->Init();
    }
    rivertow::WindowButton* Button(engine::GameObject* parent, const std::string& name,
                                   rivertow::WindowButton::WindowTypeButton type) {
        auto* b =
            engine::GameObject::Create(name, parent->transform())->AddComponent<rivertow::WindowButton>();
        b->WindowName = "QuestWindow";
        b->type = type;
        b->Init(tree->general);
        return b;
    }
    std::unique_ptr<TreeBuilder> tree;
    rivertow::QuestWindow* quest = nullptr;
};

TEST_F(QuestWindowTest, YesRunsTheActionOnceAndCloses) {
    EXPECT_EQ(rivertow::QuestWindow::instance(), quest);
    int bought = 0;
    quest->Open([&] { ++bought; });
    EXPECT_TRUE(tree->Shown("QuestWindow"));
    quest->Yes();
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(tree->Shown("QuestWindow"));
    quest->Yes();  // nothing kept any more: only closes
    EXPECT_EQ(bought, 1);
}

TEST_F(QuestWindowTest, NoAndOtherClosesForgetTheAction) {
    int bought = 0;
    quest->Open([&] { ++bought; });
    quest->No();
    EXPECT_FALSE(tree->Shown("QuestWindow"));
    // The dialog opened again without a question (a window button): yes buys nothing.
    tree->general->openWindow("QuestWindow", false);
    quest->Yes();
    EXPECT_EQ(bought, 0);

    quest->Open([&] { ++bought; });
    tree->general->closeAll(false);  // closed by another window's opening
    tree->general->openWindow("QuestWindow", false);
    quest->Yes();
    EXPECT_EQ(bought, 0);
}

}  // namespace
}  // namespace uitest
