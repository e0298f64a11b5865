#include "cargo/AssamblyLine.h"

#include <gtest/gtest.h>

#include "cargo/FluidContainer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/WaterRig.h"

namespace {

using rivertow::AssamblyLine;

constexpr float kStep = 0.02f;

class AssamblyLineTest : public simtest::SimFixture {
  protected:
    void SetUp() override {
        SimFixture::SetUp();
        root = engine::GameObject::Create("Conveyor");
        root->SetActive(false);
        line = root->AddComponent<AssamblyLine>();
        line->velocity = {2, 0, 0};
        line->runMaterial.friction = 0.8f;
        line->StopMaterial.friction = 0.1f;
        line->mainCollider = root->AddComponent<engine::BoxCollider2D>();
        auto* zone = engine::GameObject::Create("PushZone");
        zone->transform()->SetParent(root->transform());
        line->Trigger = zone->AddComponent<engine::BoxCollider2D>();
        line->Trigger->set_isTrigger(true);
        auto makeRun = [&](const char* name, float y) {
            auto* go = engine::GameObject::Create(name);
            go->transform()->SetParent(root->transform());
            go->transform()->set_localPosition({0, y, 0});
            return go->AddComponent<engine::SpriteRenderer>();
        };
        line->LineUp = makeRun("Up", 0.5f);
        line->LineDown = makeRun("Down", -0.5f);
        line->Rotor = makeRun("Rotor", 0);
        line->RotorRadius = 10;
        stopper = engine::GameObject::Create("Stopper");
        relay = stopper->AddComponent<rivertow::TriggerTransmitter>();
        line->Stopper = stopper;
        root->SetActive(true);
    }

