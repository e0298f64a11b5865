/*
 * Presses and releases one on-screen button by direct calls and by its key, and checks the pressed
 * flag, the height of its face and the events it sends. The fixture's listeners count those
 * events, and the counters are cleared once the button has settled. Time scale is shared by all of
 * it: a press at a scale other than 1 changes the button but sends nothing until the scale is 1
 * again. Tests that change the scale therefore set it back and step a frame.
 */
#include "ui/ButtonV2.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/HudRig.h"

using namespace engine;
using rivertow::ButtonV2;

namespace {

class ButtonV2Test : public hudtest::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        GameObject* go = Rect("Throttle", nullptr, {200, 200});
        // Kept off until face, key and listeners are in place, because the button records the
        // face's resting place, y = 20, as its startPosition.
        go->SetActive(false);
        face = AddImage("Face", go->transform(), {180, 160}, {0, 20});
        button = go->AddComponent<ButtonV2>();
        button->MovedButton = face;
        button->TimeAnimation = 0.1f;
        button->key = KeyCode::W;
        button->onDown.AddListener(Delegate<>([this] { ++downs; }));
        button->onUp.AddListener(Delegate<>([this] { ++ups; }));
        go->SetActive(true);
        Step(2);  // the first frame at time scale 1 re-sends the released state
        // Drops whatever the settling frames sent, so each test counts from zero.
        downs = ups = 0;
    }
    float FaceY() const { return RectTransform::Of(face->gameObject())->anchoredPosition().y; }

    Image* face = nullptr;
    ButtonV2* button = nullptr;
    int downs = 0, ups = 0;
};

TEST_F(ButtonV2Test, PressAndReleaseMoveTheFaceAndSendEvents) {
    EXPECT_FLOAT_EQ(button->startPosition.y, 20);
    button->Down();
    EXPECT_TRUE(button->isPressed);
    EXPECT_EQ(downs, 1);
    // Twice the 0.1 s animation, so the face has arrived: 20 at rest, 0 when pressed.
    Wait(0.2f);
    EXPECT_NEAR(FaceY(), 0, 1e-4);
    button->Up();
    EXPECT_FALSE(button->isPressed);
    EXPECT_EQ(ups, 1);
    Wait(0.2f);
    EXPECT_NEAR(FaceY(), 20, 1e-4);
}

TEST_F(ButtonV2Test, PressWhileTimeStoppedMovesButSendsOnResume) {
    Time::set_timeScale(0);
    button->Down();
    EXPECT_EQ(downs, 0);
    Wait(0.2f);
    EXPECT_NEAR(FaceY(), 0, 1e-4);  // the face moves on real time
    Step(5);
    EXPECT_EQ(downs, 0);
    Time::set_timeScale(1);
    Step(1);
    EXPECT_EQ(downs, 1);  // re-sent once when time runs again
    Step(5);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
}

TEST_F(ButtonV2Test, HoldButtonsTableOfTimeScales) {
    struct Case {
        float scale;
        int downs, ups;
    } cases[] = {{1.0f, 1, 1}, {0.0f, 0, 0}, {0.5f, 0, 0}, {2.0f, 0, 0}};
    // Both 0.5 and 2 send nothing, so the condition is a scale of exactly 1, not merely a running
    // clock.
    for (const auto& c : cases) {
        downs = ups = 0;
        Time::set_timeScale(c.scale);
        button->Down();
        button->Up();
        EXPECT_EQ(downs, c.downs) << c.scale;
        EXPECT_EQ(ups, c.ups) << c.scale;
        Time::set_timeScale(1);
        // Lets anything held back go out now, before the next row clears the counters; otherwise
        // it could be counted there.
        Step(1);
    }
}

TEST_F(ButtonV2Test, DisablingAHeldButtonReleasesItAndGreysIt) {
    button->DisabledColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->NormalColor = Color(0, 1, 0, 1);
    button->Down();
    button->set_Interacteble(false);
    // A held button must send its release when disabled, or whatever listens would go on as if it
    // were still pressed.
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(button->isPressed);
    EXPECT_EQ(face->color(), button->DisabledColor);
    button->Down();  // ignored while disabled
    EXPECT_EQ(downs, 1);
    button->set_Interacteble(true);
    EXPECT_EQ(face->color(), button->NormalColor);
    EXPECT_EQ(downs, 1);  // no new press
}

TEST_F(ButtonV2Test, LongFrameGapReleasesEvenWhenNotHeld) {
    // A single frame of half a second. The release is sent although nothing was pressed, and the
    // three normal frames after it do not repeat it.
    eng->Frame(0.5f);
    EXPECT_EQ(ups, 1);
    EXPECT_NEAR(FaceY(), 20, 1e-4);
    Step(3);
    EXPECT_EQ(ups, 1);
}

TEST_F(ButtonV2Test, ItsKeyWorksTheButton) {
    InputFeed::Key(KeyCode::W, true);
    Step(1);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(button->isPressed);
    InputFeed::Key(KeyCode::W, false);
    Step(1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(button->isPressed);
}

}  // namespace

namespace {

// A key already down when the button appears, or when it was refused, still presses it.
TEST_F(ButtonV2Test, AKeyHeldBeforeTheButtonCouldTakeItPressesIt) {
    button->set_Interacteble(false);
    Step(1);
    // Clears any event caused by the disabling itself, so the count of presses starts with the
    // key.
    downs = ups = 0;
    InputFeed::Key(KeyCode::W, true);  // held while the button refuses presses
    Step(5);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(button->isPressed);
    button->set_Interacteble(true);
    Step(2);
    EXPECT_EQ(downs, 1) << "the held key counts once the button takes presses";
    EXPECT_TRUE(button->isPressed);
    Step(10);
    EXPECT_EQ(downs, 1) << "held, not repeated";
    // The release is measured against the count just before it, so ups sent earlier in the test do
    // not matter.
    const int upsBefore = ups;
    InputFeed::Key(KeyCode::W, false);
    Step(1);
    EXPECT_EQ(ups, upsBefore + 1);
    EXPECT_FALSE(button->isPressed);
}

TEST_F(ButtonV2Test, AKeyHeldWhileTheButtonIsCreatedPressesIt) {
    InputFeed::Key(KeyCode::W, true);
    // This step lets the key go down a frame before the new button exists, so the button has to
    // notice a held key and not the moment of pressing.
    Step(1);
    GameObject* go = Rect("Late", nullptr, {200, 200});
    auto* late = go->AddComponent<ButtonV2>();
    late->key = KeyCode::W;
    int lateDowns = 0;
    late->onDown.AddListener(Delegate<>([&] { ++lateDowns; }));
    Step(3);
    EXPECT_TRUE(late->isPressed);
    // At least one, not exactly one: this button's settling frames are part of the count, and its
    // first frame may send the state again.
    EXPECT_GE(lateDowns, 1);
    InputFeed::Key(KeyCode::W, false);
    Step(1);
    EXPECT_FALSE(late->isPressed);
}

}  // namespace
