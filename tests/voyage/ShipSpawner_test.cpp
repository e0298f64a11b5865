/*
 * Runs the ship spawner's Init against a prepared voyage world and checks what it leaves in the
 * scene, the player data and the stored save. Route edits and stored pieces go into the data
 * before Init reads them, and MakeSpawners comes before each use of shipSpawner. Init either
 * returns true with a tug and a barge built, or returns false with neither and asks for a change
 * of scene.
 */
#include "voyage/ShipSpawner.h"

#include "platform/PlayerPrefs.h"
#include "support/VoyageWorldRig.h"

using namespace voyagetest;
using namespace rivertow;

namespace {

class ShipSpawnerTest : public VoyageFixture {};

TEST_F(ShipSpawnerTest, BuildsBargeLoadAndTugCountsTheStartAndSaves) {
    StorePieces(3);
    MakeSpawners();
    ASSERT_TRUE(shipSpawner->Init(data));
    PlatformController* barge = shipSpawner->_platformController.get();
    ShipController* tug = shipSpawner->_shipController.get();
    ASSERT_NE(barge, nullptr);
    ASSERT_NE(tug, nullptr);
    EXPECT_EQ(barge->Cargos.size(), 3u);
    EXPECT_FLOAT_EQ(tug->Heals(), 80.0f);  // the stored health
    EXPECT_EQ(data->player.LevelStart, 1);
    EXPECT_NE(engine::PlayerPrefs::GetString("save", "").find("\"LevelStart\":1"), std::string::npos);
}

TEST_F(ShipSpawnerTest, PlacesTugAndBargeApartOnTheRope) {
    MakeSpawners();
    // A spawner away from zero shows that both vessels are placed relative to it: the tug at 10 +
    // 5 + 1.6 = 16.6, the barge at 10 - 5 - 1.6 = 3.4, with the height 2 kept.
    shipSpawner->transform()->set_position({10, 2, 0});
    ASSERT_TRUE(shipSpawner->Init(data));
    // Tug rope point at -5 of the tug, barge rope point at +5 of the barge: DeltaPos.x = -5;
    // DistanceBetween.x = 0.4 x the rope's shortest length 4.
    EXPECT_FLOAT_EQ(shipSpawner->DeltaPos.x, -5.0f);
    EXPECT_FLOAT_EQ(shipSpawner->DistanceBetween.x, 1.6f);
    EXPECT_NEAR(shipSpawner->_shipController->transform()->position().x, 10 + 5 + 1.6f, 1e-4);
    EXPECT_NEAR(shipSpawner->_platformController->transform()->position().x, 10 - 5 - 1.6f, 1e-4);
    EXPECT_NEAR(shipSpawner->_shipController->transform()->position().y, 2, 1e-4);
}

TEST_F(ShipSpawnerTest, EverySpawnCountsAnotherStart) {
    for (int i = 1; i <= 3; ++i) {
        // The spawners are made anew each round while data stays, so the count has to live in the
        // player data to reach 1, 2, 3.
        MakeSpawners();
        ASSERT_TRUE(shipSpawner->Init(data));
        EXPECT_EQ(data->player.LevelStart, i);
    }
}

TEST_F(ShipSpawnerTest, ARouteThatCannotBeSailedIsRefusedBeforeAnythingIsCreated) {
    struct Case {
        const char* name;
        void (*edit)(DataManager&);
        const char* why;
    };
    const Case cases[] = {
        {"no parts", [](DataManager& d) { d.player.Track.Parts.clear(); }, "the track has no parts"},
        {"no last part", [](DataManager& d) { d.player.Track.Parts.pop_back(); },
         "the track has no last part"},
        {"start is the destination",
         [](DataManager& d) {
             // The erase must come first: it moves the former second part to index 0, and that is
             // the part whose start is then changed.
             d.player.Track.Parts.erase(d.player.Track.Parts.begin());
             d.player.Track.Parts[0].id_start = kStart;
         },
         "the track starts at its destination"},
        {"mission to itself", [](DataManager& d) { d.player.mission.EndStantionID = kStart; },
         "the mission starts at its destination"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene_manager::ResetState();
        engine::Log::StartCapture();
        // The player is rebuilt for each case because the edits are destructive. Without this, the
        // second case would pop a part from the list the first case had emptied.
        data->player = DM_player{};
        FillPlayer(data->player);
        c.edit(*data);
        MakeSpawners();
        int loads = 0;
        // The listener is added before Init because the load is asked for inside that call.
        Scene_manager::OnLoadingStart.Add([&loads] { ++loads; });
        EXPECT_FALSE(shipSpawner->Init(data));
        EXPECT_TRUE(shipSpawner->isRefused);
        EXPECT_EQ(shipSpawner->_platformController.get(), nullptr);
        EXPECT_EQ(shipSpawner->_shipController.get(), nullptr);
        // A refused route is not counted as a start; a successful Init would have made this 1.
        EXPECT_EQ(data->player.LevelStart, 0);
        EXPECT_TRUE(engine::Log::CapturedContains(c.why));
        EXPECT_TRUE(engine::Log::CapturedContains("Back to the map"));
        EXPECT_EQ(loads, 1);  // the change of scene was asked for
    }
}

TEST_F(ShipSpawnerTest, TutorialProtectionCoversTugAndBarge) {
    MakeSpawners();
    ASSERT_TRUE(shipSpawner->Init(data));
    shipSpawner->TutorialImmortalCargoAndShip();
    EXPECT_TRUE(shipSpawner->_shipController->isImmortal);
    EXPECT_TRUE(shipSpawner->_platformController->isImmortal);
}

}  // namespace
