// The shipped region backgrounds built from a route: one per region met, the first region's
// shown, the lock's region switch, and the weather's fog and effect fades.
#include "voyage/ParallaxController.h"

#include <gtest/gtest.h>

#include "simulation/WeatherEffects.h"
#include "support/GameplayRig.h"
#include "voyage/Parallax.h"
#include "voyage/ParallaxLayer.h"

using namespace engine;
using namespace rivertow;

namespace {

// Each test builds its own route through Build, since the pointers start as null and the rig
// supplies no camera or backgrounds of its own here.
class ParallaxControllerTest : public rigs::RigTest<voyagescene::GameplayRig> {
  protected:
    void Build(std::vector<region_type> regions) {
        StartGameplay(21);
        auto& parts = data->player.Track.Parts;
        // Clearing first makes the route exactly the regions passed in, one part of 200 units
        // each, whatever the gameplay start had put there.
        parts.clear();
        for (region_type r : regions) {
            DM_track::TrackPart p;
            p.RegionType = r;
            p.Distance = 200;
            parts.push_back(p);
        }
        target = GameObject::Create("Camera")->transform();
        target->set_position({40, 5, 0});
        GameObject* go = Engine::Get().Instantiate("voyage/Backgrounds");
        ASSERT_NE(go, nullptr);
        ctl = go->GetComponent<ParallaxController>();
        ASSERT_NE(ctl, nullptr);
        ctl->Target = target;
        // Target is set before these frames run, and the tests read the list of backgrounds
        // straight after them.
        Step(2);
    }
    Transform* target = nullptr;
    ParallaxController* ctl = nullptr;
};

TEST_F(ParallaxControllerTest, OneBackgroundPerRegionAndTheSwitch) {
    // Forest comes twice in the route but gets one background. The list keeps the order of first
    // meeting: Forest at 0, Taiga at 1.
    Build({region_type::Forest, region_type::Taiga, region_type::Forest});
    ASSERT_EQ(ctl->_parallaxes.size(), 2u);
    EXPECT_EQ(ctl->_parallaxes[0]->type, region_type::Forest);
    EXPECT_EQ(ctl->_parallaxes[1]->type, region_type::Taiga);
    ASSERT_NE(ctl->Current(), nullptr);
    EXPECT_EQ(ctl->Current()->type, region_type::Forest);
    EXPECT_TRUE(ctl->_parallaxes[0]->gameObject()->activeSelf());
    EXPECT_FALSE(ctl->_parallaxes[1]->gameObject()->activeSelf());

    // The camera moves before the switch, so the Taiga background has to appear at 520 and not at
    // 40, where Build had put the camera.
    target->set_position({520, 5, 0});
    ctl->NextStage(region_type::Taiga);
    EXPECT_EQ(ctl->Current()->type, region_type::Taiga);
    EXPECT_FALSE(ctl->_parallaxes[0]->gameObject()->activeSelf());
    EXPECT_TRUE(ctl->_parallaxes[1]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ctl->Current()->transform()->position().x, 520);
    // Shown far down the river, its layers start from the camera (no jump by the distance).
    Step(2);
    // A layer left near the world's origin would be about 520 units off, far beyond the 60 allowed
    // here.
    for (auto& layer : ctl->Current()->_parallaxLayers)
        EXPECT_LT(std::fabs(layer->transform()->position().x - 520), 60) << layer->gameObject()->name();
    ctl->NextStage(region_type::Swamp);
    EXPECT_EQ(ctl->Current()->type, region_type::Taiga) << "a region without a background changes nothing";
    for (const auto& line : Log::Captured()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

TEST_F(ParallaxControllerTest, WeatherFadesTheFogAndAStopDoesNotCancelThePendingStart) {
    Build({region_type::Forest});
    Parallax* p = ctl->Current();
    ASSERT_NE(p, nullptr);
    WeatherEffects* fx = p->Effect.get();
    ASSERT_NE(fx, nullptr);
    ASSERT_FALSE(fx->particleSystems.empty());
    // Fog is the shared material and _fog the one that fades. The clear value is read before a
    // fade begins, so both later checks compare with an untouched number.
    const float clear = p->Fog->GetFloat("_FogMax");
    EXPECT_FLOAT_EQ(p->_fog->GetFloat("_FogMax"), clear);
    ctl->StartEffect();
    Seconds(fx->TimeFade + 0.2f);
    EXPECT_TRUE(fx->isRunning);
    EXPECT_NEAR(p->_fog->GetFloat("_FogMax"), fx->FogEnd, 1e-2);
    for (auto& ps : fx->particleSystems) EXPECT_TRUE(ps->emission.enabled);
    ctl->StopEffect();
    EXPECT_FALSE(fx->isRunning);
    Seconds(fx->TimeFade + 0.2f);
    EXPECT_NEAR(p->_fog->GetFloat("_FogMax"), clear, 1e-2);
    EXPECT_FLOAT_EQ(p->Fog->GetFloat("_FogMax"), clear) << "the shared material is never faded";

    ctl->StartEffect();
    // The stop comes a tenth of the fade time after the start, and the check at about three
    // tenths. The start's delay therefore has to run out in between, after StopEffect was called.
    Seconds(fx->TimeFade / 10);
    ctl->StopEffect();
    Seconds(fx->TimeFade / 5);
    EXPECT_TRUE(fx->isRunning) << "the delayed start still runs";
}

}  // namespace
