// The map camera: its size bounds on screens of several shapes (crossed side bounds logged and
// collapsed), the zoom that keeps the world point under the cursor in place, and the flights.
#include "map/Camera_controller.h"

#include <gtest/gtest.h>

#include "map/CloudsChecker.h"
#include "map/CloudsController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "support/EngineRig.h"

namespace maptest {
namespace {

using namespace rivertow;

class MapCamera : public rigs::RigTest<rigs::EngineRig> {
  protected:
    void SetUp() override {
        StartEngine();
        auto* camGo = engine::GameObject::Create("Main Camera");
        camGo->transform()->set_position({0, 0, -10});
        cam = camGo->AddComponent<engine::Camera>();
        cam->orthographicSize = 10;
        vcam = engine::GameObject::Create("vcam")->AddComponent<engine::VirtualCamera>();
        vcam->lens.orthographicSize = 10;
        target = engine::GameObject::Create("Target");
        ctrl = engine::GameObject::Create("MapCamera")->AddComponent<Camera_controller>();
        ctrl->RCam = cam;
        ctrl->Cm_cam = vcam;
        ctrl->target_cam = target;
        Step();  // the start-up scales the bounds for this screen; each test sets its own after
        ctrl->MinMaxOrtographicSize = {5, 20};
        cam->orthographicSize = vcam->lens.orthographicSize = 10;
        target->transform()->set_position({0, 0, 0});
    }
    engine::Vector3 Target() const { return target->transform()->position(); }

    engine::Camera* cam = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    engine::GameObject* target = nullptr;
    Camera_controller* ctrl = nullptr;
};

TEST_F(MapCamera, BoundsKeepTheirVisibleWidthOnEveryScreen) {
    struct Case {
        float aspect;
        engine::Vector2 normal, side;  // configured for 2:1
        engine::Vector2 normalOut, sideOut;
        bool warns;
    };
    const Case cases[] = {
        {2.0f, {5, 20}, {4, 15}, {5, 20}, {4, 15}, false},
        {16.0f / 9, {5, 20}, {4, 15}, {5.625f, 22.5f}, {4.5f, 15}, false},  // the side maximum never grows
        {4.0f / 3, {5, 20}, {4, 15}, {7.5f, 30}, {6, 15}, false},
        // Portrait: the scaled side minimum passes the side maximum; the side view keeps it.
        {0.5625f, {1.2f, 2.8f}, {5, 15}, {4.2667f, 9.9556f}, {17.7778f, 17.7778f}, true},
    };
    for (const Case& c : cases) {
        engine::Log::ClearCaptured();
        ctrl->MinMaxOrtographicSize = c.normal;
        ctrl->SideMinMaxOrtographicSize = c.side;
        ctrl->ScaleBoundsForAspect(c.aspect);
        EXPECT_NEAR(ctrl->MinMaxOrtographicSize.x, c.normalOut.x, 1e-3) << c.aspect;
        EXPECT_NEAR(ctrl->MinMaxOrtographicSize.y, c.normalOut.y, 1e-3) << c.aspect;
        EXPECT_NEAR(ctrl->SideMinMaxOrtographicSize.x, c.sideOut.x, 1e-3) << c.aspect;
        EXPECT_NEAR(ctrl->SideMinMaxOrtographicSize.y, c.sideOut.y, 1e-3) << c.aspect;
        EXPECT_EQ(engine::Log::CapturedContains("exceeds its maximum", engine::LogLevel::Warning), c.warns)
            << c.aspect;
    }
}

TEST_F(MapCamera, ZoomKeepsThePointUnderTheCursorAndStaysInBounds) {
    const engine::Vector2 cursor{900, 1500};
    const engine::Vector3 before = cam->ScreenToWorldPoint({cursor.x, cursor.y, 0});
    ctrl->zoom(4, cursor);  // in
    EXPECT_FLOAT_EQ(vcam->lens.orthographicSize, 6);
    // The camera as the rig then places it: on the moved target, at the lens size.
    cam->transform()->set_position({Target().x, Target().y, -10});
    cam->orthographicSize = vcam->lens.orthographicSize;
    const engine::Vector3 after = cam->ScreenToWorldPoint({cursor.x, cursor.y, 0});
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    ctrl->zoom(100, cursor);
    EXPECT_FLOAT_EQ(vcam->lens.orthographicSize, 5);
    ctrl->zoom(-100, cursor);
    EXPECT_FLOAT_EQ(vcam->lens.orthographicSize, 20);
}

TEST_F(MapCamera, AFlightFramesBothPointsAndCallsBackOnlyWhenItEnds) {
    int first = 0, second = 0;
    ctrl->LookToCircles({0, 0}, {10, 0}, [&] { ++first; });
    Seconds(0.3f);
    // A second flight replaces the first, whose callback never runs.
    ctrl->LookToCircles({0, 0}, {10, 0}, [&] { ++second; });
    const int frames = StepUntil([&] { return second > 0; }, 200);
    ASSERT_GE(frames, 0);
    const float seconds = frames * frame;
    EXPECT_GE(seconds, Camera_controller::kFlightMin - 0.02f);
    EXPECT_LE(seconds, Camera_controller::kFlightMax + 0.02f);
    EXPECT_EQ(first, 0);
    EXPECT_NEAR(cam->orthographicSize, 6.25f, 1e-3);
    EXPECT_NEAR(vcam->lens.orthographicSize, 6.25f, 1e-3);
    EXPECT_NEAR(Target().x, 5, 1e-3);
    EXPECT_NEAR(Target().y, 0.625f, 1e-3);
    // Points closer than the smallest size frame at the smallest size.
    ctrl->LookToCircles({2, 2}, {2, 2}, nullptr);
    Seconds(1.6f);
    EXPECT_NEAR(cam->orthographicSize, 5, 1e-3);
}

TEST_F(MapCamera, CloudsFadeInAsTheMapZoomsOut) {
    auto* go = engine::GameObject::Create("Clouds");
    go->SetActive(false);
    go->AddComponent<CloudsController>();
    auto* fade = go->AddComponent<CloudsChecker>();
    fade->m_Camera = cam;
    fade->m_CameraController = ctrl;
    fade->m_FadeCurve = engine::AnimationCurve::Linear(0, 0.1f, 1, 0.9f);
    cam->orthographicSize = 5;
    go->SetActive(true);
    Seconds(2);
    const engine::MaterialPtr mat = go->GetComponent<CloudsController>()->GetCloudsMaterial();
    ASSERT_TRUE(mat);
    EXPECT_NEAR(mat->GetColor("_Color").a, 0.1f, 1e-3);
    cam->orthographicSize = 20;
    Step();
    const float early = mat->GetColor("_Color").a;
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(early, 0.9f) << "the fade is smoothed";
    Seconds(2);
    EXPECT_NEAR(mat->GetColor("_Color").a, 0.9f, 1e-3);
}

}  // namespace
}  // namespace maptest
