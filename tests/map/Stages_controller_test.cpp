// The construction stages window on a small store: the rows and their progress, and the
// claim, which pays a stage once however the player taps.
#include "map/Stages_controller.h"

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "map/StageClaim.h"
#include "map/Stage_item.h"
#include "map/Stage_resource_item.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "support/StoreRig.h"

namespace maptest {
namespace {

using namespace rivertow;

// Builds a stage record from its price, as pairs of cargo id and amount, and its rewards. box is a
// zero-based index into the store's Boxes and countBox is how many of that box are paid, so the
// arguments 1, 2 add two to Boxes[1].
DM_stantion::Level Stage(std::vector<DM_stantion::Level::Price> price, int silver, int gold, int energy,
                         int box, int countBox) {
    DM_stantion::Level l;
    l.Name = "Stage";
    l.price = std::move(price);
    l.rewards.Silver = silver;
    l.rewards.Gold = gold;
    l.rewards.Energy = energy;
    l.rewards.Box = box;
    l.rewards.countBox = countBox;
    return l;
}

// Gives the tests one station with three stages and a window built by hand around the controller.
// aes points into the store and ctrl at a component of the window, so the fixture owns neither.
class StagesWindow : public rigs::RigTest<rigs::StoreRig> {
  protected:
    void SetUp() override {
        StartEngine();
        MakeStore([](DataManager& d) {
            d.id_stantion_aes = 16;
            d.cargos.resize(3);
            // Ids start at 1 while indices start at 0; the stage prices below name cargos by id.
            for (int i = 0; i < 3; ++i) d.cargos[i].id = i + 1;
            d.Boxes.resize(2);
            DM_stantion aes;
            aes.id = 16;
            // Stage 2 asks for nothing: a second claim that slipped through would take it at once.
            aes.levels = {Stage({{1, 10}, {2, 5}, {3, 4}}, 100, 5, 0, 1, 2), Stage({}, 200, 0, 7, 0, 1),
                          Stage({{1, 3}}, 300, 9, 0, 0, 1)};
            d.stantions = {aes};
        });
        ASSERT_TRUE(store->_isLoad);
        // Looked up only after the store holds its copy of the station. The aes inside the lambda
        // is a separate local that is gone by now.
        aes = store->getStantion(16);

        auto* window = engine::GameObject::Create("Stages");
        auto* list = engine::GameObject::Create("List");
        list->transform()->SetParent(window->transform(), false);
        engine::GameObject* tpl = engine::Instantiate("map/StageRow", window->transform());
        ASSERT_NE(tpl, nullptr);
        // The template row stays inactive and sits beside List, not in it, so it is not taken for
        // a drawn row.
        tpl->SetActive(false);
        ctrl = window->AddComponent<Stages_controller>();
        ctrl->StagesList = list;
        ctrl->StageTemplate = tpl->GetComponent<Stage_item>();
        ASSERT_TRUE(ctrl->StageTemplate);
    }
    // Replaces the whole stock with amounts of cargos 1, 2 and 3, so a second call does not add to
    // the first. A zero still leaves an entry.
    void Supply(float a, float b, float c) {
        aes->Inventory.clear();
        aes->Inventory.emplace_back(1, a);
        aes->Inventory.emplace_back(2, b);
        aes->Inventory.emplace_back(3, c);
    }
    // Rows appear one per frame, so five frames are ample for three stages. The assertion stops a
    // test from reading rows that are still being drawn.
    void OpenAndDraw() {
        ctrl->Open();
        Step(5);
        ASSERT_FALSE(ctrl->IsDrawing());
    }
    // Gives null for a row not drawn yet, which lets a test assert on it instead of indexing past
    // the end.
    Stage_item* Row(std::size_t i) { return i < ctrl->stages.size() ? ctrl->stages[i].get() : nullptr; }

