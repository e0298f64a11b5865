/*
 * Runs the loading lights for 30 s and checks the pauses between blinks, the tween on the chosen
 * light and the effect placed under it. The lights are set up while inactive, and the test then
 * watches blinkCount frame by frame to find out when each blink began.
 */
#include "cargo/LightCargoLoad.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "support/EffectsRig.h"

namespace {

class LightCargoLoadTest : public effectstest::EffectsFixture {};

TEST_F(LightCargoLoadTest, LightsBlinkBetweenTheDrawnBoundsAndPlayTheirEffect) {
    auto* go = engine::GameObject::Create("Lights");
    go->SetActive(false);
    auto* lights = go->AddComponent<rivertow::LightCargoLoad>();
    lights->ParticleEffect = Model("Flash");
    for (int i = 0; i < 3; ++i) {
        auto* l = engine::GameObject::Create("Light");
        l->transform()->SetParent(go->transform());
        auto* sr = l->AddComponent<engine::SpriteRenderer>();
        auto* spot = engine::GameObject::Create("Spot");
        spot->transform()->SetParent(l->transform());
        lights->AnimatedSpriteRenderers.emplace_back(sr);
    }
    lights->AnimAlpha = engine::AnimationCurve::Linear(0, 0, 1, 1);
    go->SetActive(true);

    std::vector<float> blinkTimes;
    int seen = 0;
    for (int f = 0; f < 1500; ++f) {  // 30 s
        Frames(1, kFrame);
        if (lights->blinkCount() != seen) {
            seen = lights->blinkCount();
            blinkTimes.push_back(static_cast<float>(f + 1) * kFrame);
            auto* chosen =
                lights->AnimatedSpriteRenderers[static_cast<std::size_t>(lights->spawnIndex)].get();
            EXPECT_TRUE(engine::Tweens::IsTweening(chosen));
            // With three lights and at least six blinks some light repeats, so its earlier copy
            // must be gone by then.
            EXPECT_EQ(chosen->transform()->GetChild(0)->childCount(), 1);  // the effect's copy
        }
    }
    // Even at the longest pause, 30 / 4.8 = 6.25, so six blinks must fit.
    ASSERT_GE(blinkTimes.size(), 6u);
    float prev = 0;
    for (float t : blinkTimes) {
        // Blinks are noticed only at frame ends, hence one frame of leeway. The first pause counts
        // from activation.
        EXPECT_GE(t - prev, 3.2f - kFrame);
        EXPECT_LE(t - prev, 4.8f + kFrame);
        prev = t;
    }
}

}  // namespace
