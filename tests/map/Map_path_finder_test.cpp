// Route search order: ties, stations reached twice, no path, and the first joining river.
#include "map/Map_path_finder.h"

#include "support/MapRig.h"

namespace maptest {
namespace {

std::vector<int> Ids(const std::vector<Map_stantion*>& p) {
    std::vector<int> out;
    for (auto* s : p) out.push_back(s->id_data);
    return out;
}

TEST_F(ThreeStations, FindsChainBothWaysAndReusesItsList) {
    EXPECT_EQ(Ids(finder->FindPath(s1, s3)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(finder->FindPath(s3, s1)), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Ids(finder->FindPath(s1, s2)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(finder->FindPath(s2, s2)), (std::vector<int>{2}));
}

TEST_F(ThreeStations, NoPathGivesEmptyRouteAndEmptyTrack) {
    auto* lonely = Station(9, {0, 50, 0});
    EXPECT_TRUE(finder->FindPath(s1, lonely).empty());
    EXPECT_TRUE(finder->FindPath(lonely, s1).empty());
    EXPECT_TRUE(finder->FindPath(nullptr, s1).empty());
}

// Start 1 at the origin; 2 and 3 sit symmetrically above and below, both joined to 4.
class Diamond : public MapWorld {
  protected:
    void Build(bool upperFirst) {
        s1 = Station(1, {0, 0, 0});
        s2 = Station(2, {10, 10, 0});
        s3 = Station(3, {10, -10, 0});
        s4 = Station(4, {20, 0, 0});
        if (upperFirst) {
            River(s1, s2, {{0, 0, 0}, {10, 10, 0}});
            River(s1, s3, {{0, 0, 0}, {10, -10, 0}});
        } else {
            River(s1, s3, {{0, 0, 0}, {10, -10, 0}});
            River(s1, s2, {{0, 0, 0}, {10, 10, 0}});
        }
        River(s2, s4, {{0, 0, 0}, {10, -10, 0}});
        River(s3, s4, {{0, 0, 0}, {10, 10, 0}});
    }
    Map_stantion *s1 = nullptr, *s2 = nullptr, *s3 = nullptr, *s4 = nullptr;
};

TEST_F(Diamond, EqualCostFirstAppendedWins) {
    Build(true);
    EXPECT_EQ(Ids(finder->FindPath(s1, s4)), (std::vector<int>{1, 2, 4}));
}

TEST_F(Diamond, EqualCostFirstAppendedWinsOtherOrder) {
    Build(false);
    EXPECT_EQ(Ids(finder->FindPath(s1, s4)), (std::vector<int>{1, 3, 4}));
}

TEST_F(MapWorld, StationStillOpenKeepsItsFirstNodeEvenIfLater) {
    // 1 reaches 3 directly over a long winding river and through 2 over a short one; 3 is
    // still open when 2 finds the shorter way, so the route keeps the direct river.
    auto* s1 = Station(1, {0, 0, 0});
    auto* s2 = Station(2, {1, 1, 0});
    auto* s3 = Station(3, {10, 0, 0});
    auto* s4 = Station(4, {30, 0, 0});
    River(s1, s3, {{0, 0, 0}, {5, 40, 0}, {10, 0, 0}});
    River(s1, s2, {{0, 0, 0}, {1, 1, 0}});
    River(s2, s3, {{0, 0, 0}, {9, -1, 0}});
    River(s3, s4, {{0, 0, 0}, {20, 0, 0}});
    EXPECT_EQ(Ids(finder->FindPath(s1, s4)), (std::vector<int>{1, 3, 4}));
}

TEST_F(MapWorld, TwoRiversOnePairTrackUsesFirstListedRiver) {
    auto* s1 = Station(1, {0, 0, 0});
    auto* s2 = Station(2, {10, 0, 0});
    River(s1, s2, {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});  // longer, listed first
    River(s1, s2, {{0, 0, 0}, {10, 0, 0}});
    ctrl->set_current_stantion(s1);
    ctrl->Select_stantion(s2, false);
    ctrl->savePathToDataManager();
    ASSERT_EQ(store->player.Track.Parts.size(), 2u);
    EXPECT_NEAR(store->player.Track.Parts[0].Distance, 2 * std::sqrt(50.0f) * 500, 0.1);
}

// A line of stations one pass apart: the search reaches the last station within its pass cap
// and the one after it no longer; giving up is said once per finder, not on every search.
TEST_F(MapWorld, PassCapIsLoggedOnceAndFarStationsGetNoRoute) {
    const int n = Map_path_finder::kMaxPasses + 2;
    std::vector<Map_stantion*> line;
    for (int i = 0; i < n; ++i) {
        line.push_back(Station(i + 1, {10.0f * static_cast<float>(i), 0, 0}));
        if (i > 0) River(line[static_cast<std::size_t>(i - 1)], line.back(), {{0, 0, 0}, {10, 0, 0}});
    }
    engine::Log::ClearCaptured();
    EXPECT_EQ(finder->FindPath(line.front(), line[static_cast<std::size_t>(n - 2)]).size(),
              static_cast<std::size_t>(n - 1));
    EXPECT_FALSE(engine::Log::CapturedContains("passes", engine::LogLevel::Warning));

    EXPECT_TRUE(finder->FindPath(line.front(), line.back()).empty());
    auto warnings = [] {
        int k = 0;
        for (const auto& l : engine::Log::Captured())
            if (l.level == engine::LogLevel::Warning &&
                l.text.find("stopped after 1000 passes") != std::string::npos)
                ++k;
        return k;
    };
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(finder->FindPath(line.front(), line.back()).empty());
    EXPECT_EQ(warnings(), 1);
}

}  // namespace
}  // namespace maptest
