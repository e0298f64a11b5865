/*
 * Tests the water hub, which collects the floating objects, finds the nearest travelling wave and
 * tells listeners about it. The fixture registers a tug, and a test then registers a barge in the
 * scene registry, which completes the hub's initialisation and lets the search begin. Waves reach
 * the hub through a pointer to the fixture's set, so a test edits that set and runs a few frames
 * before reading the hub. The last two tests use water without a tug to check the ready latches
 * and the water-off handler.
 */
#include "simulation/WaveGenerator.h"

#include "support/BodilessTugRig.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

// A barge stand-in: two hull points and a middle point.
class FakeBarge : public ShadowObject, public IPlatform {
  public:
    std::vector<PhysicsPointPtr> bodys;
    engine::Ref<engine::Transform> middle;
    const std::vector<PhysicsPointPtr>& PlatformBodys() const override { return bodys; }
    // The hub's distance from barge to wave is measured from this point, so MakeBarge's x decides
    // the expected values.
    engine::Transform* PlatformMiddlePoint() const override { return middle.get(); }
    // The barge is its own shadow object, which is how it adds an entry to the hub's shadow list.
    ShadowObject* PlatformShadow() override { return this; }
    float PlatformAllMass() const override { return 40; }
    engine::Rigidbody2D* PlatformLastBody() const override { return nullptr; }
    std::vector<engine::Rigidbody2D*> PlatformCargoBodies() const override { return {}; }
    PhysicsPointPtr PlatformGeneralPoint() const override { return nullptr; }
    engine::Transform* PlatformRopePoint() const override { return nullptr; }
    void PlatformSetJoint(float, float) override {}
};

// Builds the barge without registering it, so each test chooses the moment when the hub learns of
// it.
FakeBarge* MakeBarge(float x) {
    auto* go = engine::GameObject::Create("Barge");
    auto* b = go->AddComponent<FakeBarge>();
    for (int i = 0; i < 2; ++i) b->bodys.push_back(std::make_shared<PhysicsPoint>());
    auto* mid = engine::GameObject::Create("Middle", go->transform());
    mid->transform()->set_position({x, 0, 0});
    b->middle = engine::Ref<engine::Transform>(mid->transform());
    return b;
}

struct WaveHubTest : SimFixture {
    simtest::WaterRig rig;
    simtest::BodilessTug tug;
    // Speed 0 keeps waves where a test puts them, so distances stay exact across frames.
    Waves set{1, 0.1f, 0, 30};
    int close = 0, out = 0;

    void build() {
        rig = MakeWater(true);
        tug = simtest::MakeBodilessTug(0);
        // The listeners are added before the tug is registered and before a barge exists, so no
        // event can be missed.
        rig.hub->onWaveCloseShip.Add(engine::Delegate<>([this] { ++close; }));
        rig.hub->onWaveOutShip.Add(engine::Delegate<>([this] { ++out; }));
        engine::SceneRegistry::Of(tug.ship).Register<ShipController>(tug.ship);
    }
    // Replaces the live waves with a single one at x. The hub keeps its pointer to the set, so
    // set_WavesSet need not be called again.
    void waveAt(float x) {
        set.WaveParamsMutable().clear();
        set.set_StartPosition(x);
        set.AddWave();
    }
};

TEST_F(WaveHubTest, TheSearchWaitsForTheBargeAfterTheTug) {
    build();
    EXPECT_EQ(rig.hub->ObjectsInWater.size(), 5u);
    EXPECT_FALSE(rig.hub->isInit);
    rig.hub->set_WavesSet(&set);
    waveAt(20);
    Frames(3);
    EXPECT_EQ(rig.hub->distanceToWave, -9999) << "no search before the barge has answered";
    auto* barge = MakeBarge(-12);
    engine::SceneRegistry::Of(barge).Register<IPlatform>(barge);
    EXPECT_TRUE(rig.hub->isInit);
    // The barge's two hull points join the five objects already present.
    EXPECT_EQ(rig.hub->ObjectsInWater.size(), 7u);
    EXPECT_EQ(rig.hub->ShadowObjectInWater.size(), 2u);
    Frames(3);
    // The tug stands at 0 and the barge's middle at -12, so a wave at 20 is 20 from one and 20 +
    // 12 = 32 from the other.
    EXPECT_FLOAT_EQ(rig.hub->distanceToWaveAbsolute, 20);
    EXPECT_FLOAT_EQ(rig.hub->distancePlatformToWaveAbsolute, 32);
    EXPECT_FLOAT_EQ(rig.hub->heightCurrentWave, 1);
}

