#include "platform/physics/PlainWorldCopy.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

class PlainWorldCopyTest : public PhysicsTest {
  protected:
    // A unit box at the origin sliding at 0.1 m a step, without gravity, towards a wall whose
    // near face stands at x = 5.5.
    GameObject* SlideTowardsAWall() {
        world().set_gravity({0, 0});
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->set_position({6, 0, 0});
        wall->AddComponent<BoxCollider2D>()->set_size({1, 4});
        GameObject* box = Box("Box", {0, 0});
        Body(box)->set_velocity({5, 0});
        return box;
    }
};

// A box sliding towards a wall: its broad-phase box reaches ahead of it, so the world pairs it
// with the wall well before the shapes' own boxes meet. A copy made then pairs them too.
TEST_F(PlainWorldCopyTest, ACopyPairsWhatTheSourcePairsAheadOfAMovingShape) {
    GameObject* box = SlideTowardsAWall();

    float gap = 0;  // between the box's and the wall's own boxes
    for (int i = 0; i < 100 && PlainWorldCopy::CountsOf(world()).contacts == 0; ++i) {
        Step(1);
        gap = (6.0f - 0.5f) - (Pos(box).x + 0.5f);
    }
    ASSERT_EQ(PlainWorldCopy::CountsOf(world()).contacts, 1);
    ASSERT_GT(gap, 2 * b2_aabbExtension + 0.05f);  // fresh, tight boxes would not meet yet

    PlainWorldCopy copy(world());
    copy.world().Step(0, 8, 3);  // finds its pairs, moves nothing
    EXPECT_EQ(copy.counts().contacts, 1);
    EXPECT_EQ(copy.counts().touching, 0);
}

// A copy made while the box is far from the wall, left standing while the source slides on:
// following the source, it stands where the source does, pairs what the source pairs ahead of
// the moving box (the source's broad-phase boxes, not fresh ones around the new pose), and
// touches what it touches.
TEST_F(PlainWorldCopyTest, ACopyFollowingTheSourcesPosesPairsAndTouchesAsTheSourceDoes) {
    GameObject* box = SlideTowardsAWall();
    Step(1);
    PlainWorldCopy copy(world());
    copy.world().Step(0, 8, 3);
    ASSERT_EQ(copy.counts().contacts, 0);

    float gap = 0;
    for (int i = 0; i < 100 && PlainWorldCopy::CountsOf(world()).contacts == 0; ++i) {
        Step(1);
        gap = (6.0f - 0.5f) - (Pos(box).x + 0.5f);
    }
    ASSERT_EQ(PlainWorldCopy::CountsOf(world()).contacts, 1);
    ASSERT_GT(gap, 2 * b2_aabbExtension + 0.05f);
    copy.FollowPoses();
    ASSERT_EQ(copy.dynamicBodies().size(), 1u);
    EXPECT_EQ(copy.dynamicBodies()[0]->GetPosition().x, Pos(box).x);
    EXPECT_EQ(copy.counts().contacts, 1);
    EXPECT_EQ(copy.counts().touching, 0);

    for (int i = 0; i < 100 && PlainWorldCopy::CountsOf(world()).touching == 0; ++i) Step(1);
    ASSERT_EQ(PlainWorldCopy::CountsOf(world()).touching, 1);
    copy.FollowPoses();
    copy.world().Step(0, 8, 3);  // updates its contacts, moves nothing
    EXPECT_EQ(copy.counts().touching, 1);
}

}  // namespace
}  // namespace physics_test
