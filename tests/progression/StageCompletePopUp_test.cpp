// The stage reward prompt in the real map scene: a player whose power station has the first
// stage's cargo meets the prompt when the map starts, claims it (or doubles it with a video
// first), reaches the second stage's missions, claims that stage in the stages window, and is
// asked for a rating once the prompt has closed.
#include "progression/StageCompletePopUp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/DataManager.h"
#include "core/DateTime.h"
#include "core/Scene_manager.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "map/Mission_generator.h"
#include "map/Stage_item.h"
#include "map/Stages_controller.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "support/GameBootRig.h"
#include "ui/WindowManager.h"

namespace progressiontest {
namespace {

using namespace rivertow;

class StagePrompt : public rt_test::GameFixture {
  protected:
    void BootToMap() {
        sdk->ScriptLogin({true, false}, 1);
        Boot();
        ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0) << Complaints();
        store = DataManager::instance;
        ASSERT_NE(store, nullptr);
        store->SkipAllTutorial();
        store->player.Fuel = 150;
        Step(60);
        ClickPath("MenuWindows/General/PlayButton");
        ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0) << Complaints();
        Step(60);  // the start-up list has run
        aes = store->getStantion(16);
        ASSERT_NE(aes, nullptr);
    }
    // The arrival of a voyage's cargo at the power station, as the settlement books it.
    void Deliver(int cargo, int count) {
        for (DM_stantion* st : store->getStantionCargo(cargo, 0))
            if (st->getInventoryCount(cargo, false) >= count) {
                st->removeInventoryItem(cargo, static_cast<float>(count));
                break;
            }
        aes->addInventoryItem(cargo, count);
        store->SaveData(true);
    }
    void DeliverCurrentStage() {
        for (const auto& p : aes->getLevel()->price) Deliver(p.id_cargo, p.countCargo);
    }
    // The map again, as the result screen's way back loads it.
    void ReenterMap() {
        Scene_manager::load_scene("Map");
        ASSERT_GE(StepUntil([] { return Loaded("Loading"); }), 0) << Complaints();
        ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0) << Complaints();
        Step(90);
    }
    StageCompletePopUp* Prompt() {
        engine::GameObject* go = engine::GameObject::Find("MapWindows/StagePrompt");
        return go ? go->GetComponent<StageCompletePopUp>() : nullptr;
    }
    bool PromptShown() {
        engine::GameObject* ui = engine::GameObject::Find("MapWindows/StagePrompt/Ui");
        return ui && ui->activeInHierarchy();
    }
    std::string RowText(const std::string& row) {
        auto* go = engine::GameObject::Find("MapWindows/StagePrompt/Ui/Panel/Rewards/" + row + "/Value");
        return go ? go->GetComponent<engine::Text>()->text() : "<hidden>";
    }
    bool Shown(const std::string& window) {
        WindowItem* w = WindowManager::instance->FindWindow(window);
        return w && w->WindowObject && w->WindowObject->activeSelf();
    }
    // The station window opened on the fuel port's side (it is the same window as a station's).
    static bool PortShown() {
        auto* top = engine::GameObject::Find("MapWindows/Inventory/FuelTop");
        return top && top->activeInHierarchy();
    }
    static bool ReviewShown() {
        auto* ui = engine::GameObject::Find("MapWindows/Review/Ui");
        return ui && ui->activeInHierarchy();
    }

    DataManager* store = nullptr;
    DM_stantion* aes = nullptr;
};

