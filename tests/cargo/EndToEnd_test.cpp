// The whole road a player travels, headless and on the shipped data: the menu's play button,
// the map's missions list and barge choice, the loading yard where the crane's grab carries
// logs onto the barge, GO, the voyage with the throttle held to the arrival, the result
// screen's settlement of station stocks and banks, and the way back to the map.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cargo/CargoItem.h"
#include "cargo/CargoLoadSpawner.h"
#include "cargo/GrapController.h"
#include "cargo/PlatformController.h"
#include "core/HPBarRound.h"
#include "core/Scene_manager.h"
#include "map/Mission_generator.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "simulation/ShipController.h"
#include "support/GameRoadRig.h"
#include "voyage/FinishController.h"

namespace e2e {
namespace {

using namespace rivertow;

// The banks and stocks a settlement changes, read before and after.
struct Ledger {
    int silver = 0, gold = 0, exp = 0;
    float startStock = 0, destStock = 0;
    std::vector<int> boxes;
    static Ledger Read(DataManager& d, const DM_mission& m) {
        Ledger l;
        l.silver = d.player.Silver;
        l.gold = d.player.Gold;
        l.exp = d.player.Expirience;
        l.startStock = d.getStantion(m.StartStantionID)->getInventoryCount(m.idCargo, false);
        l.destStock = d.getStantion(m.EndStantionID)->getInventoryCount(m.idCargo, false);
        for (const auto& b : d.Boxes) l.boxes.push_back(b.CountBox);
        return l;
    }
};

class EndToEnd : public GameRoad {
  protected:
    // Menu → map → first mission → the owned deck barge → the loading yard, as a player taps.
    void ReachYard() {
        sdk->ScriptLogin({true, false}, 1);
        BootSeeded();
        ASSERT_GE(StepUntil([] { return Ready("Menu"); }), 0) << Complaints();
        store = DataManager::instance;
        ASSERT_NE(store, nullptr);
        store->SkipAllTutorial();
        store->player.Fuel = 150;  // enough not to be asked to refuel first
        Step(60);
        ClickPath("MenuWindows/General/PlayButton");
        ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0) << Complaints();
        Step(30);
        ClosePortPrompt();
        ClickPath("MapWindows/General/MissionsButton");
        ASSERT_TRUE(Shown("Missions"));
        ASSERT_NE(Mission_generator::instance, nullptr);
        ASSERT_FALSE(Mission_generator::instance->Missions.empty());
        before = Ledger::Read(*store, *Mission_generator::instance->Missions.front());
        ClickPath("MapWindows/Missions/List/Mission_0/StartButton");
        ASSERT_TRUE(Shown("Platforms")) << "the mission press leads to the barge choice";
        ClickPath("MapWindows/Platforms/List/Platform_0/FreeButton");
        ASSERT_GE(StepUntil([] { return Ready("CargoLoad"); }), 0) << Complaints();
        ASSERT_GE(StepUntil([] { return Manipulator::instance && Manipulator::instance->isInit; }, 600), 0)
            << Complaints();
    }

    // Carries the piece nearest the barge onto it with the grab, steered through the crane's
    // joystick input and worked by the action button; true when the barge counts the piece.
    bool GrabOnePiece(CargoLoadSpawner& yard, PlatformController& barge) {
        Manipulator* crane = Manipulator::instance;
        CargoItem* piece = nullptr;
        for (auto& r : yard._cargos)
            if (r && !r->platformController &&
                (!piece || r->transform()->position().x > piece->transform()->position().x))
                piece = r.get();
        if (!piece) return false;
        engine::Ref<CargoItem> held(piece);
        const auto area = barge.RigidCargoTrigger->bounds();
        const auto p = piece->transform()->position();
        const float top = piece->GenCollider->bounds().max().y;
        if (!DriveHeadTo(p.x, top + 6) || !DriveHeadTo(p.x, top + 0.4f)) return false;
        ClickPath("Canvas/Action");  // close
        Step(80);
        if (!crane->currentHead()->isCargo()) {
            ClickPath("Canvas/Action");
            Step(120);
            return false;
        }
        const bool carried = DriveHeadTo(p.x, top + 5) && DriveHeadTo(area.center.x, top + 5) &&
                             DriveHeadTo(area.center.x, area.max().y + 0.6f);
        ClickPath("Canvas/Action");  // open
        const bool counted =
            carried && StepUntil([&] { return held && held->platformController.get() == &barge; }, 300) >= 0;
        Step(120);  // the crane is free again 2 s after the open
        return counted;
    }

