// The river map as a player meets it: boot into the menu, change to the map, tap stations,
// open the missions list, pick a mission (through the low-fuel prompt) and a barge, and reach
// the loading yard with the mission and its voyage track written into the player record.
#include <gtest/gtest.h>

#include <map>

#include "core/DataManager.h"
#include "map/MapStantionProgressBar.h"
#include "map/Map_river.h"
#include "map/Map_rivers_drawer.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "map/Mission_generator.h"
#include "map/Platform_item.h"
#include "map/Platform_selector.h"
#include "map/StantionWindow.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "progression/SelectShip.h"
#include "progression/ShipList_Item.h"
#include "support/GameBootRig.h"
#include "ui/StageInfo.h"
#include "ui/WindowManager.h"

namespace maptest {
namespace {

using namespace rivertow;

class MapFlow : public rt_test::GameFixture {
  protected:
    // Boots into the menu with a player past the tutorial and presses the menu's play button.
    void BootToMenu(float fuel) {
        // The loading yard is tested on its own; here it only has to arrive, so a bare
        // stand-in keeps this flow about the map's hand-over.
        data.WriteScene("CargoLoad", R"({"objects": [
            {"name": "SceneConteiner", "components": [{"type": "SceneConteiner"}]},
            {"name": "YardStandIn"},
            {"name": "AwakeList", "components": [{"type": "AwakeList", "Delay": 0.1, "onAwakeDelayed": []}]}]})");
        sdk->ScriptLogin({true, false}, 1);
        Boot();
        ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0);
        store = DataManager::instance;
        ASSERT_NE(store, nullptr);
        store->SkipAllTutorial();
        store->player.Fuel = fuel;
        Step(60);  // the menu's start-up list has run
        engine::Log::ClearCaptured();
    }
    // Presses a menu button that leads to the map, and waits for the map to be up.
    void ToMap(const std::string& button, bool closePortPrompt = true) {
        ClickPath(button);
        ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0);
        Step(30);  // the start-up list has run
        if (closePortPrompt) ClosePortPrompt();
        wm = WindowManager::instance.get();
        ASSERT_NE(wm, nullptr);
        ASSERT_TRUE(wm->isInit);
    }
    void BootToMap(float fuel) {
        BootToMenu(fuel);
        if (HasFatalFailure()) return;
        ToMap("MenuWindows/General/PlayButton");
    }
    // No fuel run can start today, so the map does not open the port by itself.
    void NoFuelRunToday() {
        store->player.CountStartFuel = 0;
        store->player.LastDayForReset = DateTime::Now().Day();
        store->player.LastTimeOfReset = DateTime::Now().AddDays(1);
    }
    bool Shown(const std::string& window) {
        WindowItem* w = wm->FindWindow(window);
        return w && w->WindowObject && w->WindowObject->activeSelf();
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

    DataManager* store = nullptr;
    WindowManager* wm = nullptr;
};

TEST_F(MapFlow, TheMapShowsEveryStationOfTheDataWithItsRiversAndNoComplaints) {
    BootToMap(150);
    for (const auto& line : engine::Log::Captured())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << "the map's data logs: " << line.text;
    auto* ctrl = Map_stantions_controller::instance;
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->Stantions.size(), store->stantions.size());
    for (const auto& rec : store->stantions) {
        Map_stantion* st = ctrl->getStantion(rec.id);
        ASSERT_NE(st, nullptr) << "station " << rec.id;
        EXPECT_EQ(st->dm_stantion, &rec);
        EXPECT_FALSE(st->connections.empty()) << "station " << rec.id << " is joined to no river";
        // The picture of the current level is the one shown, and the pips follow it.
        ASSERT_LT(static_cast<size_t>(st->currentLevel), st->Levels.size());
        for (size_t i = 0; i < st->Levels.size(); ++i)
            EXPECT_EQ(st->Levels[i]->activeSelf(), static_cast<int>(i) == st->currentLevel) << rec.id;
        EXPECT_TRUE(st->thisCanvas->gameObject()->activeInHierarchy());
        EXPECT_EQ(st->NameText->text(), rec.getName());
    }
    EXPECT_EQ(ctrl->getStantion(16)->Levels.size(), store->getStantion(16)->levels.size());
    // The power station carries its stage number.
    auto* stage = engine::GameObject::Find("Stantions/St_16/StageNumber")->GetComponent<StageInfo>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->StageMapText->text(),
              std::to_string(store->getStantion(store->id_stantion_aes)->GetConvertedCurLevel() + 1));
    // Rivers are drawn as curves, and a river between two regions shows its lock.
    auto* drawer = Map_rivers_drawer::Instance;
    ASSERT_NE(drawer, nullptr);
    for (Map_river* r : drawer->Rivers) {
        ASSERT_NE(r, nullptr);
        EXPECT_GT(r->line->positionCount(), static_cast<int>(r->points.size()));
        const bool crossesRegions = r->Start->region != r->Finish->region;
        EXPECT_EQ(r->HasSwitchPoint(), crossesRegions) << r->gameObject()->name();
        if (r->LockMarker) {
            EXPECT_TRUE(r->LockMarker->activeSelf());
        }
    }
}

