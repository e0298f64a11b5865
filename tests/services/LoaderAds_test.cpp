// The wait panel between a video button and its video: put over the main canvas, it asks for
// the video after a tenth of a second, goes when the reward arrives, and offers close and
// retry when the network is down or the video does not show.
#include "services/LoaderAds.h"

#include <gtest/gtest.h>

#include "core/SceneConteiner.h"
#include "platform/Device.h"
#include "platform/ui/Canvas.h"
#include "support/AdsRig.h"

namespace {

using engine::GameObject;

class WaitPanelTest : public rt_test::AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        GameObject::Create("SceneConteiner")->AddComponent<rivertow::SceneConteiner>();
        canvas = GameObject::Create("Canvas");
        canvas->set_tag("MainCanvas");
        engine::RectTransform::Of(canvas);
        canvas->AddComponent<engine::Canvas>();
        // The template: inactive, as the facade keeps it.
        GameObject* tpl = GameObject::Create("WaitPanel", ads->transform());
        tpl->SetActive(false);
        auto* panel = tpl->AddComponent<rivertow::LoaderAds>();
        panel->rect = engine::RectTransform::Of(tpl);
        panel->loading_panel = GameObject::Create("Loading", tpl->transform());
        panel->no_internet_panel = GameObject::Create("NoInternet", tpl->transform());
        panel->no_internet_panel->SetActive(false);
        GameObject* lens = GameObject::Create("Lens", panel->loading_panel->transform());
        panel->Lens = engine::RectTransform::Of(lens);
        ads->WaiterPanel = tpl;
        sdk->rewardReady = true;
    }
    void TearDown() override {
        engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
        AdsFixture::TearDown();
    }
    rivertow::LoaderAds* Shown() {
        for (auto* p : engine::FindObjectsOfType<rivertow::LoaderAds>())
            if (p->gameObject()->activeInHierarchy()) return p;
        return nullptr;
    }
    void Ask() {
        ads->ShowRewardAdWaiting([this] { ++paid; }, [this] { ++failed; }, "select_platform");
    }
    GameObject* canvas = nullptr;
    int paid = 0, failed = 0;
};

TEST_F(WaitPanelTest, ThePanelCoversTheCanvasUntilTheVideoPays) {
    Ask();
    rivertow::LoaderAds* panel = Shown();
    ASSERT_TRUE(panel) << "the panel is up at once";
    EXPECT_EQ(panel->transform()->parent(), canvas->transform());
    EXPECT_EQ(engine::RectTransform::Find(panel->gameObject())->anchorMax(), engine::Vector2(1, 1));
    EXPECT_TRUE(panel->loading_panel->activeSelf());
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 0) << "the video is asked for after a tenth of a second";
    const engine::Vector2 lens0 = panel->Lens->anchoredPosition();
    Step(3);
    EXPECT_NE(panel->Lens->anchoredPosition(), lens0) << "the spinner turns";
    Wait(0.2f);
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 1);
    Step(6);  // shown, rewarded, closed
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(Shown()) << "the panel goes with the reward";
    EXPECT_TRUE(ads->WaiterPanel) << "the template stays";
}

TEST_F(WaitPanelTest, OfflineThePanelOffersRetryAndClose) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Ask();
    Wait(0.3f);
    rivertow::LoaderAds* panel = Shown();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->no_internet_panel->activeSelf());
    EXPECT_FALSE(panel->loading_panel->activeSelf());
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 0);
    // Back online, retry asks for the video and it pays.
    engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    panel->Retry();
    Wait(0.2f);
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 1);
    Step(6);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(Shown());

    // Offline again, close gives up: the caller hears of the failure once and nothing pays.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Wait(2.5f);  // past the facade's repeat guard
    Ask();
    Wait(0.3f);
    panel = Shown();
    ASSERT_TRUE(panel);
    panel->CloseClick();
    Step(2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(ads->callback);
}

TEST_F(WaitPanelTest, AVideoThatDoesNotShowBringsRetryBack) {
    sdk->rewardReady = false;
    Ask();
    Wait(0.2f);
    Step(4);  // the driver reports that no video was ready
    rivertow::LoaderAds* panel = Shown();
    ASSERT_TRUE(panel) << "the player is not left behind a spinner";
    EXPECT_TRUE(panel->no_internet_panel->activeSelf());
    panel->CloseClick();
    Step(2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(paid, 0);
}

TEST_F(WaitPanelTest, WithoutATemplateTheVideoIsAskedForAtOnce) {
    ads->WaiterPanel.reset();
    Ask();
    EXPECT_EQ(sdk->Count("ShowRewardVideo"), 1);
    EXPECT_FALSE(Shown());
}

}  // namespace
