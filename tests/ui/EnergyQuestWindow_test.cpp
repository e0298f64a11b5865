// The low-energy prompt: queued at or below 30 energy, at most once per 3,600 s of a run; the
// port button shows while the port still has energy videos.
#include "ui/EnergyQuestWindow.h"

#include "support/WindowsRig.h"
#include "ui/WindowAutoOpen.h"
#include "ui/WindowButton.h"

namespace uitest {
namespace {

class EnergyQuestWindowTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        store = MakeStore();
        prompt = engine::GameObject::Create("EnergyPrompt")->AddComponent<rivertow::EnergyQuestWindow>();
        prompt->m_PortButton = engine::GameObject::Create("Port");
        NewQueue();
    }
    // A scene's fresh prompt queue (the show time lives on in the player record).
    void NewQueue() {
        if (queue) engine::Object::DestroyImmediate(queue->gameObject());
        queue = engine::GameObject::Create("Queue")->AddComponent<rivertow::WindowAutoOpen>();
        rivertow::Scene_manager::isLoading = true;  // still collecting
        queue->MyAwake();
        auto* b = engine::GameObject::Create("OpenEnergy")->AddComponent<rivertow::WindowButton>();
        prompt->m_OpenWindowButton = b;
    }
    rivertow::DataManager* store = nullptr;
    rivertow::EnergyQuestWindow* prompt = nullptr;
    rivertow::WindowAutoOpen* queue = nullptr;
};

TEST_F(EnergyQuestWindowTest, ShowsAtMostOncePerHour) {
    store->player.Energy = 30;
    prompt->Init();  // outside the main tutorial it checks at once
    EXPECT_EQ(queue->queuedCount(), 1u);

    AdvanceClock(3600);
    NewQueue();
    prompt->CheckEnergy();
    EXPECT_EQ(queue->queuedCount(), 0u) << "exactly 3600 s later: too soon";
    AdvanceClock(1);
    prompt->CheckEnergy();
    EXPECT_EQ(queue->queuedCount(), 1u);
}

TEST_F(EnergyQuestWindowTest, EnoughEnergyQueuesNothing) {
    store->player.Energy = 31;
    prompt->Init();
    EXPECT_EQ(queue->queuedCount(), 0u);
    EXPECT_FALSE(store->player.EnergyQuestShowTime.IsSet());
}

TEST_F(EnergyQuestWindowTest, PortButtonFollowsThePortVideos) {
    store->player.Energy = 100;
    prompt->Init();
    store->player.PortEnergyAdsCount = 2;
    prompt->CheckEnergy();
    EXPECT_TRUE(prompt->m_PortButton->activeSelf());
    store->player.PortEnergyAdsCount = 3;
    store->player.Energy = 0;
    prompt->CheckEnergy();
    EXPECT_FALSE(prompt->m_PortButton->activeSelf());
}

}  // namespace
}  // namespace uitest