// The map in each shipped language: the names, and every label of its windows, are the
// language's own, so each must fit and stay clear on its own.
class MapInLanguage : public MapFlow, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        MapFlow::SetUp();
        ASSERT_TRUE(engine::Localization::Load(data.dir()));
        ASSERT_TRUE(engine::Localization::SetLanguage(GetParam()));
        BootToMap(150);
        if (HasFatalFailure()) return;
        ASSERT_EQ(engine::Localization::CurrentLanguage(), GetParam());
        Step(2);  // the level pips and plates are laid out
    }
    void TearDown() override {
        engine::Localization::Clear();
        MapFlow::TearDown();
    }
    static engine::Bounds WorldBox(const engine::RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        engine::Bounds b;
        b.SetMinMax({c[0].x, c[0].y, -1}, {c[2].x, c[2].y, 1});
        return b;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && a.xMax() > b.xMin() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
    }
    // Every non-empty text under the object at `path` fits its box.
    static void ExpectTextsFit(const std::string& path, const std::string& what) {
        engine::GameObject* window = engine::GameObject::Find(path);
        ASSERT_NE(window, nullptr) << what;
        int texts = 0;
        for (engine::Text* t : window->GetComponentsInChildren<engine::Text>()) {
            if (t->text().empty()) continue;
            ++texts;
            EXPECT_FALSE(t->isTextOverflowing())
                << what << ": \"" << t->text() << "\" spills out of " << t->gameObject()->path();
        }
        EXPECT_GT(texts, 5) << what << " shows its labels";
    }
};

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, MapInLanguage, ::testing::Values("en", "ru"));

// A lock mark sits on its river near a station; drawn over the station's name (its plate) or
// level pips it hides what a player reads there.
TEST_P(MapInLanguage, NoLockMarkCoversAStationsNameOrLevel) {
    std::vector<std::pair<std::string, engine::Bounds>> read;  // what must stay uncovered
    for (Map_stantion* st : Map_stantions_controller::instance->Stantions) {
        ASSERT_NE(st->NameText, nullptr);
        ASSERT_FALSE(st->NameText->text().empty());
        ASSERT_TRUE(st->NamePlate);
        read.push_back({st->NameText->text(), WorldBox(st->NamePlate.get())});
        for (auto* pip : st->m_ProgressBar->GetComponentsInChildren<engine::Image>())
            read.push_back({st->NameText->text() + "'s level pip", WorldBox(pip->rectTransform())});
    }
    int marks = 0;
    for (Map_river* r : Map_rivers_drawer::Instance->Rivers) {
        if (!r->LockMarker || !r->LockMarker->activeInHierarchy()) continue;
        for (auto* sprite : r->LockMarker->GetComponentsInChildren<engine::SpriteRenderer>()) {
            const engine::Rect m = sprite->bounds();
            engine::Bounds mark;
            mark.SetMinMax({m.xMin(), m.yMin(), -1}, {m.xMax(), m.yMax(), 1});
            ++marks;
            for (const auto& [what, b] : read)
                EXPECT_FALSE(mark.Intersects(b)) << r->gameObject()->name() << "'s lock covers " << what;
        }
    }
    EXPECT_GT(marks, 0) << "the map shows its locks";
}

