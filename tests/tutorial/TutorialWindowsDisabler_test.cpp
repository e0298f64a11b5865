// A hint with the window disabler goes at the first press of the primary pointer.
#include "tutorial/TutorialWindowsDisabler.h"

#include "platform/input/Input.h"
#include "support/EngineRig.h"

namespace {

class TutorialWindowsDisablerTest : public rigs::RigTest<rigs::EngineRig> {
  protected:
    void SetUp() override { StartEngine(); }
};

TEST_F(TutorialWindowsDisablerTest, TheFirstPressHidesItAndNothingElseDoes) {
    using engine::InputFeed;
    using engine::TouchPhase;
    struct Case {
        const char* name;
        std::function<void()> before;  // input from earlier frames
        std::function<void()> now;     // input of the frame checked
        bool hidden;
    };
    const Case cases[] = {
        {"mouse press", [] {}, [] { InputFeed::MouseButton(0, true); }, true},
        {"finger down", [] {},
         [] {
             InputFeed::Touch(0, TouchPhase::Began, {300, 400});
         },
         true},
        {"right button", [] {}, [] { InputFeed::MouseButton(1, true); }, false},
        {"pointer moved", [] {},
         [] {
             InputFeed::MouseMove({500, 500});
         },
         false},
        // A press that began before the hint was shown is not a new press.
        {"button held from before", [] { InputFeed::MouseButton(0, true); }, [] {}, false},
        {"finger dragged from before",
         [] {
             InputFeed::Touch(0, TouchPhase::Began, {300, 400});
         },
         [] {
             InputFeed::Touch(0, TouchPhase::Moved, {320, 420});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StopEngine();
        StartEngine();
        c.before();
        Step();
        auto* hint = engine::GameObject::Create("Hint");
        hint->AddComponent<rivertow::TutorialWindowsDisabler>();
        Step();
        ASSERT_TRUE(hint->activeSelf());
        c.now();
        Step();
        EXPECT_EQ(!hint->activeSelf(), c.hidden);
    }
}

}  // namespace
