// The bank panel: its layouts, the captain layout that follows the windows, the icon lookup,
// the silver-offer badge and the page it scrolls the shop to.
#include "ui/UpPanelBank.h"

#include "support/WindowsRig.h"

namespace uitest {
namespace {

using rivertow::UpPanelBank;
using rivertow::UpPanelStateType;

// The fixture wires one bank panel to two layouts, each a list of objects with the active flag
// they take, plus a badge. In Default, fuel shows and exp hides; in Captain it is the other way
// round. The tests then drive the panel by calling SetState, by window openings that end in
// UpdateState, or through the shop-ads event of the store.
class UpPanelBankTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        store = MakeStore();
        fuel = engine::GameObject::Create("Fuel");
        exp = engine::GameObject::Create("Exp");
        badge = engine::GameObject::Create("Badge");
        auto* go = engine::GameObject::Create("Bank");
        // The object stays inactive until the layouts and the badge are assigned, so the panel
        // wakes with its fields filled and can apply Default at once.
        go->SetActive(false);
        bank = go->AddComponent<UpPanelBank>();
        bank->m_States = {{UpPanelStateType::Default, {{fuel, true}, {exp, false}}},
                          {UpPanelStateType::Captain, {{fuel, false}, {exp, true}}}};
        bank->m_SilverNotice = badge;
        go->SetActive(true);
    }
    rivertow::DataManager* store = nullptr;
    engine::GameObject *fuel = nullptr, *exp = nullptr, *badge = nullptr;
    UpPanelBank* bank = nullptr;
};

TEST_F(UpPanelBankTest, LayoutsShowTheirObjects) {
    EXPECT_EQ(UpPanelBank::Instance(), bank);
    EXPECT_TRUE(fuel->activeSelf());
    EXPECT_FALSE(exp->activeSelf());
    bank->SetState(UpPanelStateType::Captain);
    EXPECT_FALSE(fuel->activeSelf());
    EXPECT_TRUE(exp->activeSelf());
    // Dropping the last entry removes the Captain layout. Because exp was switched on before, its
    // unchanged state shows that the failed lookup left the objects alone.
    bank->m_States.pop_back();
    bank->SetState(UpPanelStateType::Captain);  // no such layout: nothing changes
    EXPECT_TRUE(exp->activeSelf());
    EXPECT_EQ(bank->GetIconTransform(rivertow::BankType::Gold), nullptr);
}

TEST_F(UpPanelBankTest, CaptainLayoutWhileACaptainWindowIsShownWithoutTheShop) {
    bank->UpdateState();  // no window manager
    EXPECT_EQ(bank->currentStateType(), UpPanelStateType::Default);

    TreeBuilder t;
    t.Add({"CapitanGeneral"});
    t.Add({"CapitanSkillTree"});
    t.Add({"ShopWindow"});
    t.Add({"General", true});
    // The panel does not follow the windows by itself here: this listener calls UpdateState at
    // each opening, so the later checks need no direct call.
    t.general->onWindowsOpen.AddListener([this](const std::string&) { bank->UpdateState(); });
    t.general->MyAwake();
    t.general->openWindow("CapitanSkillTree", false);
    EXPECT_EQ(bank->currentStateType(), UpPanelStateType::Captain);
    EXPECT_TRUE(exp->activeSelf());
    t.general->openWindow("ShopWindow", false);
    EXPECT_EQ(bank->currentStateType(), UpPanelStateType::Default);
}

TEST_F(UpPanelBankTest, WithoutTheShopWindowsTheLayoutStaysDefault) {
    TreeBuilder t;
    t.Add({"CapitanGeneral"});
    // This tree has neither CapitanSkillTree nor ShopWindow, so the layout stays Default even with
    // CapitanGeneral open.
    t.Add({"General", true});
    t.general->MyAwake();
    t.general->openWindow("CapitanGeneral", false);
    bank->UpdateState();
    EXPECT_EQ(bank->currentStateType(), UpPanelStateType::Default);
}

TEST_F(UpPanelBankTest, BadgeFollowsTheFirstAdvertSlotAndPicksTheShopPage) {
    EXPECT_TRUE(badge->activeSelf()) << "no slot used yet";
    auto* shopObject = engine::GameObject::Create("Shop");
    auto* shop = shopObject->AddComponent<FakeShop>();
    bank->m_Store = shopObject;
    // Page 1 is asked for here, while the badge shows. The same call after slot 0 is used asks for
    // page 3, hence the pair {1, 3}.
    bank->ScrollStoreToPage();
    store->player.UpdateShopAds();
    // The bank is not called between this line and the check, so the badge can go off only through
    // the event.
    store->player.UpdateShopAds(0, true);  // raises OnShopAdsStateChanged
    EXPECT_FALSE(badge->activeSelf());
    bank->ScrollStoreToPage();
    EXPECT_EQ(shop->pages, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace uitest
