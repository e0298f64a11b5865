/*
 * Tests the DataManager store: access and load order, lookups, coupons, rents, stage rewards,
 * tutorial repair, display names, and how designer data files are read. A typical test passes
 * MakeStore a callback that fills the lists before the load, then acts on the returned store and
 * checks its fields, the captured log or the saved text. Stores share the static
 * DataManager::instance, and one created while another lives destroys itself, so loops that build
 * several call DestroyStore in every round. The log capture, the engine and PlayerPrefs also sit
 * outside the store, which is why some tests clear or rebuild them before the step they measure.
 */
#include "core/DataManager.h"

#include <gtest/gtest.h>

#include "core/Utils.h"
#include "platform/SceneLoader.h"
#include "support/CoreStoreRig.h"

using namespace rivertow;
using coretest::FillSmallWorld;
namespace Log = engine::Log;
using engine::LogLevel;

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class DataManagerTest : public coretest::StoreFixture {};

// ---- Access ----

TEST_F(DataManagerTest, GetInstanceAfterLoadRunsTheCallbackBeforeReturning) {
    DataManager* dm = MakeStore(FillSmallWorld);
    ASSERT_TRUE(dm->_isLoad);
    EXPECT_EQ(DataManager::instance, dm);
    DataManager* got = nullptr;
    // The result is checked right after the call, so a callback that was merely queued would leave
    // got null and fail.
    DataManager::getInstance([&](DataManager* d) { got = d; });
    EXPECT_EQ(got, dm);
    int byRef = 0;
    // Same access through the overload whose callback takes a reference instead of a pointer.
    DataManager::getInstance([&](DataManager& d) { byRef = d.player.Silver; });
    EXPECT_EQ(byRef, 100);
}

TEST_F(DataManagerTest, GetInstanceDuringTheLoadWaitsForOnLoadData) {
    // A listener of the rent event runs inside the load (the saved rents are appended there),
    // before the load has finished: that is where a caller meets a store that is not loaded.
    engine::PlayerPrefs::SetString(
        "save", R"({"rents":[{"id_data":1,"id_stantion":2,"fuel_cost":0,"Data_start":0,"Data_end":0}]})");
    // Declared outside MakeStore because the lambdas hold it by reference and run while MakeStore
    // is still working.
    std::vector<std::string> order;
    MakeStore([&](DataManager& d) {
        FillSmallWorld(d);
        // The listener has to be attached in the setup callback: once MakeStore returns, the load
        // is over and _isLoad is already true.
        d.onRentCountChange.Add([&](int) {
            EXPECT_FALSE(d._isLoad);
            DataManager::getInstance([&](DataManager* s) {
                EXPECT_TRUE(s->_isLoad);
                order.push_back("callback");
            });
            order.push_back("asked");
        });
        // Registered before the load starts, while the getInstance callback is registered in the
        // middle of it, so this entry is expected ahead of "callback".
        d.onLoadData.Add([&] { order.push_back("onLoadData"); });
    });
    EXPECT_EQ(order, (std::vector<std::string>{"asked", "onLoadData", "callback"}));
}

