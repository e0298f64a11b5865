/*
 * Feeds made-up device events through InputFeed, advances the engine a frame and checks what Input
 * reports. Fed events take effect when the next frame runs, so the tests follow the order feed,
 * Frame, query, and a query made before Frame still sees the old state. Edges such as a press, a
 * wheel turn or typed text last one frame, while held keys, positions and sensor readings carry
 * over. The fixture builds a new Engine for each of its tests. The last two tests stand outside it
 * and check calls made with no engine and the table of key names.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

using namespace engine;

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsole(false);
        eng = std::make_unique<Engine>();
    }
    // The smoothing test passes its own dt because axis values depend on the frame's length; the
    // others only need a frame to go by.
    void Frame(float dt = 1.0f / 60) { eng->Frame(dt); }
    std::unique_ptr<Engine> eng;
};

TEST_F(InputTest, KeysAreHeldPressedAndReleasedPerFrame) {
    InputFeed::Key(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // applied at the next input phase
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // With nothing new fed, the held state carries over but the press edge is gone.
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    InputFeed::Key(KeyCode::Space, true);  // a repeat while held is not a new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    InputFeed::Key(KeyCode::Space, false);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // Down and up between two frames: both seen in one frame, not held after.
    InputFeed::Key(KeyCode::Escape, true);
    InputFeed::Key(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // The back key reads the same Escape press, so it also fires for a tap shorter than a frame.
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, KeyboardAxesSmoothOnRealTimeAndSnapOnReversal) {
    InputFeed::Key(KeyCode::D, true);
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);  // 3 units a second
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    eng->set_timeScale(0);  // still moves while the game is paused
    // Smoothing goes on from the last value: 0.3 + 0.2 s * 3 = 0.9, with the scaled time standing
    // still.
    Frame(0.2f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-5);
    // Another 0.6 would give 1.5, so the value is clamped, which is why an exact 1.0 can be
    // expected.
    Frame(0.2f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // Reversing snaps to zero first, then moves the other way.
    InputFeed::Key(KeyCode::D, false);
    InputFeed::Key(KeyCode::LeftArrow, true);
    // Both changes land in one frame. Without the snap the axis would only have come down from 1.0
    // to 0.7; starting from zero it reaches -0.3.
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);
    InputFeed::Key(KeyCode::LeftArrow, false);
    // Letting go is not a reversal: the raw value drops to 0 at once, but the smoothed one glides
    // from -0.3 by 0.05 s * 3 to -0.15.
    Frame(0.05f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5);  // back toward 0 at 3 a second
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    // Vertical from W / S and the arrows; opposite keys cancel.
    InputFeed::Key(KeyCode::W, true);
    InputFeed::Key(KeyCode::DownArrow, true);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    InputFeed::Key(KeyCode::DownArrow, false);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);

    // An unknown axis reads 0 and logs a message, so the capture must be running before the query.
    Log::StartCapture();
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_TRUE(Log::CapturedContains("unknown axis \"Jump\""));
    Log::StopCapture();
}

TEST_F(InputTest, WheelHasARawAndAScaledSource) {
    InputFeed::Wheel(1);
    // Notches fed between two frames add up, so two of them read as 2 in the delta and as 2 * 0.1
    // = 0.2 on the axis. GetAxisRaw skips smoothing but keeps the 0.1 scale.
    InputFeed::Wheel(1);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta().y, 2.0f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-6);
    EXPECT_NEAR(Input::GetAxisRaw("Mouse ScrollWheel"), 0.2f, 1e-6);
    // The delta belongs to one frame; with no new notch it falls back to zero.
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
    InputFeed::Wheel(-1);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), -0.1f, 1e-6);
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    InputFeed::MouseMove({100, 200});
    InputFeed::MouseButton(1, true);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Mouse axes report motion since the last frame at 0.1 per unit: the move of (10, -10) reads
    // as 1 and -1. The earlier frame is needed to fix the starting point.
    InputFeed::MouseMove({110, 190});
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5);
    InputFeed::MouseButton(1, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(7));  // out of range reads false
}

TEST_F(InputTest, TouchPhasesOverFrames) {
    InputFeed::Touch(3, TouchPhase::Began, {10, 10});
    Frame();
    // Stops the test here if the touch is missing, since GetTouch would return a default touch and
    // the checks below would mislead.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // GetTouch takes a position in the list, not a finger id: finger 3 is the only touch, so it
    // sits at index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputFeed::Touch(3, TouchPhase::Moved, {15, 30});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is taken from the previous frame, (15 - 10, 30 - 10), while rawPosition stays
    // where the finger first came down.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 20));
    EXPECT_EQ(Input::GetTouch(0).rawPosition, Vector2(10, 10));
    InputFeed::Touch(3, TouchPhase::Ended, {15, 30});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the one frame that reports Ended and is dropped in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // A tap that begins and ends between two frames is seen for a frame, then ends.
    InputFeed::Touch(0, TouchPhase::Began, {50, 50});
    // Unlike a key, a touch holds only one phase per frame, so the end has to wait a frame or
    // Began would be lost.
    InputFeed::Touch(0, TouchPhase::Ended, {50, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, FedTouchesDriveTheMouseAsOnAPhone) {
    InputFeed::Touch(0, TouchPhase::Began, {300, 400});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
    // The finger lifts 20 units from where it landed, which shows that the mouse takes the
    // position of the end event too.
    InputFeed::Touch(0, TouchPhase::Ended, {320, 400});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(320, 400, 0));  // stays where the finger left
}

TEST_F(InputTest, TouchPathMakesTouchZeroFromTheMouse) {
    EXPECT_TRUE(Input::isEditorPath());
    InputFeed::MouseMove({10, 10});
    InputFeed::MouseButton(0, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);  // editor path: the mouse is not a touch
    // Let go before the path is switched, so that the press below is a new one and starts its
    // touch with Began.
    InputFeed::MouseButton(0, false);
    Frame();

    Input::SetEditorPath(false);
    InputFeed::MouseMove({100, 100});
    InputFeed::MouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The mouse moves with its button still down, so touch 0 goes to Moved with a delta of 130 -
    // 100 = 30.
    InputFeed::MouseMove({130, 100});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputFeed::MouseButton(0, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PinchAndPanFromTwoTouches) {
    InputFeed::Touch(0, TouchPhase::Began, {400, 500});
    InputFeed::Touch(1, TouchPhase::Began, {600, 500});
    Frame();
    // The fingers start 200 apart, but with no earlier frame to compare with, the pinch is zero.
    EXPECT_EQ(Input::pinchDelta(), 0.0f);
    EXPECT_EQ(Input::pinchCenter(), Vector2(500, 500));
    InputFeed::Touch(0, TouchPhase::Moved, {350, 510});
    InputFeed::Touch(1, TouchPhase::Moved, {650, 510});
    // The gap grows from 200 to 300, a pinch of 100, while the midpoint goes from (500, 500) to
    // (500, 510), a pan of (0, 10).
    Frame();
    EXPECT_NEAR(Input::pinchDelta(), 100.0f, 1e-3);
    EXPECT_EQ(Input::panDelta(), Vector2(0, 10));
    InputFeed::Touch(1, TouchPhase::Ended, {650, 510});
    InputFeed::Touch(0, TouchPhase::Moved, {360, 500});
    Frame();
    // With one finger left the pan is that finger's own motion, (370 - 360, 505 - 500), and there
    // is no gap to pinch.
    InputFeed::Touch(0, TouchPhase::Moved, {370, 505});
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::pinchDelta(), 0.0f);
    EXPECT_EQ(Input::panDelta(), Vector2(10, 5));
}

TEST_F(InputTest, MotionIsZeroUntilFedAndTextArrivesPerFrame) {
    Frame();
    EXPECT_EQ(Input::acceleration(), Vector3());
    EXPECT_EQ(Input::gyro().rotationRateUnbiased, Vector3());
    InputFeed::SetGyro(Vector3{0.5f, 0, 0});
    InputFeed::SetAcceleration({0, -1, 0});
    InputFeed::Text("Пр");
    // Backspace goes into the text as a '\b' character in the order it was fed; it does not erase
    // the letter before it, which is left to the reader of the string.
    InputFeed::Key(KeyCode::Backspace, true);
    InputFeed::Text("и");
    Frame();
    EXPECT_EQ(Input::gyro().rotationRateUnbiased, Vector3(0.5f, 0, 0));
    EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
    EXPECT_EQ(Input::inputString(), "Пр\bи");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::gyro().rotationRateUnbiased, Vector3(0.5f, 0, 0));  // readings stay
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
    InputFeed::Key(KeyCode::A, true);
    InputFeed::MouseButton(0, true);
    InputFeed::Touch(0, TouchPhase::Began, {1, 1});
    Frame();
    // Keys get an ordinary release edge, but the touch ends as Canceled, so it can be told apart
    // from a finger that was lifted.
    InputFeed::ReleaseAll();
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

// A plain TEST, so the fixture creates no Engine for it.
TEST(InputWithoutEngine, QueriesReadZeroAndFeedsAreDropped) {
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    InputFeed::Key(KeyCode::A, true);  // no crash
    EXPECT_TRUE(Input::isEditorPath());
}

TEST(KeyNames, RoundTripAndAliases) {
    // Walks every value from 1 up to Count, so a code without a name of its own, or two codes
    // sharing one, fails here.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        auto k = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyFromName("esc"), KeyCode::Escape);
    EXPECT_EQ(KeyFromName("Enter"), KeyCode::Return);
    EXPECT_EQ(KeyFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(KeyFromName("w"), KeyCode::W);
    // A name that matches nothing gives None.
    EXPECT_EQ(KeyFromName("NoSuchKey"), KeyCode::None);
}

}  // namespace
