// The tutorial's ready-made pieces placed as a scene places them (prefab instances with their
// links given in "fields"): each does its job as shipped.
#include <gtest/gtest.h>

#include "core/JStick_controller.h"
#include "platform/Localization.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SceneRig.h"
#include "tutorial/TutorialBlackout.h"
#include "tutorial/TutorialPopUpBig.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Target", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300],
                                       "sizeDelta": [300, 140]}]},
    {"name": "JStick", "components": [{"type": "RectTransform"}, {"type": "JStick_controller"}]},
    {"prefab": "tutorial/Blackout", "name": "Blackout", "fields": {"TutorialBlackout": {"m_Steps": [
      {"ArrowObject": "Canvas/ArrowTutor:RectTransform", "Target": "Canvas/Target:RectTransform"}]}}},
    {"prefab": "tutorial/ArrowTutor", "name": "ArrowTutor", "active": false},
    {"prefab": "tutorial/Arrow", "name": "Arrow", "rotation": 90},
    {"prefab": "tutorial/ArrowJStick", "name": "ArrowJStick",
     "fields": {"TutorialArrowJStick": {"m_JStick": "Canvas/JStick:JStick_controller"}}},
    {"prefab": "tutorial/TapToContinue", "name": "Tap"},
    {"prefab": "tutorial/PopUpBig", "name": "PopUpBig"}
  ]}
]})";

class TutorialPrefabsTest : public rigs::RigTest<rigs::SceneRig> {
  protected:
    void SetUp() override {
        rigs::EngineSetup s;
        s.clearLocalization = true;  // and cleared again at the end
        StartEngine(s);
        ASSERT_TRUE(engine::Localization::Load(RIVERTOW_DATA_DIR));
        ASSERT_TRUE(engine::Localization::SetLanguage("ru"));
        std::vector<engine::GameObject*> roots;
        ASSERT_TRUE(engine::SceneLoader::Build(engine::Json::parse(kScene)["objects"], "pieces",
                                               eng->activeScene(), nullptr, roots))
            << Complaints();
        for (auto* r : roots) eng->awakeAndEnable(r);
        canvas = engine::GameObject::Find("Canvas")->transform();
        Step();
    }
    engine::GameObject* Child(const std::string& path) const {
        engine::Transform* t = canvas->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    engine::Transform* canvas = nullptr;
};

TEST_F(TutorialPrefabsTest, ThePiecesWorkAsPlacedByAScene) {
    // The arrow turned to the left shows the picture drawn pointing left, upright.
    auto* icon = Child("Arrow/Icon")->GetComponent<engine::Image>();
    ASSERT_NE(icon->sprite(), nullptr);
    EXPECT_EQ(icon->sprite()->name(), "tutorial/arrow_90");
    EXPECT_NEAR(icon->transform()->angle(), 0, 1e-3f);

    // Showing the double arrow lights its step.
    auto* blackout = Child("Blackout")->GetComponent<rivertow::TutorialBlackout>();
    Child("ArrowTutor")->SetActive(true);
    Step();
    EXPECT_EQ(blackout->currentStep(), 0);

    // The joystick hint listens to the scene's joystick it was linked to.
    auto* stick = Child("JStick")->GetComponent<rivertow::JStick_controller>();
    EXPECT_EQ(stick->OnMoveDeltaAbs.listenerCount(), 1u);

    // The pop-up plays in on real time while the game is stopped, its text in the player's
    // language, and its own button closes it.
    engine::GameObject* pop = Child("PopUpBig");
    EXPECT_FALSE(pop->activeSelf()) << "hidden until a slide opens it";
    engine::Time::set_timeScale(0);
    engine::SceneCall open{pop->GetComponent<rivertow::TutorialPopUpBig>(), "AnimationOpen"};
    ASSERT_TRUE(open.Invoke());
    EXPECT_EQ(Child("PopUpBig/TextArea/Text")->GetComponent<engine::Text>()->text(),
              "Добро пожаловать на борт, капитан! Я покажу, как возят грузы по реке.");
    Seconds(2);
    ASSERT_TRUE(Child("PopUpBig/Next")->activeSelf());
    ClickPath("Canvas/PopUpBig/Next");
    EXPECT_FALSE(Child("Tap")->activeSelf()) << "the tap hint goes at the first press";
    Seconds(2);
    EXPECT_FALSE(pop->activeSelf());
    engine::Time::set_timeScale(1);
}

}  // namespace
