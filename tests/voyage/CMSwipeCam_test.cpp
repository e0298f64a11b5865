/*
 * Drives the swipe camera through a camera rig with fake mouse, wheel and touch input, and checks
 * its pan offset, its zoom and the bounds polygon that confines it. Input and direct calls set
 * targets such as newOrtoSize; the lens, the offset and the polygon then follow over frames, which
 * is why most checks come after Step or Wait. Pan is limited twice, by the camera's own move
 * distances and by the confiner. Manual control also cancels the automatic zoom for an approaching
 * wave, so several tests watch the wave flags.
 */
#include "voyage/CMSwipeCam.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "simulation/WaveGenerator.h"
#include "support/CameraRig.h"
#include "support/HudRig.h"
#include "voyage/VoyageMath.h"

using namespace engine;
using rivertow::CMSwipeCam;

namespace {

class CMSwipeCamTest : public hudtest::HudFixture {
  protected:
    void TearDown() override {
        // The input path is static state that outlives a test. The pinch test switches it off, and
        // without this the mouse tests that run later would inherit the touch path.
        Input::SetEditorPath(true);
        HudFixture::TearDown();
    }
    float Size(const hudtest::CameraRig& r) const { return r.vcam->lens.orthographicSize; }
};

TEST_F(CMSwipeCamTest, ZoomCeilingByAspect) {
    struct Case {
        // The ceiling is ortoMax / aspect, held at 27.5 at most and at ortoMin at least. For
        // example 30 / 2 = 15 passes unchanged, while 10 / 2 = 5 is raised to the floor of 8.
        float ortoMax, ortoMin, aspect, want;
    } cases[] = {
        {30, 6, 1080.0f / 1920.0f, 27.5f},  // portrait: 53.3, held at the ceiling
        {30, 6, 2.0f, 15.0f},
        {30, 6, 16.0f / 9.0f, 16.875f},
        {10, 8, 2.0f, 8.0f},   // below the floor: the floor
        {30, 6, 0.0f, 27.5f},  // no aspect known: taken as 1
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CMSwipeCam::CorrectedOrtoMax(c.ortoMax, c.ortoMin, c.aspect), c.want, 1e-4) << c.aspect;
}

TEST_F(CMSwipeCamTest, FloorAboveTheCeilingWinsAndIsReported) {
    // The counter is shared by the whole process and may already be above zero, so only its growth
    // is checked.
    const int before = rivertow::VoyageMath::invertedRanges();
    // 30 / 1 is first held at 27.5, which is below the floor of 31. The limits are then inverted,
    // and the floor is returned.
    EXPECT_FLOAT_EQ(CMSwipeCam::CorrectedOrtoMax(30, 31, 1), 31);
    EXPECT_GT(rivertow::VoyageMath::invertedRanges(), before);
    EXPECT_TRUE(Log::CapturedContains("CMSwipeCam OrtoMin .. 27.5", LogLevel::Error));
}

TEST_F(CMSwipeCamTest, CreationCorrectsTheCeilingForALandscapeScreen) {
    Screen::SetSize(1920, 1080);
    auto r = hudtest::MakeCameraRig([](CMSwipeCam& c) {
        c.isNoCalcOrtho = false;
        c.OrtoMax = 30;
    });
    // 1920 / 1080 is about 1.778, so 30 becomes 16.875. startOrtoMax must hold this corrected
    // value, because it is what the ceiling returns to after a lock.
    EXPECT_NEAR(r.cam->OrtoMax, 30 / (1920.0f / 1080.0f), 1e-3);
    EXPECT_FLOAT_EQ(r.cam->startOrtoMax, r.cam->OrtoMax);
    EXPECT_TRUE(r.cam->isInit);
}

TEST_F(CMSwipeCamTest, MouseDragPansWithinTheRangeAndReleasePullsBackToTheBounds) {
    auto r = hudtest::MakeCameraRig([](CMSwipeCam& c) {
        c.DistanceMoveLeft = 2;
        c.DistanceMoveRight = 8;
    });
    // Bounds just wide enough for the view around x = 0.
    const float halfW = 10 * r.camera->aspect();
    // The view's half-width is its size of 10 times the aspect, so 3 spare units on each side let
    // its centre move only between -3 and 3, less than the 8 that DistanceMoveRight allows.
    r.bounds->set_points({{-halfW - 3, -20}, {-halfW - 3, 40}, {halfW + 3, 40}, {halfW + 3, -20}});
    // The confiner works from a cached shape and would go on using the old polygon after
    // set_points.
    r.confiner->InvalidateCache();
    Step(2);
    InputFeed::MouseMove({800, 1500});
    InputFeed::MouseButton(0, true);
    Step(1);
    for (int i = 0; i < 10; ++i) {
        InputFeed::MouseMove({800.0f - 100 * static_cast<float>(i + 1), 1500});
        Step(1);
    }
    EXPECT_FLOAT_EQ(r.offset().x, 8);  // a 1000 px drag is far more than 8 units
    InputFeed::MouseButton(0, false);
    // While the button is down the offset may run past what the confiner shows. If it stayed at 8
    // after release, the next drag back would have to use up 5 units before the view moved.
    Step(1);
    // The confiner held the view at x = 3; the offset is pulled back to match.
    EXPECT_NEAR(r.offset().x, 3, 1e-3);
    EXPECT_FALSE(r.cam->startClick);
}

TEST_F(CMSwipeCamTest, WheelZoomGlidesQuicklyAndStaysInTheLimits) {
    auto r = hudtest::MakeCameraRig();
    Step(1);
    InputFeed::MouseMove({500, 1500});
    InputFeed::Wheel(3);
    Step(1);
    // The target changes in the same frame, by one unit of size per unit of wheel: 10 - 3 = 7. The
    // lens reaches it during the wait.
    EXPECT_FLOAT_EQ(r.cam->newOrtoSize, 7);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(Size(r), 7);
    EXPECT_FLOAT_EQ(r.camera->orthographicSize, 7);
    InputFeed::Wheel(-50);
    Step(1);
    Wait(0.3f);
    // 7 + 50 would be 57, so the size stops at OrtoMax, which is 20 in this rig.
    EXPECT_FLOAT_EQ(Size(r), 20);
    EXPECT_TRUE(r.cam->isWaveZoomCancel);
}

TEST_F(CMSwipeCamTest, PinchInThePanelBandDoesNotZoom) {
    auto r = hudtest::MakeCameraRig();
    // Takes input from touches instead of the mouse; TearDown puts it back.
    Input::SetEditorPath(false);
    Step(1);
    const float h = static_cast<float>(Screen::height());
    struct Case {
        float y;
        bool zooms;
    } cases[] = {{h / 2.5f, false}, {h / 2.5f - 200, false}, {h / 2.5f + 1, true}, {h * 0.8f, true}};
    for (const auto& c : cases) {
        // Both the target and the lens are reset, otherwise a zoom from one case would carry over
        // into the next.
        r.cam->newOrtoSize = 10;
        r.vcam->lens.orthographicSize = 10;
        InputFeed::Touch(1, TouchPhase::Began, {400, c.y});
        InputFeed::Touch(2, TouchPhase::Began, {600, c.y});
        Step(1);
        for (int i = 1; i <= 5; ++i) {
            // The fingers part from 200 px to 600 px, which zooms in, so the size has to drop
            // below 10.
            InputFeed::Touch(1, TouchPhase::Moved, {400.0f - 40 * i, c.y});
            InputFeed::Touch(2, TouchPhase::Moved, {600.0f + 40 * i, c.y});
            Step(1);
        }
        InputFeed::Touch(1, TouchPhase::Ended, {200, c.y});
        InputFeed::Touch(2, TouchPhase::Ended, {800, c.y});
        Step(2);
        if (c.zooms)
            EXPECT_LT(r.cam->newOrtoSize, 10) << c.y;
        else
            EXPECT_FLOAT_EQ(r.cam->newOrtoSize, 10) << c.y;
    }
    EXPECT_FALSE(CMSwipeCam::InPinchArea(0, h));
}

TEST_F(CMSwipeCamTest, ZoomReturnsToTheWidestAfterTheWait) {
    auto r = hudtest::MakeCameraRig([](CMSwipeCam& c) {
        c.isReturnInOrthoStart = true;
        c.ReturnAfterTime = 1;
        c.TimeReturn = 0.5f;
    });
    Step(1);
    r.cam->SetOrtograpicSize(6, 0.2f);
    // The glide takes 0.2 s and the wait is 1 s, so at 0.9 s the return cannot have begun. The
    // second wait reaches 1.7 s, enough for 0.2 + 1 + 0.5 even if the wait counts from the end of
    // the glide.
    Wait(0.9f);
    EXPECT_FLOAT_EQ(Size(r), 6);
    Wait(0.8f);
    EXPECT_NEAR(Size(r), 20, 1e-3);  // OrtoMax, not the start size 10
}

TEST_F(CMSwipeCamTest, WaveZoomOncePerWaveAndBoundaryValues) {
    auto r = hudtest::MakeCameraRig([](CMSwipeCam& c) { c.isWaveOrtoUse = true; });
    GameObject* hub = GameObject::Create("Water");
    // The object is switched off before the component is added, so the generator does not run and
    // distanceToWave keeps the values set here.
    hub->SetActive(false);
    auto* water = hub->AddComponent<rivertow::WaveGenerator>();
    r.cam->water = water;
    Step(1);
    struct Case {
        // The zoom starts only below 30 and ends only above 30, so 30 itself keeps the current
        // state: false on the way in, true on the way out. Large negative distances do not count
        // as a near wave.
        float d;
        bool zooming;
    } steps[] = {{-9999, false}, {-999, false}, {30, false},   {29.9f, true},
                 {10, true},     {30, true},    {30.1f, false}};
    for (const auto& s : steps) {
        water->distanceToWave = s.d;
        Step(1);
        EXPECT_EQ(r.cam->isWaveZoom, s.zooming) << s.d;
    }
    // The zoom-out target was the auto zoom times the factor, clamped.
    EXPECT_TRUE(r.cam->isNewWave);
}

TEST_F(CMSwipeCamTest, TouchBeforeTheWaveCancelsItsZoom) {
    auto r = hudtest::MakeCameraRig([](CMSwipeCam& c) { c.isWaveOrtoUse = true; });
    GameObject* hub = GameObject::Create("Water");
    hub->SetActive(false);
    auto* water = hub->AddComponent<rivertow::WaveGenerator>();
    r.cam->water = water;
    Step(1);
    r.cam->MoveCamera(0);  // any touch
    water->distanceToWave = 10;
    Step(1);
    // The wave is still tracked although its zoom was cancelled; no animation or glide starts.
    // Tracking it lets the camera notice that the wave has passed and clear the cancel flag.
    EXPECT_TRUE(r.cam->isWaveZoom);
    EXPECT_FALSE(r.cam->isAnimRun);
    EXPECT_FALSE(r.cam->isZoomGliding());
    water->distanceToWave = 50;
    Step(1);
    EXPECT_FALSE(r.cam->isWaveZoomCancel);  // cleared once the wave passed
}

TEST_F(CMSwipeCamTest, BoundsChangeAtOnceOrGlide) {
    auto r = hudtest::MakeCameraRig();
    Step(1);
    // The confiner is switched off before each call to show that the call itself switches it on.
    r.confiner->set_enabled(false);
    std::vector<Vector2> pts{{-50, -10}, {-50, 10}, {50, 10}, {50, -10}};
    r.cam->setCameraCollider(pts, 0);
    EXPECT_TRUE(r.confiner->enabled());
    EXPECT_EQ(r.bounds->points(), pts);

    r.confiner->set_enabled(false);
    std::vector<Vector2> wide{{-100, -20}, {-100, 20}, {100, 20}, {100, -20}};
    r.cam->ChangeCameraCollider(wide, 0, true, 1);
    EXPECT_TRUE(r.confiner->enabled());  // before the glide
    Wait(0.5f);
    // Corner 0 goes from x = -50 to x = -100 within 1 s, so half-way through it must lie strictly
    // between the two.
    const float midX = r.bounds->points()[0].x;
    EXPECT_LT(midX, -50);
    EXPECT_GT(midX, -100);
    Wait(0.6f);
    EXPECT_EQ(r.bounds->points(), wide);
}

TEST_F(CMSwipeCamTest, NarrowingLowersTheZoomButNeverRaisesIt) {
    auto r = hudtest::MakeCameraRig();
    Step(1);
    // A polygon 10 high: the fitted ceiling is 10 / 20 x 10 x 0.95 = 4.75.
    std::vector<Vector2> lock{{-10, 5}, {-10, -5}, {10, -5}, {10, 5}};
    r.cam->ChangeCameraCollider(lock, 0, false, 0.5f);
    EXPECT_NEAR(r.cam->OrtoMax, 4.75f, 1e-3);
    Wait(1);
    EXPECT_NEAR(Size(r), 4.75f, 1e-3);
    // A taller one gives a larger ceiling but the view does not zoom out.
    std::vector<Vector2> tall{{-10, 50}, {-10, -50}, {10, -50}, {10, 50}};
    // By the same formula a height of 100 would allow 47.5, but a larger ceiling only permits
    // zooming out and does not cause it.
    r.cam->ChangeCameraCollider(tall, 0, false, 0.5f);
    Wait(1);
    EXPECT_NEAR(Size(r), 4.75f, 1e-3);
    r.cam->DisableCameraCollider();
    EXPECT_FLOAT_EQ(r.cam->OrtoMax, 20);
}

TEST_F(CMSwipeCamTest, ShakeMovesTheOffsetOnlyWhileTimeRuns) {
    auto r = hudtest::MakeCameraRig([](CMSwipeCam& c) {
        c.isShakeUse = true;
        c.ShakeMaxOffset = 0.5f;
        c.ShakeTimeChange = 1;
    });
    Step(1);
    Vector3 start = r.offset();
    Wait(0.3f);
    EXPECT_NE(r.offset(), start);
    // Frames still run at time scale 0, so this shows that the shake follows scaled time. The
    // scale is restored below because the remaining checks need time to move.
    Time::set_timeScale(0);
    start = r.offset();
    Step(10);
    EXPECT_EQ(r.offset(), start);
    Time::set_timeScale(1);
    r.cam->DisableCameraModifiers();
    start = r.offset();
    Step(10);
    EXPECT_EQ(r.offset(), start);
    r.cam->ResetTweens();
    Step(1);
    EXPECT_LT((r.offset() - start).magnitude(), 0.5f);  // no jump when it resumes
}

}  // namespace
