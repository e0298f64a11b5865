// The missions menu: the missions a stage generates from the recipes and the stations' stock,
// merged and sorted, and the menu in the real map scene.
#include "map/MissionsMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "core/DataManager.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "map/MissionItem.h"
#include "map/StageItem.h"
#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameBootRig.h"
#include "support/StoreRig.h"
#include "ui/WindowManager.h"

namespace maptest {
namespace {

using namespace rivertow;
using Status = DM_mission::StatusType;
// (cargo, start, destination, request, default request, source stock)
using Row = std::tuple<int, int, int, int, int, int>;

// Each station gets one default level, so code that looks up a station's level finds an entry.
// Stock entries are pairs of cargo and count: {1, 30} is thirty pieces of cargo 1.
DM_stantion Station(int id, std::vector<int> exports, std::vector<DM_stantion::inventory_item> stock) {
    DM_stantion s;
    s.id = id;
    s.id_cargo_export = std::move(exports);
    s.Inventory = std::move(stock);
    s.levels.resize(1);
    return s;
}

// Drives StageItem straight against a small hand-built store, without the map scene. The level is
// a field because Init receives its address, so it has to live as long as the item that may read
// it; each Generate call rewrites it in place and initialises the same item again.
class StageMissions : public rigs::RigTest<rigs::StoreRig> {
  protected:
    void SetUp() override {
        StartEngine();
        MakeStore([](DataManager& d) {
            d.id_stantion_aes = 16;
            for (int id : {1, 2, 3, 4, 5, 10}) {
                d.cargos.emplace_back();
                d.cargos.back().id = id;
            }
            // Each entry is a cargo followed by its ingredients, and the expected rows count one
            // piece of each ingredient per piece made. Four pieces of cargo 5 therefore need four
            // of cargo 2 and four of cargo 3.
            d.Crafts = {{10, {1}}, {5, {2, 3}}, {4, {2}}};
            // The timber mill exports logs and makes lumber of them: a lumber shortfall there
            // sends for logs from the mill itself.
            d.stantions = {Station(1, {1, 10}, {{1, 30}, {10, 2}}), Station(2, {2, 3}, {{2, 40}}),
                           Station(4, {4, 5}, {{5, 1}, {2, 3}}), Station(16, {}, {})};
        });
        ASSERT_TRUE(store->_isLoad);
        aes = store->getStantion(16);
        item = engine::GameObject::Create("Stage")->AddComponent<StageItem>();
    }
    // Generates the missions of a stage asking for `price`, in the state `status`.
    std::vector<Row> Generate(std::vector<DM_stantion::Level::Price> price, Status status) {
        level.price = std::move(price);
        // The status is not handed over directly but has to follow from the level's id: 0 is the
        // current stage, -1 one already passed and 1 one still to come.
        level.id = status == Status::Current ? 0 : status == Status::Complete ? -1 : 1;
        item->Init(store, &level, 0);
        // For the current stage Init alone must produce the missions. The other states need the
        // explicit call, as they do in the menu, where a later stage stays empty until it is
        // expanded.
        if (status != Status::Current) item->CreateMissions();
        std::vector<Row> rows;
        // Rows are copied in the order of m_MissionsData, so comparing them with an expected list
        // checks the sorting as well as the contents.
        for (const auto& m : item->m_MissionsData)
            rows.emplace_back(m->idCargo, m->StartStantionID, m->EndStantionID, m->ProgressRequest,
                              m->DefaultRequest, m->ProgressCount);
        return rows;
    }

