/*
 * The tests build a store with a station's stock and offer, set a loading yard of a given width
 * over it, and then watch the pieces the yard makes as frames run. MakeStore has to come before
 * MakeYard, and its callback edits the data before the yard reads it. SpawnRigid leaves a piece
 * waiting in _cargoSpawned, and Place gives the waiting pieces their positions and names and
 * empties that list. Other cases feed barge amounts and tilt to the yard directly and check the
 * texts, the events and the GO button.
 */
#include "cargo/CargoLoadSpawner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Scene_manager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/YardRig.h"

namespace {

using rivertow::CargoItem;
using rivertow::CargoLoadSpawner;
using rivertow::DM_cargo;
using yardtest::YardFixture;

class CargoLoadSpawnerTest : public YardFixture {
  protected:
    // Skips entries whose piece is destroyed, so the size is the number of live pieces, not of
    // slots. The result is a separate list, which lets a caller remove pieces from the yard while
    // looping over it.
    static std::vector<CargoItem*> Pieces(const CargoLoadSpawner* y) {
        std::vector<CargoItem*> out;
        for (auto& r : y->_cargos)
            if (r) out.push_back(r.get());
        return out;
    }
    // Only the first cargo is changed. The limits take effect because this runs inside MakeStore's
    // callback, before a yard exists.
    static void SetRows(rivertow::DataManager& d, int rows, int rowsPlatform = 2) {
        d.cargos[0].maxRow = rows;
        d.cargos[0].maxRowPlatform = rowsPlatform;
    }
};

TEST_F(CargoLoadSpawnerTest, LaysPiecesRightToLeftInRowsAndNamesThem) {
    MakeStore(20, 5, [](auto& d) { SetRows(d, 2); });
    auto y = MakeYard(10);
    ASSERT_TRUE(y.yard->isInit);
    auto pieces = Pieces(y.yard);
    ASSERT_EQ(pieces.size(), 5u);
    // Width 2, gap 0.1, area 0..10: four fit in the first row, the fifth starts the second.
    struct Want {
        float x, y;
        const char* name;
    };
    const Want want[] = {{9, 0.5f, "7_0_1"},
                         {6.9f, 0.5f, "7_0_2"},
                         {4.8f, 0.5f, "7_0_3"},
                         {2.7f, 0.5f, "7_0_4"},
                         {9, 1.5f, "7_1_1"}};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto p = pieces[i]->transform()->position();
        EXPECT_NEAR(p.x, want[i].x, 1e-4f) << i;
        EXPECT_NEAR(p.y, want[i].y, 1e-4f) << i;
        EXPECT_EQ(pieces[i]->gameObject()->name(), want[i].name);
        EXPECT_EQ(pieces[i]->SpawnLayer, i < 4 ? 0 : 1);
    }
    // The first placement has run by now: its flag is cleared and no piece is left waiting.
    EXPECT_FALSE(y.yard->isFirstSpawn);
    EXPECT_TRUE(y.yard->_cargoSpawned.empty());
}

TEST_F(CargoLoadSpawnerTest, SpawnsNoMoreThanTheAreaHolds) {
    // A station of 500 units and one row of four places: only four pieces are ever made,
    // instead of 500 in one frame of which 496 are destroyed again.
    MakeStore(500, 500, [](auto& d) { SetRows(d, 1); });
    auto y = MakeYard(10);
    // Searching the whole engine instead of the yard's own list also catches a piece that was made
    // and then dropped from the list.
    EXPECT_EQ(eng->FindObjectsOfType<CargoItem>(true).size(), 4u);
    EXPECT_EQ(y.yard->yardCapacity(), 4);
    // Later frames must not top the yard up either, although 496 units of the offer are still
    // unplaced.
    Frames(30);
    EXPECT_EQ(eng->FindObjectsOfType<CargoItem>(true).size(), 4u);
    EXPECT_EQ(Pieces(y.yard).size(), 4u);
}