    // A piece with no gravity, so only the belt changes its velocity.
    engine::Collider2D* Piece(const char* tag, float vx, float mass = 2) {
        auto* go = engine::GameObject::Create("Piece");
        go->set_tag(tag);
        go->transform()->set_position({50.0f + 5.0f * static_cast<float>(pieces++), 50, 0});
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->set_gravityScale(0);
        rb->set_mass(mass);
        rb->set_velocity({vx, 0});
        return go->AddComponent<engine::BoxCollider2D>();
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* stopper = nullptr;
    rivertow::TriggerTransmitter* relay = nullptr;
    AssamblyLine* line = nullptr;
    int pieces = 0;
};

TEST_F(AssamblyLineTest, PushesSlowPiecesAndBrakesOnesThatOutrunTheBelt) {
    struct Case {
        float vx, speed, dv;  // start velocity, belt speed factor, expected change in one step
    };
    // force = velocity * mass * speed * 10, so the change per step is 2 * 10 * speed * dt.
    const Case cases[] = {
        {0.0f, 1.0f, 0.4f},   // slower than the belt: pushed
        {2.5f, 1.0f, 0.0f},   // faster, but by less than 1: left alone
        {3.5f, 1.0f, -0.4f},  // faster by more than 1: braked
        {0.0f, 0.5f, 0.2f},   // a slowing belt pushes less
        {0.5f, 0.0f, 0.0f},   // a stopped belt: no force either way
    };
    for (const auto& c : cases) {
        line->CurSpeed = c.speed;
        engine::Collider2D* p = Piece("CargoItem", c.vx);
        Frames(1, kStep);  // the body enters the world
        const float before = p->attachedRigidbody()->velocity().x;
        line->OnTriggerStay2D(p);
        EXPECT_TRUE(line->isCargoOnLine);
        Frames(1, kStep);
        EXPECT_NEAR(p->attachedRigidbody()->velocity().x - before, c.dv, 1e-3f) << c.vx << " " << c.speed;
        engine::Object::Destroy(p->gameObject());
    }
}

TEST_F(AssamblyLineTest, HeldPieceIsNotPushedButLeavingClearsTheFlag) {
    engine::Collider2D* held = Piece("CargoItemGrapped", 0);
    Frames(1, kStep);
    line->OnTriggerStay2D(held);
    EXPECT_FALSE(line->isCargoOnLine);
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(held->attachedRigidbody()->velocity().x, 0);

    engine::Collider2D* loose = Piece("CargoItem", 0);
    line->OnTriggerStay2D(loose);
    ASSERT_TRUE(line->isCargoOnLine);
    line->OnTriggerExit2D(held);
    EXPECT_FALSE(line->isCargoOnLine);

    line->OnTriggerStay2D(loose);
    line->OnTriggerExit2D(Piece("Untagged", 0));
    EXPECT_TRUE(line->isCargoOnLine);
}

// Steps the physics until the speed settles; returns the seconds it took.
float SettleTime(simtest::SimFixture& f, AssamblyLine* line, const std::function<void()>& eachStep = {}) {
    int steps = 0;
    while (line->isRamping() && steps < 1000) {
        if (eachStep) eachStep();
        engine::Engine::Get().Frame(kStep);
        ++steps;
    }
    (void)f;
    return static_cast<float>(steps) * kStep;
}

TEST_F(AssamblyLineTest, StopperStopsTheBeltAndReleaseStartsItOverFiveSeconds) {
    engine::Collider2D* piece = Piece("CargoItem", 0);
    Frames(1, kStep);  // the belt subscribes to its stopper's relay at its start
    relay->onTriggerEnter.Invoke(piece);
    EXPECT_TRUE(line->isRamping());
    EXPECT_FLOAT_EQ(line->rampTarget(), 0);
    // The piece stays at the stopper: a stay every step must not restart the ramp.
    const float stopTime = SettleTime(*this, line, [&] { relay->onTriggerStay.Invoke(piece); });
    EXPECT_NEAR(stopTime, 5.0f, 2 * kStep);
    EXPECT_FLOAT_EQ(line->CurSpeed, 0);
    EXPECT_FLOAT_EQ(line->mainCollider->friction(), 0.1f);

    relay->onTriggerExit.Invoke(piece);
    EXPECT_FLOAT_EQ(line->mainCollider->friction(), 0.8f);  // the running surface at once
    const float startTime = SettleTime(*this, line);
    EXPECT_NEAR(startTime, 5.0f, 2 * kStep);
    EXPECT_FLOAT_EQ(line->CurSpeed, 1);

    // Untagged colliders at the stopper change nothing.
    relay->onTriggerEnter.Invoke(Piece("Untagged", 0));
    EXPECT_FALSE(line->isRamping());
}

TEST_F(AssamblyLineTest, NewTargetReplacesTheRunningRamp) {
    line->setRun(false);
    Seconds(2.5f, kStep);
    const float half = line->CurSpeed;
    EXPECT_NEAR(half, 0.5f, 0.02f);
    line->setRun(true);  // the stop ramp is dropped, the start ramp runs from here
    EXPECT_FLOAT_EQ(line->rampTarget(), 1);
    float prev = line->CurSpeed;
    bool monotonic = true;
    for (int i = 0; i < 260 && line->isRamping(); ++i) {
        Frames(1, kStep);
        monotonic = monotonic && line->CurSpeed >= prev;
        prev = line->CurSpeed;
    }
    EXPECT_TRUE(monotonic);  // no second ramp pulls the speed back down
    EXPECT_FLOAT_EQ(line->CurSpeed, 1);
    EXPECT_FALSE(line->isRamping());
}

TEST_F(AssamblyLineTest, BeltAnimatesOnlyWithCargoOrManualRun) {
    const engine::Vector3 up0 = line->LineUp->transform()->localPosition();
    const engine::Vector3 down0 = line->LineDown->transform()->localPosition();
    Frames(5, kStep);
    EXPECT_EQ(line->LineUp->transform()->localPosition(), up0);  // no cargo, no manual run

    line->manualUse(true);
    Frames(1, kStep);
    // velocity 2 * speed 1 * 1.05 * 0.02 s per frame, upper run forwards, lower run back.
    EXPECT_NEAR(line->LineUp->transform()->localPosition().x - up0.x, 0.042f, 1e-4f);
    EXPECT_NEAR(line->LineDown->transform()->localPosition().x - down0.x, -0.042f, 1e-4f);
    EXPECT_NEAR(line->Rotor->transform()->localAngle(), 1 * 2 * 10 * kStep, 1e-3f);
    Frames(2, kStep);  // 0.126 travelled: beyond PartDist 0.1 the runs jump back first
    Frames(1, kStep);
    EXPECT_LT(line->LineUp->transform()->localPosition().x - up0.x, 0.1f);

    // A stopped belt animates nothing, manual run or not.
    line->CurSpeed = 0;
    const engine::Vector3 at = line->LineUp->transform()->localPosition();
    Frames(3, kStep);
    EXPECT_EQ(line->LineUp->transform()->localPosition(), at);
}

TEST_F(AssamblyLineTest, PushZoneTremblesUpAndDown) {
    const float y0 = line->Trigger->transform()->position().y;
    Frames(1, kStep);
    EXPECT_NEAR(line->Trigger->transform()->position().y - y0, 0.001f, 1e-6f);
    Frames(1, kStep);
    EXPECT_NEAR(line->Trigger->transform()->position().y, y0, 1e-6f);
}

}  // namespace
