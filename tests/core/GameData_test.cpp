// The shipped designer data (data/gamedata): it loads cleanly, keeps the invariants the
// store relies on, makes the first construction stage deliverable, and survives a save and
// a restart unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "core/DataManagerSaver.h"
#include "support/CoreStoreRig.h"

using namespace rivertow;
namespace Log = engine::Log;
using engine::LogLevel;

namespace {

class GameDataTest : public coretest::StoreFixture {
  protected:
    DataManager* Shipped() { return MakeStore({}, "gamedata/gamedata.json"); }
};

TEST_F(GameDataTest, LoadsWithoutErrorsOrWarnings) {
    DataManager* dm = Shipped();
    EXPECT_TRUE(dm->_isLoad);
    for (const auto& line : Log::Captured()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    EXPECT_TRUE(dm->CheckDataInvariants().empty());
    for (const auto& p : dm->CheckDataInvariants()) ADD_FAILURE() << p;
}

TEST_F(GameDataTest, SettingsNameThePowerStationAndOneFuelPort) {
    DataManager* dm = Shipped();
    EXPECT_EQ(dm->id_stantion_aes, 16);
    EXPECT_EQ(dm->id_stantion_port, dm->id_stantion_fuel);
    EXPECT_EQ(dm->id_cargo_fuel, 16);
    ASSERT_NE(dm->getCargo(16), nullptr);
    EXPECT_EQ(dm->getCargo(16)->PhysicType, DM_cargo::TypePhysic::Fluid);
    EXPECT_TRUE(dm->getStantion(dm->id_stantion_port)->isExportCargo(16));
    EXPECT_EQ(DataManager().id_stantion_aes, 3);  // the code default stays
}

TEST_F(GameDataTest, CoversEveryKindTheGameNeeds) {
    DataManager* dm = Shipped();
    std::set<region_type> regions;
    for (const auto& s : dm->stantions) regions.insert(s.region_type);
    EXPECT_GE(dm->stantions.size(), 6u);
    EXPECT_EQ(regions.size(), 4u);

    EXPECT_EQ(dm->ships.size(), 5u);
    for (const auto& s : dm->ships) {
        EXPECT_EQ(s.Skins.size(), 3u) << s.id;
        EXPECT_EQ(s.WinchLevels.size(), 4u) << s.id;
    }
    std::set<DM_platform::Type> bargeTypes;
    for (const auto& p : dm->platforms) bargeTypes.insert(p.type);
    EXPECT_EQ(bargeTypes.size(), 5u);
    EXPECT_EQ(dm->Ropes.size(), 4u);

    std::set<DM_cargo::TypeManipulator> heads;
    std::set<DM_cargo::TypePhysic> physics;
    for (const auto& c : dm->cargos) {
        heads.insert(c.ManipulatorType);
        physics.insert(c.PhysicType);
    }
    EXPECT_EQ(heads.size(), 4u);
    EXPECT_EQ(physics.size(), 3u);

    EXPECT_EQ(dm->Capitans.size(), 2u);
    std::set<DM_skill::Type> kinds;
    for (const auto& s : dm->Skills) {
        kinds.insert(s.type);
        EXPECT_EQ(s.LevelBonus.size(), 3u) << s.Name;
    }
    EXPECT_EQ(kinds.size(), 21u);
    EXPECT_EQ(dm->Prefixes.size(), 9u);
    EXPECT_GE(dm->Tutorial.Branches.size(), 11u);
    EXPECT_FALSE(dm->Crafts.empty());
    EXPECT_FALSE(dm->Boxes.empty());
    EXPECT_FALSE(dm->Coupons.empty());
    EXPECT_FALSE(dm->Offers.empty());
    EXPECT_FALSE(dm->AdsGold.empty());
    EXPECT_FALSE(dm->AdsPacks.empty());
    EXPECT_GT(dm->WheelOfFortune.FreeRollCount + dm->WheelOfFortune.AdsRollCount, 0);
    EXPECT_EQ(dm->regions.size(), 4u);
}

TEST_F(GameDataTest, FirstStageIsDeliverableFromStartingStocksWithAnOwnedBarge) {
    DataManager* dm = Shipped();
    DM_stantion::Level* stage = dm->getLevel();
    ASSERT_NE(stage, nullptr);
    ASSERT_FALSE(stage->price.empty());
    for (const auto& need : stage->price) {
        SCOPED_TRACE("cargo " + std::to_string(need.id_cargo));
        const DM_cargo* cargo = dm->getCargo(need.id_cargo);
        ASSERT_NE(cargo, nullptr);
        // Some supplier holds enough for the whole requirement.
        float best = 0;
        for (DM_stantion* st : dm->getStantionCargo(need.id_cargo, 0))
            best = std::max(best, st->getInventoryCount(need.id_cargo, false));
        EXPECT_GE(best, static_cast<float>(need.countCargo));
        // The player owns a barge for it, and the current ship and barge exist.
        const auto barges = dm->getPlatformsType(cargo->PlatformType);
        bool owned = false;
        for (std::size_t i = 0; i < barges.size(); ++i)
            if (barges[i]->isOpen) owned = owned || cargo->CountInPlatform.at(i) > 0;
        EXPECT_TRUE(owned);
    }
    ASSERT_NE(dm->getShip(-1), nullptr);
    EXPECT_TRUE(dm->getShip(-1)->isOpen);
    ASSERT_NE(dm->getPlatform(dm->player.CurrentPlatform), nullptr);
    EXPECT_TRUE(dm->getPlatform(dm->player.CurrentPlatform)->isOpen);
    EXPECT_TRUE(dm->Capitans.at(dm->player.CurrentCapitan).isOpen);
    EXPECT_FALSE(dm->isStageRewardAvaible());
}

// Every stage of the power station can be supplied in the shipped game: it asks only for
// cargo that a delivery puts into a station's stock (liquids fill the tug's tank instead), and
// what all stages ask for together, traced through the recipes down to raw cargo, is within
// what the stations hold at the start.
TEST_F(GameDataTest, EveryPowerStationStageCanBeSuppliedFromTheShippedStations) {
    DataManager* dm = Shipped();
    DM_stantion* aes = dm->getStantion(dm->id_stantion_aes);
    ASSERT_NE(aes, nullptr);
    ASSERT_GE(aes->levels.size(), 12u) << "hours of play";
    std::map<int, long> demand, supply;
    int lastSilver = 0;
    for (const auto& level : aes->levels) {
        SCOPED_TRACE(level.Name);
        EXPECT_GE(level.rewards.Silver, lastSilver) << "rewards rise";
        lastSilver = level.rewards.Silver;
        EXPECT_LE(level.price.size(), 3u) << "a stage row shows three requirements";
        for (const auto& p : level.price) {
            const DM_cargo* cargo = dm->getCargo(p.id_cargo);
            ASSERT_NE(cargo, nullptr);
            EXPECT_NE(cargo->PhysicType, DM_cargo::TypePhysic::Fluid)
                << cargo->Name << " never reaches a stock";
            EXPECT_FALSE(dm->getStantionCargo(p.id_cargo, 0).empty()) << cargo->Name << " has no supplier";
            demand[p.id_cargo] += p.countCargo;
        }
    }
    for (const auto& st : dm->stantions)
        if (st.id != aes->id)
            for (const auto& it : st.Inventory) supply[it.id_cargo] += static_cast<long>(it.count_cargo);
    // Products before their ingredients: what the stocks lack of a product is made of its recipe.
    std::function<int(int)> depth = [&](int c) {
        int d = 0;
        for (int r : dm->getCraft(c)) d = std::max(d, depth(r) + 1);
        return d;
    };
    std::vector<int> cargos;
    for (const auto& c : dm->cargos) cargos.push_back(c.id);
    std::sort(cargos.begin(), cargos.end(), [&](int a, int b) { return depth(a) > depth(b); });
    for (int c : cargos) {
        const long lack = std::max(0L, demand[c] - supply[c]);
        const auto recipe = dm->getCraft(c);
        if (recipe.empty()) {
            EXPECT_EQ(lack, 0) << "cargo " << c << ": the stages ask for " << demand[c] << ", the map holds "
                               << supply[c];
        }
        for (int r : recipe) demand[r] += lack;
    }
}

TEST_F(GameDataTest, SavesAndReloadsIdentically) {
    DataManager* dm = Shipped();
    const std::string fresh = dm->GetSaveJson();
    // Play a little: every kind of state changes.
    dm->player.AddSilver(250);
    dm->getStantion(1)->removeInventoryItem(1, 6);
    dm->getStantion(16)->addInventoryItem(1, 6);
    dm->ships[1].isOpen = true;
    dm->Capitans[0].SkillConvertation();
    dm->Boxes[0].CountBox = 1;
    dm->Tutorial.Branches[0].CurSlideOpen = 3;
    dm->SaveData(true);
    const std::string saved = engine::PlayerPrefs::GetString("save");
    EXPECT_NE(saved, fresh);
    DestroyStore(dm);
    dm = Shipped();
    EXPECT_EQ(dm->GetSaveJson(), saved);
    EXPECT_TRUE(dm->isStageRewardAvaible());
}

}  // namespace
