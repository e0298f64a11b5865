// Balloons along a long route: every other long voyage, each group in its own band, and a
// crowded band that gives up a balloon after the allowed tries instead of trying for ever.
#include "voyage/BalloonParallax.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/GameplayRig.h"
#include "voyage/Parallax.h"

using namespace engine;
using namespace rivertow;

namespace {

// Each test calls Build first and then Init on the spawner itself, which leaves room to change the
// spawner's settings between the two.
class BalloonTest : public rigs::RigTest<voyagescene::GameplayRig> {
  protected:
    void Build(float route) {
        StartGameplay(31);
        // The route is cut to a single part, so its Distance alone is the length of the whole
        // voyage.
        auto& parts = data->player.Track.Parts;
        parts.resize(1);
        parts[0].Distance = route;
        GameObject* bg = GameObject::Create("Background");
        region = bg->AddComponent<Parallax>();
        GameObject* go = GameObject::Create("Balloons");
        spawner = go->AddComponent<BalloonParallax>();
        container = GameObject::Create("Layer", go->transform())->AddComponent<BalloonsContainer>();
        spawner->m_Containers = {container};
        spawner->m_Sprites = {Sprites::Find("balloon_0")};
        // A fixed count of one makes the number of groups predictable; the balloons in each group
        // are set per test through m_CountInGroup.
        spawner->m_SpawnCount = {1, 1};
        Step(1);
    }
    int balloons() const { return static_cast<int>(container->m_Ballons.size()); }
    Parallax* region = nullptr;
    BalloonParallax* spawner = nullptr;
    BalloonsContainer* container = nullptr;
};

TEST_F(BalloonTest, OneGroupStandsInTheMiddleOfItsBand) {
    Build(1050);
    spawner->m_CountInGroup = {4, 4};
    spawner->m_MinBallonDistance = 0.5f;
    spawner->Init(data, region);
    Step(20);
    ASSERT_EQ(spawner->m_Groups.size(), 1u);
    EXPECT_FLOAT_EQ(spawner->m_Groups[0]->transform()->position().x, 550);
    ASSERT_EQ(balloons(), 4);
    // Places within the band are not fixed, so the loop checks limits only: x from 150 to 950, and
    // y a whole number from 16 to 21.
    for (auto& b : container->m_Ballons) {
        const Vector3 p = b->position();
        EXPECT_LE(std::fabs(p.x - 550), 400);
        EXPECT_GE(p.y, 16);
        EXPECT_LE(p.y, 21);
        EXPECT_FLOAT_EQ(p.y, std::round(p.y));
    }
    EXPECT_EQ(region->m_Ballons.get(), spawner);
}

TEST_F(BalloonTest, ACrowdedBandGivesUpAfterItsTriesAndSaysSoOnce) {
    Build(1050);
    spawner->m_CountInGroup = {3, 3};
    // The first balloon has no neighbour and is placed; no spot in the band can be a million units
    // from it, so the other two must fail.
    spawner->m_MinBallonDistance = 1e6f;  // every later balloon is too close
    spawner->m_MaxPlaceTries = 30;
    spawner->Init(data, region);
    // The two failing balloons have at most 2 x 30 = 60 tries between them, so 200 frames are
    // enough even at one try per frame.
    Step(200);
    EXPECT_EQ(balloons(), 1);
    EXPECT_EQ(spawner->m_GaveUp, 2);
    int lines = 0;
    for (const auto& l : Log::Captured())
        lines += l.text.find("no free place for a balloon") != std::string::npos;
    // Two balloons were given up, yet the message appears once: the count goes on in m_GaveUp
    // while the log stays quiet.
    EXPECT_EQ(lines, 1);
}

TEST_F(BalloonTest, LongRoutesAlternateAndAShortOneRearms) {
    Build(399);
    spawner->Init(data, region);
    // A short route spawns nothing but sets the flag that lets the next long route have balloons.
    EXPECT_TRUE(data->player.IsSpawnBallons);
    EXPECT_TRUE(spawner->m_Groups.empty());
    data->player.Track.Parts[0].Distance = 800;
    spawner->Init(data, region);
    EXPECT_EQ(spawner->m_Groups.size(), 1u);
    EXPECT_FALSE(data->player.IsSpawnBallons);
    // The flag was used up by the previous call, so this one adds no group and only sets the flag
    // again. The size stays 1 because the earlier group is still in the list.
    spawner->Init(data, region);
    EXPECT_EQ(spawner->m_Groups.size(), 1u) << "the second long route in a row has none";
    EXPECT_TRUE(data->player.IsSpawnBallons);
}

}  // namespace
