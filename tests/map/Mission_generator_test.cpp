// Mission generation: needs, reservations, ingredient chains, merge, measure and sort.
#include "map/Mission_generator.h"

#include <map>

#include "support/MapRig.h"

namespace maptest {
namespace {

// The stock pairs are cargo id and count. Nothing is reserved by hand here, so reservations seen
// in the tests come from generation.
DM_stantion StoreStation(int id, std::vector<int> exp, std::vector<std::pair<int, float>> stock) {
    DM_stantion s;
    s.id = id;
    s.id_cargo_export = std::move(exp);
    for (auto [c, n] : stock) s.Inventory.emplace_back(c, n);
    return s;
}

// Gives the reserved amount of one cargo. The station must exist, because the lookup result is
// used without a check.
int Used(DataManager* d, int station, int cargo) {
    for (auto& it : d->getStantion(station)->Inventory)
        if (it.id_cargo == cargo) return it.count_used;
    // No entry for this cargo at all, kept apart from 0, which means the cargo is held but none of
    // it is reserved.
    return -1;
}

// Power station 16 needs 10 of cargo 5 (holds 4) and 4 of cargo 7 (holds 4). Stations 1
// and 2 export cargo 5 (made from cargo 6); station 3 exports cargo 6.
class Missions : public MapWorld {
  protected:
    void SetUp() override {
        MapWorld::SetUp();
        // The static instance has to point at this test's store, and TearDown clears it before the
        // base fixture goes, so it does not outlive the test.
        DataManager::instance = store;
        DM_stantion aes = StoreStation(16, {}, {{5, 4}, {7, 4}});
        DM_stantion::Level lvl;
        // Cargo 5 is 6 short (10 - 4), while cargo 7 is covered exactly (4 - 4 = 0) and must give
        // no mission.
        lvl.price = {{5, 10}, {7, 4}};
        aes.levels.push_back(lvl);
        store->stantions = {StoreStation(1, {5}, {{5, 8}}), StoreStation(2, {5}, {{6, 2}}),
                            StoreStation(3, {6}, {{6, 1}}), aes};
        store->Crafts = {{5, {6}}};
        auto* m1 = Station(1, {0, 0, 0});
        auto* m2 = Station(2, {10, 0, 0});
        auto* m16 = Station(16, {20, 0, 0});
        auto* m3 = Station(3, {10, 5, 0});
        River(m1, m2, {{0, 0, 0}, {10, 0, 0}});
        River(m2, m16, {{0, 0, 0}, {10, 0, 0}});
        River(m2, m3, {{0, 0, 0}, {0, 5, 0}});
        gen = ctrl->gameObject()->AddComponent<Mission_generator>();
        gen->data = store;
        gen->stantions = ctrl;
    }
    void TearDown() override {
        DataManager::instance = nullptr;
        MapWorld::TearDown();
    }
    Mission_generator* gen = nullptr;
};

// The fields follow the order start, end, cargo, amount asked, amount the supplier holds, and
// whether the mission can be flown now.
struct Want {
    int start, end, cargo, request, count;
    bool craft;
};

// Compares position by position, so the order of the list is part of what is checked. The size
// check comes first and leaves the helper on a mismatch, which keeps the indexing in range.
void ExpectMissions(const std::vector<Mission_generator::MissionPtr>& got, const std::vector<Want>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i]->StartStantionID, want[i].start);
        EXPECT_EQ(got[i]->EndStantionID, want[i].end);
        EXPECT_EQ(got[i]->idCargo, want[i].cargo);
        EXPECT_EQ(got[i]->ProgressRequest, want[i].request);
        EXPECT_EQ(got[i]->ProgressCount, want[i].count);
        EXPECT_EQ(got[i]->isAvaibleCraft, want[i].craft);
    }
}

TEST_F(Missions, NeedsBecomeSupplierAndIngredientMissionsWithReservations) {
    // Both exporters are asked for the full shortage of 6; it is not split between them. Station 1
    // holds 8 and needs no ingredients. Station 2 holds no cargo 5, so it needs 6 of cargo 6, has
    // 2, and the missing 4 are asked from station 3. That one holds just 1, yet its mission still
    // counts as available.
    ExpectMissions(gen->GetMissions(),
                   {{1, 16, 5, 6, 8, true}, {2, 16, 5, 6, 0, false}, {3, 2, 6, 4, 1, true}});
    EXPECT_EQ(Used(store, 16, 5), 4);  // the power station's own stock
    EXPECT_EQ(Used(store, 16, 7), 0);  // covered need: nothing asked
    EXPECT_EQ(Used(store, 1, 5), 6);
    EXPECT_EQ(Used(store, 2, 6), 2);
    EXPECT_EQ(Used(store, 3, 6), 1);  // capped at the stock
    // A second generation starts from cleared reservations.
    gen->Missions.clear();
    EXPECT_EQ(gen->GetMissions().size(), 3u);
    // Still 6, as after the first run, and not the sum of both runs.
    EXPECT_EQ(Used(store, 1, 5), 6);
}

TEST_F(Missions, ListIsMeasuredAndSortedHeldNearestFirstThenCraftableThenRest) {
    gen->BuildMissionList();
    // Availability outranks distance: 2 to 16 is a shorter trip than 1 to 16 but comes last,
    // because station 2 has nothing to load.
    ExpectMissions(gen->Missions, {{3, 2, 6, 4, 1, true}, {1, 16, 5, 6, 8, true}, {2, 16, 5, 6, 0, false}});
    // River units count 500 each and the result is in thousands: 5 units give 2.5, and the 20
    // units from 1 to 16 give 10.
    EXPECT_FLOAT_EQ(gen->Missions[0]->Distance, 2.5f);
    EXPECT_FLOAT_EQ(gen->Missions[1]->Distance, 10.0f);
}