    Ledger before;
};

TEST_F(EndToEnd, MenuMapYardVoyageResultAndBackToTheMap) {
    ReachYard();
    if (HasFatalFailure()) return;
    const DM_mission mission = store->player.mission;
    const DM_cargo* cargo = store->getCargo(mission.idCargo);
    ASSERT_NE(cargo, nullptr);
    ASSERT_EQ(cargo->PhysicType, DM_cargo::TypePhysic::Rigid) << "the first mission carries solid pieces";
    // The map wrote the whole real route (two rivers, each with its lock) as the voyage's track.
    ASSERT_EQ(store->player.Track.Parts.size(), 3u);
    EXPECT_NEAR(store->player.Track.getAllDistance(), mission.Distance * 1000, 1);

    // ---- The yard: the grab carries pieces onto the barge.
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    ASSERT_NE(yard, nullptr);
    ASSERT_TRUE(yard->isInit);
    PlatformController* barge = yard->_platformController.get();
    ASSERT_NE(barge, nullptr);
    ASSERT_NE(dynamic_cast<GrapController*>(Manipulator::instance->currentHead()), nullptr);
    ASSERT_GE(StepUntil([&] { return yard->liveCargoCount() > 0; }, 300), 0);
    Step(100);  // the pieces settle on the quay
    EXPECT_FALSE(yard->GObutton->interactable()) << "nothing on the barge yet";
    int grabbed = 0;
    for (int tries = 0; tries < 3 && grabbed < 2; ++tries)
        if (GrabOnePiece(*yard, *barge)) ++grabbed;
    EXPECT_GT(grabbed, 0) << "the grab could not put a piece on the barge";
    if (barge->Cargos.empty()) yard->CargoPlaceAds();
    ASSERT_FALSE(barge->Cargos.empty());
    Step(60);
    ASSERT_TRUE(yard->GObutton->interactable());
    const std::size_t loaded = barge->Cargos.size();
    // What the barge counts lies on it, each piece once (a grab may close on two logs at once).
    EXPECT_GE(loaded, static_cast<std::size_t>(grabbed));
    const auto deck = barge->RigidCargoTrigger->bounds();
    for (std::size_t i = 0; i < loaded; ++i) {
        ASSERT_TRUE(barge->Cargos[i]);
        const auto at = barge->Cargos[i]->transform()->position();
        EXPECT_TRUE(at.x >= deck.min().x && at.x <= deck.max().x) << barge->Cargos[i]->gameObject()->name();
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(barge->Cargos[i].get(), barge->Cargos[j].get());
    }

    // The first route is about a kilometre: the fuel the player has is enough for it.
    ClickPath("Canvas/GO");
    EXPECT_FLOAT_EQ(store->player.mission.Count, static_cast<float>(loaded));
    EXPECT_EQ(store->player.Cargos.size(), loaded);
    for (const auto& rec : store->player.Cargos) EXPECT_EQ(rec.idCargo, mission.idCargo);
    ASSERT_GE(StepUntil([] { return Ready("Gameplay"); }, 3000), 0) << Complaints();

    // ---- The voyage: the throttle held open until the finish reports.
    ShipController* tug = nullptr;
    FinishController* fc = nullptr;
    int frames = 0;
    for (; frames < 60 * 1800; ++frames) {
        Step();
        if (!tug) tug = engine::FindObjectOfType<ShipController>();
        if (tug && tug->isInit) {
            // Throttle held; the cooling lever worked as a player watches the gauge: open
            // above the middle of the engine's band, shut below it.
            tug->set_UIPower(1);
            const float mid = 0.5f * (tug->minTemp + tug->maxTemp);
            tug->SetCoolingSystem(tug->Temperature() > mid ? 1.0f : 0.0f);
            // The route passes a river lock: while it holds the tug, its buttons are tapped.
            if (!tug->ManualControll() && frames % 120 == 0)
                for (const char* b : {"GateOpen", "WaterUp", "WaterDown"}) {
                    const std::string path = std::string("Hud/HudCanvas/ControlPanel/LockButtons/") + b;
                    if (engine::GameObject* go = engine::GameObject::Find(path);
                        go && go->activeInHierarchy())
                        ClickPath(path);
                }
        }
        fc = FinishController::instance.get();
        if (fc && fc->isOpen) break;
    }
    ASSERT_NE(tug, nullptr) << "no tug spawned";
    ASSERT_NE(fc, nullptr) << "no finish placed";
    ASSERT_TRUE(fc->isOpen) << "no result after " << frames << " frames; tug at " << tug->GeneralX();
    ASSERT_EQ(fc->lastResultCode, 0) << "the voyage failed at x " << tug->GeneralX() << " health "
                                     << tug->Heals() << " fuel " << tug->Fuel();
    Step(5);  // the settlement runs once the tug is known
    EXPECT_EQ(fc->finish_type, FinishController::FinishType::win);
    EXPECT_EQ(Complaints(engine::LogLevel::Error), "") << "the road logged errors";

    // ---- The settlement, worked out from the data and the pieces as they arrived: silver is
    // the cargo's rate times the pieces' summed health (whole percents), experience the
    // mission's distance times the rate per km, gold the fixed arrival bonus, and every piece
    // still whole moves from the start station's stock to the destination's.
    auto* arrived = engine::SceneRegistry::Of(nullptr).FindAs<IPlatform, PlatformController>();
    ASSERT_NE(arrived, nullptr);
    double S = 0;
    int N = 0;
    for (auto& piece : arrived->Cargos) {
        if (!piece) continue;
        const float hp = piece->hpBar ? piece->hpBar->Heals() : 100;
        S += std::nearbyint(hp);
        if (hp > 0) ++N;
    }
    S /= 100;
    EXPECT_GT(N, 0);
    EXPECT_LE(static_cast<std::size_t>(N), loaded);
    const int silver = static_cast<int>(std::floor(cargo->SilverOnKM * S));
    const int exp = static_cast<int>(mission.Distance * fc->ExpPerKm);
    const Ledger after = Ledger::Read(*store, mission);
    EXPECT_EQ(fc->SilverReward, silver);
    EXPECT_EQ(fc->DeliveredUnits, N);
    EXPECT_EQ(after.silver - before.silver, silver);
    EXPECT_EQ(after.gold - before.gold, 10);
    EXPECT_EQ(after.exp - before.exp, exp);
    EXPECT_FLOAT_EQ(after.destStock - before.destStock, static_cast<float>(N));
    EXPECT_FLOAT_EQ(before.startStock - after.startStock, static_cast<float>(N));
    EXPECT_FLOAT_EQ(store->player.Fuel, tug->Fuel()) << "the tank left is kept";
    // A new player's captain has no skills and no flag is active: no bonus on top.
    EXPECT_EQ(fc->ADDSilverReward, 0);
    EXPECT_EQ(fc->AddGoldReward, 0);
    EXPECT_EQ(fc->ADDExperience, 0);
    // The panel shows the same sums.
    engine::GameObject* panel = engine::GameObject::Find("ResultScreen/GenPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    ASSERT_TRUE(fc->RewardSilver && fc->GoldRewardText && fc->ExpCapitan);
    EXPECT_EQ(fc->RewardSilver->text(), std::to_string(silver));
    EXPECT_EQ(fc->GoldRewardText->text(), "10");
    EXPECT_EQ(fc->ExpCapitan->text(), std::to_string(exp));
    // A paying arrival drops one box of the first three kinds.
    ASSERT_GE(fc->lastBoxIndex, 0);
    ASSERT_LT(static_cast<std::size_t>(fc->lastBoxIndex), before.boxes.size());
    for (std::size_t i = 0; i < before.boxes.size(); ++i)
        EXPECT_EQ(after.boxes[i] - before.boxes[i], static_cast<int>(i) == fc->lastBoxIndex ? 1 : 0) << i;

    // ---- Back to the map through the result screen's button.
    const int missions = store->Tutorial.CountMissionComplited;
    ClickPath("ResultScreen/GenPanel/GoMapButton");
    ASSERT_GE(StepUntil([] { return Ready("Map"); }), 0) << Complaints();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Map");
    EXPECT_EQ(store->Tutorial.CountMissionComplited, missions + 1);
    EXPECT_EQ(store->player.LevelEnd, store->player.LevelStart);
    const Ledger onMap = Ledger::Read(*store, mission);
    EXPECT_EQ(onMap.silver, after.silver) << "leaving pays nothing more";
    EXPECT_EQ(onMap.gold, after.gold);
    EXPECT_FLOAT_EQ(onMap.destStock, after.destStock);
}

}  // namespace
}  // namespace e2e