TEST_F(CargoLoadSpawnerTest, ZeroOfferSpawnsNothing) {
    MakeStore(20, 0);
    auto y = MakeYard(10);
    Frames(80);
    // The raw list is checked here, not Pieces, so even a dead entry would fail the test. The
    // station has 20 units in stock; it is the offer of 0 that holds spawning back.
    EXPECT_TRUE(y.yard->_cargos.empty());
    EXPECT_TRUE(eng->FindObjectsOfType<CargoItem>(true).empty());
}

TEST_F(CargoLoadSpawnerTest, FullSpawnBoxWaitsThenRefillsInOneBatch) {
    MakeStore(20, 3, [](auto& d) { SetRows(d, 1); });
    auto y = MakeYard(10);
    ASSERT_EQ(Pieces(y.yard).size(), 3u);
    Frames(5);
    // One piece is gone: the other two still occupy the spawn box, so nothing comes.
    y.yard->RemoveCargo(Pieces(y.yard)[0]);
    // A long wait, so that a refill that was merely delayed would show up as a third piece.
    Frames(80);
    EXPECT_EQ(Pieces(y.yard).size(), 2u);
    // The box empty: the whole missing batch arrives together.
    for (auto* p : Pieces(y.yard)) y.yard->RemoveCargo(p);
    // With the box empty a few frames are enough, against the 80 that brought nothing above.
    Frames(3);
    EXPECT_EQ(Pieces(y.yard).size(), 3u);
}

TEST_F(CargoLoadSpawnerTest, PlacementSkipsDestroyedPiecesAndReturnsWhenNoneIsLeft) {
    // An offer of 0 keeps the yard from adding pieces of its own, so the waiting list holds just
    // what the test spawns.
    MakeStore(20, 0, [](auto& d) { SetRows(d, 2); });
    auto y = MakeYard(10);
    // Every waiting piece is gone before the placement: nothing is read from them.
    for (int i = 0; i < 3; ++i) {
        CargoItem* c = y.yard->SpawnRigid(y.yard->transform(), false);
        ASSERT_NE(c, nullptr);
        // No frame runs between the destruction and Place, so Place itself has to cope with the
        // dead entries.
        eng->DestroyImmediate(c->gameObject());
    }
    y.yard->Place();
    EXPECT_TRUE(y.yard->_cargoSpawned.empty());
    // The first waiting piece destroyed, the second lies where the first would have.
    CargoItem* a = y.yard->SpawnRigid(y.yard->transform(), false);
    CargoItem* b = y.yard->SpawnRigid(y.yard->transform(), false);
    eng->DestroyImmediate(a->gameObject());
    y.yard->Place();
    // A dead entry uses up no column: b gets x 9 and the name ending in 1, not 6.9 and 2.
    EXPECT_NEAR(b->transform()->position().x, 9, 1e-4f);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 1e-4f);
    EXPECT_EQ(b->gameObject()->name(), "7_0_1");
}

TEST_F(CargoLoadSpawnerTest, FirstPlacementEndsAtTheTutorialSpawnPoint) {
    MakeStore(20, 0, [](auto& d) { SetRows(d, 2); });
    // The yard is built without being started, because the tutorial point must be in place before
    // MyAwake and the barge's onSpawn set the yard going.
    auto y = MakeYard(10, false);
    y.yard->TutorialSpawnPoint->set_position({6, 1, 0});
    y.yard->MyAwake();
    y.spawner->onSpawn.Invoke(y.barge.pc);
    ASSERT_TRUE(y.yard->isFirstSpawn);
    // The offer is 0, so the one piece has to be asked for by hand.
    y.yard->countCargos = 1;
    Frames(3);
    auto pieces = Pieces(y.yard);
    ASSERT_EQ(pieces.size(), 1u);
    // The tutorial point stands in for the right edge: 6 less half the width of 2 gives 5.
    EXPECT_NEAR(pieces[0]->transform()->position().x, 5, 1e-4f);
    EXPECT_FALSE(y.yard->isFirstSpawn);
    CargoItem* next = y.yard->SpawnRigid(y.yard->transform(), false);
    y.yard->Place();
    // The point counts for one placement only. The next piece starts from the area's own edge at
    // 10 again, hence 9.
    EXPECT_NEAR(next->transform()->position().x, 9, 1e-4f);
}

