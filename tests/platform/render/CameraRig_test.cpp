// The camera rig: framing a follow target, the confiner's edges for several view sizes and
// aspects, the raw (virtual camera) versus confined (rendering camera) pose, damping,
// priorities, manual updates and the confiner's cache.
#include "platform/render/CameraRig.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"

namespace rendertest {

namespace {
struct Rig {
    Camera* cam;
    CameraBrain* brain;
    VirtualCamera* vcam;
    CameraConfiner2D* confiner;
    Transform* target;
};

Rig makeRig(Vector3 targetPos, Vector3 offset = {}, bool withConfiner = true) {
    Rig r{};
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    camGo->transform()->set_position({0, 0, -10});
    r.cam = camGo->AddComponent<Camera>();
    r.brain = camGo->AddComponent<CameraBrain>();
    GameObject* t = GameObject::Create("Target");
    t->transform()->set_position(targetPos);
    r.target = t->transform();
    GameObject* v = GameObject::Create("VCam");
    r.vcam = v->AddComponent<VirtualCamera>();
    r.vcam->Follow = r.target;
    r.vcam->framing.trackedObjectOffset = offset;
    if (withConfiner) {
        r.confiner = v->AddComponent<CameraConfiner2D>();
        r.confiner->points = {{-10, -5}, {10, -5}, {10, 15}, {-10, 15}};
    }
    return r;
}
}  // namespace

TEST_F(RenderTest, VirtualCameraFramesTargetAtOffsetWithoutDamping) {
    Rig r = makeRig({5, 2, 0}, {1, 3, 0}, false);
    r.vcam->lens.orthographicSize = 7;
    eng->Frame(1.0f / 60);
    EXPECT_EQ(r.vcam->State().rawPosition, Vector3(6, 5, -10));
    EXPECT_EQ(r.cam->transform()->position(), Vector3(6, 5, -10));
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 7);
    // No damping: the next frame lands exactly on the moved target.
    r.target->set_position({-3, 1, 0});
    eng->Frame(1.0f / 60);
    EXPECT_EQ(r.cam->transform()->position(), Vector3(-2, 4, -10));
    EXPECT_EQ(r.brain->finalPosition(), Vector3(-2, 4, -10));
}

