// Voyage track writing over the three-station fixture, in both directions.
#include "map/Map_stantions_controller.h"

#include "support/MapRig.h"

namespace maptest {
namespace {

struct PartWant {
    int start, finish;
    region_type region;
    float distance, toChange;
    bool up;
};

void ExpectTrack(const DM_track& t, const std::vector<PartWant>& want) {
    ASSERT_EQ(t.Parts.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        const auto& p = t.Parts[i];
        EXPECT_EQ(p.id_start, want[i].start);
        EXPECT_EQ(p.id_finish, want[i].finish);
        EXPECT_EQ(p.RegionType, want[i].region);
        EXPECT_FLOAT_EQ(p.Distance, want[i].distance);
        EXPECT_FLOAT_EQ(p.ToChangeDistance, want[i].toChange);
        EXPECT_EQ(p.isGatewayToUp, want[i].up);
    }
}

using F = region_type;

TEST_F(ThreeStations, TrackDownstreamHasLockOnSecondRiverGoingUp) {
    ASSERT_TRUE(ctrl->WriteMissionTrack(1, 3));
    // The first river has no lock, so the start allowance leaves it alone.
    ExpectTrack(store->player.Track, {{1, 2, F::Forest, 5000, -500, false},
                                      {2, 3, F::Forest, 5000, 1500, true},
                                      {3, -1, F::Mountain, 0, 0, false}});
    EXPECT_FLOAT_EQ(store->player.Track.getAllDistance(), 10000);
    EXPECT_EQ(store->player.CurrentStantion, 1);
    EXPECT_TRUE(r12->visible);
    EXPECT_TRUE(r23->visible);
    EXPECT_EQ(drawer->GetActiveRiver(), r23);
}

TEST_F(ThreeStations, TrackBackwardsMirrorsLockAndAddsStartAllowance) {
    ASSERT_TRUE(ctrl->WriteMissionTrack(3, 1));
    // River 2-3 travelled from station 3: the lock is 10 - 3 = 7 units from the start, the
    // lock goes down (mountain to forest), and the first river's lock earns the allowance.
    ExpectTrack(store->player.Track, {{3, 2, F::Mountain, 5000 + 400, 3500 + 200, false},
                                      {2, 1, F::Forest, 5000, -500, false},
                                      {1, -1, F::Forest, 0, 0, false}});
}

TEST_F(ThreeStations, ShortTrackFactorScalesEveryLaterTrack) {
    ctrl->TutorialSetShortTrack(50);
    ASSERT_TRUE(ctrl->WriteMissionTrack(2, 3));
    ExpectTrack(store->player.Track,
                {{2, 3, F::Forest, 500 + 400, 150 + 200, true}, {3, -1, F::Mountain, 0, 0, false}});
}

TEST_F(ThreeStations, SavePathMarksCirclesOfTheRouteEndsOnly) {
    s2->setCircle(true);
    ctrl->set_current_stantion(s1);
    ctrl->Select_stantion(s3, false);
    ctrl->savePathToDataManager();
    EXPECT_TRUE(s1->circleActive);
    EXPECT_FALSE(s2->circleActive);
    EXPECT_TRUE(s3->circleActive);
}

TEST_F(ThreeStations, NoCurrentStationWritesNothing) {
    store->player.Track.Parts.resize(5);
    ctrl->Select_stantion(s3, false);
    ctrl->savePathToDataManager();
    EXPECT_EQ(store->player.Track.Parts.size(), 5u);
}

TEST_F(ThreeStations, MissionWithoutRouteOrToItselfIsRefused) {
    Station(9, {100, 100, 0});  // joined by no river
    EXPECT_FALSE(ctrl->WriteMissionTrack(1, 9));
    EXPECT_TRUE(store->player.Track.Parts.empty());
    EXPECT_FALSE(ctrl->WriteMissionTrack(2, 2));
    EXPECT_FALSE(ctrl->WriteMissionTrack(1, 77));  // not on the map
}

TEST_F(ThreeStations, RouteToItselfIsOneStationTrack) {
    // Not offered as a mission, but the plain writer still gives the one-part track.
    ctrl->set_current_stantion(s1);
    ctrl->Select_stantion(s1, false);
    ctrl->savePathToDataManager();
    ExpectTrack(store->player.Track, {{1, -1, F::Forest, 0, 0, false}});
    Map_stantions_controller::ApplyStartAllowance(store->player.Track);
    ExpectTrack(store->player.Track, {{1, -1, F::Forest, 400, 200, false}});
}

TEST_F(ThreeStations, LockAtRiverStartCountsAsLockButNotUp) {
    r12->PointToSwitchRegion = 1;
    r12->points = {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}};  // switch point on top of station 1
    s2->region = region_type::Mountain;
    ctrl->set_current_stantion(s1);
    ctrl->Select_stantion(s2, false);
    ctrl->savePathToDataManager();
    ASSERT_EQ(store->player.Track.Parts.size(), 2u);
    EXPECT_FLOAT_EQ(store->player.Track.Parts[0].ToChangeDistance, 0);
    EXPECT_FALSE(store->player.Track.Parts[0].isGatewayToUp);
    Map_stantions_controller::ApplyStartAllowance(store->player.Track);
    EXPECT_FLOAT_EQ(store->player.Track.Parts[0].Distance, 5400);
}

}  // namespace
}  // namespace maptest
