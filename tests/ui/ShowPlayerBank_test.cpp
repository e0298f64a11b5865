// A balance of the bank panel counts to each new value; while that currency's icons fly it
// starts after their delay and counts for 0.75 s instead of 0.45 s.
#include "ui/ShowPlayerBank.h"

#include "core/SceneConteiner.h"
#include "simulation/ShipController.h"
#include "support/BankPanelRig.h"
#include "ui/CurrencyManager.h"
#include "ui/TextMeshExtensions.h"

namespace uitest {
namespace {

using rivertow::BankType;

class ShowPlayerBankTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        store = MakeStore([](rivertow::DataManager& d) {
            d.player.Gold = 100;
            d.player.Fuel = 75.9f;
        });
        panel = std::make_unique<BankPanelRig>();
        flights = engine::Instantiate("ui/CurrencyManager")->GetComponent<rivertow::CurrencyManager>();
        gold = Balance(BankType::Gold);
    }
    engine::Text* Balance(BankType type) {
        auto* go = engine::GameObject::Create("Balance");
        go->SetActive(false);
        auto* t = go->AddComponent<engine::Text>();
        t->set_text("0");
        go->AddComponent<rivertow::ShowPlayerBank>()->ShowType = type;
        go->SetActive(true);
        return t;
    }
    // Seconds until the text first changes and until its count has ended on `final`.
    std::pair<float, float> Watch(engine::Text* t, const std::string& final) {
        const std::string start = t->text();
        float changed = -1, done = -1;
        for (int f = 1; f <= 120 && done < 0; ++f) {
            Step();
            if (changed < 0 && t->text() != start) changed = f / 60.0f;
            if (!rivertow::TextMeshExtensions::IsCounting(t)) done = f / 60.0f;
        }
        EXPECT_EQ(t->text(), final);
        return {changed, done};
    }
    rivertow::DataManager* store = nullptr;
    std::unique_ptr<BankPanelRig> panel;
    rivertow::CurrencyManager* flights = nullptr;
    engine::Text* gold = nullptr;
};

TEST_F(ShowPlayerBankTest, ShowsTheBankAtOnceAndCountsChanges) {
    EXPECT_EQ(gold->text(), "100");
    EXPECT_EQ(Balance(BankType::Fuel)->text(), "75");
    store->player.AddGold(50);
    auto [changed, done] = Watch(gold, "150");
    EXPECT_LE(changed, 2.0f / 60);
    EXPECT_NEAR(done, 0.45f, 2.0f / 60);
}

TEST_F(ShowPlayerBankTest, WaitsForTheFlyingIconsAndCountsLonger) {
    flights->AnimateCurrency({540, 500, 0}, BankType::Gold);  // the caller flies first, then pays
    const float delay = flights->m_FirstDelay * 0.65f;
    store->player.AddGold(50);
    auto [changed, done] = Watch(gold, "150");
    EXPECT_GE(changed, delay - 1.0f / 60);
    EXPECT_NEAR(done, delay + 0.75f, 2.0f / 60);
}

TEST_F(ShowPlayerBankTest, PayingBeforeTheFlightCountsAtOnce) {
    store->player.AddGold(50);
    flights->AnimateCurrency({540, 500, 0}, BankType::Gold);
    auto [changed, done] = Watch(gold, "150");
    EXPECT_LE(changed, 2.0f / 60);
    EXPECT_NEAR(done, 0.45f, 2.0f / 60);
}

// With isShipFuel the balance follows the tug's tank, from the tug's registration on (in
// either order), and stops listening when the tug is gone.
TEST_F(ShowPlayerBankTest, ShipFuelFollowsTheRegisteredTugUntilItIsGone) {
    auto* registry = engine::GameObject::Create("SceneConteiner")->AddComponent<rivertow::SceneConteiner>();
    auto* go = engine::GameObject::Create("ShipFuel");
    go->SetActive(false);
    auto* text = go->AddComponent<engine::Text>();
    text->set_text("-");
    go->AddComponent<rivertow::ShowPlayerBank>()->isShipFuel = true;
    go->SetActive(true);
    Step();
    EXPECT_EQ(text->text(), "-") << "no tug yet";
    auto* tug = engine::GameObject::Create("Tug")->AddComponent<rivertow::ShipController>();
    registry->set_Ship(tug);
    tug->set_Fuel(42.7f);
    EXPECT_EQ(text->text(), "42");
    engine::Object::Destroy(tug->gameObject());
    Step();
    auto* second = engine::GameObject::Create("Tug2")->AddComponent<rivertow::ShipController>();
    second->set_Fuel(7);
    EXPECT_EQ(text->text(), "42") << "a tug that never registered is not shown";
}

}  // namespace
}  // namespace uitest
