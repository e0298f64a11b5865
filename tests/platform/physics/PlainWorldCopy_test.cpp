#include "platform/physics/PlainWorldCopy.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

using PlainWorldCopyTest = PhysicsTest;

// A box sliding towards a wall: its broad-phase box reaches ahead of it, so the world pairs it
// with the wall well before the shapes' own boxes meet. A copy made then pairs them too.
TEST_F(PlainWorldCopyTest, ACopyPairsWhatTheSourcePairsAheadOfAMovingShape) {
    world().set_gravity({0, 0});
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->set_position({6, 0, 0});
    wall->AddComponent<BoxCollider2D>()->set_size({1, 4});
    GameObject* box = Box("Box", {0, 0});
    Body(box)->set_velocity({5, 0});  // 0.1 m a step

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

}  // namespace
}  // namespace physics_test
