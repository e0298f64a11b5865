// The dormant cloud saves' key-value store, sign-in manager and save-slot window: every path
// says what it cannot do, and nothing leaves the game stopped.
#include "core/SavesWindowManager.h"

#include <gtest/gtest.h>

#include "core/IOSSaveManager.h"
#include "core/SaveWindowSlot.h"
#include "core/SceneConteiner.h"
#include "core/Utils.h"
#include "core/iOSKeyValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/CoreStoreRig.h"

namespace {

using namespace rivertow;

// Runs the cloud-save classes on a fresh engine with the game's own data. Their sign-in state, the
// window instance and the debug flag are static and outlive a test, so they are reset both before
// and after each one.
class CloudSavesTest : public coretest::StoreFixture {
  protected:
    void SetUp() override {
        // The game's data: the save-slot window is one of its prefabs.
        rigs::EngineSetup s;
        s.random = 7;
        s.clearLocalization = true;
        s.dataDir = RIVERTOW_DATA_DIR;
        StartEngine(s);
        IOSSaveManager::Reset();
        SavesWindowManager::Instance = {};
        Utils::isDebug = true;
    }
    void TearDown() override {
        Utils::isDebug = false;
        IOSSaveManager::Reset();
        // The statics are cleared while the engine still stands; the base TearDown comes last.
        SavesWindowManager::Instance = {};
        coretest::StoreFixture::TearDown();
    }
};

TEST_F(CloudSavesTest, TheKeyValueStoreIsNotSupportedAndStoresNothing) {
    EXPECT_FALSE(iOSKeyValue::SaveToCloud(1, "{}", 3));
    EXPECT_FALSE(iOSKeyValue::CreateSaveSlotInCloud(1, "n", 3, "{}"));
    // A slot that cannot be read gives an empty string, which the sign-in manager turns into an
    // error text of its own, as the next test shows.
    EXPECT_EQ(iOSKeyValue::LoadFromCloud(1), "");
    EXPECT_TRUE(iOSKeyValue::GetAllSlote().empty());
    EXPECT_FALSE(iOSKeyValue::IsSlotChange(1, 3));
    EXPECT_TRUE(engine::Log::CapturedContains("iOSSave: KV. the platform is not supported"));
}

// The order of calls matters here, because the first read attempts a sign-in and later calls
// behave differently once that attempt is over.
TEST_F(CloudSavesTest, ReadsAndWritesAnswerWithTheirFailure) {
    DataManager* d = MakeStore(coretest::FillSmallWorld);
    d->SaveData(true);
    const std::string localSave = engine::PlayerPrefs::GetString("save");
    // Without this, the comparison at the end could pass on two empty strings.
    ASSERT_FALSE(localSave.empty());
    struct Answer {
        bool called = false, ok = true;
        std::string data, error;
    };
    // The ok flag starts as true, so a false read later must have come from the callback. Answers
    // are checked right after each call, which means the callbacks run before the call returns.
    Answer w;
    IOSSaveManager::WriteSavedGame("{}", [&](bool ok, const std::string& e) { w = {true, ok, "", e}; });
    EXPECT_TRUE(w.called);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.error, "auth failed") << "before any sign-in";

    Answer r;
    d->player.SaveName = "abc";
    // The read callback carries no success flag; failure shows only in the error text, so ok is
    // filled with false by hand.
    IOSSaveManager::ReadSavedGame([&](const std::string& data, const std::string& e) {
        r = {true, false, data, e};
    });
    EXPECT_TRUE(IOSSaveManager::isInit) << "the failed sign-in still finished";
    // The sign-in failure is reported before the slot name matters, so "abc" is not yet the cause
    // of the error.
    EXPECT_EQ(r.error, "auth is fail or canceling");

    // After the attempt: a name that is no slot number, then a real slot the cloud cannot give.
    IOSSaveManager::ReadSavedGame([&](const std::string& data, const std::string& e) {
        r = {true, false, data, e};
    });
    EXPECT_EQ(r.error, "error, tryCatch..");
    d->player.SaveName = "2";
    IOSSaveManager::ReadSavedGame([&](const std::string& data, const std::string& e) {
        r = {true, false, data, e};
    });
    // The name "2" passes as a slot number, so the call gets as far as the store, and its empty
    // answer becomes this error.
    EXPECT_EQ(r.error, "ios plugin is crash");
    EXPECT_EQ(r.data, "");
    IOSSaveManager::WriteSavedGame("{}", [&](bool ok, const std::string& e) { w = {true, ok, "", e}; });
    EXPECT_FALSE(w.ok) << "a write that stored nothing is never a success";
    // The same write said "auth failed" earlier. With the sign-in attempt finished it now reaches
    // the store, which refuses it.
    EXPECT_EQ(w.error, "not supported");
    EXPECT_EQ(engine::PlayerPrefs::GetString("save"), localSave) << "the local save is untouched";
}

TEST_F(CloudSavesTest, TheSlotWindowShowsEmptySlotsAndClosingRestartsTime) {
    MakeStore(coretest::FillSmallWorld);
    engine::GameObject::Create("Registry")->AddComponent<SceneConteiner>();
    auto* canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->set_tag("MainCanvas");
    canvasGo->AddComponent<engine::Canvas>();
    auto* go = engine::GameObject::Create("SavesWindowManager");
    // The manager is inactive until Panel is set, so it does not go live without the name of its
    // window template.
    go->SetActive(false);
    auto* m = go->AddComponent<SavesWindowManager>();
    m->Panel = "ui/SaveWindow";
    go->SetActive(true);
    Step();
    ASSERT_EQ(SavesWindowManager::Instance.get(), m);

    m->Show();
    Step();
    ASSERT_NE(m->CurrentPanel.get(), nullptr);
    EXPECT_TRUE(m->isOpen);
    // Showing the window stops game time; closing it has to undo exactly that.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    for (auto& s : m->CurrentPanel->slots) {
        ASSERT_NE(s.get(), nullptr);
        EXPECT_TRUE(s->isEmpty);
        EXPECT_TRUE(s->EmptySlot->activeSelf());
    }
    EXPECT_TRUE(m->CurrentPanel->CreateButton->gameObject()->activeSelf())
        << "an empty slot offers a new save";
    EXPECT_FALSE(m->CurrentPanel->SelectButton->gameObject()->activeSelf());
    int closes = 0;
    m->onClose.AddListener([&] { ++closes; });
    // Click goes through the button's own listeners, so this also checks that the window wired its
    // close button to the manager.
    m->CurrentPanel->CloseButtons[0]->Click();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(m->isOpen);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // Opened again from the settings window, which holds the game itself: one tap closes it
    // once, and the game stays held for the settings.
    engine::Time::set_timeScale(0);
    // Time is already stopped at this point, so the window must put back the scale it found rather
    // than always setting 1.
    m->Show();
    Step();
    ASSERT_TRUE(m->isOpen);
    m->CurrentPanel->CloseButtons[0]->Click();
    // The count goes from 1 to 2. A close handler added again on the second opening would have
    // made it 3.
    EXPECT_EQ(closes, 2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    engine::Time::set_timeScale(1);

    // Without its template the window reports the loss and leaves time running.
    m->CurrentPanel = {};
    // With no open panel and no template name Show has nothing to build. Time was set to 1 just
    // before, so the check below shows that the failed opening did not leave the game stopped.
    m->Panel.clear();
    m->Show();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(engine::Log::CapturedContains("iOSSave: Window is loss.", engine::LogLevel::Warning));
}

}  // namespace