    DM_stantion* aes = nullptr;
    StageItem* item = nullptr;
    DM_stantion::Level level;
};

TEST_F(StageMissions, TheCurrentStageFollowsEveryRecipeAndSortsCoveredAndEmptySourcesFirst) {
    // This has to come before Generate, because requests are worked out from the stock at that
    // moment: six lumber asked less this one gives the request of 5, while the default request
    // stays 6.
    aes->Inventory.emplace_back(10, 1.0f);  // one lumber already there
    const auto rows = Generate({{10, 6}, {5, 4}}, Status::Current);
    // Lumber: 5 more from the mill (which holds 2); the logs for the rest would come from the
    // mill to itself and are not offered. Concrete: 4 from the brickworks (holding 1), whose
    // recipe needs no more sand (it holds 3) and 3 gravel from the quarry, which has none.
    const std::vector<Row> expected = {
        {2, 2, 4, 0, 4, 40},  // covered: nothing to bring, listed first
        {3, 2, 4, 3, 4, 0},   // its source is empty
        {10, 1, 16, 5, 6, 2},
        {5, 4, 16, 4, 4, 1},
    };
    EXPECT_EQ(rows, expected);
    for (const auto& m : item->m_MissionsData) EXPECT_EQ(m->StageStatus, Status::Current);
    // The current stage reserves what it counts on.
    EXPECT_EQ(aes->Inventory[0].count_used, 1);
    // Index 1 is the mill's lumber. Five pieces are wanted but only two are held, so the
    // reservation stops at the stock and does not grow to the full request.
    EXPECT_EQ(store->getStantion(1)->Inventory[1].count_used, 2);
}

TEST_F(StageMissions, ASharedIngredientMakesOneMissionWithBothRequestsSummed) {
    // Concrete and bricks both need sand from the quarry at the brickworks (which holds 1
    // concrete and 3 sand).
    const auto rows = Generate({{5, 6}, {4, 5}}, Status::Current);
    // The checks inside the loop run only for a matching row, so without this count a missing
    // mission would pass unnoticed, and so would one split in two.
    int merged = 0;
    for (const auto& [cargo, from, to, request, full, stock] : rows)
        if (cargo == 2 && from == 2 && to == 4) {
            ++merged;
            EXPECT_EQ(full, 11) << "both requirements";
            // Six concrete less the one held leaves five to make, and the three sand held cut that
            // need to 2. The same sand must not be counted again for the bricks, which still need
            // all 5: the sum is 7, where double counting would give 4.
            EXPECT_EQ(request, 2 + 5) << "both shortfalls: 5 concrete to make less the 3 sand held, 5 bricks";
        }
    EXPECT_EQ(merged, 1);
}

TEST_F(StageMissions, LaterAndFinishedStagesListTheirMissionsWithTheFullOrNoRequest) {
    struct Case {
        Status status;
        bool full;
    } cases[] = {{Status::Default, true}, {Status::Complete, false}};
    // Both cases reuse one StageItem, so Init also has to replace the missions left over from the
    // previous case.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        const auto rows = Generate({{10, 6}, {1, 4}}, c.status);
        // An empty list would let the loop below pass without checking a single row.
        ASSERT_FALSE(rows.empty());
        for (const auto& [cargo, from, to, request, full, stock] : rows) {
            EXPECT_EQ(request, c.full ? full : 0) << cargo;
            // Lumber is made at the mill from logs the mill also exports, so following its recipe
            // would lead from station 1 to station 1. Such a mission must be left out in these
            // states too.
            EXPECT_NE(from, to);
        }
    }
}

TEST_F(StageMissions, TheOrderIsCoveredThenEmptySourcesByCargoThenTheRest) {
    // (request, source stock, cargo) in list order
    const std::vector<std::tuple<int, int, int>> list = {{0, 5, 7}, {3, 0, 9}, {2, 4, 1},
                                                         {1, 0, 2}, {0, 0, 3}, {4, 0, 2}};
    item->m_MissionsData.clear();
    for (const auto& [request, stock, cargo] : list) {
        auto m = std::make_shared<DM_mission>();
        m->ProgressRequest = request;
        m->ProgressCount = stock;
        m->idCargo = cargo;
        // The start station only serves as a tag here: it holds the entry's place in the original
        // list, so the sorted order can be read back as a list of indices.
        m->StartStantionID = static_cast<int>(item->m_MissionsData.size());
        item->m_MissionsData.push_back(m);
    }
    item->SortMissions();
    std::vector<int> order;
    for (const auto& m : item->m_MissionsData) order.push_back(m->StartStantionID);
    // Entries 0 and 4 request nothing and keep their list order, although 4 has the lower cargo
    // and an empty source. Of the empty sources, 3 and 5 share cargo 2 and stay in list order,
    // ahead of entry 1 with cargo 9. Entry 2 has both a request and stock, so it comes last.
    EXPECT_EQ(order, (std::vector<int>{0, 4, 3, 5, 1, 2}));
}

// ---- In the map scene ----

class MissionsMenuScene : public rt_test::GameFixture {
  protected:
    // The login is scripted before the boot that uses it, and the store is fetched only once the
    // menu is ready. A negative result from StepUntil means the scene did not become ready, and
    // the failure then prints the logged complaints.
    void BootToMap() {
        sdk->ScriptLogin({true, false}, 1);
        Boot();
        ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0) << Complaints();
        store = DataManager::instance;
        store->SkipAllTutorial();
        store->player.Fuel = 150;
        Step(60);
        ClickPath("MenuWindows/General/PlayButton");
        ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0) << Complaints();
        Step(60);
        ClosePortPrompt();
    }
    // A window that is not registered or has no object counts as hidden, so a false result does
    // not prove that the name exists. Only the window's own active flag is read, not those of its
    // parents.
    bool Shown(const std::string& window) {
        WindowItem* w = WindowManager::instance->FindWindow(window);
        return w && w->WindowObject && w->WindowObject->activeSelf();
    }
    DataManager* store = nullptr;
};