// Each station's name sits on its plate, so a river under it never runs through the letters, and
// the plate sits clear of the map's buttons and of the other names: a long name widens its plate,
// or wraps and grows downwards, towards the buttons at the foot of the screen.
TEST_P(MapInLanguage, EveryStationsNameSitsOnItsPlateClearOfTheMapsButtons) {
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto onScreen = [cam](const engine::RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        const engine::Vector3 a = cam->WorldToScreenPoint(c[0]), b = cam->WorldToScreenPoint(c[2]);
        return engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    std::vector<std::pair<std::string, engine::Rect>> buttons;
    for (const char* b :
         {"MenuButton", "MissionsButton", "StagesButton", "RentsButton", "StageNeeds", "Title"})
        if (auto* go = engine::GameObject::Find(std::string("MapWindows/General/") + b))
            buttons.push_back({b, go->GetComponent<engine::RectTransform>()->screenRect()});
    ASSERT_GE(buttons.size(), 3u);
    std::vector<std::pair<std::string, engine::Rect>> plates;  // the names met so far
    for (Map_stantion* st : Map_stantions_controller::instance->Stantions) {
        const std::string name = st->NameText->text();
        ASSERT_FALSE(name.empty());
        ASSERT_TRUE(st->NamePlate) << name;
        ASSERT_TRUE(st->NamePlate->gameObject()->activeInHierarchy()) << name;
        EXPECT_LT(st->NamePlate->transform()->GetSiblingIndex(), st->NameText->transform()->GetSiblingIndex())
            << name << "'s plate is drawn behind it";
        // The laid-out text: its lines' width, centred, from the top of its rect down.
        engine::RectTransform* rt = st->NameText->rectTransform();
        const engine::Vector2 size = st->NameText->GetPreferredValues(rt->rect().width);
        const engine::Rect plate = st->NamePlate->rect();
        const engine::Vector2 at = rt->anchoredPosition(), plateAt = st->NamePlate->anchoredPosition();
        EXPECT_LE(plateAt.x - plate.width / 2, at.x - size.x / 2) << name;
        EXPECT_GE(plateAt.x + plate.width / 2, at.x + size.x / 2) << name;
        EXPECT_GE(plateAt.y, at.y) << name;
        EXPECT_LE(plateAt.y - plate.height, at.y - size.y) << name;
        const engine::Rect shown = onScreen(st->NamePlate.get());
        for (const auto& [what, b] : buttons)
            EXPECT_FALSE(Overlap(shown, b)) << name << " runs under " << what;
        for (const auto& [other, b] : plates)
            EXPECT_FALSE(Overlap(shown, b)) << name << " runs into " << other;
        plates.push_back({name, shown});
    }
}

// A label that wraps past its box spills over its button or the row below: every text the
// station window (of a works and of the fuel port) and the barge choice show fits its box.
TEST_P(MapInLanguage, EveryTextOfTheStationWindowAndTheBargeChoiceFitsItsBox) {
    for (int id : {4, 3}) {
        ClickPath("Stantions/St_" + std::to_string(id) + "/Canvas/Button");
        Seconds(1);  // opened and laid out
        ExpectTextsFit("MapWindows/Inventory", "station " + std::to_string(id));
        ClickPath("MapWindows/Inventory/CloseButton");
    }
    ClickPath("MapWindows/General/MissionsButton");
    ClickPath("MapWindows/Missions/List/Mission_0/StartButton");
    ASSERT_TRUE(Shown("Platforms"));
    Seconds(1);
    ExpectTextsFit("MapWindows/Platforms", "the barge choice");
    // Each barge's level reads with the language's own unit.
    const std::string unit = GetParam() == std::string("ru") ? " ур" : " lvl";
    int rows = 0;
    for (auto* row :
         engine::GameObject::Find("MapWindows/Platforms")->GetComponentsInChildren<Platform_item>()) {
        ASSERT_TRUE(row->level);
        const std::string shown = row->level->text();
        EXPECT_TRUE(shown.size() > unit.size() &&
                    shown.compare(shown.size() - unit.size(), unit.size(), unit) == 0)
            << shown;
        ++rows;
    }
    EXPECT_GT(rows, 0);
}

TEST_F(MapFlow, ATapOpensTheWindowThatSuitsTheStation) {
    BootToMap(150);
    const std::pair<int, const char*> cases[] = {{1, "Inventory"}, {16, "Stages"}, {3, "FuelStantion"}};
    for (const auto& [id, window] : cases) {
        ClickPath("Stantions/St_" + std::to_string(id) + "/Canvas/Button");
        EXPECT_FALSE(Shown(window)) << "opens a moment after the tap";
        Seconds(0.15f);
        EXPECT_TRUE(Shown(window)) << id;
        EXPECT_EQ(Map_stantions_controller::instance->selected_stantion->id_data, id);
        // The fuel port is the station window opened as the port.
        ClickPath(wm->FindWindow(window)->WindowObject->path() + "/CloseButton");
        EXPECT_FALSE(Shown(window));
        EXPECT_TRUE(Shown("General"));
    }
}

TEST_F(MapFlow, TheMenusPromptsPortButtonsOpenTheFuelPortOnTheMap) {
    // The low-energy and the fuel prompt both send the player to the port; on arrival nothing
    // on the map has been tapped yet.
    const std::pair<const char*, const char*> prompts[] = {
        {"EnergyQuest", "MenuWindows/EnergyQuest/PortButton"},
        {"FuelWindow", "MenuWindows/RewardWindows/Fuel/PortButton"}};
    for (const auto& [window, button] : prompts) {
        SCOPED_TRACE(window);
        BootToMenu(150);
        if (HasFatalFailure()) return;
        store->player.Energy = 10;
        NoFuelRunToday();
        WindowManager::instance->openWindow(window, false);
        Step(30);
        ToMap(button, false);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Shown("FuelStantion"));
        StantionWindow* w = StantionWindow::instance;
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->stantion, nullptr);
        EXPECT_EQ(w->stantion->id, store->id_stantion_port);
        EXPECT_TRUE(w->fuelTop->activeSelf()) << "the port layout";
        EXPECT_EQ(Map_stantions_controller::instance->selected_stantion->id_data, store->id_stantion_port);
        EXPECT_TRUE(store->player.OpenWindowInScene.empty());
        for (const auto& line : engine::Log::Captured())
            EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
        TearDown();
        SetUp();
    }
    // The same player going to the map by the play button finds no port open.
    BootToMenu(150);
    if (HasFatalFailure()) return;
    NoFuelRunToday();
    ToMap("MenuWindows/General/PlayButton", false);
    EXPECT_FALSE(Shown("FuelStantion"));
}

