// The big pop-up: bars, then character, then text, then its button; the reverse on close; on
// real time, so a slide that stops the game does not freeze it; the camera steps.
#include "tutorial/TutorialPopUpBig.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineRig.h"

namespace {

using rivertow::TutorialPopUpBig;

class TutorialPopUpBigTest : public rigs::RigTest<rigs::EngineRig> {
  protected:
    void SetUp() override {
        StartEngine();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        root = Rect("PopUpBig", canvas);
        root->SetActive(false);
        pop = root->AddComponent<TutorialPopUpBig>();
        character = engine::RectTransform::Of(Rect("Character", root));
        text = engine::RectTransform::Of(Rect("Text", root));
        group = text->gameObject()->AddComponent<engine::CanvasGroup>();
        up = engine::RectTransform::Of(Rect("LineUp", root));
        down = engine::RectTransform::Of(Rect("LineDown", root));
        button = Rect("Next", root);
        // The closed pose of the scene: bars off the screen, character aside, text shrunk.
        character->set_anchoredPosition({-300, 0});
        text->transform()->set_localScale({0, 0, 0});
        group->set_alpha(0);
        up->set_anchoredPosition({0, 220});
        down->set_anchoredPosition({0, -220});
        button->SetActive(false);
        pop->m_Character = character;
        pop->m_TextArea = text;
        pop->m_CanvasGroupText = group;
        pop->m_LineUp = up;
        pop->m_LineDown = down;
        pop->m_Buttom = button;
        pop->m_TimeDelay = 0.5f;
        pop->m_TimeShowLine = 0.5f;
        pop->m_TimeShowCharacter = 0.5f;
        pop->m_TimeShowText = 0.5f;
    }
    static engine::GameObject* Rect(const std::string& name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        go->AddComponent<engine::RectTransform>();
        return go;
    }
    // Frames to `seconds` after the call (frames of 1/50 s land on the step bounds).
    void At(float seconds) {
        const int target = static_cast<int>(seconds * 50 + 0.5f);
        Step(target - done, 0.02f);
        done = target;
    }
    int done = 0;
    engine::GameObject* root = nullptr;
    TutorialPopUpBig* pop = nullptr;
    engine::RectTransform *character = nullptr, *text = nullptr, *up = nullptr, *down = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* button = nullptr;
};

TEST_F(TutorialPopUpBigTest, OpensInStepsOnRealTimeWhileTheGameIsStopped) {
    engine::Time::set_timeScale(0);  // the slide that shows it stops the game
    pop->AnimationOpen();
    EXPECT_TRUE(root->activeSelf()) << "a hidden pop-up shows itself to open";
    // Each step starts when the one before has ended: a piece checked just before its own
    // step has not moved at all, one checked just before the next step is nearly there.
    struct Check {
        float at;
        float lineUp, character, scale;  // where each piece is
        float tolerance;                 // how near (pieces still moving)
        bool button;
    };
    const Check checks[] = {
        {0.48f, 220, -300, 0, 0, false},  // the delay: nothing moved yet
        {0.98f, 0, -300, 0, 4, false},    // bars nearly in, character not started
        {1.48f, 0, 300, 0, 8, false},     // character nearly in, text not started
        {2.04f, 0, 300, 1, 0.01f, true},  // text shown, then the button
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << " s");
        At(c.at);
        EXPECT_NEAR(up->anchoredPosition().y, c.lineUp, c.tolerance + 0.01f);
        EXPECT_NEAR(down->anchoredPosition().y, -c.lineUp, c.tolerance + 0.01f);
        EXPECT_NEAR(character->anchoredPosition().x, c.character, c.tolerance + 0.01f);
        EXPECT_NEAR(text->transform()->localScale().x, c.scale, 0.01f);
        EXPECT_NEAR(group->alpha(), c.scale, 0.01f);
        EXPECT_EQ(button->activeSelf(), c.button);
    }
    engine::Time::set_timeScale(1);
}

TEST_F(TutorialPopUpBigTest, ClosesInReverseAndHidesItselfAndItsButton) {
    pop->AnimationOpen();
    At(2.1f);
    ASSERT_TRUE(button->activeSelf());
    done = 0;
    pop->AnimationClose();
    At(0.48f);
    EXPECT_LT(group->alpha(), 0.1f) << "the text goes first";
    EXPECT_NEAR(character->anchoredPosition().x, 300, 0.01f);
    At(0.98f);
    EXPECT_NEAR(group->alpha(), 0, 1e-3f);
    EXPECT_LT(character->anchoredPosition().x, -290) << "then the character";
    EXPECT_NEAR(up->anchoredPosition().y, 0, 0.01f) << "bars last";
    EXPECT_TRUE(root->activeSelf());
    At(1.54f);
    EXPECT_NEAR(up->anchoredPosition().y, 220, 0.01f);
    EXPECT_NEAR(down->anchoredPosition().y, -220, 0.01f);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(TutorialPopUpBigTest, AnOpenCutShortByACloseNeverShowsItsButton) {
    pop->AnimationOpen();
    At(1.2f);
    pop->AnimationClose();
    At(6);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(root->activeSelf());
    // And opening again plays from where the close left everything.
    done = 0;
    pop->AnimationOpen();
    At(2.04f);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_NEAR(character->anchoredPosition().x, 300, 0.5f);
}

TEST_F(TutorialPopUpBigTest, APieceTheSceneLeftOutKeepsItsTimeInTheSequence) {
    pop->m_Character = {};
    pop->AnimationOpen();
    At(1.4f);
    EXPECT_NEAR(group->alpha(), 0, 1e-3f) << "the text still waits for the character's turn";
    At(2.04f);
    EXPECT_NEAR(group->alpha(), 1, 1e-3f);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(TutorialPopUpBigTest, CameraStepsMoveTheTargetAndABadIndexIsRefused) {
    auto* target = engine::GameObject::Create("CameraTarget");
    target->transform()->set_position({0, 0, -10});
    pop->m_TargetMove = target;
    pop->m_StepsMove = {{1.0f, {4, 2, -10}}, {0.5f, {-3, 1, -10}}};
    pop->m_BoolMove = true;
    engine::Time::set_timeScale(0);
    pop->AnimationOpen();  // the first step starts with the sequence
    At(0.5f);
    const float x = target->transform()->position().x;
    EXPECT_GT(x, 2.6f) << "ease out: most of the way in half the time";
    EXPECT_LT(x, 4);
    At(1.02f);
    EXPECT_NEAR(target->transform()->position().x, 4, 1e-3f);
    EXPECT_NEAR(target->transform()->position().y, 2, 1e-3f);

    pop->MoveToPos(1);
    At(1.3f);
    pop->MoveToPos(7);  // no such step: logged, and the running move is left alone
    EXPECT_NE(Complaints(engine::LogLevel::Error).find("no camera step 7"), std::string::npos);
    At(1.6f);
    EXPECT_NEAR(target->transform()->position().x, -3, 1e-3f);
    engine::Time::set_timeScale(1);
}

}  // namespace
