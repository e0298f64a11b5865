/*
 * Checks how a route is cut into calm and stormy weather parts and how the controller then runs
 * them on live water. The plan tests call the static planner directly: they seed engine::Random,
 * build a plan from two presets and a route, and test rules that must hold for any draw. The live
 * tests build water, and some a bodiless tug, then step frames while moving the tug by hand. There
 * the order matters: the store comes before the water, and the water before the tug registers.
 */
#include "simulation/WeatherController.h"

#include "platform/input/Input.h"
#include "support/BodilessTugRig.h"
#include "support/WaterRig.h"

using namespace rivertow;
using simtest::SimFixture;

namespace {

struct WeatherPlanTest : SimFixture {
    // Exactly two presets, calm first and stormy second, since the planner returns no plan for any
    // other count.
    std::vector<WeatherController::WeatherSettingClass> two() {
        const auto p = simtest::DefaultPresets();
        return {WeatherController::WeatherSettingClass(p[0]), WeatherController::WeatherSettingClass(p[1])};
    }
    // A ToChangeDistance of -1 marks a leg without a lock; otherwise it is the lock's distance
    // from the start of that leg.
    static DM_track route(std::vector<std::pair<float, float>> legs) {  // (Distance, ToChangeDistance)
        DM_track t;
        for (auto [d, c] : legs) {
            DM_track::TrackPart p;
            p.Distance = d;
            p.ToChangeDistance = c;
            t.Parts.push_back(p);
        }
        return t;
    }
    // Rules every plan keeps, whatever the draws.
    static void checkPlanShape(const std::vector<WeatherController::WeatherPart>& plan, float D) {
        // A failed ASSERT leaves only this helper, not the calling test. It guards the front() and
        // back() calls below, which are undefined on an empty vector.
        ASSERT_FALSE(plan.empty());
        EXPECT_EQ(plan.front().startPos, 0);
        EXPECT_LE(plan.front().Dificulty, 0.4f) << "the first part is always calm";
        // The end may fall up to 200 short: for D = 2500 anything from 2300 on passes.
        EXPECT_GE(plan.back().endPos, D - 200) << "the plan covers the whole route";
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const float d = plan[i].Dificulty;
            // Nothing lies between 0.4 and 0.8, so the tests can tell storm from calm by comparing
            // with 0.5.
            EXPECT_TRUE((d >= 0 && d <= 0.4f) || (d >= 0.8f && d <= 1.0f)) << d;
            EXPECT_FLOAT_EQ(plan[i].weatherSet.Deficulty, d);
            if (i > 0) {
                EXPECT_FLOAT_EQ(plan[i].startPos, plan[i - 1].endPos) << "parts are contiguous";
                EXPECT_FALSE(plan[i].Dificulty > 0.5f && plan[i - 1].Dificulty > 0.5f)
                    << "no storm after a storm";
            }
        }
    }
};

TEST_F(WeatherPlanTest, PartCountAndLengthFollowTheRouteLength) {
    // The part count is the route length over 300, rounded down and capped at 10; the nominal
    // length is the route divided by that count. So 2000 gives 6 parts of about 333, and 12000
    // gives 10 parts of 1200 instead of 40.
    struct Case {
        float D;
        std::size_t maxParts;
        float nominal;
    } cases[] = {{300, 1, 300}, {900, 3, 300}, {2000, 6, 2000.0f / 6}, {5000, 10, 500}, {12000, 10, 1200}};
    for (const auto& c : cases) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            // Seeding right before each plan makes a failure repeatable from the seed in its trace
            // alone.
            engine::Random::InitState(seed);
            const auto plan = WeatherController::PlanTrack(two(), route({{c.D, -1}}));
            SCOPED_TRACE(testing::Message() << "D=" << c.D << " seed=" << seed);
            checkPlanShape(plan, c.D);
            EXPECT_LE(plan.size(), c.maxParts);
            // A plan that reaches its last part ends calm (stretched storms can end it a part early).
            const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(c.D / 300), 10);
            if (plan.size() == m) {
                EXPECT_LE(plan.back().Dificulty, 0.4f) << "the last part ends calm";
            }
            // A calm part that follows a calm part and precedes one keeps the nominal length.
            // (The last part keeps a storm's stretched ends even when it was redrawn calm.)
            for (std::size_t i = 1; i + 2 < plan.size(); ++i) {
                // The bound i + 2 < size keeps the last part out even as the neighbour at i + 1,
                // because it can read calm while the part before it was shortened for a storm.
                // Written as size - 2 it would wrap around for a plan of one part.
                if (plan[i].Dificulty <= 0.4f && plan[i - 1].Dificulty <= 0.4f &&
                    plan[i + 1].Dificulty <= 0.4f) {
                    EXPECT_NEAR(plan[i].endPos - plan[i].startPos, c.nominal, 0.01f);
                }
            }
        }
    }
    engine::Random::InitState(3);
    const auto ten = WeatherController::PlanTrack(two(), route({{5000, -1}}));
    // The nominal length is 5000 / 10 = 500. A storm in second place starts 100 early, which
    // leaves the first part 400.
    EXPECT_NEAR(ten.front().endPos, ten.size() > 1 && ten[1].Dificulty > 0.5f ? 400 : 500, 0.01f);
}