TEST_F(MapFlow, ThePortStartsARunAndLevelsUpAndAStationRentsAShipOut) {
    BootToMap(150);
    DM_player& p = store->player;
    p.Silver = 5000;
    const int starts = p.CountStartFuel;
    ClickPath("Stantions/St_3/Canvas/Button");
    Seconds(0.15f);
    ASSERT_TRUE(Shown("FuelStantion"));
    ClickPath("MapWindows/Inventory/FuelTop/PortButtons/Start");
    EXPECT_TRUE(p.StartTimerFuel.IsSet()) << "the generator of the first scene runs the port";
    EXPECT_EQ(p.CountStartFuel, starts - 1);

    ClickPath("MapWindows/Inventory/FuelTop/PortButtons/LevelUp");
    ASSERT_TRUE(Shown("StantionInvest"));
    const int level = store->getStantion(store->id_stantion_port)->currentLevel;
    const int silver = p.Silver;
    ClickPath("MapWindows/Inventory/Invest/PaySilver");
    EXPECT_EQ(store->getStantion(store->id_stantion_port)->currentLevel, level + 1);
    EXPECT_LT(p.Silver, silver);
    ClickPath("MapWindows/Inventory/Invest/Close");
    EXPECT_FALSE(Shown("StantionInvest"));
    ClickPath("MapWindows/Inventory/CloseButton");

    // A second owned ship goes out on rent from the timber mill.
    for (DM_ship& s : store->ships) s.isOpen = true;
    ClickPath("Stantions/St_1/Canvas/Button");
    Seconds(0.15f);
    ASSERT_TRUE(Shown("Inventory"));
    EXPECT_FALSE(Shown("RentList")) << "no rent runs yet";
    ClickPath("MapWindows/Inventory/NormalTop/Rent");
    ASSERT_TRUE(Shown("StantionRent"));
    auto* list = engine::GameObject::Find("MapWindows/Inventory/Rent/Ships")->GetComponent<SelectShip>();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(StepUntil([list] { return list->isDrawn(); }, 600), 0);
    ASSERT_GE(list->_items.size(), 2u);
    ShipList_Item* row = list->_items[1].get();
    ASSERT_NE(row, nullptr);
    ClickPath(row->gameObject()->path());
    ASSERT_NE(store->getShip(row->gameObject()->GetComponent<ShipList_Item>() ? list->getShip()->id : -1),
              nullptr);
    ClickPath("MapWindows/Inventory/Rent/Offer/Start");
    ASSERT_EQ(store->Rents.size(), 1u);
    EXPECT_EQ(store->Rents[0].id_stantion, 1);
    EXPECT_TRUE(store->getShip(store->Rents[0].id_data)->isBusy);
    EXPECT_TRUE(engine::GameObject::Find("MapWindows/Inventory/Rent/Running") != nullptr);

    ClickPath("MapWindows/Inventory/Rent/Close");
    ClickPath("MapWindows/Inventory/CloseButton");
    ClickPath("MapWindows/General/RentsButton");
    ASSERT_TRUE(Shown("RentList"));
    Step();
    EXPECT_NE(engine::GameObject::Find("MapWindows/RentList/Scroll/Content/Row(Clone)"), nullptr);
}

