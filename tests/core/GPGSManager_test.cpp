// The dormant game-service facade: it names the save at every load, never signs anyone in,
// and a cloud write that does nothing says so.
#include "core/GPGSManager.h"

#include <gtest/gtest.h>

#include "support/CoreStoreRig.h"

namespace {

using rivertow::GPGSManager;
namespace Log = engine::Log;

// GPGSManager keeps its state in statics, so it is reset on both sides of every test. Without
// that, the save name "7" from one test could reach the test that expects a generated name, and a
// listener holding references to a finished test's locals could still be called.
class GPGSManagerTest : public coretest::StoreFixture {
  protected:
    void SetUp() override {
        coretest::StoreFixture::SetUp();
        GPGSManager::Reset();
    }
    void TearDown() override {
        GPGSManager::Reset();
        coretest::StoreFixture::TearDown();
    }
};

TEST_F(GPGSManagerTest, EveryLoadNamesTheSaveAndStartsASignInThatNeverAnswers) {
    // The callback fills the store before it loads, so the save name is already "7" when the load
    // hands the store to GPGSManager.
    rivertow::DataManager* d = MakeStore([](rivertow::DataManager& s) {
        coretest::FillSmallWorld(s);
        s.player.SaveName = "7";
    });
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(GPGSManager::isInit);
    EXPECT_EQ(GPGSManager::_data.get(), d);
    EXPECT_EQ(GPGSManager::DEFAULT_SAVE_NAME, "7");
    EXPECT_TRUE(Log::CapturedContains("GPGS: save name is: 7 7"));
    EXPECT_TRUE(Log::CapturedContains("GPGS: Auth start"));
    EXPECT_FALSE(GPGSManager::IsAuthenticated());
    EXPECT_EQ(GPGSManager::savesUI, (GPGSManager::CloudSavesUI{3, true, true}));
    EXPECT_FALSE(d->isAuthTry()) << "no sign-in answer ever arrives";
}

TEST_F(GPGSManagerTest, CloudOperationsReportWhatTheyCannotDo) {
    EXPECT_FALSE(GPGSManager::WriteSaveData({1, 2, 3})) << "a write that stores nothing is a failure";
    EXPECT_TRUE(Log::CapturedContains("GPGS: Cloud data write status: not supported"));
    EXPECT_FALSE(GPGSManager::ReadSaveData("Save_on_x"));
    EXPECT_TRUE(Log::CapturedContains("GPGS: ReadSaveData False"));
    EXPECT_TRUE(GPGSManager::GetSavesList().empty());

    int statusCalls = 0;
    bool last = true;
    GPGSManager::InvokeOnStatusChangeManual();  // no listener: nothing happens
    // last starts as true, so finding it false afterwards proves that the listener received false,
    // not merely that it ran.
    GPGSManager::onStatusChange = [&](bool s) {
        ++statusCalls;
        last = s;
    };
    GPGSManager::InvokeOnStatusChangeManual();
    EXPECT_EQ(statusCalls, 1);
    EXPECT_FALSE(last);

    bool answered = false;
    GPGSManager::Auth([&](bool, bool) { answered = true; }, "old");
    EXPECT_FALSE(answered);
}

TEST_F(GPGSManagerTest, ASavesPickerSettingIsReplacedByTheDefault) {
    GPGSManager::Initialize(false, GPGSManager::CloudSavesUI{9, false, false});
    EXPECT_EQ(GPGSManager::savesUI, (GPGSManager::CloudSavesUI{3, true, true}));
    // rfind with position 0 can match only at the very start, so a result of 0 means the name
    // begins with the prefix.
    EXPECT_EQ(GPGSManager::DEFAULT_SAVE_NAME.rfind("Save_on_", 0), 0u)
        << "no store: the generated name stays";
}

}  // namespace