TEST_F(WaveHubTest, CloseAndOutEventsAlternateAtTheThirtyUnitEdge) {
    build();
    FakeBarge* barge = MakeBarge(-10);
    engine::SceneRegistry::Of(barge).Register<IPlatform>(barge);
    rig.hub->set_WavesSet(&set);
    struct Step {
        float wave;
        // The expected counts are running totals and depend on the order of the steps, because an
        // event fires on a change of state and not on the distance alone.
        int close, out;
    } steps[] = {
        {45, 0, 0},                  // far
        {29.9f, 1, 0},               // within 30: close once
        {10, 1, 0},                  // still close: no repeat
        {30, 1, 0},                  // exactly 30: neither
        {30.1f, 1, 1},               // out once
        {60, 1, 1},    {-29, 2, 1},  // behind the tug counts by distance
    };
    for (const auto& s : steps) {
        waveAt(s.wave);
        Frames(3);
        EXPECT_EQ(close, s.close) << "wave at " << s.wave;
        EXPECT_EQ(out, s.out) << "wave at " << s.wave;
    }
}

TEST_F(WaveHubTest, NearestWaveTiesKeepTheOlderAndAnEmptySetKeepsTheLastOne) {
    build();
    FakeBarge* barge = MakeBarge(0);
    engine::SceneRegistry::Of(barge).Register<IPlatform>(barge);
    rig.hub->set_WavesSet(&set);
    Frames(2);
    EXPECT_EQ(rig.hub->distanceToWave, -9999);
    EXPECT_EQ(rig.hub->heightCurrentWave, 0);
    EXPECT_EQ(rig.hub->maxHeightWaves, 1) << "an empty pass drops the reference height";
    // Different heights on the two equally distant waves reveal which one the search picked.
    set.height = 1;
    set.set_StartPosition(40);
    set.AddWave();
    set.height = 2;
    set.set_StartPosition(-40);
    set.AddWave();
    Frames(2);
    EXPECT_FLOAT_EQ(rig.hub->distanceToWaveAbsolute, 40) << "the older of two equal distances";
    EXPECT_FLOAT_EQ(rig.hub->heightCurrentWave, 1);
    set.WaveParamsMutable().clear();
    Frames(2);
    EXPECT_FLOAT_EQ(rig.hub->distanceToWaveAbsolute, 40) << "the last wave found stays";
    EXPECT_FLOAT_EQ(rig.hub->heightCurrentWave, 1);
    // The distance and height above survive the emptied set, but the reference height goes back to
    // 1 although a wave of height 2 had been live.
    EXPECT_EQ(rig.hub->maxHeightWaves, 1);
}

TEST_F(WaveHubTest, WithoutATugTheBargeInitialisesAndFiresThePhysicsLatch) {
    rig = MakeWater(false);
    bool physic = false, render = false;
    rig.hub->PhysicReady([&] { physic = true; });
    rig.hub->RenderReady([&] { render = true; });
    // Creating the barge is not enough to fire the latch; registering it as IPlatform is what
    // initialises the hub.
    auto* low = MakeBarge(0);
    EXPECT_FALSE(physic);
    engine::SceneRegistry::Of(low).Register<IPlatform>(low);
    EXPECT_TRUE(rig.hub->isInit);
    EXPECT_TRUE(physic);
    EXPECT_FALSE(render);
    // The render latch is separate from the physics one and waits for the number of surface
    // points.
    rig.hub->set_PointsCount(90);
    EXPECT_TRUE(render);
    bool later = false;
    rig.hub->PhysicReady([&] { later = true; });
    EXPECT_TRUE(later) << "a set latch answers at once";
}

TEST_F(WaveHubTest, WaterOffCallsTheOneHandlerSlot) {
    rig = MakeWater(false);
    int a = 0, b = 0;
    rig.hub->set_WaterOff(true);  // no handler: only the flag
    EXPECT_TRUE(rig.hub->WaterOff());
    rig.hub->WaterActive = [&](bool) { ++a; };
    // Plain assignment replaces the earlier handler, unlike the Add used for the wave events, so a
    // stays 0.
    rig.hub->WaterActive = [&](bool v) { b += v ? 1 : 10; };
    rig.hub->set_WaterOff(false);
    rig.hub->set_WaterOff(true);
    EXPECT_EQ(a, 0);
    // Turning the water on adds 10 and turning it off adds 1, so 11 means one call with each
    // value.
    EXPECT_EQ(b, 11);
}

}  // namespace