TEST_F(MissionsMenuScene, EveryStageIsARowAndTheCurrentOnesMissionLeadsToTheBargeChoice) {
    BootToMap();
    ClickPath("MapWindows/General/StagesButton");
    ASSERT_TRUE(Shown("MissionsMenu"));
    MissionsMenu* menu = MissionsMenu::Instance;
    ASSERT_NE(menu, nullptr);
    const std::size_t L = store->getStantion(16)->levels.size();
    // With five levels, for example, the menu starts with four rows.
    ASSERT_EQ(menu->m_Stages.size(), L - 1) << "the last stage gets its row once it is current";
    StageItem* first = menu->m_Stages[0].get();
    EXPECT_TRUE(first->IsCurrent());
    EXPECT_TRUE(first->m_IsOpen);
    ASSERT_FALSE(first->GetMissions().empty());
    // This is a copy of the mission data, so the checks below do not depend on the row any more.
    const DM_mission logs = *first->GetMissions().front()->GetMissionData();
    EXPECT_EQ(logs.idCargo, 1);
    EXPECT_EQ(logs.StartStantionID, 1);
    EXPECT_EQ(logs.EndStantionID, 16);
    EXPECT_EQ(logs.ProgressRequest, 6);

    // A later stage makes its missions when it is first expanded, with the full request.
    StageItem* second = menu->m_Stages[1].get();
    EXPECT_FALSE(second->m_IsOpen);
    EXPECT_TRUE(second->GetMissions().empty());
    ClickPath("MapWindows/MissionsMenu/Scroll/Content/Stage_1/Header");
    EXPECT_TRUE(second->m_IsOpen);
    ASSERT_FALSE(second->GetMissions().empty());
    for (const auto& row : second->GetMissions()) {
        EXPECT_EQ(row->GetMissionData()->ProgressRequest, row->GetMissionData()->DefaultRequest);
        EXPECT_TRUE(row->m_ButtonObjects[0]->activeSelf()) << "a later stage's row";
    }

    // Mission_0 is the front mission checked above, so the player's mission must carry the same
    // cargo 1 to station 16, and the track must begin at station 1.
    ClickPath(
        "MapWindows/MissionsMenu/Scroll/Content/Stage_0/Body/List/Missions/Mission_0/Active/StartButton");
    ASSERT_TRUE(Shown("Platforms"));
    EXPECT_EQ(store->player.mission.idCargo, 1);
    EXPECT_EQ(store->player.mission.EndStantionID, 16);
    EXPECT_GT(store->player.mission.Distance, 0);
    ASSERT_GE(store->player.Track.Parts.size(), 2u);
    EXPECT_EQ(store->player.Track.Parts.front().id_start, 1);
    EXPECT_EQ(Complaints(engine::LogLevel::Error), "");
}

