#include "voyage/ControlPanelAnimator.h"

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "support/HudRig.h"
#include "ui/ButtonV2.h"

using namespace engine;
using rivertow::ButtonV2;
using rivertow::ControlPanelAnimator;
using rivertow::DataManager;

namespace {

constexpr float kPanelX = 30;
constexpr float kPanelWidth = 400;
constexpr float kFaceY = 20;

// A 400-wide panel at x 30 with two hold buttons whose faces sit 20 units up; the panel
// slides in over 0.5 s and the faces rise over 0.25 s, both linear so the midpoints are known.
class ControlPanelAnimatorTest : public hudtest::HudFixture {
  protected:
    ControlPanelAnimator* Build(ControlPanelAnimator::Aligment side, bool noShowInTutorial = false) {
        GameObject* go = Rect("Panel", nullptr, {kPanelWidth, 300}, {kPanelX, 0});
        go->SetActive(false);
        panel = RectTransform::Of(go);
        for (int i = 0; i < 2; ++i) {
            GameObject* b = Rect("Button" + std::to_string(i), go->transform(), {150, 150}, {i * 180.0f, 0});
            faces[i] = AddImage("Face", b->transform(), {140, 120}, {0, kFaceY});
            buttons[i] = b->AddComponent<ButtonV2>();
            buttons[i]->MovedButton = faces[i];
            buttons[i]->TimeAnimation = 0.05f;
            buttons[i]->onDown.AddListener(Delegate<>([this] { ++downs; }));
        }
        anim = go->AddComponent<ControlPanelAnimator>();
        anim->Panel = panel;
        anim->buttons = {buttons[0], buttons[1]};
        anim->aligment = side;
        anim->isNoShowInTutorial = noShowInTutorial;
        anim->AnimTime = 0.5f;
        anim->AnimType = Ease::Linear;
        anim->AnimTimeButtons = 0.25f;
        anim->AnimTypeButtons = Ease::Linear;
        go->SetActive(true);
        return anim;
    }
    float PanelX() const { return panel->anchoredPosition().x; }
    float FaceY(int i) const { return RectTransform::Of(faces[i]->gameObject())->anchoredPosition().y; }

