// The whole voyage scene from data, headless: the test harness writes a mission, a track and a
// stored load into the player record (as the map and the loading yard do in play), loads
// "Gameplay", holds the throttle open until the finish reports, and checks the settlement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/HPBarRound.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "support/GameplayRig.h"
#include "support/VoyageWorldRig.h"
#include "voyage/FinishController.h"
#include "voyage/ProgressBar.h"

using namespace rivertow;

namespace {

// The checks look up stock, price and ship health through these ids, so they have to agree with
// the load and ship that the rig stores.
constexpr int kShipBeaver = 2, kLogsCargo = 1, kMill = 1, kBrickworks = 4;  // the default plan

class GameplaySceneTest : public rigs::RigTest<voyagescene::GameplayRig> {
  protected:
    // A fatal assertion here makes gtest skip the test body, so no voyage runs without a stored
    // load.
    void SetUp() override {
        StartGameplay(2024);
        ASSERT_TRUE(data->_isLoad);
    }
};

TEST_F(GameplaySceneTest, AWholeVoyageArrivesAndSettlesToTheUnit) {
    DM_stantion* start = data->getStantion(kMill);
    DM_stantion* dest = data->getStantion(kBrickworks);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(dest, nullptr);
    // Stock and balances are read before the scene loads because the later checks compare
    // differences, whatever amounts the record starts with.
    const float startLogs = start->getInventoryCount(kLogsCargo, false);
    const float destLogs = dest->getInventoryCount(kLogsCargo, false);
    const int silver = data->player.Silver, gold = data->player.Gold, exp = data->player.Expirience;

    ASSERT_TRUE(engine::SceneManager::LoadScene("Gameplay"));
    ShipController* tug = nullptr;
    FinishController* fc = nullptr;
    const float dt = 1.0f / 60;
    int frames = 0;
    // The cap is 14400 frames, or 240 simulated seconds, so a voyage that never finishes fails at
    // the assertion below instead of hanging the run.
    for (; frames < 60 * 240; ++frames) {
        eng->Frame(dt);
        // The tug may not exist in the first frames, so the lookup repeats until it succeeds, and
        // input waits for isInit.
        if (!tug) tug = engine::FindObjectOfType<ShipController>();
        if (tug && tug->isInit) {
            tug->set_UIPower(1);  // throttle held, cooling lever open
            tug->SetCoolingSystem(1);
        }
        // Read again after every frame, since the instance can stay null until the finish is
        // placed.
        fc = FinishController::instance.get();
        if (fc && fc->isOpen) break;
    }
    // The null check comes first because the failure messages below dereference the tug.
    ASSERT_NE(tug, nullptr) << "no tug spawned";
    ASSERT_NE(fc, nullptr) << "no finish placed";
    ASSERT_TRUE(fc->isOpen) << "no result after " << frames << " frames; tug at " << tug->GeneralX();
    EXPECT_EQ(fc->lastResultCode, 0) << "the voyage failed after " << frames << " frames at x "
                                     << tug->GeneralX() << " health " << tug->Heals() << " fuel "
                                     << tug->Fuel();
    EXPECT_EQ(fc->finish_type, FinishController::FinishType::win);
    EXPECT_EQ(data->player.LevelStart, 1);
    for (const auto& line : engine::Log::Captured())
        EXPECT_LT(line.level, engine::LogLevel::Error) << "the voyage logged an error: " << line.text;

    // The settlement from the pieces as they arrived.
    auto* barge = engine::SceneRegistry::Of(nullptr).FindAs<IPlatform, PlatformController>();
    ASSERT_NE(barge, nullptr);
    double S = 0;
    int N = 0;
    // S adds up rounded health while N counts pieces with any health left. Pieces at 99.6, 50 and
    // 0 give S = 150, which becomes 1.5 below, and N = 2. A piece without a health bar counts as
    // 100, and one at 0.3 adds nothing to S but still counts in N.
    for (auto& piece : barge->Cargos) {
        const float hp = piece->hpBar ? piece->hpBar->Heals() : 100;
        S += std::nearbyint(hp);
        if (hp > 0) ++N;
    }
    S /= 100;
    // The floor comes after the multiplication: a price of 25 with S = 1.5 gives 37.5 and pays 37.
    const int expectedSilver = static_cast<int>(std::floor(data->getCargo(kLogsCargo)->SilverOnKM * S));
    const int expectedExp = barge->Cargos.empty() ? 0 : static_cast<int>(1.5f * 40);
    EXPECT_GT(N, 0);
    EXPECT_EQ(fc->SilverReward, expectedSilver);
    EXPECT_EQ(data->player.Silver - silver, expectedSilver);
    EXPECT_EQ(data->player.Gold - gold, 10);
    EXPECT_EQ(data->player.Expirience - exp, expectedExp);
    EXPECT_EQ(dest->getInventoryCount(kLogsCargo, false) - destLogs, N);
    // Subtracted the other way round from the line above, because the pieces leave this station's
    // stock and enter the other's.
    EXPECT_EQ(startLogs - start->getInventoryCount(kLogsCargo, false), N);
    EXPECT_FLOAT_EQ(data->getShip(kShipBeaver)->currentHeals, tug->Heals());

    // Leaving to the map ends the voyage once and counts the mission.
    const int missions = data->Tutorial.CountMissionComplited;
    // The mission count was taken after the settlement, so the difference of one belongs to this
    // call alone.
    fc->GoMap();
    EXPECT_EQ(data->player.LevelEnd, 1);
    EXPECT_EQ(data->Tutorial.CountMissionComplited, missions + 1);
}

}  // namespace