TEST_F(StagePrompt, TheGameGoesOnPastTheFirstStage) {
    BootToMap();
    ASSERT_FALSE(PromptShown()) << "nothing delivered yet";
    DeliverCurrentStage();
    ReenterMap();
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(RowText("Silver"), "+500");
    EXPECT_EQ(RowText("Gold"), "+10");
    EXPECT_EQ(RowText("Box"), "+1");
    EXPECT_EQ(RowText("Energy"), "<hidden>");

    const int silver = store->player.Silver, gold = store->player.Gold, boxes = store->Boxes[0].CountBox;
    ClickPath("MapWindows/StagePrompt/Ui/Panel/ClaimButton");
    ClickPath("MapWindows/StagePrompt/Ui/Panel/ClaimButton");  // a second tap while it hides
    EXPECT_EQ(store->player.Silver, silver + 500);
    EXPECT_EQ(store->player.Gold, gold + 10);
    EXPECT_EQ(store->Boxes[0].CountBox, boxes + 1);
    EXPECT_EQ(aes->currentLevel, 1);
    EXPECT_TRUE(aes->levels[0].rewards.isClaim);
    EXPECT_TRUE(aes->Inventory.empty());
    Map_stantion* building = Map_stantions_controller::instance->getStantion(16);
    EXPECT_TRUE(building->Levels[1]->activeSelf()) << "the map shows the next building";
    EXPECT_FALSE(building->Levels[0]->activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(PromptShown());

    // The fuel port comes next in the queue, then the rating prompt, once.
    ASSERT_GE(StepUntil(PortShown, 120), 0);
    ClickPath("MapWindows/Inventory/CloseButton");
    ASSERT_GE(StepUntil(ReviewShown, 120), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ReviewSended", 0), 1);
    ClickPath("MapWindows/Review/Ui/Panel/CloseButton");

    // The missions are now those of the second stage: sand and gravel.
    ClickPath("MapWindows/General/MissionsButton");
    ASSERT_TRUE(Shown("Missions"));
    auto& missions = Mission_generator::instance->Missions;
    ASSERT_FALSE(missions.empty());
    for (const auto& m : missions) {
        EXPECT_TRUE(m->idCargo == 2 || m->idCargo == 3) << m->idCargo;
        EXPECT_NE(m->StartStantionID, m->EndStantionID);
    }
    ClickPath("MapWindows/Missions/CloseButton");

    // The second stage delivered, the stages window claims it; a double tap pays once.
    DeliverCurrentStage();
    ClickPath("Stantions/St_16/Canvas/Button");
    Seconds(0.2f);
    ASSERT_TRUE(Shown("Stages"));
    Step(aes->levels.size() + 2);
    const std::string claim = "MapWindows/Stages/Scroll/Content/Stage_1/RewardPanel/ClaimButton";
    ASSERT_NE(engine::GameObject::Find(claim), nullptr);
    const int silver2 = store->player.Silver, energy = store->player.Energy;
    auto* row =
        engine::GameObject::Find("MapWindows/Stages/Scroll/Content/Stage_1")->GetComponent<Stage_item>();
    row->ApplayReward();
    row->ApplayReward();
    EXPECT_EQ(store->player.Silver, silver2 + 800);
    EXPECT_EQ(store->player.Energy, energy + 10);
    EXPECT_EQ(aes->currentLevel, 2);
    EXPECT_FALSE(aes->levels[2].rewards.isClaim);
    EXPECT_TRUE(building->Levels[2]->activeSelf());
    EXPECT_EQ(Complaints(engine::LogLevel::Error), "");
}

// The map queues the fuel port's window when a generation can start there: on its own when
// nothing else waits, and after the stage prompt (before the rating prompt) when a stage waits
// for its claim. A generation already running or no start left today keeps it shut.
TEST_F(StagePrompt, TheFuelPortOpensAfterTheStagePromptWhenAGenerationCanStart) {
    BootToMap();
    ASSERT_TRUE(PortShown()) << "nothing else waits: the port opens on its own";
    EXPECT_EQ(Map_stantions_controller::instance->selected_stantion->id_data, 3);
    ClickPath("MapWindows/Inventory/CloseButton");
    Step(30);
    EXPECT_FALSE(PortShown());

    DeliverCurrentStage();
    ReenterMap();
    ASSERT_TRUE(PromptShown());
    EXPECT_FALSE(PortShown()) << "the stage prompt comes first";
    ClickPath("MapWindows/StagePrompt/Ui/Panel/ClaimButton");
    Seconds(0.6f);
    ASSERT_GE(StepUntil(PortShown, 120), 0);
    EXPECT_FALSE(ReviewShown()) << "the rating prompt waits for the port";
    ClickPath("MapWindows/Inventory/CloseButton");
    ASSERT_GE(StepUntil(ReviewShown, 120), 0);
    ClickPath("MapWindows/Review/Ui/Panel/CloseButton");

    struct Case {
        const char* what;
        void (*set)(DM_player&);
    };
    const Case shut[] = {
        {"no generation start left today", [](DM_player& p) { p.CountStartFuel = 0; }},
        {"a generation running",
         [](DM_player& p) {
             p.CountStartFuel = 3;
             p.StartTimerFuel = DateTime::UtcNow();
         }},
    };
    for (const Case& c : shut) {
        SCOPED_TRACE(c.what);
        c.set(store->player);
        store->SaveData(true);
        ReenterMap();
        EXPECT_FALSE(PortShown());
        EXPECT_FALSE(PromptShown());
    }
    EXPECT_EQ(Complaints(engine::LogLevel::Error), "");
}

TEST_F(StagePrompt, TheVideoDoublesTheRewardOnceHoweverOftenItPays) {
    BootToMap();
    DeliverCurrentStage();
    ReenterMap();
    ASSERT_TRUE(PromptShown());
    StageCompletePopUp* prompt = Prompt();
    ASSERT_NE(prompt, nullptr);
    sdk->rewardReady = true;
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnReward,
                             engine::ChannelAd::OnClose};
    ClickPath("MapWindows/StagePrompt/Ui/Panel/AdsButton");
    Seconds(1.0f);
    EXPECT_EQ(prompt->m_RewardCoef, 2);
    EXPECT_EQ(RowText("Silver"), "+1000");
    EXPECT_EQ(RowText("Box"), "+2");
    EXPECT_FALSE(engine::GameObject::Find("MapWindows/StagePrompt/Ui/Panel/AdsButton"));
    // A later video (the button pressed through another path) and a stray reward change nothing.
    Seconds(2.5f);
    prompt->AdsButtonClick();
    Seconds(1.0f);
    sdk->QueueAd("rewardVideo", "onReward");
    Step(3);
    EXPECT_EQ(prompt->m_RewardCoef, 2);
    EXPECT_EQ(RowText("Silver"), "+1000");

    const int silver = store->player.Silver, gold = store->player.Gold, boxes = store->Boxes[0].CountBox;
    ClickPath("MapWindows/StagePrompt/Ui/Panel/ClaimButton");
    EXPECT_EQ(store->player.Silver, silver + 1000);
    EXPECT_EQ(store->player.Gold, gold + 20);
    EXPECT_EQ(store->Boxes[0].CountBox, boxes + 2);
    EXPECT_EQ(aes->currentLevel, 1);
}

TEST_F(StagePrompt, AStageClaimedInTheStagesWindowIsNotPaidAgainByThePrompt) {
    BootToMap();
    DeliverCurrentStage();
    ReenterMap();
    ASSERT_TRUE(PromptShown());
    auto* stages = engine::GameObject::Find("MapWindows")
                       ->transform()
                       ->Find("Stages")
                       ->gameObject()
                       ->GetComponent<Stages_controller>();
    ASSERT_NE(stages, nullptr);
    stages->data = store;
    stages->Stantion = aes;
    ASSERT_TRUE(stages->ClaimLevel(0));
    const int silver = store->player.Silver;
    ClickPath("MapWindows/StagePrompt/Ui/Panel/ClaimButton");
    EXPECT_EQ(store->player.Silver, silver);
    EXPECT_EQ(aes->currentLevel, 1);
    EXPECT_FALSE(aes->levels[1].rewards.isClaim);
    Step(2);
    EXPECT_FALSE(PromptShown());
}

}  // namespace
}  // namespace progressiontest