TEST_F(MissionsMenuScene, ASourceWithNoStockSendsToItsStationAndTheMenuComesBack) {
    BootToMap();
    // The stock is emptied before the menu opens, so the row is built for a source with nothing to
    // load and offers the way to the station in place of the start button.
    store->getStantion(1)->Inventory.clear();  // the timber mill has no logs left
    ClickPath("MapWindows/General/StagesButton");
    ASSERT_TRUE(Shown("MissionsMenu"));
    MissionItem* row = MissionsMenu::Instance->m_Stages[0]->GetMissions().front().get();
    ASSERT_EQ(row->GetMissionData()->StartStantionID, 1);
    EXPECT_FALSE(row->m_StartButton->gameObject()->activeSelf());
    ASSERT_TRUE(row->m_StationButton->gameObject()->activeSelf());
    ClickPath(
        "MapWindows/MissionsMenu/Scroll/Content/Stage_0/Body/List/Missions/Mission_0/Active/StationButton");
    Seconds(0.2f);
    ASSERT_TRUE(Shown("Inventory")) << "the timber mill's window";
    EXPECT_EQ(Map_stantions_controller::instance->selected_stantion->id_data, 1);
    // The mission's cargo travels along with the station, so the window knows what to select.
    EXPECT_EQ(Map_stantions_controller::instance->willSelectCargo, 1);
    ClickPath("MapWindows/Inventory/CloseButton");
    Step(30);
    EXPECT_TRUE(Shown("MissionsMenu")) << "back to the menu";
    EXPECT_FALSE(Shown("Missions")) << "not the missions list";
}

TEST_F(MissionsMenuScene, AStageRowUnfoldsAndFoldsOverTimeAndTheStagesBelowFollow) {
    BootToMap();
    ClickPath("MapWindows/General/StagesButton");
    ASSERT_TRUE(Shown("MissionsMenu"));
    MissionsMenu* menu = MissionsMenu::Instance;
    ASSERT_GE(menu->m_Stages.size(), 3u);
    StageItem* second = menu->m_Stages[1].get();
    auto* secondRt = engine::RectTransform::Find(second->gameObject());
    auto* thirdRt = engine::RectTransform::Find(menu->m_Stages[2]->gameObject());
    // The folded height and the third row's position are the baseline for everything below: the
    // open size is measured from them, and folding must return to them.
    const float folded = secondRt->sizeDelta().y;
    const float thirdY = thirdRt->anchoredPosition().y;
    EXPECT_FALSE(second->m_Body->activeSelf());

    ClickPath("MapWindows/MissionsMenu/Scroll/Content/Stage_1/Header");
    EXPECT_TRUE(second->m_IsOpen) << "open from the tap on";
    ASSERT_FALSE(second->GetMissions().empty());
    EXPECT_TRUE(second->m_Body->activeSelf());
    // Six frames are enough to see movement but not the end of it. A row that jumped to its full
    // height would fail the later check that it is still growing.
    Step(6);
    const float early = secondRt->sizeDelta().y;
    EXPECT_GT(early, folded);
    Seconds(1.0f);
    const float open = secondRt->sizeDelta().y;
    EXPECT_GT(open, early) << "the row grows over time, not at once";
    const auto& rows = second->GetMissions();
    auto* firstRow = engine::RectTransform::Find(rows.front()->gameObject());
    const float step = firstRow->rect().height + 14;
    // With rows 100 high a step is 114, so three missions would add 116 + 342 = 458 to the folded
    // height.
    EXPECT_NEAR(open, folded + 116 + step * static_cast<float>(rows.size()), 0.01f)
        << "header, the cargo line and one step per mission";
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_FLOAT_EQ(engine::RectTransform::Find(rows[i]->gameObject())->anchoredPosition().y,
                        -step * static_cast<float>(i))
            << "missions hang down from the cargo line, in order";
    EXPECT_NEAR(thirdRt->anchoredPosition().y, thirdY - (open - folded), 0.01f)
        << "the next stage moves down";
    // The header's chevron is a picture (a text glyph is drawn unturned) that turns to point up.
    engine::Transform* arrow = second->transform()->Find("Header/Arrow");
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->gameObject()->GetComponent<engine::Image>(), nullptr);
    auto turn = [arrow] {  // degrees away from pointing down
        // The sign and full turns are dropped and the shorter way round is taken, so -180 and 540
        // both read as 180, and 350 reads as 10.
        const float a = std::fmod(std::fabs(arrow->localAngle()), 360.0f);
        return std::min(a, 360.0f - a);
    };
    EXPECT_NEAR(turn(), 180.0f, 0.5f);

    ClickPath("MapWindows/MissionsMenu/Scroll/Content/Stage_1/Header");
    EXPECT_FALSE(second->m_IsOpen);
    Step(6);
    // The body has to stay active until folding ends, or its missions would vanish at the tap
    // while the row was still shrinking.
    EXPECT_TRUE(second->m_Body->activeSelf()) << "still folding";
    EXPECT_LT(secondRt->sizeDelta().y, open);
    Seconds(1.0f);
    EXPECT_FALSE(second->m_Body->activeSelf());
    EXPECT_FLOAT_EQ(secondRt->sizeDelta().y, folded);
    EXPECT_NEAR(thirdRt->anchoredPosition().y, thirdY, 0.01f);
    EXPECT_NEAR(turn(), 0.0f, 0.5f) << "pointing down again";
    EXPECT_EQ(Complaints(engine::LogLevel::Error), "");
}