TEST_F(CargoLoadSpawnerTest, BargeCapacityPerLoadKind) {
    struct Case {
        DM_cargo::TypePhysic kind;
        float capacity, weight;
        int want;
    };
    // Rigid: min(capacity / weight, 3 columns on the 6-wide barge area x 2 rows);
    // bulk: nearest (ties to even) of capacity / weight, less one; liquid: unchanged.
    const Case cases[] = {
        {DM_cargo::TypePhysic::Rigid, 100, 1, 6},   {DM_cargo::TypePhysic::Rigid, 5, 1, 5},
        {DM_cargo::TypePhysic::Rigid, 7, 2, 3},     {DM_cargo::TypePhysic::Bulk, 100, 8, 11},
        {DM_cargo::TypePhysic::Bulk, 100, 40, 1},   {DM_cargo::TypePhysic::Bulk, 100, 16, 5},
        {DM_cargo::TypePhysic::Fluid, 100, 1, 1000}};
    MakeStore(20, 0);
    auto y = MakeYard(10);
    // The rigid case of 6 rests on this: 3 columns times 2 rows.
    ASSERT_EQ(y.yard->maxColInPlatform, 3);
    // Traced: rigid 7 / 2 = 3.5 gives 3 whole pieces, and 100 / 1 is cut to the 6 places. Bulk 100
    // / 8 = 12.5 goes to the even 12, less one is 11; 100 / 40 = 2.5 goes to 2, less one is 1; 100
    // / 16 = 6.25 goes to 6, less one is 5.
    for (const auto& c : cases) {
        y.yard->Ftype = c.kind;
        y.yard->dm_cargo->Weight = c.weight;
        // Set afresh for each case, since the liquid case expects this very value back and must
        // not depend on the cases before it.
        y.yard->MaxCargoInPlatform = 1000;
        y.barge.pc->LoadCapacity = c.capacity;
        EXPECT_EQ(y.yard->getMaxCargoPlatform(), c.want) << static_cast<int>(c.kind) << " " << c.capacity;
    }
}

TEST_F(CargoLoadSpawnerTest, LoadTextsPerKindAndTheGoRule) {
    MakeStore(2000, 0);
    auto y = MakeYard(10);
    auto* canvas = engine::GameObject::Create("Texts");
    auto* load = engine::GameObject::Create("Load", canvas->transform())->AddComponent<engine::Text>();
    auto* left = engine::GameObject::Create("Left", canvas->transform())->AddComponent<engine::Text>();
    auto* go = engine::GameObject::Create("GO", canvas->transform())->AddComponent<engine::Button>();
    y.yard->CountCargoLoad = load;
    y.yard->SkladCountCargo = left;
    y.yard->GObutton = go;
    // The unit suffix is read from the store, so the checks hold whatever prefix the cargo
    // carries.
    const std::string unit = dm->getPrefix(y.yard->dm_cargo->Prefix);

    y.yard->setCargoLoadtext(3);
    EXPECT_EQ(load->text(), "3" + unit);
    // The remainder is the stock less the barge amount, 2000 - 3, written with a thousands
    // separator.
    EXPECT_EQ(left->text(), "1,997" + unit);
    EXPECT_TRUE(go->interactable());
    y.yard->setCargoLoadtext(-100);  // keeps the barge amount
    EXPECT_EQ(load->text(), "3" + unit);

    // Bulk: a tenth of the barge value with one decimal.
    y.yard->Ftype = DM_cargo::TypePhysic::Bulk;
    y.yard->setCargoLoadtext(25);
    EXPECT_EQ(load->text(), "2.5" + unit);
    EXPECT_FLOAT_EQ(y.yard->countInBarge, 2.5f);

    struct Gate {
        float onBarge;
        int tilt;
        bool go;
    };
    // GO needs something on the barge and a tilt level of at most 2; level 3 blocks it even with
    // cargo aboard.
    const Gate gates[] = {{0, 0, false}, {1, 0, true}, {1, 2, true}, {1, 3, false}, {5, 4, false}};
    y.yard->Ftype = DM_cargo::TypePhysic::Rigid;
    for (const auto& g : gates) {
        y.yard->setCargoLoadtext(g.onBarge);
        y.yard->onGyroscopeLevel(g.tilt);
        EXPECT_EQ(go->interactable(), g.go) << g.onBarge << " " << g.tilt;
    }
}

