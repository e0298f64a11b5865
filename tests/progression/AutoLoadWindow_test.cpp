// The yard's "Load all" in the real loading scene: the prompt it opens, each way of paying
// (gold, a video, the unlock), what a short purse or a failed video leaves, and the save.
#include "progression/AutoLoadWindow.h"

#include <gtest/gtest.h>

#include "cargo/CargoLoadSpawner.h"
#include "cargo/Manipulator.h"
#include "cargo/PlatformController.h"
#include "platform/channel/ScriptedChannelSDK.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "services/AppLovinBase.h"
#include "services/RondelSDKManager.h"
#include "support/YardSceneRig.h"

namespace progressiontest {
namespace {

using namespace rivertow;

const std::string kPrompt = "Canvas/AutoLoad/Prompt";

class AutoLoadTest : public YardSceneTest {
  protected:
    AutoLoadTest() : YardSceneTest(57, "auto-load") {}
    // Sets up everything the scene reads before loading it: the scripted SDK with a video ready,
    // the two service objects, the mission and the player's state. Changing the gold or the unlock
    // after LoadYard would test a different start.
    void Open(int gold, bool unlocked = false, int videosBefore = 0) {
        sdk = engine::ChannelSDK::Install<engine::ScriptedChannelSDK>();
        sdk->rewardReady = true;
        for (const char* name : {"ChannelSDK", "Ads"}) {
            auto* go = engine::GameObject::Create(name);
            // Loading the yard replaces the scene, and these objects have to live through that.
            eng->DontDestroyOnLoad(go);
            if (std::string(name) == "Ads")
                go->AddComponent<AppLovinBase>();
            else
                go->AddComponent<RondelSDKManager>();
        }
        Mission(1, 30.0f, 1, 30);
        dm->player.Gold = gold;
        dm->player.AutoLoad = unlocked;
        dm->player.AutoLoadAdsCount = videosBefore;
        dm->onSaveData.Add([this] { ++saves; });
        LoadYard();
        // A failed ASSERT inside LoadYard only returns from LoadYard, so the failure is checked
        // here before the scene is used.
        ASSERT_FALSE(HasFatalFailure());
        Step(100);  // the start-up list has bound the prompt
        prompt = engine::FindObjectOfType<AutoLoadWindow>(true);
        ASSERT_NE(prompt, nullptr);
        barge = CargoLoadSpawner::instance->_platformController.get();
        ASSERT_NE(barge, nullptr);
    }
    // Goes through real pointer input, so the button's place on screen and its interactable state
    // count, unlike a direct call to its handler.
    void Press(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        // Brings the layout up to date first, because the click is aimed at the centre of the
        // button's current screen rectangle.
        engine::UISystem::Current()->Update();
        engine::RectTransform* rt = engine::RectTransform::Find(go);
        engine::InputFeed::MouseMove(rt->screenRect().center());
        engine::InputFeed::MouseButton(0, true);
        engine::InputFeed::MouseButton(0, false);
        Step();
    }
    engine::Button* ButtonAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    bool Loaded() const { return barge->getCargoCount() > 0; }

    engine::ScriptedChannelSDK* sdk = nullptr;
    AutoLoadWindow* prompt = nullptr;
    PlatformController* barge = nullptr;
    int saves = 0;
};

TEST_F(AutoLoadTest, GoldPaysTheLoadAndIsSavedAtOnce) {
    // Exactly the price: 200 gold goes to 0, and the next test opens with 199 to be one short.
    Open(200);
    Press("Canvas/InstantLoad");
    ASSERT_TRUE(prompt->IsPromptShown());
    EXPECT_FALSE(Loaded()) << "the press only offers the load";
    ASSERT_TRUE(ButtonAt(kPrompt + "/Panel/GoldButton")->interactable());
    // Clears the saves made during loading, so the count below can only come from the payment.
    saves = 0;
    Press(kPrompt + "/Panel/GoldButton");
    EXPECT_EQ(dm->player.Gold, 0);
    EXPECT_GE(saves, 1);
    EXPECT_FALSE(prompt->IsPromptShown());
    // The gold is taken and saved in the frame of the press, but the cargo needs further frames to
    // reach the barge.
    Step(60);
    EXPECT_TRUE(Loaded());
    EXPECT_FALSE(ButtonAt("Canvas/InstantLoad")->interactable()) << "one load per barge load";
}

TEST_F(AutoLoadTest, ShortOfGoldTheGoldButtonIsOffAndAPressChangesNothing) {
    Open(199);
    Press("Canvas/InstantLoad");
    ASSERT_TRUE(prompt->IsPromptShown());
    EXPECT_FALSE(ButtonAt(kPrompt + "/Panel/GoldButton")->interactable());
    prompt->GoldButtonClick();  // a press that gets through all the same
    Step(60);
    EXPECT_EQ(dm->player.Gold, 199);
    EXPECT_FALSE(Loaded());
    Press(kPrompt + "/Panel/CloseButton");
    EXPECT_FALSE(prompt->IsPromptShown());
}

TEST_F(AutoLoadTest, EachVideoLoadsOnceAndCountsAndSaves) {
    for (int before : {0, 3}) {
        SCOPED_TRACE(before);
        if (before) {
            // The test framework sets the fixture up once per test, so the second round rebuilds
            // it by hand to get a fresh engine and an empty barge.
            TearDown();
            SetUp();
        }
        Open(0, false, before);
        Press("Canvas/InstantLoad");
        saves = 0;
        Press(kPrompt + "/Panel/AdsButton");
        Press(kPrompt + "/Panel/AdsButton");  // a second tap while the video plays
        Step(10);
        // The second tap must not start another video or count twice: the total goes from 0 to 1,
        // or from 3 to 4.
        EXPECT_EQ(sdk->Count("ShowRewardVideo"), 1);
        EXPECT_EQ(dm->player.AutoLoadAdsCount, before + 1);
        EXPECT_GE(saves, 1);
        Step(60);
        EXPECT_TRUE(Loaded());
        EXPECT_EQ(dm->player.Gold, 0);
    }
}

TEST_F(AutoLoadTest, AFailedVideoLoadsNothingAndKeepsThePromptOpen) {
    Open(0);
    // The video is shown and closed with no reward event between, as when a player leaves early.
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnClose};
    Press("Canvas/InstantLoad");
    Press(kPrompt + "/Panel/AdsButton");
    Step(60);
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(prompt->IsPromptShown());
    EXPECT_EQ(dm->player.AutoLoadAdsCount, 0);
    // The button is usable again after the failure, so the player can try another video.
    EXPECT_TRUE(ButtonAt(kPrompt + "/Panel/AdsButton")->interactable());
}

TEST_F(AutoLoadTest, TheUnlockLoadsFromTheButtonWithoutAPrompt) {
    Open(500, true);
    EXPECT_TRUE(engine::GameObject::Find("Canvas/InstantLoad/NoAdsIcon") != nullptr);
    EXPECT_EQ(engine::GameObject::Find("Canvas/InstantLoad/AdsIcon"), nullptr);
    Press("Canvas/InstantLoad");
    EXPECT_FALSE(prompt->IsPromptShown());
    Step(60);
    EXPECT_TRUE(Loaded());
    // The purse could have paid the 200, so an untouched 500 shows that the unlock makes the load
    // free.
    EXPECT_EQ(dm->player.Gold, 500);
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 0);
}

}  // namespace
}  // namespace progressiontest
