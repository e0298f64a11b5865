// The analytics parameter sets: stage start and finish, gold spending, the exit menu.
#include "services/EventManager.h"

#include "support/WindowsRig.h"

namespace uitest {
namespace {

using rivertow::EventManager;
using rivertow::EventParameters;

class EventManagerTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        // Mission() points at this one cargo, id 1. Its name ends up in mission_id, and without it
        // StageEvent would return an empty set.
        MakeStore([](rivertow::DataManager& d) {
            rivertow::DM_cargo logs;
            logs.id = 1;
            logs.Name = "Logs";
            d.cargos.push_back(logs);
        });
        events = engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    }
    // Only the two request figures vary between the cases; the station ids 2 and 16 come back
    // unchanged in the expected set.
    static rivertow::DM_mission Mission(int defaultRequest, int progressRequest) {
        rivertow::DM_mission m;
        m.idCargo = 1;
        m.StartStantionID = 2;
        m.EndStantionID = 16;
        m.DefaultRequest = defaultRequest;
        m.ProgressRequest = progressRequest;
        return m;
    }
    EventManager* events = nullptr;
};

TEST_F(EventManagerTest, InstanceOnceTheStoreAnswersAndKeptAcrossScenes) {
    EXPECT_EQ(EventManager::Instance(), events);
    // Living in the engine's do-not-destroy scene is what lets the object outlast a scene change.
    EXPECT_EQ(events->gameObject()->scene(), eng->dontDestroyScene());
}

struct StageCase {
    int defaultRequest, progressRequest, delivered;
    bool start;
    const char* progress;
    const char* state;
};

class StageEventSets : public EventManagerTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageEventSets, CarryTheMissionAndItsProgress) {
    const StageCase& c = GetParam();
    // The stage number 3 shows up twice: alone as stage_id, and inside mission_id beside the
    // cargo's name.
    const EventParameters p = events->StageEvent(Mission(c.defaultRequest, c.progressRequest), 3,
                                                 "Deck barge", c.start, c.delivered);
    const EventParameters expected{{"stage_id", 3},
                                   {"mission_id", std::string("Stage_3_cargo_Logs")},
                                   {"platform_name", std::string("Deck barge")},
                                   {"start_stantion_id", 2},
                                   {"end_stantion_id", 16},
                                   {"mission_progress", std::string(c.progress)},
                                   {"mission_state", std::string(c.state)}};
    EXPECT_EQ(p, expected);
}

// The percentages fit (default - progress + delivered) / default, held between 0 and 100: (100 -
// 60 + 20) / 100 is 60%, 100 - 150 falls below zero and gives 0%, and 100 - 10 + 50 = 140 stops at
// 100%. The last row, 1 of 3, pins the digits of the text.
INSTANTIATE_TEST_SUITE_P(Progress, StageEventSets,
                         ::testing::Values(StageCase{100, 60, 20, false, "60%", "Finish"},
                                           StageCase{100, 150, 0, true, "0%", "Start"},
                                           StageCase{100, 10, 50, false, "100%", "Finish"},
                                           StageCase{3, 3, 1, false, "33.33334%", "Finish"}));

TEST_F(EventManagerTest, GoldAndExitSets) {
    EXPECT_EQ(events->GoldWastingEvent("buy_ship", 150),
              (EventParameters{{"placement", std::string("buy_ship")}, {"count", 150}}));
    EXPECT_EQ(events->AndroidExitMenu(),
              (EventParameters{{"scene", engine::SceneManager::GetActiveScene().name}}));
}

TEST_F(EventManagerTest, ABuildErrorIsCaughtAndLoggedOnlyInDebug) {
    rivertow::DM_mission unknownCargo = Mission(100, 60);
    // No cargo has id 99, so the set cannot be built; the caller gets an empty set and no
    // exception.
    unknownCargo.idCargo = 99;
    EXPECT_TRUE(events->StageEvent(unknownCargo, 1, "x", true, 0).empty());
    EXPECT_FALSE(engine::Log::CapturedContains("Stage event error: ", engine::LogLevel::Error));
    // The flag is static and outlives the fixture, so it is put back to false at the end for the
    // tests that follow.
    rivertow::Utils::isDebug = true;
    EXPECT_TRUE(events->StageEvent(unknownCargo, 1, "x", true, 0).empty());
    EXPECT_TRUE(engine::Log::CapturedContains("Stage event error: ", engine::LogLevel::Error));
    rivertow::Utils::isDebug = false;
}

}  // namespace
}  // namespace uitest
