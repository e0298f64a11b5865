// River measurement: length, the switch distance from either end, bad switch indices.
#include "map/Map_river.h"

#include "MapTestWorld.h"

namespace maptest {
namespace {

TEST_F(ThreeStations, RiverMeasuresFromEitherEnd) {
    const auto fwd = r23->getDistance(s2->transform()->position());
    EXPECT_FLOAT_EQ(fwd.x, 10);
    EXPECT_FLOAT_EQ(fwd.y, 3);
    const auto back = r23->getDistance(s3->transform()->position());
    EXPECT_FLOAT_EQ(back.x, 10);
    EXPECT_FLOAT_EQ(back.y, 7);
    // A tie counts as travelled backwards.
    const auto mid = r23->getDistance({15, 0, 0});
    EXPECT_FLOAT_EQ(mid.y, 7);
}

TEST_F(ThreeStations, SwitchIndexThatNamesNoInnerPointMeansNoLockBothWays) {
    for (int bad : {-1, 0, 3, 7}) {
        SCOPED_TRACE(bad);
        r23->PointToSwitchRegion = bad;
        EXPECT_FLOAT_EQ(r23->getDistance(s2->transform()->position()).y, -1);
        EXPECT_FLOAT_EQ(r23->getDistance(s3->transform()->position()).y, -1);
    }
    EXPECT_TRUE(engine::Log::CapturedContains("region-switch point 7"));
}

TEST_F(ThreeStations, LastPointIsAValidSwitch) {
    r23->PointToSwitchRegion = 2;
    EXPECT_FLOAT_EQ(r23->getDistance(s2->transform()->position()).y, 10);
    EXPECT_FLOAT_EQ(r23->getDistance(s3->transform()->position()).y, 0);
}

}  // namespace
}  // namespace maptest