TEST_F(WeatherPlanTest, ShortRoutesGetOneCalmPartAndWrongPresetCountsNoPlan) {
    // 299 / 300 rounds down to zero parts, so these lengths take the single-part case; for 0 that
    // part starts and ends at 0.
    for (const float D : {299.0f, 200.0f, 0.0f}) {
        SCOPED_TRACE(D);
        // No seed is needed, as the difficulty expected here is exactly 0 and not a draw.
        const auto plan = WeatherController::PlanTrack(two(), route({{D, -1}}));
        ASSERT_EQ(plan.size(), 1u);
        EXPECT_EQ(plan[0].startPos, 0);
        EXPECT_EQ(plan[0].endPos, D);
        EXPECT_EQ(plan[0].Dificulty, 0);
        EXPECT_FLOAT_EQ(plan[0].weatherSet.Weather.height, two()[0].Weather.height) << "the calm preset";
    }
    ASSERT_EQ(WeatherController::PlanTrack(two(), route({})).size(), 1u);
    auto three = two();
    three.push_back(three[0]);
    // A wrong preset count gives an empty plan even on a route long enough for 10 parts, so a
    // caller must be ready for an empty result.
    EXPECT_TRUE(WeatherController::PlanTrack(three, route({{3000, -1}})).empty());
    EXPECT_TRUE(WeatherController::PlanTrack({two()[0]}, route({{3000, -1}})).empty());
}

TEST_F(WeatherPlanTest, StormsAppearAndStretchTheirNeighbours) {
    int storms = 0, eligible = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        const auto plan = WeatherController::PlanTrack(two(), route({{5000, -1}}));
        for (std::size_t i = 1; i + 1 < plan.size(); ++i) {
            // A part right after a storm can't be one itself. Counting it as eligible would pull
            // the measured share below the real chance of a storm.
            if (plan[i - 1].Dificulty > 0.5f) continue;
            ++eligible;
            if (plan[i].Dificulty > 0.5f) {
                ++storms;
                // 500 nominal plus 100 taken from each neighbour. Storms never touch, so no other
                // storm can take part of that length back.
                EXPECT_NEAR(plan[i].endPos - plan[i].startPos, 700, 0.01f) << "a storm is 200 longer";
            }
        }
    }
    const double share = static_cast<double>(storms) / eligible;
    // The seeds are fixed, so the share is the same on each run and the band doesn't have to
    // absorb chance failures.
    EXPECT_GT(share, 0.22);
    EXPECT_LT(share, 0.36);
}

TEST_F(WeatherPlanTest, TheLockOfALaterLegLiesInCalmWater) {
    // Lock in the second leg, 400 into it: at 1000 + 400 along the route.
    const DM_track t = route({{1000, -1}, {1500, 400}});
    EXPECT_FLOAT_EQ(WeatherController::LockPosition(t), 1400);
    // A lock in the first leg has no earlier legs to add, so its own 300 is the position.
    EXPECT_FLOAT_EQ(WeatherController::LockPosition(route({{1000, 300}})), 300);
    EXPECT_FLOAT_EQ(WeatherController::LockPosition(route({{1000, -1}})), -1);
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        const auto plan = WeatherController::PlanTrack(two(), t);
        SCOPED_TRACE(seed);
        checkPlanShape(plan, 2500);
        // The checks inside the branch prove nothing if no part spans the lock, so the flag makes
        // that case fail.
        bool lockPart = false;
        for (const auto& p : plan) {
            if (p.startPos < 1400 && 1400 < p.endPos) {
                lockPart = true;
                // Exactly 0, not merely within the calm range up to 0.4: the lock's part doesn't
                // keep a drawn difficulty.
                EXPECT_EQ(p.Dificulty, 0);
                // 250 beyond the lock, or 150 when a storm follows and takes 100 of it.
                EXPECT_TRUE(p.endPos == 1650 || p.endPos == 1550) << p.endPos;
            }
            EXPECT_FALSE(p.startPos < 1400 && 1400 < p.endPos && p.Dificulty > 0.5f)
                << "no storm over the lock";
        }
        EXPECT_TRUE(lockPart) << "a calm part holds the lock";
    }
}

