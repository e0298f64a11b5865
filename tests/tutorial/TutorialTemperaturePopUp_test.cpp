// The voyage's engine-temperature lessons in the real scene: each stops the game and tells its
// story in the captain's big pop-up, which plays in on real time, shows that lesson's words and
// closes the lesson (and its branch) from its own button.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "simulation/ShipController.h"
#include "support/GameplayRig.h"
#include "tutorial/TutorialController.h"

namespace {

// The fixture adds the English words to the gameplay rig, so the text a lesson shows can be
// compared with the translation of its term.
class TutorialTemperaturePopUpTest : public rigs::RigTest<voyagescene::GameplayRig> {
  protected:
    void SetUp() override {
        rigs::RigTest<voyagescene::GameplayRig>::SetUp();
        ASSERT_TRUE(engine::Localization::Load(RIVERTOW_DATA_DIR));
        ASSERT_TRUE(engine::Localization::SetLanguage("en"));
    }
    // The language table is reached through static calls and is not part of a test object, so it
    // is cleared here to keep it from later tests.
    void TearDown() override {
        engine::Localization::Clear();
        rigs::RigTest<voyagescene::GameplayRig>::TearDown();
    }
};

TEST_F(TutorialTemperaturePopUpTest, EachLessonTellsItsOwnWordsInThePopUpAndItsButtonEndsTheBranch) {
    struct Case {
        int branch;
        const char* term;
    };
    for (const Case c : {Case{9, "tutorial_voyage_cold"}, Case{10, "tutorial_voyage_heat"}}) {
        SCOPED_TRACE(c.term);
        StartGameplay(31);
        // The saved branch is rewound before the scene loads. A CurSlideClose of -1 means that no
        // slide has closed yet; closing slide 0 makes it 0.
        auto& saved = data->Tutorial.Branches.at(c.branch);
        saved.isComplited = false;
        saved.CurSlideOpen = 0;
        saved.CurSlideClose = -1;
        ASSERT_TRUE(engine::SceneManager::LoadScene("Gameplay"));
        rivertow::ShipController* tug = nullptr;
        // Each poll looks the ship up again and checks it for null before reading isInit. A
        // negative result ends the test here, before the controller's instance is used below.
        ASSERT_GE(StepUntil(
                      [&] {
                          return (tug = engine::FindObjectOfType<rivertow::ShipController>()) &&
                                 tug->isInit && rivertow::TutorialController::instance;
                      },
                      600),
                  0);
        auto& branch = rivertow::TutorialController::instance->Branches.at(c.branch);
        // With a single slide, one close is enough to complete the branch, which the last check of
        // the pass relies on.
        ASSERT_EQ(branch.Slides.size(), 1u);
        rivertow::TutorialSlide& slide = branch.Slides[0];
        engine::GameObject* tutorial = engine::GameObject::Find("Tutorial");
        ASSERT_NE(tutorial, nullptr);
        // Searching down from the Tutorial transform finds the pop-up even though it is still
        // inactive.
        engine::Transform* found = tutorial->transform()->Find("TutorialCanvas/PopUpBig");
        ASSERT_NE(found, nullptr);
        engine::GameObject* pop = found->gameObject();
        EXPECT_FALSE(pop->activeSelf());

        // Opened directly, so the test need not bring the engine to the lesson's temperature.
        slide.OpenNow();
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the lesson stops the voyage";
        Seconds(2.5f);  // the pop-up plays in on real time
        ASSERT_TRUE(pop->activeSelf());
        // The expected text is looked up by term, so rewording a translation does not break the
        // test.
        EXPECT_EQ(engine::GameObject::Find("Tutorial/TutorialCanvas/PopUpBig/TextArea/Text")
                      ->GetComponent<engine::Text>()
                      ->text(),
                  engine::Localization::Translate(c.term));
        ASSERT_TRUE(engine::GameObject::Find("Tutorial/TutorialCanvas/PopUpBig/Next")->activeInHierarchy());

        ClickPath("Tutorial/TutorialCanvas/PopUpBig/Next");
        Seconds(2);
        EXPECT_FALSE(pop->activeSelf()) << "the pop-up plays out";
        EXPECT_EQ(engine::Time::timeScale(), 1) << "the voyage goes on";
        EXPECT_TRUE(data->Tutorial.Branches.at(c.branch).isComplited);
    }
}

}  // namespace
