#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "cargo/FluidContainer.h"
#include "platform/physics/PhysicsTestUtil.h"

namespace {

using namespace physics_test;
using rivertow::TriggerTransmitter;

struct Listener {
    int stays = 0, enters = 0;
    void Stay(Collider2D*) { ++stays; }
    void Enter(Collider2D*) { ++enters; }
};

// The three ways a subscriber joins an event.
struct JoinCase {
    const char* name;
    std::function<void(TriggerTransmitter&, Listener&)> join;
    friend void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }
};

// A trigger zone with a relay on it and a crate resting inside: the zone reports a stay every step.
class TriggerRelayTest : public PhysicsTest, public ::testing::WithParamInterface<JoinCase> {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject* zone = GameObject::Create("Zone");
        auto* area = zone->AddComponent<BoxCollider2D>();
        area->set_size({4, 4});
        area->set_isTrigger(true);
        relay = zone->AddComponent<TriggerTransmitter>();
        relay->onTriggerEnter.Add(&entries, &Listener::Enter);
        Floor(-1);
        Box("Crate", {0, -0.5f});
    }
    bool hearsStays() const { return (relay->physicsHearing() & Component::kHearsTriggerStay) != 0; }

    TriggerTransmitter* relay = nullptr;
    Listener entries;
};

TEST_P(TriggerRelayTest, StopsHearingStaysNobodyWantsAndALateSubscriberHearsThemAll) {
    Step(30);
    EXPECT_EQ(entries.enters, 1);  // the enter is relayed as ever
    EXPECT_FALSE(hearsStays());

    Listener late;
    GetParam().join(*relay, late);
    EXPECT_TRUE(hearsStays());
    Step(5);
    EXPECT_EQ(late.stays, 5);  // every step from the next one on

    // Left alone again, the relay stops once more, and a second subscriber is heard again.
    relay->onTriggerStay.Clear();
    Step(2);
    EXPECT_FALSE(hearsStays());
    Listener again;
    GetParam().join(*relay, again);
    Step(3);
    EXPECT_EQ(again.stays, 3);
    EXPECT_EQ(late.stays, 5);
}

INSTANTIATE_TEST_SUITE_P(Cargo, TriggerRelayTest,
                         ::testing::Values(JoinCase{"Add",
                                                    [](TriggerTransmitter& r, Listener& l) {
                                                        r.onTriggerStay.Add(&l, &Listener::Stay);
                                                    }},
                                           JoinCase{"PlusEquals",
                                                    [](TriggerTransmitter& r, Listener& l) {
                                                        r.onTriggerStay += {&l, &Listener::Stay};
                                                    }},
                                           JoinCase{"Set",
                                                    [](TriggerTransmitter& r, Listener& l) {
                                                        r.onTriggerStay.Set({&l, &Listener::Stay});
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
