// The connection pop-up: the first-launch form is queued and closes itself; the start-game
// form loads the voyage; neither stacks click reactions however often it is shown.
#include "ui/InternetProblemsPopUp.h"

#include "platform/ui/Button.h"
#include "support/WindowsRig.h"
#include "ui/WindowAutoOpen.h"

namespace uitest {
namespace {

// Puts together a pop-up with two alternative contents and one shared pair of buttons, then shows
// it repeatedly and in both forms. Since both forms use the same buttons, each showing has to
// replace the reactions left by the one before. The tests count listeners to see that, then click
// to see which reaction is left. The queue is created and woken before the pop-up, because the
// first-launch form enters itself there.
class InternetProblemsPopUpTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        store = MakeStore();
        queue = engine::GameObject::Create("Queue")->AddComponent<rivertow::WindowAutoOpen>();
        // Set before the queue wakes, so it goes on collecting and the entries can still be
        // counted.
        rivertow::Scene_manager::isLoading = true;
        queue->MyAwake();
        auto* root = engine::GameObject::Create("PopUp");
        popup = root->AddComponent<rivertow::InternetProblemsPopUp>();
        popup->m_UIContainer = engine::GameObject::Create("Container", root->transform());
        popup->m_FirstLaunchUI = engine::GameObject::Create("First", popup->m_UIContainer->transform());
        popup->m_StartGameUI = engine::GameObject::Create("Start", popup->m_UIContainer->transform());
        accept = engine::GameObject::Create("Accept", popup->m_UIContainer->transform())
                     ->AddComponent<engine::Button>();
        closeB = engine::GameObject::Create("Close", popup->m_UIContainer->transform())
                     ->AddComponent<engine::Button>();
        popup->m_AcceptButton = accept;
        popup->m_CloseButton = closeB;
        popup->m_DevicePlatformDescription =
            engine::GameObject::Create("Desc", root->transform())->AddComponent<engine::Text>();
    }
    rivertow::DataManager* store = nullptr;
    rivertow::WindowAutoOpen* queue = nullptr;
    rivertow::InternetProblemsPopUp* popup = nullptr;
    engine::Button *accept = nullptr, *closeB = nullptr;
};

TEST_F(InternetProblemsPopUpTest, FirstLaunchQueuesItselfAndClosesOnEitherButton) {
    popup->FirstLaunch();
    // The repeated call is the point: one queue entry and one listener per button must remain
    // after two showings.
    popup->FirstLaunch();
    EXPECT_EQ(queue->queuedCount(), 1u);
    EXPECT_TRUE(popup->m_FirstLaunchUI->activeSelf());
    EXPECT_FALSE(popup->m_StartGameUI->activeSelf());
    EXPECT_EQ(accept->onClick.listenerCount(), 1u);
    EXPECT_EQ(closeB->onClick.listenerCount(), 1u);
    // Click invokes the button directly, so no canvas or pointer position is needed here.
    closeB->Click();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(InternetProblemsPopUpTest, StartGameLoadsTheVoyageOnce) {
    // Leaves the first-launch reaction on the accept button, so that StartGame has something to
    // replace. With both reactions present, the click below would also close the pop-up.
    popup->FirstLaunch();
    popup->StartGame();
    popup->StartGame();
    EXPECT_EQ(accept->onClick.listenerCount(), 1u);
    EXPECT_TRUE(popup->m_UIContainer->activeSelf());
    EXPECT_TRUE(popup->m_StartGameUI->activeSelf());
    EXPECT_FALSE(popup->m_FirstLaunchUI->activeSelf());
    accept->Click();
    // A started load is enough for this test; it does not wait for the scene to arrive.
    EXPECT_TRUE(rivertow::Scene_manager::isLoadStart);
    EXPECT_EQ(store->player.CurrentScene, "Gameplay");
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the first-launch close is gone from the button";
}

}  // namespace
}  // namespace uitest
