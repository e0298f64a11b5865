// River measurement: length, the switch distance from either end, bad switch indices.
#include "map/Map_river.h"

#include <cmath>

#include "support/MapRig.h"

namespace maptest {
namespace {

// Distances start at the end the given position lies on: the switch point is 3 units from station
// 2, so from station 3 it is 10 - 3 = 7.
TEST_F(ThreeStations, RiverMeasuresFromEitherEnd) {
    const auto fwd = r23->getDistance(s2->transform()->position());
    EXPECT_FLOAT_EQ(fwd.x, 10);
    EXPECT_FLOAT_EQ(fwd.y, 3);
    const auto back = r23->getDistance(s3->transform()->position());
    EXPECT_FLOAT_EQ(back.x, 10);
    EXPECT_FLOAT_EQ(back.y, 7);
    // A tie counts as travelled backwards.
    const auto mid = r23->getDistance({15, 0, 0});
    // Both ends are 5 units away here, and the result is the 7 measured from station 3.
    EXPECT_FLOAT_EQ(mid.y, 7);
}

TEST_F(ThreeStations, SwitchIndexThatNamesNoInnerPointMeansNoLockBothWays) {
    // Index 0 is refused because it is the river's own first point, and 3 is the first index past
    // the end.
    for (int bad : {-1, 0, 3, 7}) {
        SCOPED_TRACE(bad);
        r23->PointToSwitchRegion = bad;
        // The -1 is a marker, not a distance, so it must not be mirrored into 10 - (-1) = 11 from
        // the far end.
        EXPECT_FLOAT_EQ(r23->getDistance(s2->transform()->position()).y, -1);
        EXPECT_FLOAT_EQ(r23->getDistance(s3->transform()->position()).y, -1);
    }
    EXPECT_TRUE(engine::Log::CapturedContains("region-switch point 7"));
}

TEST_F(ThreeStations, LastPointIsAValidSwitch) {
    r23->PointToSwitchRegion = 2;
    // From station 3 the last point is 0 units away, a real lock distance that callers must tell
    // apart from -1.
    EXPECT_FLOAT_EQ(r23->getDistance(s2->transform()->position()).y, 10);
    EXPECT_FLOAT_EQ(r23->getDistance(s3->transform()->position()).y, 0);
}

TEST_F(ThreeStations, CameraFramingIsThePointsBoxWithItsOffset) {
    r12->points = {{0, 0, 0}, {4, 3, 0}, {10, -1, 0}};
    r12->m_CameraViewOffset = {1, 2, -5};
    float dist = 0;
    engine::Vector3 centre;
    r12->CaluculateCameraView(dist, centre);  // river at (0, 0, 0): box x 0..10, y -1..3
    // The box middle is (5, 1), and the offset (1, 2, -5) moves it to (6, 3, -5). The distance is
    // the box diagonal and ignores the offset.
    EXPECT_FLOAT_EQ(centre.x, 6);
    EXPECT_FLOAT_EQ(centre.y, 3);
    EXPECT_FLOAT_EQ(centre.z, -5);
    EXPECT_FLOAT_EQ(dist, std::hypot(10.0f, 4.0f));
}

TEST_F(ThreeStations, TheDrawnCurvePassesThroughEveryPoint) {
    r12->points = {{0, 0, 0}, {4, 3, 0}, {10, -1, 0}, {12, 2, 0}};
    r12->SamplesPerSegment = 6;
    const auto curve = r12->SplinePoints();
    // Four points make three segments of 6 samples, plus the closing point: 19 in all, with point
    // i at index i * 6.
    ASSERT_EQ(curve.size(), 3u * 6 + 1);
    for (size_t i = 0; i < r12->points.size(); ++i) {
        const engine::Vector3 p = curve[i * 6];
        EXPECT_NEAR(p.x, r12->points[i].x, 1e-5) << i;
        EXPECT_NEAR(p.y, r12->points[i].y, 1e-5) << i;
    }
}

}  // namespace
}  // namespace maptest
