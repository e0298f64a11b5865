#include "voyage/CameraFollow.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/HudRig.h"

using namespace engine;
using rivertow::CameraFollow;

namespace {

// Moves its object by a fixed step every frame, in Update, as the tug does.
class Drifter : public Component {
  public:
    Vector3 step{0.5f, 0.25f, 0};
    void Update() override { transform()->set_position(transform()->position() + step); }
};

class CameraFollowTest : public hudtest::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        GameObject* camGo = GameObject::Create("BackCamera");
        camGo->transform()->set_position({-3, 4, -10});
        cam = camGo->AddComponent<Camera>();
        GameObject* tgtGo = GameObject::Create("Tug");
        tgtGo->transform()->set_position({7, -2, 1});
        target = tgtGo->transform();
        GameObject* go = GameObject::Create("Follow");
        go->SetActive(false);
        follow = go->AddComponent<CameraFollow>();
        follow->_camera = cam;
        follow->Target = target;
        go->SetActive(true);
    }
    Vector3 CamPos() const { return cam->transform()->position(); }

    Camera* cam = nullptr;
    Transform* target = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, TakesTheTargetXAndKeepsItsOwnHeightAndDepth) {
    Step(1);
    EXPECT_FLOAT_EQ(CamPos().x, 7);
    EXPECT_FLOAT_EQ(CamPos().y, 4);
    EXPECT_FLOAT_EQ(CamPos().z, -10);
    EXPECT_FLOAT_EQ(follow->pos.x, 7);

    // No offset and no easing: a jump of the target is a jump of the camera in the same frame,
    // and the target's height never reaches the camera.
    target->set_position({250, 40, 3});
    Step(1);
    EXPECT_FLOAT_EQ(CamPos().x, 250);
    EXPECT_FLOAT_EQ(CamPos().y, 4);
    EXPECT_FLOAT_EQ(CamPos().z, -10);
}

// The target moves in Update; the camera follows after it, so it never trails by a frame.
TEST_F(CameraFollowTest, FollowsAMovingTargetWithoutAFrameOfLag) {
    target->gameObject()->AddComponent<Drifter>();
    for (int i = 0; i < 10; ++i) {
        Step(1);
        ASSERT_FLOAT_EQ(CamPos().x, target->position().x) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(CamPos().x, 7 + 10 * 0.5f);
    EXPECT_FLOAT_EQ(CamPos().y, 4);
}

TEST_F(CameraFollowTest, StopsWhenTheTargetOrCameraIsGone) {
    Step(1);
    Object::Destroy(target->gameObject());
    Step(2);
    EXPECT_FLOAT_EQ(CamPos().x, 7);

    follow->Target = cam->transform();  // anything; the camera goes next
    Object::Destroy(cam->gameObject());
    Step(2);  // no crash, nothing to move
    EXPECT_EQ(follow->_camera.get(), nullptr);
}

}  // namespace
