// Energy paid over server time: the date read, the pay of a cycle (rate, fractions, limit), the
// first run, a server date going backwards, and the connectivity answers while offline.
#include "services/ResourcesAutoGeneration.h"

#include <deque>
#include <optional>
#include <string>

#include "platform/Device.h"
#include "platform/Http.h"
#include "support/StoreRig.h"

namespace {

using rivertow::DateTime;
using rivertow::DateTimeKind;
using rivertow::ResourcesAutoGeneration;

// An empty date in a row means the text must be refused, not merely read differently.
struct DateCase {
    const char* text;
    std::optional<DateTime> date;
};

TEST(ServerDate, OnlyTheExactHttpFormReads) {
    const DateTime nov(1994, 11, 6, 8, 49, 37, DateTimeKind::Utc);
    const DateCase cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", nov},
        {"Tue, 29 Dec 2026 23:59:59 GMT", DateTime(2026, 12, 29, 23, 59, 59, DateTimeKind::Utc)},
        {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},  // the wrong weekday
        {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
        {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},
        {"Tue, 30 Feb 2027 10:00:00 GMT", std::nullopt},  // no such day
        {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT ", std::nullopt},
        {"", std::nullopt},
    };
    for (const DateCase& c : cases) {
        const std::optional<DateTime> got = ResourcesAutoGeneration::ParseServerDate(c.text);
        // Both sides have to agree before either optional is dereferenced below. A mismatch ends
        // the whole test here, so the rows after it are not run.
        ASSERT_EQ(got.has_value(), c.date.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(*got, *c.date) << c.text;
            // The kind gets its own check, so the result must be marked as UTC whatever the
            // equality above compares.
            EXPECT_EQ(got->Kind(), DateTimeKind::Utc) << c.text;
        }
    }
}

// The arguments are the pay, the energy now and the limit. With 55 of 60 there is room for 5, so a
// pay of 20 is cut to 5. At 70 of 60 the room is -10, yet the answer is 0: energy above the limit
// is not taken away.
TEST(ServerDate, TheClampKeepsThePayBetweenZeroAndTheRoomLeft) {
    EXPECT_FLOAT_EQ(ResourcesAutoGeneration::ClampGeneratedResource(20, 55, 60), 5);
    EXPECT_FLOAT_EQ(ResourcesAutoGeneration::ClampGeneratedResource(1.5f, 50, 60), 1.5f);
    EXPECT_FLOAT_EQ(ResourcesAutoGeneration::ClampGeneratedResource(-2, 50, 60), 0);
    EXPECT_FLOAT_EQ(ResourcesAutoGeneration::ClampGeneratedResource(5, 70, 60), 0);  // above the limit
}

// Runs the service against a scripted server. Tests fill the answers, start the service through
// Make and then read the stored energy, the saved date, the request count and the connection
// updates heard.
class EnergyOverServerTime : public ::testing::Test, public rigs::StoreRig {
  protected:
    void SetUp() override {
        engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
        StartEngine();
        MakeStore();
        // The server the tests speak to: each request takes the next prepared answer.
        engine::Http::SetTransport(
            [this](const engine::HttpRequest& r) {
                // Counted before the answer is chosen, so a request that gets no answer still
                // shows up in the tests.
                ++requests;
                engine::HttpResponse res;
                if (answers.empty()) return res;  // no server
                const std::optional<std::string> date = answers.front();
                // The last answer is never removed, so further requests repeat it. With {At(0),
                // At(150)} a third request would again read 150 s.
                if (answers.size() > 1) answers.pop_front();
                if (!date) return res;
                res.ok = true;
                res.status = 200;
                // An empty string still answers with status 200 but leaves the header out, which
                // is a different case from no answer at all.
                if (!date->empty()) res.headers["date"] = *date;
                return res;
            },
            true);
    }
    // The transport captures this fixture, so it has to be replaced before the fixture is
    // destroyed. Reachability is shared by the whole process and one test switches it off, so it
    // is put back here too.
    void TearDown() override {
        engine::Http::UseWallClockServer();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    }
    ResourcesAutoGeneration* Make(float rate = 0.01f, float limit = 60) {
        auto* go = engine::GameObject::Create("ResourcesAutoGeneration");
        // The object stays inactive while the component is filled, so the resource list and the
        // listener are in place before activation. A listener added later could miss the first
        // connection update.
        go->SetActive(false);
        auto* g = go->AddComponent<ResourcesAutoGeneration>();
        rivertow::GeneratedResource e;
        e.Type = rivertow::BankType::Energy;
        e.ValuePerSecond = rate;
        e.GenerationLimit = limit;
        g->m_Resources = {e};
        g->Action_InternetUpdateState.Add([this](bool c) { heard.push_back(c); });
        go->SetActive(true);
        return g;
    }
    // Gives the header text for a moment counted from the fixed base: At(150) reads 10:02:30.
    static std::string At(int secondsAfter) {
        return engine::FormatHttpDate(1'798'538'400LL + secondsAfter);  // Tue, 29 Dec 2026 10:00:00 GMT
    }
    // Goes through the parser, so expected dates have the same form as those the service reads.
    // The result is dereferenced unchecked, which relies on At giving a text the parser accepts.
    static DateTime DateAt(int secondsAfter) {
        return *ResourcesAutoGeneration::ParseServerDate(At(secondsAfter));
    }

    std::deque<std::optional<std::string>> answers;  // nullopt: no answer; "": no date header
    int requests = 0;
    std::vector<bool> heard;
};

// One cycle: the state before, the seconds between the saved date and the server's, and the state
// expected after. The elapsed time may be negative, and dateMoves tells whether the server date
// replaces the saved one.
struct PayCase {
    const char* what;
    int energy;
    float limit, rate, valueBefore;
    int elapsed;
    int energyAfter;
    float valueAfter;
    bool dateMoves;
};

// Whole units go to the bank and the fraction stays in Value. In the first row 150 s at 0.01 make
// 1.5, so 1 is paid and 0.5 is kept. In the fourth 0.75 + 0.5 = 1.25, which pays 1 and keeps 0.25.
TEST_F(EnergyOverServerTime, OneCyclesPay) {
    const PayCase cases[] = {
        {"fractions wait for the next cycle", 50, 60, 0.01f, 0, 150, 51, 0.5f, true},
        {"the pay stops at the limit", 55, 60, 1, 0, 20, 60, 15, true},
        {"a full bank earns nothing and the time is not paid later", 60, 60, 1, 0.25f, 1000, 60, 0.25f, true},
        {"an earlier carry adds up", 10, 60, 0.01f, 0.75f, 50, 11, 0.25f, true},
        {"a server date before the saved one pays nothing", 10, 60, 1, 0.5f, -300, 10, 0.5f, false},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built without a game object and called directly, so no request or timer takes part and
        // only the arithmetic is tested.
        ResourcesAutoGeneration g;
        g.m_Data = store;
        rivertow::GeneratedResource e;
        e.ValuePerSecond = c.rate;
        e.GenerationLimit = c.limit;
        e.Value = c.valueBefore;
        g.m_Resources = {e};
        store->player.Energy = c.energy;
        store->player.LastInternetTime = DateAt(0);
        g.m_CurrentTime = DateAt(c.elapsed);
        g.ApplyGeneration();
        EXPECT_EQ(store->player.Energy, c.energyAfter);
        EXPECT_FLOAT_EQ(g.m_Resources[0].Value, c.valueAfter);
        // With a full bank the date still moves on, which is why that time cannot be paid later. A
        // date from the past leaves the saved one alone.
        EXPECT_EQ(store->player.LastInternetTime, c.dateMoves ? DateAt(c.elapsed) : DateAt(0));
    }
}

TEST_F(EnergyOverServerTime, AFirstRunSavesTheServerDateAndPaysOnTheNextCycle) {
    store->player.Energy = 50;
    // A default date stands for an installation that has not saved a server date yet, so there is
    // no interval to pay for.
    store->player.LastInternetTime = DateTime();
    answers = {At(0), At(150)};
    ResourcesAutoGeneration* g = Make(0.01f, 60);
    Step(5);
    EXPECT_TRUE(g->IsInternetConnected());
    EXPECT_EQ(store->player.LastInternetTime, DateAt(0));
    EXPECT_EQ(store->player.Energy, 50) << "the first cycle pays nothing";

    Seconds(61);  // the next cycle: the server says 150 s have passed
    EXPECT_EQ(store->player.Energy, 51);
    EXPECT_FLOAT_EQ(g->m_Resources[0].Value, 0.5f);
    EXPECT_EQ(store->player.LastInternetTime, DateAt(150));
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(EnergyOverServerTime, WithoutAnAnswerItRetriesEveryFiveSecondsAndPaysNothing) {
    store->player.Energy = 10;
    store->player.LastInternetTime = DateAt(0);
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // An answer is ready, so the zero request count below shows that the device's reachability
    // alone holds the request back.
    answers = {At(600)};
    ResourcesAutoGeneration* g = Make(1, 60);
    // Sixteen seconds cover the answers at about 0, 5, 10 and 15 s.
    Seconds(16);
    EXPECT_FALSE(g->IsInternetConnected());
    // Being offline is a known status too: the service has finished asking, with a negative
    // result.
    EXPECT_TRUE(g->HasServerStatus());
    EXPECT_EQ(requests, 0) << "an offline device asked the server";
    ASSERT_EQ(heard.size(), 4u) << "one answer at the start and one every 5 s";
    for (bool c : heard) EXPECT_FALSE(c);
    EXPECT_EQ(store->player.Energy, 10);

    engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    Seconds(6);
    EXPECT_TRUE(g->IsInternetConnected());
    // The offline spell loses nothing, because the saved date did not move: 600 s are due and the
    // room of 50 caps them.
    EXPECT_EQ(store->player.Energy, 60) << "600 s at 1 a second, up to the limit";
}

TEST_F(EnergyOverServerTime, ADateThatDoesNotReadIsNoConnectionAndChangesNothing) {
    store->player.Energy = 10;
    store->player.LastInternetTime = DateAt(0);
    answers = {std::string("yesterday"), std::string(""), At(100)};
    ResourcesAutoGeneration* g = Make(1, 60);
    Step(5);
    EXPECT_FALSE(g->IsInternetConnected());
    // The saved date must survive the bad answers, since the good one later pays the 100 s counted
    // from it.
    EXPECT_EQ(store->player.LastInternetTime, DateAt(0));
    EXPECT_EQ(store->player.Energy, 10);
    Seconds(11);  // two retries: the empty header, then a good date
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(store->player.Energy, 60);
    EXPECT_EQ(store->player.LastInternetTime, DateAt(100));
}

// The first component takes both static instances and moves to the scene that outlives scene
// changes. A second one must neither replace it nor move there.
TEST_F(EnergyOverServerTime, OneServiceForTheProcessKeptAcrossScenes) {
    ResourcesAutoGeneration* first = Make();
    ResourcesAutoGeneration* second = Make();
    EXPECT_EQ(ResourcesAutoGeneration::Instance(), first);
    EXPECT_EQ(rivertow::IConnectivity::Instance(), first);
    EXPECT_EQ(first->gameObject()->scene(), eng->dontDestroyScene());
    EXPECT_NE(second->gameObject()->scene(), eng->dontDestroyScene());
}

}  // namespace
