/*
 * Covers the step that swaps the camera's bounds: taking over a finish area, narrowing to a lock,
 * and handing the camera back afterwards. The collider component writes the polygon and its
 * position, changes the swipe camera's zoom ceiling, and switches the confiner and user control on
 * and off. The lock test needs its order, since the hand-back starts from the view that the
 * narrowing left behind.
 */
#include "voyage/CameraCollider.h"

#include <gtest/gtest.h>

#include "support/CameraRig.h"
#include "support/HudRig.h"

using namespace engine;
using rivertow::CameraCollider;
using rivertow::CMSwipeCam;

namespace {

class CameraColliderTest : public hudtest::HudFixture {};

TEST(CameraColliderMath, HandBackDurations) {
    struct Case {
        // The time is the size of the offset divided by 10, held between 0.5 and 1.5 s; the sign
        // does not matter. 3 gives 0.3 and is raised to 0.5, 12 gives 1.2, and 40 gives 4 and is
        // cut to 1.5.
        float offset, seconds;
    } cases[] = {{3, 0.5f}, {-3, 0.5f}, {0, 0.5f}, {12, 1.2f}, {-12, 1.2f}, {40, 1.5f}, {15, 1.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CameraCollider::HandBackDuration(c.offset), c.seconds, 1e-5) << c.offset;
}

TEST_F(CameraColliderTest, FinishAreaTakesOverTheBounds) {
    auto r = hudtest::MakeCameraRig();
    GameObject* finish = GameObject::Create("FinishArea");
    finish->transform()->set_position({300, 1, 0});
    auto* area = finish->AddComponent<PolygonCollider2D>();
    // The area serves only as a source of points, which can be read while it is disabled.
    area->set_enabled(false);
    std::vector<Vector2> pts{{-30, -10}, {-30, 20}, {30, 20}, {30, -10}};
    area->set_points(pts);
    Step(1);
    r.confiner->set_enabled(false);
    r.collider->setCameraCollider(area, -1, false);
    EXPECT_EQ(r.bounds->points(), pts);
    EXPECT_TRUE(r.confiner->enabled());
    // Polygon points are local to their object, so the position must be taken over too. Here the x
    // span of -30..30 becomes 270..330 in the world.
    EXPECT_EQ(r.bounds->transform()->position(), Vector3(300, 1, 0));
}

TEST_F(CameraColliderTest, LockNarrowsThenHandsTheCameraBack) {
    auto r = hudtest::MakeCameraRig();
    Step(2);
    // Narrow to the lock: half-height 6 on the lock polygon's x span, over 1 s.
    r.collider->setCameraCollider(Vector2(8, 6), false, false, 1, false);
    EXPECT_TRUE(r.bounds->enabled());
    Wait(1.2f);
    const auto pts = r.bounds->points();
    ASSERT_EQ(pts.size(), 4u);
    // Only the height comes from the argument, as 6 above and 6 below; x = -10 comes from the lock
    // polygon, not from the 8.
    EXPECT_FLOAT_EQ(pts[0].y, 6);
    EXPECT_FLOAT_EQ(pts[1].y, -6);
    EXPECT_FLOAT_EQ(pts[0].x, -10);
    EXPECT_NEAR(r.bounds->transform()->position().x, 50, 1e-3);
    EXPECT_LT(r.cam->OrtoMax, 20);

    // The camera is now confined away from the target: the hand-back keeps the view, then
    // glides the offset home with control blocked.
    r.collider->setCameraCollider(Vector2(0, 0), false, false, 1, false);
    // Read before the wait, because the glide brings the offset to 0 and its duration depends on
    // this starting value.
    const float x = r.offset().x;
    EXPECT_NEAR(x, r.camera->transform()->position().x - r.target->transform()->position().x, 1e-4);
    EXPECT_FALSE(r.cam->isControl);
    EXPECT_FALSE(r.confiner->enabled());
    Wait(CameraCollider::HandBackDuration(x) + 0.1f);
    EXPECT_NEAR(r.offset().x, 0, 1e-4);
    EXPECT_TRUE(r.cam->isControl);
    EXPECT_TRUE(r.cam->isReturnToCenter);
    // The ceiling lowered by the lock has to come back, or the player could not zoom out fully
    // afterwards.
    EXPECT_FLOAT_EQ(r.cam->OrtoMax, r.cam->startOrtoMax);
}

TEST_F(CameraColliderTest, NarrowingWithoutALockAreaIsRefused) {
    auto r = hudtest::MakeCameraRig();
    r.collider->_GateWayCameraCollider = nullptr;
    const auto before = r.bounds->points();
    r.collider->setCameraCollider(Vector2(8, 6), false, false, 1, false);
    EXPECT_EQ(r.bounds->points(), before);
    EXPECT_TRUE(Log::CapturedContains("CameraCollider: no lock area polygon", LogLevel::Error));
}

}  // namespace