TEST_F(WeatherPlanTest, CaptainSkillsChangeOnlyTheVoyageCopies) {
    auto presets = simtest::DefaultPresets();
    presets[0].Waves.range = 50;
    presets[0].Waves.height = 2;
    presets[1].Waves.height = 40;
    presets.push_back(presets[0]);
    presets.back().minLevel = presets.back().maxLevel = 21;  // another level's preset
    DM_skill breeze, calm;
    breeze.type = DM_skill::Type::breeze;
    breeze.LevelBonus = {{1.25f, ""}};
    calm.type = DM_skill::Type::calm;
    calm.LevelBonus = {{0.5f, ""}};
    // A null skill goes with level -1, and the presets then come back unchanged for level 3.
    const auto none = WeatherController::AvaiblePresets(presets, 3, nullptr, 0, nullptr, -1);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[0].Waves.range, 50);
    const auto skilled = WeatherController::AvaiblePresets(presets, 3, &breeze, 0, &calm, 0);
    ASSERT_EQ(skilled.size(), 2u);
    // The breeze bonus divides the range: 50 / 1.25 = 40. The calm bonus below multiplies the
    // height instead.
    EXPECT_FLOAT_EQ(skilled[0].Waves.range, 40);
    EXPECT_FLOAT_EQ(skilled[0].Waves.height, 1.5f);  // 2 x 0.5 = 1, clamped up
    EXPECT_FLOAT_EQ(skilled[1].Waves.height, 15);    // 40 x 0.5 = 20, clamped down
    EXPECT_EQ(presets[0].Waves.range, 50) << "the presets themselves stay";
    // Only the preset limited to level 21 matches, so the filter works by level in both
    // directions.
    EXPECT_EQ(WeatherController::AvaiblePresets(presets, 21, nullptr, 0, nullptr, -1).size(), 1u);
}

TEST_F(WeatherPlanTest, MorphTakesItsDurationInGameTimeAndHaltsWhilePaused) {
    auto rig = MakeWater(false);
    int ends = 0;
    rig.weather->onChangeWeather.Add(engine::Delegate<int>([&](int) { ++ends; }));
    rig.weather->_currentWeather = Weather{};
    Weather target;
    target.height = 2;
    rig.weather->ChangeWeather(target);
    // Were this call taken or queued, the height would not settle at 2 as checked at the end.
    rig.weather->ChangeWeather(Weather{});  // dropped: a morph runs
    int frames = 0;
    // The cap ends the loop if the event never fires, and the frame bounds below then report it.
    while (ends == 0 && frames < 400) {
        eng->Frame(1.0f / 60);
        ++frames;
        if (frames == 150) {
            // 150 frames at 1/60 s are 2.5 s, half of the 5 s morph, so the height is 0.1 + 1.9 x
            // 0.5 = 1.05.
            EXPECT_NEAR(rig.weather->_currentWeather.height, 0.1f + (2 - 0.1f) * 0.5f, 0.02f);
            eng->set_timeScale(0);
            // These 50 frames are not added to the counter, so the total below shows that the
            // pause used up no morph time.
            Frames(50, 1.0f / 60);
            EXPECT_EQ(ends, 0);
            EXPECT_NEAR(rig.weather->_currentWeather.height, 0.1f + (2 - 0.1f) * 0.5f, 0.02f) << "halted";
            eng->set_timeScale(1);
        }
    }
    // 5 s x 60 = 300 frames, with a little room for rounding in the summed frame times.
    EXPECT_GE(frames, 299);
    EXPECT_LE(frames, 303);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(rig.weather->_currentWeather.height, 2, 2.0f / 300);
    EXPECT_NEAR(rig.hub->CurrentWeather()->height, rig.weather->_currentWeather.height, 1e-6f);
}

TEST_F(WeatherPlanTest, WithoutATugTheWaterStartsCalmAndTheBreakerMorphs) {
    MakeStore();
    auto rig = MakeWater(false);
    ASSERT_TRUE(rig.weather->_isInit);
    ASSERT_TRUE(rig.physic->isInit);
    ASSERT_NE(rig.hub->CurrentWeather(), nullptr);
    EXPECT_EQ(rig.hub->CurrentWeather()->height, 0);
    EXPECT_EQ(engine::SceneRegistry::Of(nullptr).Find<WeatherController>(), rig.weather);
    // Six seconds outlast a 5 s morph. The waits between the switches below matter because a
    // change requested during a morph is dropped.
    Seconds(6);
    // This is the height the water returns to once calm is switched off again.
    rig.weather->CurSetting.Weather.height = 0.8f;
    rig.hub->set_WaterOff(false);  // on while calm is not on: nothing
    EXPECT_FALSE(rig.weather->_weatherInShape);
    rig.hub->set_WaterOff(true);
    EXPECT_TRUE(rig.weather->_isWeatherZero);
    Seconds(6);
    rig.hub->set_WaterOff(false);
    EXPECT_FALSE(rig.weather->_isWeatherZero);
    Seconds(6);
    EXPECT_NEAR(rig.weather->_currentWeather.height, 0.8f, 0.01f);
}

