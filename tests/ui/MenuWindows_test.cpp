// The menu's window tree, bank panel and music (data/prefabs/ui/MenuWindows.json) in a test
// scene, driven as a player would: buttons clicked by path through the pointer.
#include "platform/Device.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Text.h"
#include "progression/StoreBase.h"
#include "progression/StoreWindow.h"
#include "services/RondelSDKManager.h"
#include "support/WindowsRig.h"
#include "ui/AudioManager.h"
#include "ui/CurrencyManager.h"
#include "ui/QuestWindow.h"
#include "ui/UpPanelBank.h"
#include "ui/WindowAutoOpen.h"

namespace uitest {
namespace {

using rivertow::WindowManager;

// Loads a test scene holding the full menu and walks through it, reading results from window
// states, label texts, sounds and the player record. SetUp follows the order of a real start: the
// store, the audio and icon managers and the product catalogue come first, then the scene, then
// half a second for its start-up list. Tests find objects by path and wait after most clicks,
// because windows animate. A derived fixture changes the player record through a hook that runs
// before the scene loads.
class MenuWindowsTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        // What the first scene leaves behind: the store, the audio manager, the icon flights.
        store = MakeStore([this](rivertow::DataManager& d) {
            d.player.Gold = 120;
            d.player.Silver = 1500;
            d.player.Fuel = 75.6f;
            d.player.Energy = 30;
            // The low-energy prompt showed a moment ago, so it waits out its delay.
            d.player.EnergyQuestShowTime = rivertow::DateTime::Now();
            // The hook runs last, so values set by a derived fixture replace the defaults above,
            // for example 12 energy in place of 30.
            Prepare(d);
        });
        // These two are made before the scene is loaded and used after it, so they have to outlive
        // the scene change.
        audio = engine::Instantiate("ui/AudioManager")->GetComponent<rivertow::AudioManager>();
        flights = engine::Instantiate("ui/CurrencyManager")->GetComponent<rivertow::CurrencyManager>();
        engine::GameObject::Create("Store")->AddComponent<rivertow::StoreBase>();
        Step();  // the product catalogue is ready before the menu
        // Raised by hand as a real scene change would leave it. The start-up list must lower it
        // again, which the first test checks.
        rivertow::Scene_manager::isLoading = true;
        ASSERT_TRUE(engine::SceneManager::LoadScene("MenuWindowsTest"));
        Seconds(0.5f);  // the start-up list runs
        wm = WindowManager::instance.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use wm
        // without checking it.
        ASSERT_NE(wm, nullptr);
    }
    virtual void Prepare(rivertow::DataManager&) {}
    // An unknown name gives false just like a hidden window, so a negative check on a misspelt
    // name would pass unnoticed.
    bool Shown(const std::string& window) {
        rivertow::WindowItem* w = wm->FindWindow(window);
        return w && w->WindowObject && w->WindowObject->activeSelf();
    }
    // A missing object or label gives a marker text, so the comparison fails with a readable
    // message and does not crash on a null pointer.
    std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    rivertow::DataManager* store = nullptr;
    rivertow::AudioManager* audio = nullptr;
    rivertow::CurrencyManager* flights = nullptr;
    WindowManager* wm = nullptr;
};

TEST_F(MenuWindowsTest, StartsOnTheGeneralScreenWithTheBankAndTheMusic) {
    // Goes through the whole captured log, so a warning raised at any point of the start-up fails
    // the test with its text.
    for (const auto& line : engine::Log::Captured())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << "the menu's data logs: " << line.text;
    EXPECT_FALSE(rivertow::Scene_manager::isLoading);
    EXPECT_TRUE(wm->isInit);
    for (const char* name : {"General", "ShopWindow", "Settings", "CapitanGeneral", "CapitanSkillTree",
                             "Workshop", "QuestWindow"})
        EXPECT_NE(wm->FindWindow(name), nullptr) << name;
    EXPECT_TRUE(Shown("General"));
    EXPECT_FALSE(Shown("ShopWindow"));
    EXPECT_EQ(TextAt("MenuWindows/BankPanel/Left/Gold/Value"), "120");
    EXPECT_EQ(TextAt("MenuWindows/BankPanel/Left/Silver/Value"), "1500");
    // The record holds 75.6: the panel cuts the fraction off and does not round to 76.
    EXPECT_EQ(TextAt("MenuWindows/BankPanel/Right/Fuel/Value"), "75");
    EXPECT_EQ(TextAt("MenuWindows/BankPanel/Right/Energy/Value"), "30");
    ASSERT_NE(audio->m_MusicAS->clip(), nullptr);
    EXPECT_EQ(audio->m_MusicAS->clip()->id, "menu_music");
    EXPECT_TRUE(audio->m_MusicAS->isPlaying());
    EXPECT_FLOAT_EQ(audio->m_MusicASVolume, 0.4f);
    EXPECT_TRUE(rivertow::WindowAutoOpen::Instance()->m_IsEnd);
}

