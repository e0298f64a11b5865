// Camera conversions between world, viewport and screen (design pixels, y up), and which
// camera is the main one.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace rendertest {

// Each row gives a world point and the pixel it must land on. The point is then sent back through
// the screen and viewport conversions, so an error in either direction shows up.
TEST_F(RenderTest, CameraConversionTable) {
    struct Case {
        const char* what;
        Vector3 camPos;
        float angle;
        float size;
        int screenW, screenH;
        Rect rect;
        Vector3 world;
        Vector3 screen;  // expected
    };
    // With size 5 the view reaches 5 units up and down. A 1080 by 1920 screen has aspect 0.5625,
    // so it reaches 2.8125 units sideways. In the moved row, size 10 gives 5.625 sideways, so the
    // left edge is 10 - 5.625 = 4.375, the bottom is -3 - 10 = -13, and the depth is 2 - (-10) =
    // 12. A half-width rect halves the aspect: 5 * 0.28125 = 1.40625 reaches the edge at pixel
    // 540. Turned by 90 degrees, the camera's right is world +y.
    const Case cases[] = {
        {"centre", {0, 0, -10}, 0, 5, 1080, 1920, {0, 0, 1, 1}, {0, 0, 0}, {540, 960, 10}},
        {"top-right corner", {0, 0, -10}, 0, 5, 1080, 1920, {0, 0, 1, 1}, {2.8125f, 5, 0}, {1080, 1920, 10}},
        {"moved and zoomed out",
         {10, -3, -10},
         0,
         10,
         1080,
         1920,
         {0, 0, 1, 1},
         {4.375f, -13, 2},
         {0, 0, 12}},
        {"landscape screen",
         {0, 0, -10},
         0,
         5,
         1920,
         1080,
         {0, 0, 1, 1},
         {80.0f / 9.0f, 0, 0},
         {1920, 540, 10}},
        {"left half viewport",
         {0, 0, -10},
         0,
         5,
         1080,
         1920,
         {0, 0, 0.5f, 1},
         {1.40625f, 0, 0},
         {540, 960, 10}},
        {"right half viewport",
         {0, 0, -10},
         0,
         5,
         1080,
         1920,
         {0.5f, 0, 0.5f, 1},
         {-1.40625f, 0, 0},
         {540, 960, 10}},
        {"turned a quarter", {0, 0, -10}, 90, 5, 1080, 1920, {0, 0, 1, 1}, {0, 2.8125f, 0}, {1080, 960, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(c.screenW, c.screenH);
        GameObject* go = GameObject::Create("Cam");
        go->transform()->set_position(c.camPos);
        go->transform()->set_angle(c.angle);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = c.size;
        cam->rect = c.rect;

        const Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        // The z of the screen point is the distance in front of the camera, so passing `s` back
        // unchanged also restores the world z.
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-4f);
        const Vector3 vp = cam->WorldToViewportPoint(c.world);
        const Vector3 fromVp = cam->ViewportToWorldPoint(vp);
        EXPECT_NEAR(fromVp.x, c.world.x, 1e-3f);
        EXPECT_NEAR(fromVp.y, c.world.y, 1e-3f);
        // Destroyed at once, so one row's camera is gone before the next row creates its own.
        Object::DestroyImmediate(go);
    }
}

TEST_F(RenderTest, CameraPixelSizeAndAspectFollowTheScreen) {
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
    // The camera was never moved from the origin, so the point is in the middle at depth 0.
    EXPECT_EQ(cam->WorldToViewportPoint({0, 0, 0}), Vector3(0.5f, 0.5f, 0));
    Screen::SetSize(1080, 2400);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.45f);
    cam->rect = {0, 0, 0.75f, 1};
    // 0.75 * 1080 = 810: the pixel size is that of the camera's rect, not of the whole screen.
    EXPECT_EQ(cam->pixelWidth(), 810);
    // A bad size is refused and logged.
    Screen::SetSize(0, 100);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_TRUE(Log::CapturedContains("Screen: refused size", LogLevel::Error));
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
    auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
    GameObject* off = GameObject::Create("TaggedOff");
    off->set_tag("MainCamera");
    auto* taggedOff = off->AddComponent<Camera>();
    taggedOff->set_enabled(false);
    GameObject* on = GameObject::Create("Tagged");
    on->set_tag("MainCamera");
    auto* tagged = on->AddComponent<Camera>();

    // The first camera made is untagged and the first tagged one is disabled, so neither creation
    // order nor the tag alone decides.
    EXPECT_EQ(Camera::main(), tagged);
    // Deactivating the object rules its camera out just as disabling the component does.
    on->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    plain->set_enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    taggedOff->set_enabled(true);
    EXPECT_EQ(Camera::main(), taggedOff);
    // The lookup must drop a destroyed camera at once, with no frame run in between.
    Object::DestroyImmediate(off);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace rendertest
