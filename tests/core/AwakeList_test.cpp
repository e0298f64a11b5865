// The staged start-up list: order, real-time pauses, empty entries and the loading flag.
#include "core/AwakeList.h"

#include <gtest/gtest.h>

#include "core/Scene_manager.h"
#include "support/GameBootRig.h"

namespace {

using namespace rivertow;

// The loading flag is raised before each test, so a test can tell a list that cleared it from one
// that left it alone.
class AwakeListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt_test::ResetGameStatics();
        Scene_manager::isLoading = true;
    }
    void TearDown() override { rt_test::ResetGameStatics(); }

    // A list built inactive, filled with `n` entries recording the real time they ran, then
    // switched on (as a scene activates it).
    AwakeList* Make(int n, std::vector<double>& log, bool emptyMiddle = false) {
        engine::GameObject* go = engine::GameObject::Create("AwakeList");
        go->SetActive(false);
        auto* list = go->AddComponent<AwakeList>();
        for (int i = 0; i < n; ++i) {
            engine::SceneEvent<> e;
            // With emptyMiddle and n = 3 the entry at index 1 gets no listener but still takes its
            // place in the list.
            if (!(emptyMiddle && i == n / 2))
                e.AddListener(
                    engine::Delegate<>([&log] { log.push_back(engine::Time::realtimeSinceStartup()); }));
            list->onAwakeDelayed.push_back(e);
        }
        go->SetActive(true);
        return list;
    }
    engine::Engine eng;
};

TEST_F(AwakeListTest, EmptyListClearsTheFlagAtCreation) {
    std::vector<double> log;
    Make(0, log);
    EXPECT_FALSE(Scene_manager::isLoading);
}

TEST_F(AwakeListTest, ThreeEntriesTakeAtLeastNineTenthsOfRealTimeEvenWhenTheGameIsStopped) {
    // Game time stands still here, so the pauses must run on unscaled time; the last check shows
    // that the game clock never moved.
    eng.set_timeScale(0);
    std::vector<double> log;
    AwakeList* list = Make(3, log);
    // The first entry runs inside the list's creation.
    ASSERT_EQ(log.size(), 1u);
    // Taken after the first entry has run: 0.9 s for three entries is 0.3 s each, so there is a
    // pause after the last entry too.
    const double start = eng.unscaledTime();
    int frames = 0;
    while (Scene_manager::isLoading && frames < 1000) {
        eng.Frame(1.0f / 60);
        ++frames;
    }
    ASSERT_FALSE(Scene_manager::isLoading);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_GE(eng.unscaledTime() - start, 0.9 - 1e-6);
    // Each of the three pauses can overrun by up to one frame; the extra half frame is margin.
    EXPECT_LT(eng.unscaledTime() - start, 0.9 + 3.5 / 60);
    EXPECT_TRUE(list->isDone());
    EXPECT_DOUBLE_EQ(eng.time(), 0.0);
}

TEST_F(AwakeListTest, EmptyEntryIsPassedOverButStillWaits) {
    std::vector<double> log;
    Make(3, log, true);
    for (int i = 0; i < 200 && Scene_manager::isLoading; ++i) eng.Frame(0.05f);
    ASSERT_EQ(log.size(), 2u);
    // The log holds entries 0 and 2, which are two pauses of 0.3 s apart.
    EXPECT_GE(log[1] - log[0], 0.6 - 1e-6);
}

TEST_F(AwakeListTest, WithoutTheFlagSettingTheListLeavesLoadingAlone) {
    engine::GameObject* go = engine::GameObject::Create("AwakeList");
    go->SetActive(false);
    auto* list = go->AddComponent<AwakeList>();
    list->isSetIsLoading = false;
    int ran = 0;
    engine::SceneEvent<> e;
    e.AddListener(engine::Delegate<>([&ran] { ++ran; }));
    list->onAwakeDelayed = {e, e};
    go->SetActive(true);
    for (int i = 0; i < 60; ++i) eng.Frame(0.05f);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(list->isDone());
    EXPECT_TRUE(Scene_manager::isLoading);
}

TEST_F(AwakeListTest, ListWhoseSceneGoesAwayStopsWithoutClearingTheFlag) {
    std::vector<double> log;
    AwakeList* list = Make(3, log);
    eng.Frame(0.05f);
    // One frame of 0.05 s is inside the first pause, so the other two entries are still waiting
    // and must never run.
    engine::Object::Destroy(list->gameObject());
    for (int i = 0; i < 60; ++i) eng.Frame(0.05f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(Scene_manager::isLoading);
}

}  // namespace