TEST_F(MenuWindowsTest, ButtonsOpenAndCloseTheWindows) {
    ClickPath("MenuWindows/General/ShopButton");
    Seconds(0.4f);
    EXPECT_TRUE(Shown("ShopWindow"));
    // Being active is not enough: the window must also have finished sliding and rest at x = 0.
    EXPECT_NEAR(
        engine::RectTransform::Find(wm->FindWindow("ShopWindow")->WindowObject.get())->anchoredPosition().x,
        0, 1e-3);
    ClickPath("MenuWindows/ShopWindow/CloseButton");
    // Closing has two stages. The window stops counting as active at once, while its object stays
    // on until the closing animation ends, hence the wait before the next check.
    EXPECT_FALSE(wm->FindWindow("ShopWindow")->isActive);
    Seconds(0.4f);
    EXPECT_FALSE(Shown("ShopWindow"));
    EXPECT_TRUE(Shown("General"));

    ClickPath("MenuWindows/General/SettingsButton");  // a popup over the general screen
    Seconds(0.4f);
    EXPECT_TRUE(Shown("Settings"));
    EXPECT_TRUE(Shown("General"));
    ClickPath("MenuWindows/Settings/CloseButton");
    Seconds(0.4f);
    EXPECT_FALSE(Shown("Settings"));
}

TEST_F(MenuWindowsTest, CaptainWindowsSwitchTheBankLayout) {
    auto* bank = rivertow::UpPanelBank::Instance();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->currentStateType(), rivertow::UpPanelStateType::Default);
    ClickPath("MenuWindows/General/CaptainsButton");
    Seconds(0.4f);
    EXPECT_TRUE(Shown("CapitanGeneral"));
    EXPECT_EQ(bank->currentStateType(), rivertow::UpPanelStateType::Captain);
    EXPECT_TRUE(engine::GameObject::Find("MenuWindows/BankPanel/Right/Expirience"));
    // The captain layout puts experience in place of fuel, so a path that finds nothing is the
    // expected result here.
    EXPECT_FALSE(engine::GameObject::Find("MenuWindows/BankPanel/Right/Fuel"));

    ClickPath("MenuWindows/CapitanGeneral/SkillTreeButton");
    Seconds(0.4f);
    EXPECT_TRUE(Shown("CapitanSkillTree"));
    // The skill tree sits inside the captain window, as the close button's path below shows, so
    // the parent has to stay on while it is open.
    EXPECT_TRUE(Shown("CapitanGeneral"));
    ClickPath("MenuWindows/CapitanGeneral/Levels/CapitanSkillTree/CloseButton");
    Seconds(0.4f);
    ClickPath("MenuWindows/CapitanGeneral/CloseButton");
    Seconds(0.4f);
    EXPECT_FALSE(Shown("CapitanGeneral"));
    EXPECT_EQ(bank->currentStateType(), rivertow::UpPanelStateType::Default);
}

TEST_F(MenuWindowsTest, QuestionDialogRunsTheActionOnYes) {
    rivertow::QuestWindow* quest = rivertow::QuestWindow::instance();
    ASSERT_NE(quest, nullptr);
    int bought = 0;
    quest->Open([&] { ++bought; });
    Seconds(0.4f);
    EXPECT_TRUE(Shown("QuestWindow"));
    ClickPath("MenuWindows/QuestWindow/NoButton");
    Seconds(0.4f);
    EXPECT_EQ(bought, 0);
    // The same counter is used again: a total of 1 at the end shows that the action refused before
    // was dropped and did not run along with this one.
    quest->Open([&] { ++bought; });
    Seconds(0.4f);
    ClickPath("MenuWindows/QuestWindow/YesButton");
    Seconds(0.4f);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(Shown("QuestWindow"));
}

TEST_F(MenuWindowsTest, RewardIconsFlyToTheBankAndTheBalanceCounts) {
    engine::GameObject* shopButton = engine::GameObject::Find("MenuWindows/General/ShopButton");
    // The flight has to start before the balance changes, so that the counter finds a delay to
    // wait for. Without a flight the delay is 0 and the counter would move at once.
    flights->AnimateCurrency(shopButton->transform()->position(), rivertow::BankType::Gold);
    store->player.AddGold(80);
    EXPECT_GT(flights->poolSize() - static_cast<int>(flights->idleCount()), 0);
    // The shortest possible delay is 0.25 * 0.65 = 0.1625 s, so at 0.1 s the old balance must
    // still stand whatever was drawn.
    Seconds(0.1f);
    EXPECT_EQ(TextAt("MenuWindows/BankPanel/Left/Gold/Value"), "120") << "waits for the icons";
    Seconds(1.5f);
    EXPECT_EQ(TextAt("MenuWindows/BankPanel/Left/Gold/Value"), "200");
    // Each icon has to be back in the pool, or later flights would run short.
    EXPECT_EQ(flights->idleCount(), static_cast<std::size_t>(flights->poolSize()));
}