TEST_F(CargoLoadSpawnerTest, StockLostFiresOnceUntilTheRemainderRisesAgain) {
    MakeStore(5, 0);
    auto y = MakeYard(10);
    int lost = 0, onBarge = 0;
    y.yard->CargoOnSkladLost.Add([&] { ++lost; });
    y.yard->CargoOnBarge.Add([&] { ++onBarge; });
    // With 5 in stock the remainders are 0.5, 0, 1, 3 and 0. Going from 0.5 to 0 does not fire
    // again, while the barge event fires on each of the five calls.
    for (float v : {4.5f, 5.0f, 4.0f, 2.0f, 5.0f}) y.yard->setCargoLoadtext(v);
    EXPECT_EQ(lost, 2);  // at 4.5 (0.5 left) and again at the last 5 after 3 were left
    EXPECT_EQ(onBarge, 5);
}

TEST_F(CargoLoadSpawnerTest, GoStoresTheCountAndOverweightAndStartsTheVoyage) {
    MakeStore(20, 0);
    auto y = MakeYard(10);
    // The two weights, 60 and 50, are chosen to pass the capacity of 100 together though neither
    // does alone.
    auto* a = simtest::AddPiece(y.barge, 60, 0, yardtest::kCargoId, 0);
    auto* b = simtest::AddPiece(y.barge, 50, 1, yardtest::kCargoId, 0);
    ASSERT_TRUE(a && b);
    y.yard->isAdsLoadExecute = true;  // GO is ignored during an instant load
    y.yard->SaveCargo();
    EXPECT_FALSE(y.yard->isStartExecute);
    EXPECT_NE(dm->player.CurrentScene, "Gameplay");

    y.yard->isAdsLoadExecute = false;
    y.yard->SaveCargo();
    EXPECT_TRUE(y.yard->isStartExecute);
    // The mission stores the number of pieces, not their weight of 110.
    EXPECT_FLOAT_EQ(dm->player.mission.Count, 2);
    EXPECT_TRUE(dm->player.PlatformIsOverWeigth);  // 110 on a capacity of 100
    EXPECT_EQ(dm->player.CurrentScene, "Gameplay");
}

TEST_F(CargoLoadSpawnerTest, MissionWithoutCargoLeavesTheYardUnset) {
    // The offer of 5 would normally bring pieces, so the empty list below comes from the missing
    // cargo alone.
    MakeStore(20, 5, [](auto& d) { d.player.mission.idCargo = -1; });
    auto y = MakeYard(10);
    EXPECT_FALSE(y.yard->isInit);
    EXPECT_TRUE(engine::Log::CapturedContains("CargoSpawner: mission is null"));
    EXPECT_TRUE(y.yard->_cargos.empty());
}

TEST_F(CargoLoadSpawnerTest, SunkPieceIsReplaced) {
    MakeStore(20, 2, [](auto& d) { SetRows(d, 1); });
    auto y = MakeYard(10);
    auto pieces = Pieces(y.yard);
    ASSERT_EQ(pieces.size(), 2u);
    // The pieces are destroyed without RemoveCargo, so the yard has to notice the dead references
    // itself. Both go, because one left in the spawn box would hold the refill back.
    for (auto* p : pieces) eng->Destroy(p->gameObject());  // both sank
    Frames(3);
    EXPECT_EQ(Pieces(y.yard).size(), 2u);
}

}  // namespace

namespace {

TEST_F(CargoLoadSpawnerTest, MissingModelIsReportedOnceAndSpawningStops) {
    MakeStore(20, 5, [](auto& d) { d.cargos[0].prefab = {"yard_test/missing"}; });
    auto y = MakeYard(10);
    EXPECT_TRUE(y.yard->isInit);  // the yard still works: texts, GO
    // Enough frames for repeated spawn attempts to log again if the first failure did not stop
    // them.
    Frames(60);
    int errors = 0;
    for (const auto& l : engine::Log::Captured())
        if (l.level >= engine::LogLevel::Error && l.text.find("CargoLoadSpawner") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(y.yard->_cargos.empty());
}

}  // namespace