TEST_F(RenderTest, ConfinerEdgesForSizesAndAspects) {
    // Bounds x -10..10, y -5..15.
    struct Case {
        const char* what;
        float size;
        int screenW, screenH;
        Vector2 raw;
        Vector2 confined;
    };
    const float hw5 = 5 * 0.5625f;  // half width of a size-5 portrait view
    const Case cases[] = {
        {"inside stays", 5, 1080, 1920, {0, 5}, {0, 5}},
        {"right edge", 5, 1080, 1920, {9, 5}, {10 - hw5, 5}},
        {"bottom-left corner", 5, 1080, 1920, {-20, -10}, {-10 + hw5, 0}},
        {"top edge", 5, 1080, 1920, {0, 20}, {0, 10}},
        {"tall phone", 5, 1080, 2400, {9, 5}, {10 - 5 * 0.45f, 5}},
        {"bigger view", 8, 1080, 1920, {9, -9}, {10 - 8 * 0.5625f, 3}},
        {"square screen", 4, 1000, 1000, {-9, 14}, {-6, 11}},
        // Wider than the bounds: centred across, and confined along the largest view that fits.
        {"wider than bounds", 8, 1920, 1080, {5, 20}, {0, 15 - 8 * (10.0f / (8 * 16.0f / 9.0f))}},
        // Taller than the bounds: on their middle line, sliding along the largest view that fits.
        {"taller than bounds", 30, 1080, 1920, {7, 7}, {10 - 10 * 0.5625f, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(c.screenW, c.screenH);
        Rig r = makeRig({c.raw.x, c.raw.y, 0});
        r.vcam->lens.orthographicSize = c.size;
        r.brain->ManualUpdate();
        const Vector3 p = r.cam->transform()->position();
        EXPECT_NEAR(p.x, c.confined.x, 1e-3f);
        EXPECT_NEAR(p.y, c.confined.y, 1e-3f);
        EXPECT_FLOAT_EQ(p.z, -10);
        for (const char* n : {"Main Camera", "Target", "VCam"}) Object::DestroyImmediate(GameObject::Find(n));
    }
}

TEST_F(RenderTest, VirtualCameraKeepsTheRawPoseWhileTheCameraIsConfined) {
    Rig r = makeRig({9, 5, 0}, {2, 0, 0});
    eng->Frame(1.0f / 60);
    const float edge = 10 - 5 * 0.5625f;
    EXPECT_NEAR(r.vcam->State().rawPosition.x, 11, 1e-4f);
    EXPECT_NEAR(r.vcam->transform()->position().x, 11, 1e-4f);
    EXPECT_NEAR(r.vcam->State().correctedPosition.x, edge, 1e-4f);
    EXPECT_NEAR(r.cam->transform()->position().x, edge, 1e-4f);
    // What the gameplay camera subtracts to pull its offset back inside the bounds:
    const float overshoot = r.vcam->transform()->position().x - r.cam->transform()->position().x;
    EXPECT_NEAR(overshoot, 11 - edge, 1e-4f);
    r.vcam->framing.trackedObjectOffset.x -= overshoot;
    eng->Frame(1.0f / 60);
    EXPECT_NEAR(r.vcam->State().rawPosition.x, r.cam->transform()->position().x, 1e-4f);

    // Switched off, the camera follows the raw pose again.
    r.confiner->set_enabled(false);
    r.vcam->framing.trackedObjectOffset.x = 2;
    eng->Frame(1.0f / 60);
    EXPECT_NEAR(r.cam->transform()->position().x, 11, 1e-4f);
}

TEST_F(RenderTest, ConfinerCacheFollowsTheShapeObjectButPointsNeedInvalidation) {
    Rig r = makeRig({30, 5, 0});
    GameObject* bounds = GameObject::Create("Bounds");
    auto* shape = bounds->AddComponent<PolygonShape>();
    shape->SetPoints({{-10, -5}, {10, -5}, {10, 15}, {-10, 15}});
    r.confiner->boundingShape2D = shape;
    r.confiner->InvalidateCache();
    const float hw = 5 * 0.5625f;
    eng->Frame(1.0f / 60);
    EXPECT_NEAR(r.cam->transform()->position().x, 10 - hw, 1e-4f);

    // New points are not seen until the cache is invalidated.
    shape->SetPoints({{-20, -5}, {20, -5}, {20, 15}, {-20, 15}});
    eng->Frame(1.0f / 60);
    EXPECT_NEAR(r.cam->transform()->position().x, 10 - hw, 1e-4f);
    r.confiner->InvalidateCache();
    eng->Frame(1.0f / 60);
    EXPECT_NEAR(r.cam->transform()->position().x, 20 - hw, 1e-4f);

    // Moving the shape's object moves the bounds at once.
    bounds->transform()->set_position({3, 0, 0});
    eng->Frame(1.0f / 60);
    EXPECT_NEAR(r.cam->transform()->position().x, 23 - hw, 1e-4f);
    // So does a change of the view's size, and the way back.
    r.vcam->lens.orthographicSize = 8;
    eng->Frame(1.0f / 60);
    EXPECT_NEAR(r.cam->transform()->position().x, 23 - 8 * 0.5625f, 1e-4f);
    r.vcam->lens.orthographicSize = 5;
    eng->Frame(1.0f / 60);
    EXPECT_NEAR(r.cam->transform()->position().x, 23 - hw, 1e-4f);
}

TEST_F(RenderTest, ConfinerTakesAPolygonColliderAsItsBounds) {
    Rig r = makeRig({30, 5, 0});
    GameObject* bounds = GameObject::Create("CameraBorders");
    bounds->transform()->set_position({2, 0, 0});
    auto* col = bounds->AddComponent<PolygonCollider2D>();
    col->set_points({{-10, -5}, {10, -5}, {10, 15}, {-10, 15}});
    r.confiner->boundingShape2D = col;
    r.confiner->InvalidateCache();
    eng->Frame(1.0f / 60);
    EXPECT_NEAR(r.cam->transform()->position().x, 12 - 5 * 0.5625f, 1e-4f);
    ASSERT_EQ(r.confiner->WorldPolygon().size(), 4u);
    EXPECT_EQ(r.confiner->WorldPolygon()[0], Vector2(-8, -5));
}

TEST_F(RenderTest, ConfinerKeepsGivingWhatAFreshConfinerGives) {
    Rig r = makeRig({30, 5, 0});
    GameObject* bounds = GameObject::Create("Bounds");
    auto* shape = bounds->AddComponent<PolygonShape>();
    shape->SetPoints({{-10, -5}, {10, -5}, {12, 15}, {-10, 15}, {0, 20}});
    GameObject* other = GameObject::Create("OtherBounds");
    auto* col = other->AddComponent<PolygonCollider2D>();
    col->set_points({{-30, -5}, {30, -5}, {30, 15}, {-30, 15}});
    auto fresh = [&](Vector3 raw, float ortho, float aspect) {
        GameObject* go = GameObject::Create("Fresh");
        auto* c = go->AddComponent<CameraConfiner2D>();
        c->boundingShape2D = r.confiner->boundingShape2D;
        const Vector3 out = c->Confine(raw, ortho, aspect);
        Object::Destroy(go);
        return out;
    };
    r.confiner->boundingShape2D = shape;
    r.confiner->InvalidateCache();
    for (int i = 0; i < 120; ++i) {
        // The view's size creeps every frame (a zoom), the bounds move now and then, and half way
        // the bounds become another object of another kind.
        const float ortho = 5.0f + 0.0137f * static_cast<float>(i % 40);
        const float aspect = i % 7 == 0 ? 0.75f : 0.5625f;
        if (i % 10 == 5) bounds->transform()->set_position({0.25f * static_cast<float>(i), 0, 0});
        if (i == 60) {
            r.confiner->boundingShape2D = col;
            r.confiner->InvalidateCache();
        }
        if (i == 90) other->transform()->set_localAngle(3);
        const Vector3 raw{-40.0f + static_cast<float>(i), 2.0f + 0.1f * static_cast<float>(i % 13), -10};
        const Vector3 got = r.confiner->Confine(raw, ortho, aspect);
        const Vector3 want = fresh(raw, ortho, aspect);
        ASSERT_EQ(got.x, want.x) << i;
        ASSERT_EQ(got.y, want.y) << i;
        ASSERT_EQ(got.z, want.z) << i;
    }
}

TEST_F(RenderTest, DampingClosesTheGapOverTime) {
    Rig r = makeRig({0, 0, 0}, {}, false);
    r.vcam->framing.xDamping = 1;
    eng->Frame(1.0f / 60);  // the first update lands at once
    EXPECT_FLOAT_EQ(r.cam->transform()->position().x, 0);
    r.target->set_position({10, 0, 0});
    eng->Frame(1.0f / 60);
    const float x1 = r.cam->transform()->position().x;
    EXPECT_GT(x1, 0);
    EXPECT_LT(x1, 1);
    EXPECT_FLOAT_EQ(r.cam->transform()->position().y, 0);  // y has no damping
    for (int i = 0; i < 120; ++i) eng->Frame(1.0f / 60);
    EXPECT_NEAR(r.cam->transform()->position().x, 10, 0.01f);
    // Paused game time holds the damped camera.
    Time::set_timeScale(0);
    r.target->set_position({0, 0, 0});
    const float held = r.cam->transform()->position().x;
    eng->Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(r.cam->transform()->position().x, held);
    Time::set_timeScale(1);
}

TEST_F(RenderTest, BrainPicksTheHighestPriorityThenTheLatestEnabled) {
    Rig r = makeRig({0, 0, 0}, {}, false);
    GameObject* other = GameObject::Create("Other");
    other->transform()->set_position({50, 50, -10});
    auto* v2 = other->AddComponent<VirtualCamera>();
    v2->priority = 5;
    eng->Frame(1.0f / 60);
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.vcam);
    v2->priority = 20;
    eng->Frame(1.0f / 60);
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), v2);
    EXPECT_EQ(r.cam->transform()->position(), Vector3(50, 50, -10));  // no follow: its own pose
    v2->priority = 10;
    r.vcam->set_enabled(false);
    r.vcam->set_enabled(true);  // enabled last: wins the tie
    eng->Frame(1.0f / 60);
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.vcam);
}

TEST_F(RenderTest, ManualUpdateMethodMovesTheCameraOnlyWhenAsked) {
    Rig r = makeRig({4, 0, 0}, {}, false);
    r.brain->updateMethod = CameraBrain::UpdateMethod::ManualUpdate;
    eng->Frame(1.0f / 60);
    EXPECT_EQ(r.cam->transform()->position(), Vector3(0, 0, -10));
    r.brain->ManualUpdate();
    EXPECT_EQ(r.cam->transform()->position(), Vector3(4, 0, -10));

    // An update by hand in a frame also stands for that frame's automatic one.
    r.brain->updateMethod = CameraBrain::UpdateMethod::LateUpdate;
    r.vcam->framing.xDamping = 1;
    r.target->set_position({8, 0, 0});
    class HandUpdater : public Component {
      public:
        CameraBrain* brain = nullptr;
        float seen = 0;
        void LateUpdate() override {
            brain->ManualUpdate();
            seen = brain->finalPosition().x;
        }
    };
    auto* h = GameObject::Create("Hand")->AddComponent<HandUpdater>();
    h->brain = r.brain;
    eng->Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(r.cam->transform()->position().x, h->seen);  // not damped a second time
}

}  // namespace rendertest
