// The water drawing: the surface drawn is the surface the hulls float on, the values the
// water's material receives (stop zones, travelling waves, splash), and colour fades that
// replace each other instead of running side by side.
#include "simulation/WaterRender.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "simulation/WaterShader.h"
#include "support/ShippedVoyageRig.h"

using namespace rivertow;

namespace {

constexpr float kFrame = 1.0f / 60;

struct WaterRenderTest : ::testing::Test {
    void SetUp() override { engine::Log::SetConsole(false); }
    void TearDown() override { engine::Log::SetConsole(true); }
    simtest::Voyage v;
    WaterRender* render = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    void Build(std::uint64_t seed = 11) {
        std::string error;
        ASSERT_TRUE(v.Build(seed, 3000, -1, &error)) << error;
        render = engine::GameObject::Find("Water")->GetComponent<WaterRender>();
        ASSERT_NE(render, nullptr);
        sprite = render->_waterRenderer.get();
        ASSERT_NE(sprite, nullptr);
    }
    const engine::Material& mat() const { return *render->_waterMaterial; }
};

TEST_F(WaterRenderTest, TheDrawnSurfaceIsTheOneTheHullsFloatOn) {
    Build();
    ASSERT_TRUE(render->_waterMaterial);
    // Throttle open so that waves come and pass, and the centre moves with the tug.
    v.ui->SetSpeed(1);
    int wavesSeen = 0;
    for (int s = 0; s < 50; ++s) {
        v.Frames(60, kFrame);
        ASSERT_TRUE(render->isInit);
        const float line = sprite->transform()->position().y;
        float worst = 0;
        for (float dx = -30; dx <= 30; dx += 1.7f) {
            const float x = v.hub->Center.x + dx;
            worst = std::max(worst,
                             std::fabs(WaterShader::SurfaceAt(mat(), x, line) - v.water->SurfaceHeight(x)));
        }
        // The waves move in their own frame step, so the drawing may be a frame behind them.
        EXPECT_LT(worst, 0.02f) << "second " << s;
        if (v.hub->DynoWaves[0].x > -9000) ++wavesSeen;
    }
    EXPECT_GT(wavesSeen, 0) << "no travelling wave passed: the comparison saw only the static part";
    EXPECT_NEAR(sprite->transform()->position().x, v.hub->Center.x, 1e-4f);
}

TEST_F(WaterRenderTest, TheFrameRecordHoldsTheShadedWaterUnderTheTug) {
    Build();
    v.Frames(120, kFrame);
    engine::Renderer* r = engine::Renderer::Get();
    ASSERT_NE(r, nullptr);
    r->DrawFrame();
    const engine::DrawItem* water = nullptr;
    for (const auto& it : r->frame().items())
        if (it.source == "Water/Surface") water = &it;
    ASSERT_NE(water, nullptr) << "the water sprite drew nothing";
    EXPECT_GT(water->vertices.size(), 200u) << "the shader did not build the surface mesh";
    EXPECT_TRUE(water->texture.empty());
    EXPECT_FALSE(water->placeholder);
    // The mesh spans the tug, and its top at the tug's x lies at the surface there.
    const float tx = v.main()->position().x;
    float top = -1e9f;
    for (const auto& vert : water->vertices)
        if (std::fabs(vert.pos.x - tx) < 0.3f) top = std::max(top, vert.pos.y);
    EXPECT_NEAR(top, v.water->SurfaceHeight(tx), 0.6f) << "the top rows carry the rim and the splash";
    // The tug's shadow is sent in units of the water's width.
    const auto shadows = water->material->GetVectorArray("_Shadows");
    ASSERT_EQ(shadows.size(), 2u);
    const float sx = render->localScale.x;
    EXPECT_NEAR(shadows[0].x * sx, v.ship->_leftShadowPoint->position().x, 1e-3f);
    EXPECT_NEAR(shadows[0].z * sx, v.ship->_rightShadowPoint->position().x, 1e-3f);
}

TEST_F(WaterRenderTest, StopZonesWavesAndSplashReachTheMaterial) {
    Build();
    v.Frames(30, kFrame);
    ASSERT_TRUE(render->isInit);
    // Stop zones, in the water texture's coordinates.
    render->localScale = {100, 30};
    render->setStoppers({{-50, 150}, {0, 50}, {-100, -50}});
    const auto z = mat().GetFloatArray("_StopperZone");
    ASSERT_EQ(z.size(), 6u);
    const float want[6] = {0, 2, 0.5f, 1, -0.5f, 0};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(z[static_cast<std::size_t>(i)], want[i]) << i;
    render->localScale = {sprite->transform()->localScale().x, sprite->transform()->localScale().y};

    // A wave of frequency 0.25 goes out with 2; an absent one with 0 far outside the water.
    v.hub->DynoWaves[0] = {v.hub->Center.x + 12, 1.5f, 0.25f, 0};
    v.hub->DynoWaves[1] = {-9999, 0, 0, 0};
    render->Update();
    const auto w = mat().GetVectorArray("_DynoWave");
    ASSERT_EQ(w.size(), 5u);
    EXPECT_NEAR(w[0].x, 12, 1e-3f);
    EXPECT_FLOAT_EQ(w[0].y, 1.5f);
    EXPECT_FLOAT_EQ(w[0].z, 2);
    EXPECT_FLOAT_EQ(w[1].z, 0);
    EXPECT_LT(w[1].x, -5000);

    // Splash: the stern body's speed over the top speed, 0 astern, 1 when forced on.
    render->SplashEnable = false;
    engine::Rigidbody2D* stern = v.ship->Bodys[0]->body.get();
    struct Case {
        float speed, splash;
    } cases[] = {{0.5f, 0.5f}, {-0.5f, 0}, {2, 1}};
    for (const Case& c : cases) {
        stern->set_velocity({v.phys->maxSpeed * c.speed, 0});
        render->Update();
        EXPECT_NEAR(mat().GetFloat("_splashEnable"), c.splash, 1e-4f) << c.speed;
    }
    render->SplashEnable = true;
    stern->set_velocity({0, 0});
    render->Update();
    EXPECT_FLOAT_EQ(mat().GetFloat("_splashEnable"), 1);
}

TEST_F(WaterRenderTest, EveryFrameTheMaterialHoldsTheWavesOfThatFrameAndIsRedrawn) {
    Build();
    v.Frames(30, kFrame);
    ASSERT_TRUE(render->isInit);
    for (int i = 0; i < 12; ++i) {
        // A wave that stands still for a few frames and then moves on.
        if (i % 4 == 0)
            v.hub->DynoWaves[0] = {v.hub->Center.x + 10.0f + static_cast<float>(i), 1.5f, 0.25f, 0};
        v.Frames(1, kFrame);
        // What the drawing records holds the water of this frame.
        const auto drawn = mat().Snapshot();
        for (const char* name : {"_DynoWave", "_Shadows"})
            EXPECT_EQ(drawn->GetVectorArray(name), mat().GetVectorArray(name)) << i << " " << name;
        for (const char* name : {"_offsetWeather", "_GlobalPosition"})
            EXPECT_EQ(drawn->GetVector(name), mat().GetVector(name)) << i << " " << name;
        const auto w = mat().GetVectorArray("_DynoWave");
        ASSERT_EQ(w.size(), 5u);
        for (std::size_t j = 0; j < 3; ++j) {
            const engine::Vector4& d = v.hub->DynoWaves[j];
            EXPECT_EQ(w[j], engine::Vector4(d.x - v.hub->Center.x, d.y, d.z != 0 ? 0.5f / d.z : 0, 0)) << i;
        }
        EXPECT_EQ(mat().GetVectorArray("_Shadows").size(), 2u);
    }
}

TEST_F(WaterRenderTest, ASecondColourFadeReplacesTheRunningOne) {
    Build();
    auto* setter = engine::GameObject::Find("Water")->GetComponent<WaterMaterialSetter>();
    ASSERT_NE(setter, nullptr);
    setter->Time = 1;  // 100 steps of 0.01 s
    auto target = [](engine::Color c) {
        engine::Material m("Region");
        m.SetColor("_Color", c);
        m.SetColor("_ColorDepth", c * 0.5f);
        m.SetFloat("_OffsetDepth", 0.2f);
        m.SetFloat("_HardnessDepth", 3);
        return m;
    };
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    setter->setMaterial(target({0.2f, 0.2f, 0.2f, 1}), true);
    const engine::MaterialPtr own = sprite->material();
    EXPECT_EQ(own->GetColor("_Color"), (engine::Color{0.2f, 0.2f, 0.2f, 1})) << "at once";

    setter->setMaterial(target(red), false);
    v.Frames(20, kFrame);
    setter->setMaterial(target(blue), false);
    // From here on the colour only moves towards blue: one fade, no tug of war.
    float last = 1e9f;
    for (int f = 0; f < 150; ++f) {
        v.Frames(1, kFrame);
        const engine::Color c = own->GetColor("_Color");
        const float d = std::fabs(c.r - blue.r) + std::fabs(c.g - blue.g) + std::fabs(c.b - blue.b);
        EXPECT_LE(d, last + 1e-5f) << "frame " << f;
        last = d;
    }
    EXPECT_FALSE(setter->fading());
    EXPECT_NEAR(own->GetColor("_Color").b, 1, 0.02f);
    EXPECT_NEAR(own->GetColor("_Color").r, 0, 0.02f);
    EXPECT_NEAR(own->GetFloat("_HardnessDepth"), 3, 0.05f);
}

}  // namespace