// No store is made here, so instance is null; the request is dropped with an error and not kept
// for a store created later.
TEST_F(DataManagerTest, GetInstanceWithoutStoreLogsAndDropsTheCallback) {
    bool ran = false;
    DataManager::getInstance([&](DataManager*) { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Log::CapturedContains("DataManager: instance null!", LogLevel::Error));
}

TEST_F(DataManagerTest, ASecondStoreDestroysItselfAndTheFirstStaysReachable) {
    DataManager* first = MakeStore(FillSmallWorld);
    DataManager* second = MakeStore(FillSmallWorld);
    // The newcomer must not take over the static pointer, or code that already works with the
    // first store would be switched to one about to disappear.
    EXPECT_EQ(DataManager::instance, first);
    EXPECT_FALSE(second->_isLoad);  // its lists are never used
    eng->Frame(1.0f / 60);          // the deferred destroy runs at the end of the frame
    EXPECT_EQ(DataManager::instance, first);
    // Destroying the registered store resets instance to null, which is what lets a later
    // MakeStore register its own store.
    DestroyStore(first);
    EXPECT_EQ(DataManager::instance, nullptr);
}

TEST_F(DataManagerTest, CreationSwitchesVsyncOffAndTargetsNinetyFrames) {
    MakeStore(FillSmallWorld);
    EXPECT_EQ(eng->vSyncCount, 0);
    EXPECT_EQ(eng->targetFrameRate, 90);
}

TEST_F(DataManagerTest, SaveAndLoadEventsAreOneShot) {
    DataManager* dm = MakeStore(FillSmallWorld);
    int heard = 0;
    dm->onSaveData.Add([&] { ++heard; });
    dm->SaveData(true);
    dm->SaveData(true);
    // Two saves but one call: the raise uses up its listeners, so code that wants to hear the next
    // save must add itself again.
    EXPECT_EQ(heard, 1);

    // A listener that saves again inside the raise finds no listeners (no endless loop), and
    // one added during the raise waits for the next save.
    int inner = 0, later = 0;
    // Trace: the outer save calls this listener once, so inner is 1. It adds the second listener
    // and saves again; that nested save finds just the new one, so later becomes 1. The last save
    // finds nobody and later stays 1.
    dm->onSaveData.Add([&] {
        ++inner;
        dm->onSaveData.Add([&] { ++later; });
        dm->SaveData(true);
    });
    dm->SaveData(true);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(later, 1);  // the inner save was the next save
    dm->SaveData(true);
    EXPECT_EQ(later, 1);

    // onLoadData is emptied as well once the load has raised it.
    EXPECT_TRUE(dm->onLoadData.empty());
}

// ---- Lookups ----

TEST_F(DataManagerTest, LookupsByIdAndTheirMissMessages) {
    DataManager* dm = MakeStore(FillSmallWorld);
    // 16 is an id, not a position in the list; an unknown id gives null and an error line that
    // names it.
    EXPECT_EQ(dm->getStantion(16)->id, 16);
    EXPECT_EQ(dm->getStantion(99), nullptr);
    EXPECT_TRUE(Log::CapturedContains("DataManager: stantion with id 99 not found.", LogLevel::Error));
    EXPECT_EQ(dm->getPlatform(2)->id, 2);
    EXPECT_EQ(dm->getPlatform(-5), nullptr);
    EXPECT_TRUE(Log::CapturedContains("DataManager: platform with id -5 not found.", LogLevel::Error));

    // getCargo and getRegion only write debug lines on a miss.
    Log::ClearCaptured();
    EXPECT_EQ(dm->getCargo(8)->id, 8);
    EXPECT_EQ(dm->getCargo(77), nullptr);
    EXPECT_EQ(dm->getRegion(DataManager::region_type::Swamp), nullptr);
    EXPECT_FALSE(Log::CapturedContains("", LogLevel::Warning));
}

TEST_F(DataManagerTest, GetShipMinusOneIsTheCurrentShipAndItsMissNamesThatId) {
    DataManager* dm = MakeStore(FillSmallWorld);
    dm->player.CurrentShip = 2;
    EXPECT_EQ(dm->getShip(-1)->id, 2);
    // The -1 is replaced by player.CurrentShip before the search, so the error names 42, the id
    // really looked for, and not -1.
    dm->player.CurrentShip = 42;
    EXPECT_EQ(dm->getShip(-1), nullptr);
    EXPECT_TRUE(Log::CapturedContains("DataManager: ship with id 42 not found.", LogLevel::Error));
    EXPECT_FALSE(Log::CapturedContains("ship with id -1", LogLevel::Error));
}

TEST_F(DataManagerTest, GetSkillIsByPositionNotById) {
    DataManager* dm = MakeStore([](DataManager& d) {
        FillSmallWorld(d);
        d.Skills[2].ID = 77;  // ids that differ from positions
    });
    EXPECT_EQ(dm->getSkill(2)->ID, 77);
    // The argument is an index into Skills, so the values just outside the three entries, -1 and
    // 3, must give null and not read past the list.
    EXPECT_EQ(dm->getSkill(-1), nullptr);
    EXPECT_EQ(dm->getSkill(3), nullptr);
}

TEST_F(DataManagerTest, GetPlatformsTypeSkipsInactiveBarges) {
    DataManager* dm = MakeStore([](DataManager& d) {
        FillSmallWorld(d);
        // This barge has the requested type but is inactive, so the result below must hold barge 1
        // alone.
        DM_platform p;
        p.id = 3;
        p.type = DM_platform::Type::Dry;
        p.isActive = false;
        d.platforms.push_back(p);
    });
    auto dry = dm->getPlatformsType(DM_platform::Type::Dry);
    ASSERT_EQ(dry.size(), 1u);
    EXPECT_EQ(dry[0]->id, 1);
    // A type without a match gives an empty list plus an error line carrying the type's name.
    EXPECT_TRUE(dm->getPlatformsType(DM_platform::Type::Tech).empty());
    EXPECT_TRUE(Log::CapturedContains("DataManager: platforms with type 'Tech' not found.", LogLevel::Error));
}

TEST_F(DataManagerTest, GetRopeStopsAtTheFirstClosedRope) {
    struct Case {
        std::vector<bool> open;
        int expected;
    };
    // In the first case counting stops at the closed third rope, giving 2, and the open fourth one
    // adds nothing. A closed first rope or an empty list gives 0.
    for (const Case& c :
         {Case{{true, true, false, true}, 2}, Case{{false, true}, 0}, Case{{true, true}, 2}, Case{{}, 0}}) {
        DataManager* dm = MakeStore([&](DataManager& d) {
            for (std::size_t i = 0; i < c.open.size(); ++i) {
                DM_rope r;
                // Ids start at 1 and follow the order of the list, so the expected number is both
                // the count of leading open ropes and the id of the last of them.
                r.id = static_cast<int>(i) + 1;
                r.isOpen = c.open[i];
                d.Ropes.push_back(r);
            }
        });
        EXPECT_EQ(dm->getRope(), c.expected);
        // Needed before the next round: with this store still alive, the next one would destroy
        // itself without loading.
        DestroyStore(dm);
    }
}

TEST_F(DataManagerTest, GetMaxShipIsTheLastOpenOrdinaryShipElseTheFirst) {
    DataManager* dm = MakeStore(FillSmallWorld);
    // The third ship is open but premium, so it is passed over and ship 1 remains the answer.
    // Opening the second, ordinary ship then moves the answer to 2.
    dm->ships[2].isOpen = true;
    dm->ships[2].isPremium = true;
    EXPECT_EQ(dm->getMaxShip()->id, 1);
    dm->ships[1].isOpen = true;
    EXPECT_EQ(dm->getMaxShip()->id, 2);
    // With nothing open the first ship is still returned, so callers get a ship even when
    // getCountOpenShips gives 0.
    for (auto& s : dm->ships) s.isOpen = false;
    EXPECT_EQ(dm->getMaxShip()->id, 1);
    EXPECT_EQ(dm->getCountOpenShips(), 0);
}

TEST_F(DataManagerTest, SupplyingStations) {
    DataManager* dm = MakeStore(FillSmallWorld);
    // Station 1 exports cargo 1 and imports nothing; station 2 imports cargo 1.
    dm->getStantion(2)->addInventoryItem(1, 5);
    dm->getStantion(3)->addInventoryItem(1, 6);
    // Turns the returned pointers into ids, so the comparisons below check both the members and
    // their order.
    auto ids = [](const std::vector<DM_stantion*>& v) {
        std::vector<int> out;
        for (auto* s : v) out.push_back(s->id);
        return out;
    };
    // Zero does not mean "more than 0 in stock": stations 2 and 3 hold 5 and 6 of cargo 1 and are
    // still left out, leaving the exporter alone.
    EXPECT_EQ(ids(dm->getStantionCargo(1, 0)), (std::vector<int>{1}));
    // More than 5 in stock, or an exporter without imports: exactly 5 does not count.
    EXPECT_EQ(ids(dm->getStantionCargo(1, 5)), (std::vector<int>{1, 3}));
    // With a limit of 4 both stocks, 5 and 6, are above it, so stations 2 and 3 join station 1.
    EXPECT_EQ(ids(dm->getStantionCargo(1, 4)), (std::vector<int>{1, 2, 3}));
    Log::ClearCaptured();
    // A negative limit matches nothing, not even the exporter. The log was cleared just before, so
    // the error line must come from this call.
    EXPECT_TRUE(dm->getStantionCargo(1, -1).empty());
    EXPECT_TRUE(Log::CapturedContains("DataManager: stantion with idCargo 1 not found.", LogLevel::Error));

    EXPECT_EQ(ids(dm->getStantionCargoImport(2)), (std::vector<int>{3, 16}));
    EXPECT_TRUE(dm->getStantionCargoImport(16).empty());
    EXPECT_TRUE(
        Log::CapturedContains("DataManager: stantion with import idCargo 16 not found.", LogLevel::Error));
}

TEST_F(DataManagerTest, RecipesPrefixesBoxesAndRents) {
    DataManager* dm = MakeStore([](DataManager& d) {
        FillSmallWorld(d);
        // Two recipes make cargo 8 and two prefixes share the type Ton; the checks below expect
        // the first entry in list order to win in both cases.
        d.Crafts = {{8, {1, 2}}, {8, {16}}};
        d.Prefixes = {{0, DM_Prefix::PrefixType::Ton, "t"}, {1, DM_Prefix::PrefixType::Ton, "tonnes"}};
    });
    EXPECT_EQ(dm->getCraft(8), (std::vector<int>{1, 2}));
    EXPECT_TRUE(dm->getCraft(1).empty());
    EXPECT_EQ(dm->getPrefix(DM_Prefix::PrefixType::Ton), "t");
    // A type without an entry gives empty text, not a null or an error value.
    EXPECT_EQ(dm->getPrefix(DM_Prefix::PrefixType::km), "");

    EXPECT_FALSE(dm->isExistBox());
    dm->Boxes[1].CountBox = 1;
    EXPECT_TRUE(dm->isExistBox());

    std::vector<int> counts;
    // Unlike the save listeners, this one stays attached and hears several changes.
    dm->onRentCountChange.Add([&](int n) { counts.push_back(n); });
    DM_rent r;
    r.id_stantion = 2;
    r.Data_start = DateTime::Now();
    r.Data_end = r.Data_start.AddHours(2);
    dm->AddRent(r);
    r.id_stantion = 3;
    dm->AddRent(r);
    // The lookup goes by station id and returns the element inside Rents itself, not a copy.
    EXPECT_EQ(dm->getRent(3), &dm->Rents[1]);
    EXPECT_EQ(dm->getRent(9), nullptr);
    EXPECT_FALSE(dm->isRentComplitedExist());
    // Moves the time on by the full length of the rents, 2 * 3600 = 7200 seconds, after which they
    // count as completed.
    AdvanceSeconds(2 * 3600);
    EXPECT_TRUE(dm->isRentComplitedExist());
    EXPECT_TRUE(dm->removeRent(2));
    EXPECT_FALSE(dm->removeRent(2));
    // The two additions report 1 and 2 and the removal reports 1. The second removeRent(2) finds
    // nothing, returns false and raises no event.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(DataManagerTest, StageRewardNeedsEveryPriceAndAnUnclaimedReward) {
    DataManager* dm = MakeStore(FillSmallWorld);
    DM_stantion* aes = dm->getStantion(16);  // current level asks for 5 of cargo 1 and 3 of cargo 2
    EXPECT_FALSE(dm->isStageRewardAvaible());
    // Covers the first of the two prices. The reward must stay unavailable until 3 of cargo 2 are
    // in stock too.
    aes->addInventoryItem(1, 5);
    EXPECT_FALSE(dm->isStageRewardAvaible());
    aes->addInventoryItem(2, 3);
    EXPECT_TRUE(dm->isStageRewardAvaible());
    // The goods are still in stock here, so the claim flag alone turns the answer to false.
    aes->levels[0].rewards.isClaim = true;
    EXPECT_FALSE(dm->isStageRewardAvaible());
    // The level read is the clamped current level.
    aes->currentLevel = 99;
    // Level 99 is clamped to the last index, 2. That level has its own unclaimed reward, so the
    // claim made on level 0 no longer counts.
    EXPECT_TRUE(dm->isStageRewardAvaible());
    EXPECT_EQ(dm->getLevel(), &aes->levels[2]);
    EXPECT_EQ(aes->levels[2].id, 2);
}

TEST_F(DataManagerTest, CouponsRedeemOnceOrAgainAndSave) {
    DataManager* dm = MakeStore([](DataManager& d) {
        // The last two flags are "can be used once" and "already used". The search must go past
        // this spent entry to the second GOLD, which pays 20.
        d.Coupons = {{"GOLD", DM_coupon::Reward::Gold, 50, true, true},  // already used
                     {"GOLD", DM_coupon::Reward::Gold, 20, true, false},
                     {"XP", DM_coupon::Reward::Experience, 300, false, false},
                     {"DBG", DM_coupon::Reward::DebugOn, 0, false, false},
                     {"NODBG", DM_coupon::Reward::DebugOff, 0, false, false},
                     {"FPS", DM_coupon::Reward::FpsOn, 0, true, false}};
    });
    int saves = 0;
    // Save listeners are dropped after one raise, so this counts the next save and nothing later;
    // saves stays 1 whatever the following coupons do.
    auto countSave = [&] { dm->onSaveData.Add([&] { ++saves; }); };
    countSave();
    EXPECT_TRUE(dm->CouponUse("GOLD"));  // the second entry
    EXPECT_EQ(dm->player.Gold, 20);
    EXPECT_TRUE(dm->Coupons[1].isUsed);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(dm->CouponUse("GOLD"));
    EXPECT_FALSE(dm->CouponUse("gold"));  // codes are case-sensitive
    EXPECT_TRUE(dm->CouponUse("XP"));
    // XP is not marked as single use, so it pays again: 300 + 300 = 600.
    EXPECT_TRUE(dm->CouponUse("XP"));
    EXPECT_EQ(dm->player.Expirience, 600);
    EXPECT_TRUE(dm->CouponUse("DBG"));
    EXPECT_TRUE(dm->player.isdebug);
    EXPECT_TRUE(dm->CouponUse("NODBG"));
    EXPECT_FALSE(dm->player.isdebug);
    EXPECT_TRUE(dm->CouponUse("FPS"));
    EXPECT_TRUE(dm->player.isFPS);
    // FPS is a single-use coupon, so the second attempt is refused although the option is still
    // on.
    EXPECT_FALSE(dm->CouponUse("FPS"));
}

TEST_F(DataManagerTest, GoldCouponsPayOnceAndDebugCouponsNeedTheTestersBuild) {
    DataManager* dm = MakeStore([](DataManager& d) {
        d.Coupons = {{"GOLD", DM_coupon::Reward::Gold, 50, false, false},  // marked reusable
                     {"DBG", DM_coupon::Reward::DebugOn, 0, false, false},
                     {"FPS", DM_coupon::Reward::FpsOn, 0, true, false},
                     {"GOLDX", DM_coupon::Reward::Gold, 7, true, false}};
    });
    EXPECT_TRUE(dm->CouponUse("GOLD"));
    // The reusable flag is ignored for gold, in contrast to the experience coupon of the previous
    // test, which pays each time.
    EXPECT_FALSE(dm->CouponUse("GOLD")) << "gold is paid once whatever the designer flag";
    EXPECT_EQ(dm->player.Gold, 50);
    // Codes that share a beginning, or are cut short, are other codes.
    for (const char* wrong : {"GOL", "GOLDXX", "", "gold"}) EXPECT_FALSE(dm->CouponUse(wrong)) << wrong;
    EXPECT_TRUE(dm->CouponUse("GOLDX"));
    // 50 from GOLD plus 7 from GOLDX. GOLD being the beginning of GOLDX must not let one be taken
    // for the other.
    EXPECT_EQ(dm->player.Gold, 57);

    // This switch is not part of the store, so it has to be turned back on below before the FPS
    // coupon can succeed.
    rivertow::Utils::SetDebugToolsBuilt(false);
    EXPECT_FALSE(dm->CouponUse("DBG"));
    EXPECT_FALSE(dm->CouponUse("FPS"));
    EXPECT_FALSE(dm->player.isdebug);
    EXPECT_FALSE(dm->player.isFPS);
    EXPECT_FALSE(dm->Coupons[2].isUsed) << "a refused coupon is not spent";
    rivertow::Utils::SetDebugToolsBuilt(true);
    // Works because the refusal above left isUsed false; had it spent the coupon, the player would
    // have lost it.
    EXPECT_TRUE(dm->CouponUse("FPS"));
    EXPECT_TRUE(dm->player.isFPS);
}

TEST_F(DataManagerTest, TutorialRepairAtCreation) {
    // One store per row: missions completed, cargo 8 held by the station at index 3, and the
    // expected state of tutorial branches 9 and 10.
    struct Case {
        int missions;
        float cargo8;
        bool branch9, branch10;
    };
    // Branch 10 is open at 1 mission and done from 2 on. Branch 9 is done when the station holds
    // cargo 8, as in the row with 1 mission and 3 units, and also at 7 missions with no cargo at
    // all.
    const Case cases[] = {
        {0, 0, false, false}, {1, 3, true, false}, {2, 0, false, true},
        {3, 0, false, true},  {6, 1, true, true},  {7, 0, true, true},
    };
    for (const Case& c : cases) {
        DataManager* dm = MakeStore([&](DataManager& d) {
            FillSmallWorld(d);
            // The inputs must be in place inside the setup callback, because the repair runs while
            // the store is created and not when the branches are read.
            d.Tutorial.CountMissionComplited = c.missions;
            if (c.cargo8 > 0) d.stantions[3].Inventory.push_back({8, c.cargo8});
        });
        EXPECT_EQ(dm->Tutorial.Branches[9].isComplited, c.branch9) << c.missions;
        EXPECT_EQ(dm->Tutorial.Branches[10].isComplited, c.branch10) << c.missions;
        DestroyStore(dm);
    }
    // Without the power station, branch 9 counts as done; a short branch list is left alone.
    DataManager* dm = MakeStore([](DataManager& d) {
        // Ten branches make 9 the last valid index. Two missions would normally complete branch
        // 10, which does not exist here, so the repair has to check the length before writing.
        d.Tutorial.Branches.resize(10);
        d.Tutorial.CountMissionComplited = 2;
    });
    EXPECT_TRUE(dm->Tutorial.Branches[9].isComplited);
}

TEST_F(DataManagerTest, SkipAndActivateAllTutorialSave) {
    DataManager* dm = MakeStore(FillSmallWorld);
    dm->SkipAllTutorial();
    EXPECT_FALSE(dm->Tutorial.isTutorial());
    // The test never calls SaveData itself, so finding the flag in the stored text shows that
    // skipping saves on its own.
    EXPECT_NE(engine::PlayerPrefs::GetString("save").find(R"("isComplited":true)"), std::string::npos);
    dm->ActivateAllTutorial();
    EXPECT_TRUE(dm->Tutorial.isTutorial());
    // Every completed flag must be gone from the save, not just from memory, or the tutorial would
    // be skipped again after a restart.
    EXPECT_EQ(engine::PlayerPrefs::GetString("save").find(R"("isComplited":true)"), std::string::npos);
}

TEST_F(DataManagerTest, DisplayNamesFallBackToHashAndTheDesignerText) {
    // The names below come from the fixture's translation table, so going on without it or without
    // the language would make every later check meaningless; hence ASSERT.
    ASSERT_TRUE(engine::Localization::Load(RIVERTOW_FIXTURES_DIR "/core"));
    ASSERT_TRUE(engine::Localization::SetLanguage("en"));
    DM_cargo cargo;
    cargo.id = 1;
    cargo.Name = "Logs";
    EXPECT_EQ(cargo.getName(), "Timber logs");
    cargo.id = 2;
    // Id 2 has no translation, so the designer text is shown with a leading # that makes the gap
    // visible on screen.
    EXPECT_EQ(cargo.getName(), "#Logs");
    DM_ship ship;
    ship.id = 1;
    ship.NameUI = "Pioneer";
    ship.History = "Old";
    EXPECT_EQ(ship.getName(), "#Pioneer");  // an empty translation counts as missing
    EXPECT_EQ(ship.getHistory(), "Built in 1961.");
    DM_stantion st;
    st.id = 16;
    st.NameUI = "Power";
    EXPECT_EQ(st.getName(), "Power station");
    DM_stantion::Level lvl;
    lvl.id = 0;
    lvl.Name = "Clearing";
    EXPECT_EQ(lvl.GetName(), "Site clearing");
    DM_platform barge;
    barge.nameUI = "Deck";
    // No id is set on this barge, and the default one finds no translation either.
    EXPECT_EQ(barge.getName(), "#Deck");
    DM_rope rope;
    rope.id = 1;
    rope.Name = "Hemp";
    rope.Description = "Cheap";
    EXPECT_EQ(rope.getName(), "#Hemp");
    EXPECT_EQ(rope.getDesc(), "Cheap and forgiving.");
    DM_capitan cap;
    cap.Name = "Ivan";
    EXPECT_EQ(cap.GetName(), "#Ivan");
    DM_box box;
    box.ID = 0;
    box.Name = "Crate";
    box.Description = "Wood";
    EXPECT_EQ(box.getName(), "Wooden crate");
    // Name and description are looked up separately: this box has a translated name while its
    // description falls back.
    EXPECT_EQ(box.getDesc(), "#Wood");
    DM_skill skill;
    skill.ID = 1;
    skill.Name = "Spec";
    skill.Description = "%value% more, %value%!";
    // Each entry pairs the number used in calculations with the text shown to the player.
    skill.LevelBonus = {{0.05f, "5%"}, {0.1f, "10%"}};
    EXPECT_EQ(skill.getName(), "#Spec");
    // The level is an index from 0, so 1 picks "10%", which replaces %value% in the translated
    // sentence.
    EXPECT_EQ(skill.getDescription(1), "Sells for 10% more");
    skill.ID = 2;
    // Id 2 falls back to the designer text, and both %value% marks in it are replaced, not just
    // the first.
    EXPECT_EQ(skill.getDescription(1), "#10% more, 10%!");
    // Unit words fall back to the designer word alone.
    DM_Prefix ton{1, DM_Prefix::PrefixType::Ton, "t"};
    EXPECT_EQ(ton.getPrefix(), "tonnes");
    DM_Prefix km{2, DM_Prefix::PrefixType::km, "km"};
    // No # here, because the word is shown right next to a number.
    EXPECT_EQ(km.getPrefix(), "km");
}

TEST_F(DataManagerTest, EncodeDecryptIsItsOwnInverse) {
    const std::u16string text = u"Буксир 42";
    const std::u16string enc = DataManager::EncodeDecrypt(text, 0x5A5A);
    // The key is combined with the text by exclusive or, so a second pass with the same key
    // restores it. Cyrillic letters need more than 8 bits, so the round trip covers full 16-bit
    // units.
    EXPECT_NE(enc, text);
    EXPECT_EQ(DataManager::EncodeDecrypt(enc, 0x5A5A), text);
    // One unit worked out: 0x41 xor 1 is 0x40, the character @.
    EXPECT_EQ(DataManager::TopSecret(u'A', 1), u'@');
}

TEST_F(DataManagerTest, CloudHooksStayDormantUnlessASignInIsInstalled) {
    DataManager* dm = MakeStore(FillSmallWorld);
    EXPECT_FALSE(dm->isAuthTry());
    EXPECT_FALSE(dm->isCloudLoadTry());
    // The first argument tells whether the sign-in succeeded. Success marks the attempt but leaves
    // the cloud load open.
    dm->OnCloudAuth(true, false);
    EXPECT_TRUE(dm->isAuthTry());
    EXPECT_FALSE(dm->isCloudLoadTry());
    EXPECT_TRUE(Log::CapturedContains(
        "DataManager: GPGS: Авторизация True загрузка уже была False старый аккаунт False"));
    // A failed sign-in also marks the cloud load as tried, since no load will follow it.
    dm->OnCloudAuth(false, false);
    EXPECT_TRUE(dm->isCloudLoadTry());
    dm->OnNewCloudGame("user-1");
    EXPECT_TRUE(dm->player.isCloudLoad);
    EXPECT_EQ(dm->player.Account, "user-1");
}

TEST_F(DataManagerTest, MissingOrBrokenDataFileIsLoggedAndTheStoreStillLoads) {
    // The empty setup callback adds nothing, so the lists stay as the unusable file left them:
    // empty, in a store that still reports itself loaded.
    DataManager* dm = MakeStore({}, "gamedata/missing.json");
    EXPECT_TRUE(dm->_isLoad);
    EXPECT_TRUE(dm->stantions.empty());
    EXPECT_TRUE(Log::CapturedContains("DataManager: cannot use the game data file", LogLevel::Error));
}

// Designer data that includes itself, includes in a loop, multiplies through its includes or
// holds numbers no field can take: each load ends with its own error line, reads what it can,
// and the store still loads.
TEST_F(DataManagerTest, HostileDesignerDataIsBoundedAndLogged) {
    struct Case {
        const char* file;
        const char* needle;
        int fuelInPcb;       // Fuel_In_PCB after the load
        int portFuelAdsMax;  // PortFuelAdsMaxCount after the load
    };
    // range.json is listed twice because its single load must log two errors and a row holds one
    // needle. Its refused numbers leave the fields at 50 and 3, while the looping files still
    // deliver values such as 7, 8 and 9.
    const Case cases[] = {
        {"gamedata/self.json",
         "game data file gamedata/self.json includes itself (gamedata/self.json -> gamedata/self.json)", 7,
         3},
        {"gamedata/cycle_a.json",
         "includes itself (gamedata/cycle_a.json -> gamedata/cycle_b.json -> gamedata/cycle_a.json)", 8, 9},
        {"gamedata/fan_1.json", "game data reads more than 64 files through its includes", 11, 3},
        {"gamedata/range.json",
         "gamedata/range.json: DataManager.Fuel_In_PCB: the number 1000000000000.0 is out of range", 50, 3},
        {"gamedata/range.json", "DataManager.PortFuelAdsMaxCount: the number -3000000000 is out of range", 50,
         3},
    };
    // Destroys the old engine first; assigning straight away would build the new one while the old
    // was still alive.
    eng.reset();
    engine::EngineOptions opts;
    opts.dataDir = RIVERTOW_FIXTURES_DIR "/core";
    eng = std::make_unique<engine::Engine>(opts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this, a line left by an earlier row could satisfy the check, above all for the
        // two range.json rows.
        Log::ClearCaptured();
        DataManager* dm = MakeStore({}, c.file);
        EXPECT_TRUE(dm->_isLoad);
        EXPECT_TRUE(Log::CapturedContains(c.needle, LogLevel::Error)) << c.needle;
        EXPECT_EQ(dm->Fuel_In_PCB, c.fuelInPcb);
        EXPECT_EQ(dm->PortFuelAdsMaxCount, c.portFuelAdsMax);
        // Frees the static instance, so that the next row's store loads instead of destroying
        // itself.
        DestroyStore(dm);
    }
}

// Designer data read ahead on a worker gives the store what reading it at its creation gives,
// with the same log lines, every file read no more often: the shipped data, and files that
// are missing, broken, include themselves or multiply through their includes.
TEST_F(DataManagerTest, DesignerDataReadAheadGivesWhatReadingItAtCreationGives) {
    struct Case {
        const char* dataDir;
        const char* file;
    };
    // The order matters: the checks after the loop load cases[1] and expect the broken include
    // there.
    const Case cases[] = {
        {RIVERTOW_DATA_DIR, DataManager::kDataFile},
        {RIVERTOW_FIXTURES_DIR "/core", "gamedata/broken_include.json"},
        {RIVERTOW_FIXTURES_DIR "/core", "gamedata/missing.json"},
        {RIVERTOW_FIXTURES_DIR "/core", "gamedata/self.json"},
        {RIVERTOW_FIXTURES_DIR "/core", "gamedata/fan_1.json"},
    };
    // What one load leaves behind, in a form that two runs can be compared by: the store's fields,
    // its log lines and the number of files read.
    struct Loaded {
        engine::Json data;
        std::vector<std::string> lines;
        std::size_t reads = 0;
    };
    // Runs one case from a fresh engine, with or without reading ahead, so the two results differ
    // in nothing but that step.
    const auto load = [&](const Case& c, bool ahead) {
        eng.reset();
        engine::EngineOptions opts;
        opts.dataDir = c.dataDir;
        eng = std::make_unique<engine::Engine>(opts);
        Log::ClearCaptured();
        // FilesRead is a running total, so the cost of this load is the difference between two
        // readings.
        const std::size_t before = engine::SceneLoader::FilesRead();
        // Must come before MakeStore and name the same file, since the store picks up the prepared
        // data while it is created.
        if (ahead) DataManager::ReadDesignerDataAhead(c.file);
        DataManager* dm = MakeStore({}, c.file);
        Loaded out;
        out.reads = engine::SceneLoader::FilesRead() - before;
        engine::LoadContext ctx;
        // With false the visitor writes the fields out into the Json instead of reading them from
        // it, which turns the whole store into one comparable value.
        engine::FieldVisitor v(false, out.data, ctx);
        dm->ReflectData(v);
        for (const engine::LogLine& l : Log::Captured())
            if (l.level >= LogLevel::Warning) out.lines.push_back(l.text);
        EXPECT_TRUE(dm->_isLoad);
        DestroyStore(dm);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded atCreation = load(c, false);
        const Loaded ahead = load(c, true);
        EXPECT_EQ(ahead.data, atCreation.data);
        EXPECT_EQ(ahead.lines, atCreation.lines);
        // More reads after reading ahead would mean the store had ignored the prepared data and
        // opened the files again.
        EXPECT_EQ(ahead.reads, atCreation.reads);
    }
    // The broken file's own line, once, before the line of the file that could not be used.
    const Loaded broken = load(cases[1], true);
    // Gives the index of the first line containing the text, or the number of lines when none
    // does.
    const auto at = [&](const char* needle) {
        return std::find_if(broken.lines.begin(), broken.lines.end(),
                            [&](const std::string& l) { return l.find(needle) != std::string::npos; }) -
               broken.lines.begin();
    };
    // If the first message were absent, its index would be the line count and the comparison would
    // fail.
    EXPECT_LT(at("broken.json is not valid JSON"), at("cannot use the game data file"));
    // An index below the line count simply means that such a line exists.
    EXPECT_LT(at("cannot open"), static_cast<long>(broken.lines.size()));
    // The worker and the store's creation must not both report the same broken file.
    EXPECT_EQ(
        std::count_if(broken.lines.begin(), broken.lines.end(),
                      [](const std::string& l) { return l.find("is not valid JSON") != std::string::npos; }),
        1);
}

}  // namespace