    RectTransform* panel = nullptr;
    Image* faces[2] = {};
    ButtonV2* buttons[2] = {};
    ControlPanelAnimator* anim = nullptr;
    int downs = 0;
};

// The panel starts one width off its side, arrives after AnimTime of game time, and only then
// do the faces rise, over AnimTimeButtons, to where they were laid out.
TEST_F(ControlPanelAnimatorTest, SlidesInFromEachSideThenRaisesTheButtons) {
    struct Case {
        ControlPanelAnimator::Aligment side;
        float outX;
    };
    const Case cases[] = {{ControlPanelAnimator::Aligment::Left, kPanelX - kPanelWidth},
                          {ControlPanelAnimator::Aligment::Right, kPanelX + kPanelWidth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        Build(c.side);
        const float perFrame = kPanelWidth * kFrame / 0.5f;
        Step(1);
        EXPECT_FLOAT_EQ(anim->startPosition, kPanelX);
        EXPECT_NEAR(PanelX(), c.outX, perFrame + 1e-3f);
        EXPECT_FLOAT_EQ(anim->stratPositionButtons.at(0), kFaceY);
        EXPECT_FLOAT_EQ(anim->stratPositionButtons.at(1), kFaceY);

        // Half way: half way across, faces still down although each button has re-sent its
        // released state on its first running frame.
        Step(14);
        EXPECT_NEAR(PanelX(), (c.outX + kPanelX) / 2, perFrame + 1e-3f);
        EXPECT_TRUE(anim->buttonsHeld());
        EXPECT_FLOAT_EQ(FaceY(0), 0);
        EXPECT_FLOAT_EQ(FaceY(1), 0);

        // Arrived: the faces start rising and are half way up 0.125 s later.
        Step(16);
        EXPECT_FLOAT_EQ(PanelX(), kPanelX);
        EXPECT_FALSE(anim->buttonsHeld());
        Step(7);
        EXPECT_NEAR(FaceY(0), kFaceY / 2, kFaceY * kFrame / 0.25f + 1e-3f);
        Step(10);
        EXPECT_FLOAT_EQ(FaceY(0), kFaceY);
        EXPECT_FLOAT_EQ(FaceY(1), kFaceY);

        Object::DestroyImmediate(panel->gameObject());
        Step(1);
    }
}

// Game time drives the slide: a window that stops time leaves the panel where it is.
TEST_F(ControlPanelAnimatorTest, StandsStillWhileTimeIsStopped) {
    Build(ControlPanelAnimator::Aligment::Left);
    Step(1);
    const float x = PanelX();
    Time::set_timeScale(0);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(PanelX(), x);
    EXPECT_FLOAT_EQ(FaceY(0), 0);
    Time::set_timeScale(1);
    Wait(0.55f);
    EXPECT_FLOAT_EQ(PanelX(), kPanelX);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(FaceY(0), kFaceY);
}

// A button held down while the panel comes in still drives the tug: only its face is kept down.
TEST_F(ControlPanelAnimatorTest, ButtonsWorkWhileThePanelSlides) {
    Build(ControlPanelAnimator::Aligment::Left);
    Step(2);
    buttons[0]->Down();
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(buttons[0]->isPressed);
}

class ControlPanelTutorialTest : public ControlPanelAnimatorTest {
  protected:
    void MakeStore(bool tutorialRuns) {
        GameObject* go = GameObject::Create("Store");
        go->SetActive(false);
        store = go->AddComponent<DataManager>();
        store->dataFile = "";
        go->SetActive(true);
        Step(1);
        store->Tutorial.Branches.resize(1);
        store->Tutorial.Branches[0].isComplited = !tutorialRuns;
    }
    DataManager* store = nullptr;
};

TEST_F(ControlPanelTutorialTest, StaysOutWhileTheMainTutorialRunsUntilShown) {
    MakeStore(true);
    Build(ControlPanelAnimator::Aligment::Left, true);
    Wait(1.0f);
    EXPECT_EQ(anim->_data, store);
    EXPECT_FALSE(anim->isShown());
    EXPECT_FLOAT_EQ(PanelX(), kPanelX - kPanelWidth);
    EXPECT_FLOAT_EQ(FaceY(0), 0);

    anim->Show();  // the tutorial's cue
    Wait(0.85f);
    EXPECT_FLOAT_EQ(PanelX(), kPanelX);
    EXPECT_FLOAT_EQ(FaceY(0), kFaceY);
}

TEST_F(ControlPanelTutorialTest, ShowsByItselfOnceTheTutorialIsDone) {
    MakeStore(false);
    Build(ControlPanelAnimator::Aligment::Right, true);
    Wait(0.85f);
    EXPECT_TRUE(anim->isShown());
    EXPECT_FLOAT_EQ(PanelX(), kPanelX);
    EXPECT_FLOAT_EQ(FaceY(1), kFaceY);
}

// With no store in the scene the tutorial check cannot pass: the panel waits for Show().
TEST_F(ControlPanelTutorialTest, WithoutAStoreWaitsForShow) {
    Build(ControlPanelAnimator::Aligment::Left, true);
    Wait(1.0f);
    EXPECT_FALSE(anim->isShown());
    EXPECT_FLOAT_EQ(PanelX(), kPanelX - kPanelWidth);
}

// The HUD prefab: the control panel comes in from the left with the throttle and turbo faces.
TEST_F(ControlPanelAnimatorTest, HudPanelSlidesInWithItsHoldButtons) {
    GameObject* hud = Engine::Get().Instantiate("voyage/Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(Log::CapturedContains("", LogLevel::Error));
    Transform* t = hud->transform()->Find("HudCanvas/ControlPanel");
    ASSERT_NE(t, nullptr);
    auto* a = t->gameObject()->GetComponent<ControlPanelAnimator>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->buttons.size(), 2u);
    ASSERT_NE(a->buttons[0].get(), nullptr);
    ASSERT_NE(a->buttons[1].get(), nullptr);
    EXPECT_EQ(a->buttons[0]->gameObject()->name(), "ForceButton");
    RectTransform* p = a->Panel.get();
    ASSERT_NE(p, nullptr);
    Step(1);
    const float width = p->rect().width;
    ASSERT_GT(width, 0);
    EXPECT_LT(p->anchoredPosition().x, a->startPosition - 0.8f * width);  // off to the left
    Wait(a->AnimTime + a->AnimTimeButtons + 0.1f);
    EXPECT_NEAR(p->anchoredPosition().x, a->startPosition, 1e-3f);
    for (std::size_t i = 0; i < a->buttons.size(); ++i) {
        RectTransform* face = RectTransform::Of(a->buttons[i]->MovedButton->gameObject());
        EXPECT_NEAR(face->anchoredPosition().y, a->stratPositionButtons[i], 1e-3f);
        EXPECT_GT(a->stratPositionButtons[i], 0);
    }
}

}  // namespace