TEST_F(MapFlow, FromTheMissionsListThroughTheBargeChoiceToTheLoadingYard) {
    BootToMap(40);  // low fuel: the first mission press asks first
    ClickPath("MapWindows/General/MissionsButton");
    ASSERT_TRUE(Shown("Missions"));
    auto* gen = Mission_generator::instance;
    ASSERT_NE(gen, nullptr);
    ASSERT_FALSE(gen->Missions.empty());
    // The power station's first stage asks for 6 logs; the timber mill holds them.
    const DM_mission first = *gen->Missions.front();
    EXPECT_EQ(first.StartStantionID, 1);
    EXPECT_EQ(first.EndStantionID, 16);
    EXPECT_EQ(first.idCargo, 1);
    EXPECT_EQ(first.ProgressRequest, 6);
    EXPECT_GT(first.Distance, 0);

    ClickPath("MapWindows/Missions/List/Mission_0/StartButton");
    EXPECT_TRUE(Shown("FuelQuest"));
    EXPECT_FALSE(Shown("Platforms"));
    EXPECT_EQ(store->player.mission.idCargo, -1) << "nothing is chosen yet";
    ClickPath("MapWindows/FuelQuest/ContinueButton");
    EXPECT_FALSE(Shown("FuelQuest"));
    ClickPath("MapWindows/Missions/List/Mission_0/StartButton");
    ASSERT_TRUE(Shown("Platforms"));

    // The track as the scene's rivers give it: one part per station, lengths and lock
    // distances times the track factor, the allowance on the first river.
    auto* ctrl = Map_stantions_controller::instance;
    const DM_track& t = store->player.Track;
    ASSERT_GE(t.Parts.size(), 2u);
    EXPECT_EQ(t.Parts.front().id_start, 1);
    EXPECT_EQ(t.Parts.back().id_start, 16);
    EXPECT_EQ(t.Parts.back().id_finish, -1);
    for (size_t i = 0; i + 1 < t.Parts.size(); ++i) {
        const auto& p = t.Parts[i];
        Map_stantion* a = ctrl->getStantion(p.id_start);
        Map_stantion* b = ctrl->getStantion(p.id_finish);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(t.Parts[i + 1].id_start, p.id_finish);
        Map_river* r = Map_rivers_drawer::Instance->Equal_rivers(a, b);
        ASSERT_NE(r, nullptr);
        const engine::Vector2 d = r->getDistance(a->transform()->position());
        const bool lock = d.y > 0;
        const float allowance = i == 0 && lock ? Map_stantions_controller::kStartAllowance : 0;
        const float lockAllowance = i == 0 && lock ? Map_stantions_controller::kStartAllowanceLock : 0;
        const float k = ctrl->k_distance_stantion;  // the scene's track factor
        EXPECT_NEAR(p.Distance, d.x * k + allowance, 1e-2) << i;
        EXPECT_NEAR(p.ToChangeDistance, d.y * k + lockAllowance, 1e-2) << i;
        EXPECT_EQ(p.RegionType, a->region);
        if (lock) {
            EXPECT_EQ(p.isGatewayToUp,
                      store->getRegion(a->region)->Height < store->getRegion(b->region)->Height);
        }
    }
    const DM_track track = t;
    // The cursor sits on the start; the route is highlighted with its two markers.
    engine::GameObject* cursor = engine::GameObject::Find("Cursor");
    ASSERT_NE(cursor, nullptr);
    EXPECT_NEAR(cursor->transform()->position().x, ctrl->getStantion(1)->transform()->position().x, 1e-4);
    EXPECT_TRUE(engine::GameObject::Find("StartMarker") && engine::GameObject::Find("EndMarker"));

    // Logs go on dry barges: the owned deck barge first, then the heavy one for gold.
    auto* sel = engine::GameObject::Find("MapWindows/Platforms")->GetComponent<Platform_selector>();
    ASSERT_EQ(sel->Items.size(), 2u);
    for (auto& row : sel->Items) {  // the rows' bars show the barge's values, four cells each
        ASSERT_TRUE(row->Stability && row->WeightLoad);
        EXPECT_FLOAT_EQ(row->Stability->Value1, 4 * row->StabilityValue);
        EXPECT_FLOAT_EQ(row->WeightLoad->Value1, 4 * row->WeightLoadValue);
    }
    EXPECT_GT(sel->Items[1]->WeightLoadValue, sel->Items[0]->WeightLoadValue)
        << "the heavy barge loads lighter";
    const int gold = store->player.Gold;
    ClickPath("MapWindows/Platforms/List/Platform_0/FreeButton");
    EXPECT_EQ(store->player.CurrentPlatform, 1);
    EXPECT_EQ(store->player.Gold, gold);
    EXPECT_TRUE(sel->IsLocked());
    ClickPath("MapWindows/Platforms/List/Platform_1/NoFreeContainer/GoldButton");
    EXPECT_EQ(store->player.Gold, gold) << "the window has chosen";
    EXPECT_EQ(store->player.CurrentPlatform, 1);

    EXPECT_FALSE(Loaded("Loading")) << "the yard loads 0.3 s after the choice";
    ASSERT_GE(StepUntil([] { return Loaded("Loading"); }), 0);
    ASSERT_GE(StepUntil([] { return Ready("CargoLoad"); }), 0);
    EXPECT_NE(engine::GameObject::Find("YardStandIn"), nullptr);
    const DM_mission& m = store->player.mission;
    EXPECT_EQ(m.StartStantionID, 1);
    EXPECT_EQ(m.EndStantionID, 16);
    EXPECT_EQ(m.idCargo, 1);
    EXPECT_EQ(m.ProgressRequest, 6);
    EXPECT_FLOAT_EQ(m.Count, store->getStantion(1)->getInventoryCount(1, false));
    ASSERT_EQ(store->player.Track.Parts.size(), track.Parts.size());
    for (size_t i = 0; i < track.Parts.size(); ++i) {
        EXPECT_EQ(store->player.Track.Parts[i].id_start, track.Parts[i].id_start);
        EXPECT_FLOAT_EQ(store->player.Track.Parts[i].Distance, track.Parts[i].Distance);
    }
    EXPECT_EQ(store->player.CurrentScene, "CargoLoad");
}

}  // namespace
}  // namespace maptest