namespace {

// The instruments a player reads: LOAD shows the load aboard against the barge's capacity,
// the fuel reading follows the tug's tank as it burns.
TEST_F(GameplaySceneTest, TheHudReadsTheLoadAboardAndTheFuelLeft) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Gameplay"));
    ShipController* tug = nullptr;
    const float dt = 1.0f / 60;
    // These 300 frames run without throttle, giving the scene five simulated seconds to spawn the
    // tug and load the barge.
    for (int f = 0; f < 60 * 5; ++f) {
        eng->Frame(dt);
        if (!tug) tug = engine::FindObjectOfType<ShipController>();
    }
    ASSERT_TRUE(tug && tug->isInit);
    auto* barge = engine::SceneRegistry::Of(nullptr).FindAs<IPlatform, PlatformController>();
    ASSERT_NE(barge, nullptr);
    ASSERT_FALSE(barge->Cargos.empty());

    engine::GameObject* bar = engine::GameObject::Find("Hud/HudCanvas/TopPanel/LoadBar");
    ASSERT_NE(bar, nullptr);
    auto* load = bar->GetComponent<ProgressBar>();
    ASSERT_NE(load, nullptr);
    const float ratio = barge->getCargoWeigth() / barge->LoadCapacity;
    EXPECT_GT(ratio, 0);
    EXPECT_NEAR(load->CurrentValue, ratio, 1e-4f) << "LOAD does not show the load aboard";
    // Checked apart from the value, since a small positive ratio could be stored correctly and
    // still light no segment.
    EXPECT_GE(load->GetProgressId(), 0)
        << "no segment of LOAD is lit with " << barge->Cargos.size() << " pieces";

    engine::GameObject* fuel = engine::GameObject::Find("Hud/HudCanvas/TopPanel/Fuel/Value");
    ASSERT_NE(fuel, nullptr) << "no fuel reading on the panel";
    auto* text = fuel->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    // The lambda reads the tank at the moment of the call, so the second use compares with the
    // fuel after the burn. A tank at 57.9 reads 57.
    auto reads = [&] { return std::to_string(static_cast<int>(std::trunc(tug->Fuel()))); };
    EXPECT_EQ(text->text(), reads());
    const float before = tug->Fuel();
    for (int f = 0; f < 60 * 20; ++f) {
        tug->set_UIPower(1);
        eng->Frame(dt);
    }
    // A drop of more than one unit must change the truncated number, so a text that had stopped
    // updating could not pass the next check.
    EXPECT_LT(tug->Fuel(), before - 1) << "the throttle burns fuel";
    EXPECT_EQ(text->text(), reads()) << "the reading follows the tank";
}

}  // namespace
