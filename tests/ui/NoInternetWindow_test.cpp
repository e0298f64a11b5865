// The no-internet overlay: online the action runs at once; offline it waits for a retry that
// finds the network, the latest request winning.
#include "ui/NoInternetWindow.h"

#include "support/WindowsRig.h"

namespace uitest {
namespace {

class NoInternetWindowTest : public UiFixture {
  protected:
    // The component sits on the holder and the overlay is the holder's child, so the tests can
    // tell showing the overlay apart from moving the holder to another parent. The overlay starts
    // inactive, which means an active overlay later on was shown by the window.
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panel = engine::GameObject::Create("Settings", canvas->transform());
        engine::GameObject::Create("Other", canvas->transform());
        auto* holder = engine::GameObject::Create("NoInternet", panel->transform());
        overlay = engine::GameObject::Create("Overlay", holder->transform());
        overlay->SetActive(false);
        w = holder->AddComponent<rivertow::NoInternetWindow>();
        w->window = overlay;
    }
    // Sets the reachability that the window goes by, both when it is handed an action and on
    // Retry.
    void Offline(bool off) {
        engine::Device::SetInternetReachability(off ? engine::NetworkReachability::NotReachable
                                                    : engine::NetworkReachability::ViaCarrier);
    }
    engine::GameObject *canvas = nullptr, *panel = nullptr, *overlay = nullptr;
    rivertow::NoInternetWindow* w = nullptr;
};

TEST_F(NoInternetWindowTest, OnlineRunsAtOnce) {
    int runs = 0;
    w->Execute_if_InternetAvaible([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(overlay->activeSelf());
    w->Execute_if_InternetAvaible(nullptr);  // no action: nothing happens
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(NoInternetWindowTest, OfflineWaitsForARetryThatFindsTheNetwork) {
    Offline(true);
    int first = 0, second = 0;
    w->Execute_if_InternetAvaible([&] { ++first; });
    w->Execute_if_InternetAvaible([&] { ++second; });  // replaces the kept action
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(w->transform()->parent(), canvas->transform());
    // Settings and Other are already under the canvas, so the holder arrives as the third child:
    // childCount is 3 and its index is 2, the last place.
    EXPECT_EQ(w->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);

    w->Retry();  // still offline: the overlay stays
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(first + second, 0);

    Offline(false);
    w->Retry();
    // The replaced action is dropped, not queued, so one successful retry runs the second action
    // alone.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(overlay->activeSelf());
    // The move to the canvas lasts only while the overlay waits; a successful retry puts the
    // holder back under the panel it came from.
    EXPECT_EQ(w->transform()->parent(), panel->transform());
    w->Retry();  // the action was forgotten
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace uitest
