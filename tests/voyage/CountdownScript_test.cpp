/*
 * Runs the countdown on a spawned voyage and checks what it does to game time and to cargo
 * protection. The fixture spawns the tug with a three-piece barge, then wires a countdown to a
 * text and to the platform spawner. Each test calls StartTimer() and reads back the time scale,
 * the text and the isImmortal flags. Wait() has to move the countdown on while the time scale is
 * 0, since the count itself stops game time.
 */
#include "voyage/CountdownScript.h"

#include "platform/ui/Text.h"
#include "support/VoyageWorldRig.h"

using namespace voyagetest;
using namespace rivertow;

namespace {

class CountdownTest : public VoyageFixture {
  protected:
    void SetUp() override {
        VoyageFixture::SetUp();
        StorePieces(3);
        MakeSpawners();
        ASSERT_TRUE(shipSpawner->Init(data));
        barge = shipSpawner->_platformController.get();
        auto* go = engine::GameObject::Create("Countdown");
        // The object is inactive while its text and spawner are assigned, and is switched on last,
        // with both in place.
        go->SetActive(false);
        cd = go->AddComponent<CountdownScript>();
        text = engine::GameObject::Create("Number", go->transform())->AddComponent<engine::Text>();
        cd->m_TimerText = text;
        cd->m_Platform = platformSpawner;
        go->SetActive(true);
    }
    CountdownScript* cd = nullptr;
    engine::Text* text = nullptr;
    PlatformController* barge = nullptr;
};

// Summed waits: 2.15 s shows "1", 3.05 s has time running again, 5.95 s is still protected and
// 6.15 s is not.
TEST_F(CountdownTest, CountsThreeSecondsOnRealTimeThenProtectsForThreeMore) {
    EXPECT_EQ(CountdownScript::Instance(), cd);
    EXPECT_EQ(text->text(), "3");
    EXPECT_EQ(text->color().a, 0.0f);
    cd->StartTimer();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    for (auto& p : barge->Cargos) EXPECT_TRUE(p->isImmortal);
    Wait(0.15f);
    EXPECT_EQ(text->text(), "3");
    EXPECT_GT(text->color().a, 0.9f);  // faded in within 0.1 s
    Wait(1.0f);
    EXPECT_EQ(text->text(), "2");
    Wait(1.0f);
    EXPECT_EQ(text->text(), "1");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Wait(0.9f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // 3 s in
    for (auto& p : barge->Cargos) EXPECT_TRUE(p->isImmortal);
    Wait(2.9f);
    for (auto& p : barge->Cargos) EXPECT_TRUE(p->isImmortal);
    Wait(0.2f);
    for (auto& p : barge->Cargos) EXPECT_FALSE(p->isImmortal);
}

TEST_F(CountdownTest, EachPieceAndTheBargeKeepTheirOwnProtection) {
    barge->isImmortal = true;             // the tutorial's protection
    barge->Cargos[1]->isImmortal = true;  // a piece protected before
    cd->StartTimer();
    Wait(6.5f);
    EXPECT_TRUE(barge->isImmortal);
    EXPECT_FALSE(barge->Cargos[0]->isImmortal);
    EXPECT_TRUE(barge->Cargos[1]->isImmortal);
    EXPECT_FALSE(barge->Cargos[2]->isImmortal);
}

TEST_F(CountdownTest, AStoppedCountdownLeavesTheGameStoppedUntilALaterOneCompletes) {
    cd->StartTimer();
    Wait(1.5f);
    cd->StopTimer();
    Wait(5);
    // 1.5 s plus 5 s would cover a full countdown and its protection, so the stop really cancelled
    // both endings.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    for (auto& p : barge->Cargos) EXPECT_TRUE(p->isImmortal);
    cd->StartTimer();
    Wait(6.5f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    for (auto& p : barge->Cargos) EXPECT_FALSE(p->isImmortal);  // back to their state before the first
}

TEST_F(CountdownTest, NothingHappensWhileASceneIsLoading) {
    Scene_manager::isLoading = true;
    cd->StartTimer();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(cd->isRunning());
    // The flag is static and would otherwise stay set for later tests.
    Scene_manager::isLoading = false;
}

}  // namespace