    DM_stantion* aes = nullptr;
    Stages_controller* ctrl = nullptr;
};

TEST_F(StagesWindow, TheCurrentRowCountsEachCargoOnlyUpToItsRequirement) {
    Supply(25, 2, 4);  // logs well over, the second cargo short
    OpenAndDraw();
    Stage_item* row = Row(0);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->resources.size(), 3u);
    // The requirement is 10 + 5 + 4 = 19 and the capped stock is 10 + 2 + 4 = 16, which gives
    // 84.2%. Counting all 25 of the first cargo would hide the shortage of the second.
    EXPECT_FLOAT_EQ(row->ProgressSlider->value(), 16.0f / 19.0f);
    EXPECT_EQ(row->ProgressText->text(), "84.2%");
    EXPECT_EQ(row->resources[0]->Counts->text(), "10/10");
    EXPECT_FALSE(row->RewardShown());
    EXPECT_FALSE(StageClaim::IsClaimable(*aes, 0));
    const int silver = store->player.Silver;
    // Called directly although the row offers no reward, so the refusal has to come from the claim
    // and not from a hidden button.
    ctrl->ClaimReward();
    EXPECT_EQ(store->player.Silver, silver) << "a short stage pays nothing";
    EXPECT_EQ(aes->currentLevel, 0);
    EXPECT_EQ(aes->getInventoryCount(1, false), 25) << "nor loses its stock";
}

TEST_F(StagesWindow, RowsAreDrawnOnePerFrameAndTheLastStageGetsItsRowOnlyWhenCurrent) {
    ctrl->Open();
    EXPECT_TRUE(ctrl->IsDrawing());
    EXPECT_EQ(ctrl->stages.size(), 1u) << "the first row at once";
    Step(3);
    EXPECT_FALSE(ctrl->IsDrawing());
    EXPECT_EQ(ctrl->stages.size(), 2u) << "L - 1 rows before the last stage";
    // Moves the station to its last stage by hand. Reopening must then give three rows in total,
    // not three added to the two already drawn.
    aes->currentLevel = 2;
    OpenAndDraw();
    EXPECT_EQ(ctrl->stages.size(), 3u);
    EXPECT_TRUE(Row(2)->CurrentPanel->activeSelf());
    EXPECT_FALSE(Row(0)->CurrentPanel->activeSelf());
}

TEST_F(StagesWindow, ADoubleTapPaysTheStageOnceAndMovesOneStage) {
    Supply(10, 5, 4);
    aes->Inventory.emplace_back(2 + 7, 3.0f);  // a cargo the stage never asked for
    OpenAndDraw();
    Stage_item* row = Row(0);
    ASSERT_TRUE(row->RewardShown());
    const int silver = store->player.Silver, gold = store->player.Gold;
    row->ApplayReward();
    // By now the current stage is 1, which has no price. A tap that claimed whatever stage is
    // current would pay its 200 silver here.
    row->ApplayReward();  // before the rows have redrawn
    ctrl->ClaimLevel(0);  // and a late claim of the same stage
    EXPECT_EQ(store->player.Silver, silver + 100);
    EXPECT_EQ(store->player.Gold, gold + 5);
    EXPECT_EQ(store->Boxes[1].CountBox, 2);
    EXPECT_EQ(aes->currentLevel, 1);
    EXPECT_TRUE(aes->levels[0].rewards.isClaim);
    EXPECT_FALSE(aes->levels[1].rewards.isClaim) << "the next stage is not taken with it";
    EXPECT_TRUE(aes->Inventory.empty()) << "every stock of the station goes, asked for or not";
    // The save holds the claim.
    const std::string saved = engine::PlayerPrefs::GetString("save");
    // The search is not tied to a stage, but the checks above show stage 0 claimed and stage 1
    // not.
    EXPECT_NE(saved.find("\"isClaim\":true"), std::string::npos);
    Step(5);
    EXPECT_TRUE(Row(0)->ComplitedPanel->activeSelf());
    EXPECT_FALSE(Row(0)->RewardShown());
}

TEST_F(StagesWindow, TheLastStageIsClaimedOnceAndStaysCurrent) {
    aes->currentLevel = 2;
    Supply(3, 0, 0);
    OpenAndDraw();
    const int silver = store->player.Silver;
    ASSERT_TRUE(Row(2)->RewardShown());
    Row(2)->ApplayReward();
    // The stage number stays at 2, so it cannot tell this tap from the first. What has changed is
    // the isClaim flag and the emptied stock.
    Row(2)->ApplayReward();
    EXPECT_EQ(store->player.Silver, silver + 300);
    EXPECT_EQ(aes->currentLevel, 2);
    EXPECT_TRUE(aes->levels[2].rewards.isClaim);
    EXPECT_TRUE(aes->Inventory.empty());
}

TEST_F(StagesWindow, ABoxRewardNamingNoBoxIsLoggedAndTheRestIsPaid) {
    // The store has two box records, so index 7 is out of range.
    aes->levels[0].rewards.Box = 7;
    Supply(10, 5, 4);
    const int silver = store->player.Silver;
    // Drops earlier entries, so the search below sees only what this claim logs.
    engine::Log::ClearCaptured();
    EXPECT_TRUE(StageClaim::Claim(*store, *aes, 0));
    EXPECT_EQ(store->player.Silver, silver + 100);
    EXPECT_EQ(aes->currentLevel, 1);
    // The sum shows that the bad index was not redirected to one of the existing boxes.
    EXPECT_EQ(store->Boxes[0].CountBox + store->Boxes[1].CountBox, 0);
    bool logged = false;
    for (const auto& l : engine::Log::Captured())
        logged = logged || (l.level == engine::LogLevel::Error && l.text.find("box 7") != std::string::npos);
    EXPECT_TRUE(logged);
}

TEST_F(StagesWindow, AnEnergyRewardShowsInTheBoxSlotAndTheClaimPaysBoth) {
    aes->currentLevel = 1;  // 200 silver, 7 energy and one box of record 0
    OpenAndDraw();
    Stage_item* row = Row(1);
    ASSERT_TRUE(row->RewardShown());
    // The slot shows the 7 energy and not the box count of 1, yet the claim below must still pay
    // the box.
    EXPECT_EQ(row->RewardBox->text(), "7");
    const int energy = store->player.Energy;
    row->ApplayReward();
    EXPECT_EQ(store->player.Energy, energy + 7);
    EXPECT_EQ(store->Boxes[0].CountBox, 1);
}

}  // namespace
}  // namespace maptest