// A player low on energy meets the energy prompt as the menu opens; its shop button takes them
// to the shop, and it keeps quiet for its delay.
class LowEnergyMenuTest : public MenuWindowsTest {
  protected:
    // SetUp runs after construction, so its call reaches this override. Energy of 12 is under the
    // limit of 30, an unset show time means no delay is running, and a count of 1 is below the 3
    // at which the port button disappears.
    void Prepare(rivertow::DataManager& d) override {
        d.player.Energy = 12;
        d.player.EnergyQuestShowTime = {};
        d.player.PortEnergyAdsCount = 1;
    }
};

TEST_F(LowEnergyMenuTest, TheEnergyPromptOpensAndLeadsToTheShop) {
    // Comes on top of the half second in SetUp, giving the queued prompt time to open after the
    // start-up list.
    Seconds(0.6f);
    EXPECT_TRUE(Shown("EnergyQuest"));
    EXPECT_TRUE(engine::GameObject::Find("MenuWindows/EnergyQuest/PortButton")) << "port videos left today";
    // Showing the prompt records the time, and the delay until the next one is measured from it.
    EXPECT_TRUE(store->player.EnergyQuestShowTime.IsSet());
    ClickPath("MenuWindows/EnergyQuest/ShopButton");
    Seconds(0.4f);
    EXPECT_TRUE(Shown("ShopWindow"));
    // The shop opens over the prompt, scrolled to its energy page.
    engine::Transform* shop = wm->FindWindow("ShopWindow")->WindowObject->transform();
    // The last sibling is drawn on top, so this is what places the shop over the prompt.
    EXPECT_EQ(shop->GetSiblingIndex(), shop->parent()->childCount() - 1);
    EXPECT_EQ(shop->gameObject()->GetComponent<rivertow::StoreWindow>()->SelectedPage, 4);
}

// The back key opens the menu's exit dialog over everything and stops game time; the no button
// or a second back key close it and let time run again.
TEST_F(MenuWindowsTest, TheBackKeyOpensTheExitDialog) {
    auto* sdkGo = engine::GameObject::Create("Rondel");
    sdkGo->AddComponent<rivertow::RondelSDKManager>();
    Seconds(0.1f);
    // The container starts switched off, so it is reached through its parent's transform, and the
    // pointer is kept because the test switches it on and off several times.
    engine::GameObject* box =
        engine::GameObject::Find("MenuWindows/ExitWindow")->transform()->Find("Container")->gameObject();
    ASSERT_TRUE(box);
    // Press and release each get a frame, so that every call produces a fresh key press and not
    // one long hold.
    auto backKey = [&] {
        engine::InputFeed::Key(engine::KeyCode::Escape, true);
        Step();
        engine::InputFeed::Key(engine::KeyCode::Escape, false);
        Step();
    };
    EXPECT_FALSE(box->activeSelf());
    backKey();
    EXPECT_TRUE(box->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    ClickPath("MenuWindows/ExitWindow/Container/Panel/NoButton");
    // No wait is needed: the dialog switches on and off at once, which also lets it work while
    // game time stands still.
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    backKey();
    EXPECT_TRUE(box->activeSelf());
    backKey();
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(engine::Engine::Get().quitRequested()) << "only yes leaves";
    // The dialog was closed by the previous back key, so it has to be opened again before its yes
    // button can be clicked.
    backKey();
    ClickPath("MenuWindows/ExitWindow/Container/Panel/YesButton");
    EXPECT_TRUE(engine::Engine::Get().quitRequested());
}

// The energy value's info button opens the generation bubble, which tells when the device is
// offline; a press elsewhere closes it. The button and the bank's plus buttons click.
TEST_F(MenuWindowsTest, TheEnergyBubbleOpensFromTheBankAndClosesOnAPressElsewhere) {
    const std::string energy = "MenuWindows/BankPanel/Right/Energy";
    engine::Transform* bubble = engine::GameObject::Find(energy + "/Bubble")->transform();
    EXPECT_FLOAT_EQ(bubble->localScale().x, 0);
    // Drops the sounds played so far, so the count at the end covers only the clicks made from
    // here on.
    engine::AudioSystem::Get()->ClearRecord();
    // The device goes offline before the click, so the bubble already has the right state to show
    // when it opens.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ClickPath(energy + "/EnergyInfo");
    Seconds(0.4f);
    // Restored before the checks, so a failure cannot leave the device offline. No frame passes
    // until they are done, so the bubble still shows what it had while offline.
    engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    EXPECT_FLOAT_EQ(bubble->localScale().x, 1);
    EXPECT_TRUE(bubble->Find("NoInternetText")->gameObject()->activeSelf());
    EXPECT_FALSE(bubble->Find("EnergyIcon")->gameObject()->activeSelf());
    // One press does two things here: it closes the bubble and still reaches the settings button,
    // whose click is counted below.
    ClickPath("MenuWindows/General/SettingsButton");  // a press anywhere else
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(bubble->localScale().x, 0);
    ClickPath(energy + "/Plus");
    int clicks = 0;
    // Each comparison adds 1 or 0, so other sounds, such as those of windows opening, do not
    // affect the count.
    for (const auto& p : engine::AudioSystem::Get()->plays()) clicks += p.clip == "click";
    EXPECT_GE(clicks, 3) << "the info button, the settings button and the plus button click";
}

}  // namespace
}  // namespace uitest