TEST_F(WeatherPlanTest, TheTugStartsTheWaterAndPartsSwitchAsItPasses) {
    MakeStore(3000);
    auto rig = MakeWater(true);
    MakeCamera(0);
    auto* parallax = engine::GameObject::Create("Parallax")->AddComponent<simtest::FakeParallax>();
    engine::SceneRegistry::Of(parallax).Register<IParallax>(parallax);
    auto tug = simtest::MakeBodilessTug(0);
    // No frame runs between this call and the checks below, so the track, the water and the
    // current weather must be ready when it returns.
    engine::SceneRegistry::Of(tug.ship).Register<ShipController>(tug.ship);
    // The test goes on to use parts 0, 1 and 2.
    ASSERT_GE(rig.weather->Track.size(), 3u);
    EXPECT_TRUE(rig.weather->_isInit);
    EXPECT_TRUE(rig.physic->isInit);
    EXPECT_EQ(engine::SceneRegistry::Of(nullptr).Find<WeatherController>(), rig.weather);
    ASSERT_NE(rig.hub->CurrentWeather(), nullptr);
    EXPECT_FLOAT_EQ(rig.hub->CurrentWeather()->height, rig.weather->Track[0].weatherSet.Weather.height);
    // The first morph starts 5 s of real time later and lasts 5 s; its end hands over waves,
    // which wait until the tug is past x = 25.
    int changes = 0;
    rig.weather->onChangeWeather.Add(engine::Delegate<int>([&](int) { ++changes; }));
    // Stops half a second before the expected end at 5 + 5 = 10 s; the next second crosses it.
    Seconds(9.5f);
    EXPECT_EQ(changes, 0);
    Seconds(1);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(rig.waves->IsWavesStart);
    // The five hull points land at 28 to 32, all beyond 25.
    tug.moveTo(30);
    Seconds(1.1f);
    EXPECT_TRUE(rig.waves->IsWavesStart);
    // Passing the first part's end: the effect stops, the next part (made stormy here) starts it.
    rig.weather->Track[1].weatherSet.Deficulty = 0.9f;
    // The middle hull point is now 1 past the end while the rearmost is still 1 short of it, so
    // the switch doesn't wait for the whole hull.
    tug.moveTo(rig.weather->Track[0].endPos + 1);
    Frames(1);
    EXPECT_EQ(rig.weather->CurTrackPart, 1);
    EXPECT_EQ(parallax->stops, 1);
    EXPECT_EQ(parallax->starts, 1);
    Seconds(5.5f);
    EXPECT_TRUE(rig.weather->isRain);
    // The debug key P advances a part at once, where the tug is.
    engine::InputFeed::Key(engine::KeyCode::P, true);
    // Holding the key changes nothing; the part advances on the frame after its release.
    Frames(1);
    EXPECT_EQ(rig.weather->CurTrackPart, 1);
    engine::InputFeed::Key(engine::KeyCode::P, false);
    Frames(1);
    EXPECT_EQ(rig.weather->CurTrackPart, 2);
    EXPECT_EQ(parallax->stops, 2);
    tug.moveTo(100000);
    // One frame per part, plus one, lets the controller walk through the remaining parts even if
    // it moves on by just one each frame.
    Frames(static_cast<int>(rig.weather->Track.size()) + 1);
    EXPECT_TRUE(rig.weather->isEnded);
    // The index stays on the last part after the end, so it remains valid for Track.
    EXPECT_EQ(rig.weather->CurTrackPart, static_cast<int>(rig.weather->Track.size()) - 1);
}

// A route shorter than one weather part still starts the water, so the tug floats.
TEST_F(WeatherPlanTest, AShortRouteStillStartsTheWater) {
    // 200 is under 300, so the plan is the single calm part from 0 to 200.
    MakeStore(200);
    auto rig = MakeWater(true);
    MakeCamera(0);
    auto tug = simtest::MakeBodilessTug(0);
    engine::SceneRegistry::Of(tug.ship).Register<ShipController>(tug.ship);
    ASSERT_EQ(rig.weather->Track.size(), 1u);
    EXPECT_TRUE(rig.weather->_isInit);
    EXPECT_TRUE(rig.physic->isInit);
    ASSERT_NE(rig.hub->CurrentWeather(), nullptr);
    int changes = 0;
    rig.weather->onChangeWeather.Add(engine::Delegate<int>([&](int) { ++changes; }));
    Seconds(10.5f);
    EXPECT_EQ(changes, 1) << "the first morph ends and hands its waves over";
    // Past the end at 200 with no next part to switch to, so the run ends.
    tug.moveTo(250);
    Frames(2);
    EXPECT_TRUE(rig.weather->isEnded);
}

}  // namespace