TEST_F(Missions, SameStartEndCargoMergesKeepingFirstCount) {
    auto a = std::make_shared<DM_mission>();
    a->StartStantionID = 1, a->EndStantionID = 16, a->idCargo = 5, a->ProgressRequest = 3;
    a->ProgressCount = 2;
    auto b = std::make_shared<DM_mission>(*a);
    b->ProgressRequest = 4, b->ProgressCount = 9;
    auto c = std::make_shared<DM_mission>(*a);
    c->idCargo = 6;
    gen->addMissionExist(a);
    gen->addMissionExist(b);
    gen->addMissionExist(c);
    ASSERT_EQ(gen->Missions.size(), 2u);
    // The requests add up, 3 + 4 = 7, but the count describes the supplier's stock, so the first
    // value 2 stays and 9 is dropped. The third mission differs in cargo alone, and that is enough
    // to keep it separate.
    EXPECT_EQ(gen->Missions[0]->ProgressRequest, 7);
    EXPECT_EQ(gen->Missions[0]->ProgressCount, 2);
}

TEST_F(Missions, RecipeCycleEnds) {
    // Each cargo is now made from the other. With station 2 exporting both and holding neither,
    // every shortage there leads back to itself unless the chain is cut.
    store->Crafts = {{5, {6}}, {6, {5}}};
    store->getStantion(2)->id_cargo_export = {5, 6};
    store->getStantion(2)->Inventory.clear();
    store->getStantion(1)->Inventory.clear();
    const auto& list = gen->GetMissions();
    EXPECT_FALSE(list.empty());
    // A loose bound: it shows that the chain ended without fixing how many missions come before
    // the cut.
    EXPECT_LT(list.size(), 20u);
    EXPECT_TRUE(engine::Log::CapturedContains("recipe cycle"));
}

TEST_F(Missions, MissionAtItsOwnDestinationIsNotOffered) {
    // Station 16 now matches as a supplier of the cargo it lacks, which would make a mission from
    // 16 to 16.
    store->getStantion(16)->id_cargo_export = {5};  // the power station exports its need
    gen->BuildMissionList();
    for (auto& m : gen->Missions) EXPECT_NE(m->StartStantionID, m->EndStantionID);
}

TEST_F(Missions, LowFuelFirstClickStopsThenClickStartsWithTrack) {
    gen->BuildMissionList();
    auto m = gen->Missions[1];  // 1 -> 16
    EXPECT_FALSE(gen->MissionClick(m, true));
    // A start of -1 means no mission was taken, so the refused click must leave the player's
    // mission untouched.
    EXPECT_EQ(store->player.mission.StartStantionID, -1);
    // The prompt opens once per scene: the next click goes through.
    ASSERT_TRUE(gen->MissionClick(m, false));
    EXPECT_EQ(store->player.mission.StartStantionID, 1);
    // The mission carries 8, all that station 1 holds, and not just the 6 asked for. Its track has
    // the parts 1 to 2, 2 to 16 and a closing one at 16.
    EXPECT_FLOAT_EQ(store->player.mission.Count, 8);
    ASSERT_EQ(store->player.Track.Parts.size(), 3u);
    EXPECT_EQ(store->player.Track.Parts[0].id_start, 1);
    gen->setNoCheckFuel();
    EXPECT_TRUE(gen->MissionClick(m, true));
    EXPECT_TRUE(gen->isFuelCheck);
}

// The map marks the stations a mission starts from, and only while it does; marking leaves
// the missions window's list and the player's route alone.
TEST_F(Missions, MapMarksTheStationsMissionsStartFrom) {
    std::map<int, engine::GameObject*> marks;
    for (const auto& st : ctrl->Stantions) {
        auto* mark = engine::GameObject::Create("mark" + std::to_string(st->id_data));
        mark->SetActive(st->id_data == 16);  // a stale mark on the destination
        st->m_QuestionMark = mark;
        marks[st->id_data] = mark;
    }
    gen->BuildMissionList();
    // This copies the list of shared pointers, so the later comparison is by identity: a list
    // rebuilt with equal contents would not pass.
    const auto shown = gen->Missions;
    // A mission is taken first so that there is a route which marking could overwrite.
    ASSERT_TRUE(gen->MissionClick(shown[1], false));  // the player picked 1 -> 16
    const auto route = store->player.Track.Parts.size();
    ASSERT_GT(route, 0u);

    gen->UpdateMissionMarks();
    EXPECT_TRUE(marks[1]->activeSelf());
    EXPECT_TRUE(marks[2]->activeSelf());
    EXPECT_TRUE(marks[3]->activeSelf()) << "an ingredient's supplier has a mission too";
    EXPECT_FALSE(marks[16]->activeSelf()) << "the destination is not a start";
    EXPECT_EQ(gen->Missions, shown);
    EXPECT_EQ(store->player.Track.Parts.size(), route);
    EXPECT_EQ(store->player.Track.Parts[0].id_start, 1);

    // The stage's needs are met: no station has a mission any more.
    for (auto& it : store->getStantion(16)->Inventory) it.count_cargo = 10;
    // With 10 of each cargo both needs (10 and 4) are covered, so marks set by the previous call
    // must be switched off again, not merely left unset.
    gen->UpdateMissionMarks();
    for (const auto& [id, mark] : marks) EXPECT_FALSE(mark->activeSelf()) << "station " << id;
}

}  // namespace
}  // namespace maptest