// Back from a station's window after crafting for a mission, the menu shows that mission at the
// top of its view, whichever stage is current and however far down its stage the row hangs.
TEST_F(MissionsMenuScene, BackFromCraftingTheMenuShowsTheMissionAtTheTop) {
    BootToMap();
    for (int stage : {0, 3}) {
        SCOPED_TRACE(stage);
        ClickPath("MapWindows/General/StagesButton");
        ASSERT_TRUE(Shown("MissionsMenu"));
        MissionsMenu* menu = MissionsMenu::Instance;
        ASSERT_NE(menu, nullptr);
        // The level is changed behind the menu's back, so CreateUI must run afterwards to rebuild
        // the rows around the new current stage.
        store->getStantion(16)->currentLevel = stage;
        menu->CreateUI();
        Step(2);
        StageItem* current = menu->CurrentStage();
        ASSERT_NE(current, nullptr);
        ASSERT_FALSE(current->GetMissions().empty());
        // The last mission hangs furthest down its stage, which makes it the hardest one to bring
        // to the top. The pointer is used again after the return, so reopening the menu has to
        // keep this row object.
        MissionItem* row = current->GetMissions().back().get();
        row->OpenStation();
        Seconds(0.3f);
        ASSERT_FALSE(Shown("MissionsMenu")) << "the station's window is up";
        menu->CargoCrafted();
        // Which window OpenStation brings up depends on the mission's source, so whichever of
        // these is showing gets closed.
        for (const char* w : {"Inventory", "Stages", "FuelStantion"})
            if (Shown(w)) ClickPath(std::string("MapWindows/") + w + "/CloseButton");
        Step(30);
        ASSERT_TRUE(Shown("MissionsMenu")) << "back to the menu";
        engine::Vector3 view[4], mission[4];
        engine::RectTransform::Find(engine::GameObject::Find("MapWindows/MissionsMenu/Scroll"))
            ->GetWorldCorners(view);
        engine::RectTransform::Find(row->gameObject())->GetWorldCorners(mission);
        EXPECT_NEAR(mission[1].y, view[1].y, 1.0f) << "the mission's top edge at the view's top edge";
        // The flag is used up by the return, so one craft moves the view once and the second pass
        // of the loop starts without it.
        EXPECT_FALSE(menu->m_IsCrafted);
        ClickPath("MapWindows/MissionsMenu/CloseButton");
        Step(30);
    }
    EXPECT_EQ(Complaints(engine::LogLevel::Error), "");
}

TEST_F(MissionsMenuScene, TheMenuTemplatesCopyToObjectsThatWriteTheSameData) {
    BootToMap();
    engine::Transform* templates =
        engine::GameObject::Find("MapWindows")->transform()->Find("MissionsMenu/Templates");
    ASSERT_NE(templates, nullptr);
    // Writes an object as data that can be compared. The name is replaced for the duration of the
    // write and then restored, so a copy's different name does not count as a difference.
    auto write = [](engine::GameObject* go, const std::string& name) {
        const std::string own = go->name();
        go->set_name(name);
        engine::LoadContext c;
        c.copyRoot = go;
        engine::Json j = engine::SceneLoader::Write(go, c);
        // References leading outside the written tree are added by address: the copy must point at
        // the very same outside objects as its template, not merely at similar ones.
        for (auto& r : c.externals) j["outside"].push_back(reinterpret_cast<std::uintptr_t>(r.get()));
        go->set_name(own);
        return j;
    };
    for (const char* name : {"Stage", "Record", "Mission"}) {
        SCOPED_TRACE(name);
        engine::Transform* t = templates->Find(name);
        ASSERT_NE(t, nullptr);
        engine::GameObject* copy = engine::Instantiate(t->gameObject(), templates);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(write(t->gameObject(), name), write(copy, name));
        engine::Object::Destroy(copy);
    }
}

}  // namespace
}  // namespace maptest
