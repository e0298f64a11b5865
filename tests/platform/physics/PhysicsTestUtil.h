/*
 * Gives the physics tests a fresh engine per test, a way to advance it by whole physics steps, and
 * quick makers for boxes and floors. A test derives from PhysicsTest, builds objects, calls Step
 * and then reads positions or what a Recorder noted. The makers return plain pointers to objects
 * that live in the engine, so these are good only until the object is destroyed or the engine is
 * replaced.
 */
#pragma once
// Small worlds for the physics tests: an engine stepped one fixed step per frame, helpers that
// make boxes, floors and circles, and a component that records what the physics layer tells it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics_test {

using namespace engine;

// Fifty steps make one simulated second, which is why so many tests use Step(50).
constexpr float kStep = 0.02f;

inline EngineOptions Options() {
    EngineOptions o;
    o.dataDir = RIVERTOW_DATA_DIR;
    o.fixedDeltaTime = kStep;
    return o;
}

// Records the callbacks of the object it sits on; optional hooks run inside them.
class Recorder : public Component {
  public:
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0, jointBreaks = 0;
    // One list for collisions and triggers in the order they arrived; trigger entries begin with
    // "tenter:", "tstay:" and "texit:".
    std::vector<std::string> events;  // "enter:Name", "stay:Name", ...
    // Holds real data only once hasEnter is true; later enters do not overwrite it.
    Collision2D firstEnter;
    bool hasEnter = false;
    Joint2D* brokenJoint = nullptr;
    Vector2 brokenForce;
    float brokenTorque = 0;
    std::function<void(Collider2D*)> onTriggerEnter, onTriggerStay;
    std::function<void(const Collision2D&)> onCollisionEnter;

    void OnCollisionEnter2D(const Collision2D& c) override {
        ++collisionEnter;
        events.push_back("enter:" + c.gameObject->name());
        if (!hasEnter) {
            firstEnter = c;
            hasEnter = true;
        }
        // The hook runs last: it may destroy the objects involved, and by then the count, the name
        // and the first collision are already stored.
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        ++collisionStay;
        events.push_back("stay:" + c.gameObject->name());
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        ++collisionExit;
        events.push_back("exit:" + c.gameObject->name());
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        ++triggerEnter;
        events.push_back("tenter:" + other->gameObject()->name());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override {
        ++triggerStay;
        events.push_back("tstay:" + other->gameObject()->name());
        if (onTriggerStay) onTriggerStay(other);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        ++triggerExit;
        events.push_back("texit:" + other->gameObject()->name());
    }
    void OnJointBreak2D(Joint2D* j) override {
        ++jointBreaks;
        brokenJoint = j;
        // Read inside the callback because the joint is destroyed after it. Later on, brokenJoint
        // is good for comparing addresses only.
        brokenForce = j->reactionForce();
        brokenTorque = j->reactionTorque();
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsole(false);
        eng = std::make_unique<Engine>(Options());
    }
    // Ends the world, and with it every object the test made, before the next test builds its own.
    void TearDown() override { eng.reset(); }

    PhysicsWorld& world() { return *eng->GetModule<PhysicsWorld>(); }
    // The frame time equals the fixed step from Options, so each frame runs one physics step and n
    // calls advance the world by n * 0.02 s.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) eng->Frame(kStep);
    }

    static GameObject* Box(const std::string& name, Vector2 pos, Vector2 size = {1, 1},
                           RigidbodyType2D type = RigidbodyType2D::Dynamic, float mass = 1) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position({pos.x, pos.y, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->set_bodyType(type);
        rb->set_mass(mass);
        go->AddComponent<BoxCollider2D>()->set_size(size);
        return go;
    }
    // A static floor (a collider without a body) whose top is at y = top.
    static GameObject* Floor(float top = 0, float width = 100) {
        GameObject* go = GameObject::Create("Floor");
        // The box is 1 high and placed by its centre, so it sits half a unit below the wanted top.
        go->transform()->set_position({0, top - 0.5f, 0});
        go->AddComponent<BoxCollider2D>()->set_size({width, 1});
        return go;
    }
    static Vector2 Pos(GameObject* go) { return Vector2(go->transform()->position()); }
    static Rigidbody2D* Body(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }

    std::unique_ptr<Engine> eng;
};

}  // namespace physics_test
