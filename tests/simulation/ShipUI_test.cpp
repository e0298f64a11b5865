/*
 * Checks the layer between the tug's controls and its instruments. ShipUI passes the tug's values
 * on as events and sends throttle and turbo to the tug and the jet, while SpeedView turns reported
 * speeds into text at a limited rate. A fake jet records what it is told, and the fixture creates
 * it before ShipUI so that it can be found in the scene.
 */
#include "simulation/ShipUI.h"

#include "simulation/SpeedView.h"
#include "support/BodilessTugRig.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

class FakeJet : public engine::Component, public IShipJet {
  public:
    // The value -1 stands for "never told", so a 0 read later proves that a call was made.
    float timer = -1, force = -1;
    void set_timer(float t) override { timer = t; }
    void set_Force(float f) override { force = f; }
};

struct ControlsTest : SimFixture {
    simtest::BodilessTug tug;
    ShipUI* ui = nullptr;
    FakeJet* jet = nullptr;
    void SetUp() override {
        SimFixture::SetUp();
        jet = engine::GameObject::Create("Jet")->AddComponent<FakeJet>();
        tug = simtest::MakeBodilessTug(0);
        ui = tug.go->AddComponent<ShipUI>();
        engine::SceneRegistry::Of(tug.ship).Register<ShipController>(tug.ship);
        Frames(1);
    }
};

TEST_F(ControlsTest, BindingsRepublishTheTugAndFeedTheJet) {
    EXPECT_EQ(ui->controller.get(), tug.ship);
    EXPECT_EQ(ui->jetController.get(), jet) << "found in the scene";
    std::vector<float> speeds, temps, heals;
    ui->onSpeedChange.AddListener(engine::Delegate<float>([&](float v) { speeds.push_back(v); }));
    ui->onTemperatureChange.AddListener(engine::Delegate<float>([&](float v) { temps.push_back(v); }));
    ui->onHealsChange.AddListener(engine::Delegate<float>([&](float v) { heals.push_back(v); }));
    tug.ship->set_PhysSpeed(3.5f);
    EXPECT_EQ(speeds, (std::vector<float>{3.5f}));
    EXPECT_EQ(temps.size(), 1u);
    EXPECT_EQ(heals, (std::vector<float>{100}));
    ui->SetSpeed(1);
    EXPECT_EQ(jet->force, 1);
    EXPECT_EQ(jet->timer, 0);
    // No frame has run since SetSpeed(1), so the power is at least half at once and only the rest
    // is left to glide.
    EXPECT_GE(tug.ship->power, 0.5f);
    ui->SetTurbo(true);
    EXPECT_TRUE(tug.ship->isTurboEnable);
    ui->SetTurbo(false);
    EXPECT_FALSE(tug.ship->isTurboEnable);
}

TEST_F(ControlsTest, ABrokenTugTakesThrottleButTheJetStaysOff) {
    tug.ship->set_Heals(0);  // broken: releases the throttle and stops the jet
    EXPECT_EQ(jet->force, 0);
    ui->SetSpeed(1);
    // The throttle is pressed after the breakdown, and the jet's force must still be 0.
    EXPECT_EQ(jet->force, 0);
    Seconds(3);
    EXPECT_FLOAT_EQ(tug.ship->power, 1) << "power still glides towards 1";
}

TEST_F(ControlsTest, ABreakdownWhileHeldGlidesPowerDown) {
    ui->SetSpeed(1);
    Seconds(3);
    ASSERT_FLOAT_EQ(tug.ship->power, 1);
    tug.ship->isInit = true;
    tug.ship->set_Fuel(0);
    EXPECT_EQ(jet->force, 0);
    // The fall from 1 to 0 takes about 5 s: 2.5 s leaves 0.5, and 5.1 s in all leaves nothing.
    Seconds(2.5f);
    EXPECT_NEAR(tug.ship->power, 0.5f, 0.02f);
    Seconds(2.6f);
    EXPECT_EQ(tug.ship->power, 0);
}

TEST_F(ControlsTest, SpeedViewRefreshesTwiceASecondOnRealTime) {
    auto* go = engine::GameObject::Create("Speed");
    go->SetActive(false);
    auto* text = go->AddComponent<engine::Text>();
    auto* view = go->AddComponent<SpeedView>();
    go->SetActive(true);
    ASSERT_EQ(view->text.get(), text);
    Seconds(0.55f);
    EXPECT_EQ(text->text(), "speed: 0");
    // Both speeds arrive between two refreshes, so only the later one, 3.25, reaches the text.
    view->SpeedUpdate(2.5f);
    view->SpeedUpdate(3.25f);
    eng->set_timeScale(0);
    Seconds(0.5f);
    EXPECT_EQ(text->text(), "speed: 3.25") << "refreshed while paused";
    // A text set by hand would be overwritten by any refresh, so its survival shows that none took
    // place.
    text->set_text("untouched");
    Seconds(1.0f);
    EXPECT_EQ(text->text(), "untouched") << "no new speed, no refresh";
    eng->set_timeScale(1);
}

}  // namespace
