/*
 * Checks that physics settings written as JSON arrive in the components, first one field at a time
 * through a FieldVisitor and then as a whole scene through SceneLoader. The scene test goes on to
 * run the loaded objects and to copy one of them, so it also shows that the loaded values work in
 * the simulation and survive Instantiate.
 */
#include "platform/physics/PhysicsTypes.h"

#include <cmath>

#include "platform/SceneLoader.h"
#include "platform/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

using SceneDataTest = PhysicsTest;

// Wraps the value as the single field "f" of an object, since the visitor looks fields up by name.
// The result is the list of errors: empty means the value was accepted and out was set from it.
template <class T>
std::vector<std::string> ReadField(const Json& value, T& out) {
    Json j = Json::object();
    j["f"] = value;
    LoadContext ctx;
    ctx.file = "test.json";
    FieldVisitor v(true, j, ctx);
    v.field("f", out);
    return ctx.errors;
}

TEST_F(SceneDataTest, MasksAndKindsReadByNameOrNumber) {
    const int cargo = LayerMask::NameToLayer("CargoItem");
    LayerMask m;
    EXPECT_TRUE(ReadField(Json(6), m).empty());
    // A number is taken as the mask itself: 6 is bits 1 and 2, thus layers 1 and 2, not layer 6.
    EXPECT_EQ(m.value, 6);
    EXPECT_TRUE(ReadField(Json("CargoItem"), m).empty());
    EXPECT_EQ(m.value, 1 << cargo);
    EXPECT_TRUE(ReadField(Json::array({"Default", "CargoItem"}), m).empty());
    // An array joins the bits of its names; Default is layer 0 and adds the 1.
    EXPECT_EQ(m.value, 1 | (1 << cargo));
    EXPECT_FALSE(ReadField(Json("Nope"), m).empty());

    RigidbodyType2D t = RigidbodyType2D::Dynamic;
    EXPECT_TRUE(ReadField(Json("Kinematic"), t).empty());
    EXPECT_EQ(t, RigidbodyType2D::Kinematic);
    EXPECT_TRUE(ReadField(Json(2), t).empty());
    EXPECT_EQ(t, RigidbodyType2D::Static);
    // A number with no matching kind is an error, just like an unknown name.
    EXPECT_FALSE(ReadField(Json(7), t).empty());
    EXPECT_FALSE(ReadField(Json("Floating"), t).empty());
    CollisionDetectionMode2D cd{};
    EXPECT_TRUE(ReadField(Json("Continuous"), cd).empty());
    EXPECT_EQ(cd, CollisionDetectionMode2D::Continuous);
}

TEST_F(SceneDataTest, SceneDataPlacesBodiesCollidersAndJoints) {
    const Json objects = Json::parse(R"([
      {"name": "Base", "position": [0, 0, 0], "layer": 8,
       "components": [
         {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "drag": 0.5, "freezeRotation": true},
         {"type": "BoxCollider2D", "size": [2, 1], "sharedMaterial": {"friction": 0.1, "bounciness": 0.2}}]},
      {"name": "Arm", "position": [2, 0, 0],
       "components": [
         {"type": "Rigidbody2D", "gravityScale": 0},
         {"type": "CircleCollider2D", "radius": 0.25, "isTrigger": true},
         {"type": "HingeJoint2D", "connectedBody": "Base", "anchor": [-1, 0], "useMotor": true,
          "motor": {"motorSpeed": 45, "maxMotorTorque": 100}, "breakForce": 500}]},
      {"name": "Sand", "position": [0, -5, 0],
       "components": [{"type": "PolygonCollider2D", "points": [[-1, 0], [1, 0], [1, 1], [0, 0.5], [-1, 1]]}]}
    ])");
    std::vector<GameObject*> roots;
    ASSERT_TRUE(SceneLoader::Build(objects, "test.json",
                                   eng->activeScene() ? eng->activeScene() : eng->CreateScene("Test", -1),
                                   nullptr, roots));
    // Waking starts only after the whole list has been built, so the hinge's connected body exists
    // by the time the joint goes live.
    for (GameObject* r : roots) eng->awakeAndEnable(r);
    GameObject* base = GameObject::Find("Base");
    GameObject* arm = GameObject::Find("Arm");
    ASSERT_TRUE(base && arm);
    auto* rb = base->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_EQ(rb->drag(), 0.5f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(base->GetComponent<BoxCollider2D>()->size(), Vector2(2, 1));
    EXPECT_EQ(base->GetComponent<BoxCollider2D>()->friction(), 0.1f);
    EXPECT_TRUE(arm->GetComponent<CircleCollider2D>()->isTrigger());
    auto* hinge = arm->GetComponent<HingeJoint2D>();
    // The data names the object "Base"; the joint ends up holding that object's body.
    EXPECT_EQ(hinge->connectedBody(), rb);
    EXPECT_TRUE(hinge->isBuilt());
    EXPECT_EQ(hinge->breakForce(), 500.0f);
    // The data gives no break torque, so the endless default must remain.
    EXPECT_EQ(hinge->breakTorque(), INFINITY);
    EXPECT_EQ(GameObject::Find("Sand")->GetComponent<PolygonCollider2D>()->pathCount(), 1);
    // Seen from Sand the point is (0.9, 0.9). The sloping edge from (0, 0.5) to (1, 1) is at 0.95
    // there, so the point lies just inside the right-hand peak of a shape that is not convex.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, -4.1f}, 1 << 0),
              GameObject::Find("Sand")->GetComponent<Collider2D>());
    // Base was put on layer 8 by number and is found here by the layer's name.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask("CargoItem")),
              base->GetComponent<Collider2D>());
    Step(50);
    // One second at 45 degrees per second. Base is kinematic and Arm has no gravity, so only the
    // motor turns it.
    EXPECT_NEAR(hinge->jointAngle(), 45.0f, 2.0f);

    // A copy of a live object keeps its fields, the endless break torque included.
    GameObject* copy = Instantiate(arm);
    auto* copyHinge = copy->GetComponent<HingeJoint2D>();
    EXPECT_EQ(copyHinge->breakTorque(), INFINITY);
    EXPECT_EQ(copyHinge->breakForce(), 500.0f);
    // Base lies outside the copied object, so the copy points at the same Base and not at a new
    // one.
    EXPECT_EQ(copyHinge->connectedBody(), rb);
    EXPECT_EQ(copyHinge->motor().motorSpeed, 45.0f);
    EXPECT_EQ(copy->GetComponent<CircleCollider2D>()->radius(), 0.25f);
    Step(1);
    // A limit that came through the copy as 0 could snap the joint in its first step.
    EXPECT_FALSE(copyHinge->isBroken());
}

}  // namespace
}  // namespace physics_test
