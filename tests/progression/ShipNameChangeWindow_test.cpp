// Renaming the current ship: upper case, for 140 gold or a video; never an empty name.
#include "progression/ShipNameChangeWindow.h"

#include "support/WorkshopRig.h"

namespace progtest {
namespace {

// The window is found by its path only after the workshop and the rename button were clicked, so
// win is null until OpenRename succeeds. Tests check HasFatalFailure before they use it.
class RenameTest : public WorkshopFixture {
  protected:
    void OpenRename() {
        OpenWorkshop();
        if (HasFatalFailure()) return;
        ClickPath("MenuWindows/Workshop/RenameButton");
        win = Find<rivertow::ShipNameChangeWindow>("MenuWindows/Workshop/NamePanel");
        ASSERT_NE(win, nullptr);
        ASSERT_TRUE(win->gameObject()->activeSelf());
    }
    rivertow::ShipNameChangeWindow* win = nullptr;
};

TEST_F(RenameTest, ANameIsPaidInGoldAtItsPriceAndStoredInUpperCase) {
    store->player.Gold = 139;
    OpenRename();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(win->GoldButton->interactable());
    // With no name typed even the video button is off, although it costs nothing.
    EXPECT_FALSE(win->AdsButton->interactable());
    win->InputText->set_text("river queen");
    EXPECT_EQ(win->InputText->text(), "RIVER QUEEN");
    EXPECT_FALSE(win->GoldButton->interactable()) << "139 gold is one short";
    EXPECT_TRUE(win->AdsButton->interactable());
    store->player.Gold = 140;
    // The gold was changed directly in the store, so the name is typed again to make the window
    // judge its buttons anew.
    win->InputText->set_text("river queen");
    EXPECT_TRUE(win->GoldButton->interactable());
    win->InputText->set_text("");
    EXPECT_FALSE(win->GoldButton->interactable());
    // Called past the disabled button: the method refuses an empty name itself.
    win->GoldName();  // nothing typed: nothing paid
    EXPECT_EQ(store->player.Gold, 140);

    win->InputText->set_text("river queen");
    ClickPath("MenuWindows/Workshop/NamePanel/Card/GoldButton");
    EXPECT_EQ(Ship(1).BortName, "RIVER QUEEN");
    // The price takes all of it: 140 - 140 = 0. The field is then emptied, which also guards
    // against paying twice for one name.
    EXPECT_EQ(store->player.Gold, 0);
    EXPECT_EQ(win->InputText->text(), "");
    EXPECT_EQ(win->NameShip->text(), "RIVER QUEEN");
}

TEST_F(RenameTest, AVideoRenamesOnlyOnItsReward) {
    sdk->rewardReady = true;
    store->player.Gold = 500;
    OpenRename();
    if (HasFatalFailure()) return;
    win->InputText->set_text("Tugboat");
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnClose};
    win->AdsName();
    Step(5);
    EXPECT_NE(Ship(1).BortName, "TUGBOAT");
    // A video closed without a reward must still clear the flag, or the window would ignore every
    // later try.
    EXPECT_FALSE(win->isAdsExecute);
    sdk->rewardShowEvents = {engine::ChannelAd::OnShow, engine::ChannelAd::OnReward,
                             engine::ChannelAd::OnClose};
    // The typed name was kept after the failed video, so it is not entered again.
    win->AdsName();
    // 500 gold would cover the price, so only the running video can stop this payment.
    win->GoldName();  // ignored while the video runs
    Step(5);
    EXPECT_EQ(Ship(1).BortName, "TUGBOAT");
    EXPECT_EQ(store->player.Gold, 500);
}

}  // namespace
}  // namespace progtest
