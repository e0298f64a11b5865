// The loading scene as a player meets it: the real scene and data, a prepared mission of logs,
// the crane driven through its joystick and action inputs, and GO.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "cargo/CargoItem.h"
#include "cargo/CargoLoadSpawner.h"
#include "cargo/GrabFeedback.h"
#include "cargo/GrapController.h"
#include "cargo/HookController.h"
#include "cargo/Manipulator.h"
#include "cargo/ManipulatorCart.h"
#include "cargo/PlatformController.h"
#include "core/DataManager.h"
#include "core/GyroscopeIndicator.h"
#include "core/Scene_manager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "simulation/WaterPhysic.h"
#include "simulation/WaveGenerator.h"
#include "support/YardSceneRig.h"
#include "ui/InternetProblemsPopUp.h"

namespace {

using rivertow::CargoLoadSpawner;
using rivertow::Manipulator;

constexpr int kLogs = 1;

class CargoLoadSceneTest : public YardSceneTest {
  protected:
    CargoLoadSceneTest() : YardSceneTest(77, "yard-scene") {}
    void SetUp() override {
        YardSceneTest::SetUp();
        Mission(kLogs, 12.0f, 1, 6);  // barge 1: the deck barge
    }
    // Drives the head towards (x, y) through the joystick input, as a player's thumb would.
    bool DriveHeadTo(float x, float y, int maxFrames = 900) {
        return YardSceneTest::DriveHeadTo(x, y, {}, maxFrames);
    }
    // Opens the yard once with each barge of the fleet as the player's and runs `check` there.
    void ForEveryBargeInTheYard(const std::function<void()>& check) {
        std::vector<int> fleet;
        for (const auto& p : dm->platforms) fleet.push_back(p.id);
        ASSERT_FALSE(fleet.empty());
        for (std::size_t i = 0; i < fleet.size(); ++i) {
            if (i > 0) {
                TearDown();
                SetUp();
            }
            dm->player.CurrentPlatform = fleet[i];
            SCOPED_TRACE(dm->getPlatform(fleet[i])->prefab);
            LoadYard();
            check();
        }
    }
};

TEST_F(CargoLoadSceneTest, GrabCarriesAPieceToTheBargeAndGoStoresTheLoad) {
    LoadYard();
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    ASSERT_NE(yard, nullptr);
    ASSERT_TRUE(yard->isInit);
    rivertow::PlatformController* barge = yard->_platformController.get();
    ASSERT_NE(barge, nullptr);
    Manipulator* crane = Manipulator::instance;
    ASSERT_NE(dynamic_cast<rivertow::GrapController*>(crane->currentHead()), nullptr);
    ASSERT_TRUE(StepUntil([&] { return yard->liveCargoCount() == 6; }, 200));
    Step(100);  // the pieces settle on the quay
    for (const auto& l : engine::Log::Captured()) EXPECT_LT(l.level, engine::LogLevel::Error) << l.text;
    EXPECT_FALSE(yard->GObutton->interactable());
    EXPECT_EQ(yard->NameCargo->text(), dm->getCargo(kLogs)->getName());
    const std::string unit = dm->getPrefix(dm->getCargo(kLogs)->Prefix);
    EXPECT_EQ(yard->SkladCountCargo->text(), "12" + unit);

    // The piece nearest the barge, taken from above with the grab.
    const auto bargeArea = barge->RigidCargoTrigger->bounds();
    rivertow::CargoItem* piece = nullptr;
    for (auto& r : yard->_cargos)
        if (r && (!piece || r->transform()->position().x > piece->transform()->position().x)) piece = r.get();
    ASSERT_NE(piece, nullptr);
    engine::Ref<rivertow::CargoItem> held(piece);
    const auto p = piece->transform()->position();
    const float top = piece->GenCollider->bounds().max().y;
    ASSERT_TRUE(DriveHeadTo(p.x, top + 6));
    ASSERT_TRUE(DriveHeadTo(p.x, top + 0.4f));
    crane->setAction();  // close
    EXPECT_TRUE(yard->isManipulatorAlreadyUsed);
    Step(40);
    ASSERT_TRUE(crane->currentHead()->isCargo());
    EXPECT_TRUE(piece->gameObject()->CompareTag("CargoItemGrapped"));
    Step(40);
    EXPECT_TRUE(yard->isManipulatorAlreadyUsed);  // 1 s after the close, holding a piece

    // Over the barge's cargo area and down; opening lets the piece go into the area.
    ASSERT_TRUE(DriveHeadTo(p.x, top + 5));
    ASSERT_TRUE(DriveHeadTo(bargeArea.center.x, top + 5));
    ASSERT_TRUE(DriveHeadTo(bargeArea.center.x, bargeArea.max().y + 0.6f));
    // Held by the handler itself: the barge may still report while the engine shuts down.
    auto changes = std::make_shared<std::vector<float>>();
    barge->onCargoChange.Add([changes](float v) { changes->push_back(v); });
    crane->setAction();  // open
    ASSERT_TRUE(StepUntil([&] { return held && held->platformController.get() == barge; }, 300));
    EXPECT_TRUE(held->gameObject()->CompareTag("CargoItem"));
    EXPECT_TRUE(crane->currentHead()->IsEmpty());
    Step(110);
    EXPECT_FALSE(yard->isManipulatorAlreadyUsed);  // free 2 s after the open

    // The piece comes to rest on the deck and the barge counts it.
    ASSERT_TRUE(StepUntil([&] { return held && barge->Cargos.size() == 1; }, 400)) << Errors();
    ASSERT_TRUE(held);
    EXPECT_EQ(barge->Cargos[0].get(), held.get());
    EXPECT_FLOAT_EQ(barge->getCargoCount(), 1);
    EXPECT_FLOAT_EQ(barge->getCargoWeigth(), held->mass);
    ASSERT_FALSE(changes->empty());
    EXPECT_FLOAT_EQ(changes->back(), 1);
    Step(250);  // and stays there
    ASSERT_TRUE(held);
    EXPECT_EQ(barge->Cargos.size(), 1u);
    EXPECT_TRUE(held->isOnPlatform);
    EXPECT_FALSE(held->broken);
    const auto deck = barge->Collider.front()->bounds();
    const auto rest = held->GenCollider->bounds();
    EXPECT_NEAR(rest.min().y, deck.max().y, 0.15f) << "the piece lies on the deck";
    EXPECT_GT(rest.min().x, deck.min().x);
    EXPECT_LT(rest.max().x, deck.max().x);
    EXPECT_GT(rest.min().y, yard->Water->waterPhysic->SurfaceHeight(rest.center.x)) << "out of the water";
    EXPECT_TRUE(barge->RigidCargoTrigger->bounds().Contains(rest.center)) << "inside the cargo area";

    // GO stores exactly what the barge holds and requests the voyage.
    const auto onBarge = barge->Cargos.size();
    const float count = barge->getCargoCount();
    yard->SaveCargo();
    EXPECT_TRUE(yard->isStartExecute);
    EXPECT_FLOAT_EQ(dm->player.mission.Count, count);
    EXPECT_EQ(dm->player.Cargos.size(), onBarge);
    for (const auto& rec : dm->player.Cargos) EXPECT_EQ(rec.idCargo, kLogs);
    EXPECT_EQ(dm->player.PlatformIsOverWeigth, barge->getCargoWeigth() > barge->LoadCapacity);
    EXPECT_EQ(dm->player.CurrentScene, "Gameplay");
}

}  // namespace

namespace {

TEST_F(CargoLoadSceneTest, HookLiftsABrickPiece) {
    constexpr int kBricks = 4;
    station->Inventory.clear();
    station->Inventory.emplace_back(kBricks, 12.0f);
    dm->player.mission.idCargo = kBricks;
    dm->player.mission.Count = 3;
    LoadYard();
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    Manipulator* crane = Manipulator::instance;
    auto* hook = dynamic_cast<rivertow::HookController*>(crane->currentHead());
    ASSERT_NE(hook, nullptr);
    ASSERT_TRUE(StepUntil([&] { return yard->liveCargoCount() == 3; }, 200));
    Step(100);
    rivertow::CargoItem* piece = yard->_cargos.front().get();
    ASSERT_NE(piece, nullptr);
    const auto p = piece->transform()->position();
    const float top = piece->GenCollider->bounds().max().y;
    ASSERT_TRUE(DriveHeadTo(p.x, top + 3));
    Step(150);  // the hook stops swinging
    ASSERT_TRUE(DriveHeadTo(p.x, top + 3));
    // Lower on the rope until the hook touches the piece.
    ASSERT_TRUE(StepUntil(
        [&] {
            crane->setDirection({0, -0.5f});
            return hook->isSuitablePlace;
        },
        600));
    crane->setDirection({0, 0});
    crane->setAction();  // hook on
    ASSERT_FALSE(hook->isOpen());
    ASSERT_TRUE(hook->DJoint1 && hook->DJoint2);
    piece = hook->_cargoItem.get();  // the piece the hook touched (it may be a neighbour)
    ASSERT_NE(piece, nullptr);
    const float startY = piece->transform()->position().y;
    EXPECT_TRUE(piece->gameObject()->CompareTag("CargoItemGrapped"));
    // Up: the piece leaves the quay on its two ropes.
    for (int i = 0; i < 150; ++i) {
        crane->setDirection({0, 1});
        Step();
    }
    crane->setDirection({0, 0});
    EXPECT_GT(piece->transform()->position().y, startY + 1);
    crane->setAction();  // let go
    EXPECT_TRUE(hook->isOpen());
    EXPECT_FALSE(hook->isCargo());
}

}  // namespace

namespace {

TEST_F(CargoLoadSceneTest, EveryCargoKindGetsItsHead) {
    struct Case {
        int cargo;
        rivertow::DM_cargo::TypeManipulator head;
    };
    const Case cases[] = {{2, rivertow::DM_cargo::TypeManipulator::Ladle},
                          {9, rivertow::DM_cargo::TypeManipulator::Tube},
                          {8, rivertow::DM_cargo::TypeManipulator::Crane}};
    for (const auto& c : cases) {
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        station->Inventory.clear();
        station->Inventory.emplace_back(c.cargo, 12.0f);
        dm->player.mission.idCargo = c.cargo;
        dm->player.mission.Count = 4;
        LoadYard();
        Manipulator* crane = Manipulator::instance;
        ASSERT_NE(crane->currentHead(), nullptr) << c.cargo;
        EXPECT_EQ(crane->currentHead()->type(), c.head) << c.cargo;
        int active = 0;
        for (auto& h : crane->Manipulators) active += h && h->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, 1) << c.cargo;
        Step(100);
        // A cargo model the data names but the tree lacks is reported once, not every frame.
        int errors = 0;
        for (const auto& l : engine::Log::Captured()) errors += l.level >= engine::LogLevel::Error ? 1 : 0;
        EXPECT_LE(errors, 2) << c.cargo;
    }
}

}  // namespace

namespace {

// Every barge of the fleet, in the yard's water: the cargo area rides on the hull, and the
// deck stays clear of the water empty and under its full design load.
TEST_F(CargoLoadSceneTest, EveryBargeFloatsWithItsDeckAboveTheWater) {
    ForEveryBargeInTheYard([&] {
        CargoLoadSpawner* yard = CargoLoadSpawner::instance;
        rivertow::PlatformController* barge = yard->_platformController.get();
        ASSERT_NE(barge, nullptr);
        ASSERT_FALSE(barge->Collider.empty());
        rivertow::WaterPhysic* water = yard->Water->waterPhysic.get();
        ASSERT_NE(water, nullptr);
        engine::Rigidbody2D* hull = barge->getGeneralRB()->body.get();
        auto freeboard = [&] {
            const auto deck = barge->Collider.front()->bounds();
            return deck.max().y - water->SurfaceHeight(deck.center.x);
        };
        auto areaOnDeck = [&] {
            const auto deck = barge->Collider.front()->bounds();
            const auto area = barge->RigidCargoTrigger->bounds();
            return std::fabs(area.min().y - deck.max().y) < 0.1f && area.center.x > deck.min().x &&
                   area.center.x < deck.max().x;
        };
        Step(400);  // the hull settles
        EXPECT_GT(freeboard(), 0.4f) << "empty";
        EXPECT_LT(freeboard(), 1.0f) << "empty";
        EXPECT_TRUE(areaOnDeck());
        EXPECT_EQ(barge->RigidCargoTrigger->attachedRigidbody(), hull);

        // The full design load as one slab across the deck.
        const auto deck = barge->Collider.front()->bounds();
        auto* slab = engine::GameObject::Create("Slab");
        slab->transform()->set_position({deck.center.x, deck.max().y + 0.2f, 0});
        auto* rb = slab->AddComponent<engine::Rigidbody2D>();
        slab->AddComponent<engine::BoxCollider2D>()->set_size({deck.size.x - 1.0f, 0.3f});
        rb->set_mass(barge->LoadCapacity);
        Step(600);
        EXPECT_GT(freeboard(), 0.2f) << "at full load";
        EXPECT_NEAR(slab->transform()->position().y - 0.15f, barge->Collider.front()->bounds().max().y, 0.15f)
            << "the load rests on the deck";
        EXPECT_TRUE(areaOnDeck());
    });
}

// On a portrait phone the yard's camera shows the whole of every barge and the crane's whole
// rail, and neither sits under one of the yard's buttons.
TEST_F(CargoLoadSceneTest, TheCameraShowsEveryBargeAndTheCraneRailClearOfTheButtons) {
    const char* buttons[] = {"GO", "Action", "RotateLeft", "RotateRight", "Joystick", "InstantLoad", "Tilt"};
    ForEveryBargeInTheYard([&] {
        Step(120);  // the hull settles and the camera has framed the yard
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height())};
        ASSERT_LT(screen.width, screen.height) << "a portrait screen";
        auto onScreen = [&](engine::Vector3 lo, engine::Vector3 hi) {
            const engine::Vector3 a = cam->WorldToScreenPoint(lo), b = cam->WorldToScreenPoint(hi);
            return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                std::fabs(b.y - a.y)};
        };
        std::vector<std::pair<std::string, engine::Rect>> shown;
        rivertow::PlatformController* barge = CargoLoadSpawner::instance->_platformController.get();
        ASSERT_NE(barge, nullptr);
        for (const auto& c : barge->Collider)
            shown.push_back({"the barge", onScreen(c->bounds().min(), c->bounds().max())});
        const auto* rail = engine::GameObject::Find("Crane/Rail")->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(rail, nullptr);
        const engine::Rect r = rail->bounds();
        shown.push_back({"the crane's rail", onScreen({r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0})});
        for (const auto& [what, s] : shown) {
            EXPECT_TRUE(s.xMin() >= screen.xMin() && s.xMax() <= screen.xMax() && s.yMin() >= screen.yMin() &&
                        s.yMax() <= screen.yMax())
                << what << " runs off the screen";
            for (const char* name : buttons) {
                const engine::Rect b = engine::GameObject::Find(std::string("Canvas/") + name)
                                           ->GetComponent<engine::RectTransform>()
                                           ->screenRect();
                const bool overlap =
                    s.xMin() < b.xMax() && s.xMax() > b.xMin() && s.yMin() < b.yMax() && s.yMax() > b.yMin();
                EXPECT_FALSE(overlap) << what << " sits under the " << name << " button";
            }
        }
    });
}

// GO with no confirmed connection shows the yard's offline notice instead of sailing; either of
// its buttons then sails.
TEST_F(CargoLoadSceneTest, OfflineGoShowsTheNoticeAndItsButtonsSail) {
    LoadYard();
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    rivertow::InternetProblemsPopUp* notice = yard->InternetPopUp.get();
    ASSERT_TRUE(notice) << "the yard scene sets its offline notice";
    ASSERT_TRUE(notice->m_UIContainer && notice->m_AcceptButton && notice->m_CloseButton);
    EXPECT_FALSE(notice->m_UIContainer->activeInHierarchy());
    dm->player.CurrentScene = "CargoLoad";
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    yard->SaveCargo();
    engine::Device::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    EXPECT_TRUE(notice->m_UIContainer->activeInHierarchy());
    EXPECT_TRUE(notice->m_StartGameUI->activeInHierarchy());
    EXPECT_FALSE(notice->m_FirstLaunchUI->activeSelf());
    EXPECT_EQ(dm->player.CurrentScene, "CargoLoad") << "no voyage before the player answers";
    Step(2);
    for (engine::Button* b : {notice->m_AcceptButton.get(), notice->m_CloseButton.get()}) {
        SCOPED_TRACE(b->gameObject()->name());
        rivertow::Scene_manager::ResetState();
        dm->player.CurrentScene = "CargoLoad";
        b->onClick.Invoke();
        EXPECT_EQ(dm->player.CurrentScene, "Gameplay");
    }
}

// The yard's tilt gauge follows the barge's hull and holds GO back while the barge leans too far.
TEST_F(CargoLoadSceneTest, TheTiltGaugeWatchesTheBargeAndGatesGo) {
    LoadYard();
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    auto* gauge = engine::GameObject::Find("Canvas/Tilt")->GetComponent<rivertow::GyroscopeIndicator>();
    ASSERT_TRUE(gauge);
    ASSERT_TRUE(gauge->target) << "the barge spawner hands the gauge its barge";
    bool onBarge = false;
    for (engine::Transform* t = gauge->target.get(); t; t = t->parent())
        onBarge = onBarge || t == yard->_platformController->transform();
    EXPECT_TRUE(onBarge) << "it watches the barge's hull";
    yard->countInBarge = 1;
    gauge->setValue(0.01f);
    EXPECT_EQ(yard->GyroLevel, 0);
    EXPECT_TRUE(yard->GObutton->interactable());
    gauge->setValue(0.16f);  // zone 3 of 4
    EXPECT_EQ(yard->GyroLevel, 3);
    EXPECT_FALSE(yard->GObutton->interactable());
    gauge->setValue(-0.05f);
    EXPECT_EQ(yard->GyroLevel, 1);
    EXPECT_TRUE(yard->GObutton->interactable());
}

}  // namespace

namespace {

// "Load all" on every barge model that takes each load kind, in the real yard: the barge
// counts what was put on it, the counter shows it and GO opens.
class YardLoadAllTest : public YardSceneTest {
  protected:
    YardLoadAllTest() : YardSceneTest(91, "instant-load") {}
    void SetUp() override {
        YardSceneTest::SetUp();
        dm->player.AutoLoad = true;  // "Load all" loads at once for a player who owns the unlock
    }
    // Presses and releases the pointer over an interface object, as a player's finger does.
    void Press(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        engine::UISystem::Current()->Update();
        engine::RectTransform* rt = engine::RectTransform::Find(go);
        ASSERT_NE(rt, nullptr) << path;
        engine::InputFeed::MouseMove(rt->screenRect().center());
        engine::InputFeed::MouseButton(0, true);
        engine::InputFeed::MouseButton(0, false);
        Step();
    }
};

TEST_F(YardLoadAllTest, LoadAllFillsEveryBargeThatTakesTheKind) {
    struct Case {
        int cargo;  // 1 logs, 6 steel pipes, 8 transformer, 2 sand, 9 crude oil
        int barge;
        const char* what;
    };
    const Case cases[] = {
        {1, 1, "logs on the deck barge"},       {1, 4, "logs on the heavy deck barge"},
        {6, 5, "pipes on the container barge"}, {8, 6, "a transformer on the pontoon"},
        {2, 2, "sand in the hopper barge"},     {2, 7, "sand in the deep hopper"},
        {9, 3, "crude oil in the tank barge"},  {9, 8, "crude oil in the river tanker"},
    };
    for (const Case& c : cases) {
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        SCOPED_TRACE(c.what);
        Mission(c.cargo, 40.0f, c.barge, 40);
        LoadYard();
        if (HasFatalFailure()) return;
        CargoLoadSpawner* yard = CargoLoadSpawner::instance;
        ASSERT_NE(yard, nullptr);
        rivertow::PlatformController* barge = yard->_platformController.get();
        ASSERT_NE(barge, nullptr);
        Step(100);
        ASSERT_FALSE(yard->GObutton->interactable()) << "GO before anything is aboard";
        Press("Canvas/InstantLoad");
        Step(60);
        const float aboard = barge->getCargoCount();
        EXPECT_GT(aboard, 0) << "nothing was put on the barge";
        auto* counter = engine::GameObject::Find("Canvas/Load/OnBarge")->GetComponent<engine::Text>();
        ASSERT_NE(counter, nullptr);
        // (An instant bulk load is a thin layer of sand whose tenth-of-a-ton reading rounds to
        // 0; the count of pieces and the tanks' fill are whole numbers.)
        if (c.cargo != 2) {
            EXPECT_NE(counter->text().find_first_of("123456789"), std::string::npos)
                << "the counter still reads " << counter->text();
        }
        EXPECT_TRUE(yard->GObutton->interactable()) << "GO stays off with " << aboard << " aboard";
        if (!barge->Cargos.empty()) {
            // Solid pieces lie on the deck, inside the barge's cargo area.
            const auto area = barge->RigidCargoTrigger->bounds();
            for (const auto& p : barge->Cargos) {
                ASSERT_TRUE(p);
                const auto at = p->transform()->position();
                EXPECT_GE(at.x, area.min().x);
                EXPECT_LE(at.x, area.max().x);
            }
        }
        Step(200);
        if (c.cargo == 2) {
            EXPECT_GT(barge->getCargoCount(), 0) << "the sand left the barge";
        } else {
            EXPECT_EQ(barge->getCargoCount(), aboard) << "the load did not stay on the barge";
        }
    }
}

}  // namespace

namespace {

// A new player's yard runs in the main tutorial's state, where the yard's own pieces wait
// where they were made. "Load all" still lays its pieces out in rows on the barge, and the
// yard's waiting pieces it clears take no place in that layout.
TEST_F(YardLoadAllTest, LoadAllDuringTheMainTutorialLaysRowsOnTheBarge) {
    Mission(1, 30.0f, 1, 30);
    dm->Tutorial.Branches.front().isComplited = false;
    ASSERT_TRUE(dm->Tutorial.isTutorial());
    LoadYard();
    if (HasFatalFailure()) return;
    CargoLoadSpawner* yard = CargoLoadSpawner::instance;
    rivertow::PlatformController* barge = yard->_platformController.get();
    ASSERT_NE(barge, nullptr);
    Step(150);  // the yard's first pieces are made and wait
    ASSERT_GT(yard->liveCargoCount(), 0);
    Press("Canvas/InstantLoad");
    Step(60);
    ASSERT_GE(barge->Cargos.size(), 4u) << "Load all put too little on the barge";
    for (std::size_t i = 0; i < barge->Cargos.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const auto a = barge->Cargos[i]->transform()->position();
            const auto b = barge->Cargos[j]->transform()->position();
            EXPECT_GT(std::fabs(a.x - b.x) + std::fabs(a.y - b.y), 0.3f)
                << i << " and " << j << " lie in one spot";
        }
    EXPECT_TRUE(yard->GObutton->interactable());
}

}  // namespace

namespace {

// The action button answers each press: a sound, the caption naming the next action, a punch.
TEST_F(YardLoadAllTest, TheActionButtonSoundsAndNamesTheNextAction) {
    Mission(1, 12.0f, 1, 6);
    LoadYard();
    if (HasFatalFailure()) return;
    engine::GameObject* action = engine::GameObject::Find("Canvas/Action");
    ASSERT_NE(action, nullptr);
    auto* feedback = action->GetComponent<rivertow::GrabFeedback>();
    ASSERT_NE(feedback, nullptr);
    auto* caption = engine::GameObject::Find("Canvas/Action/Label")->GetComponent<engine::Text>();
    auto* sound = action->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(caption && sound);
    Step(5);
    EXPECT_EQ(caption->text(), "GRAB");
    EXPECT_FALSE(sound->isPlaying()) << "no sound before a press";
    Press("Canvas/Action");  // close
    EXPECT_EQ(feedback->actions, 1);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(caption->text(), "RELEASE");
    Step(150);               // the head may act again
    Press("Canvas/Action");  // open
    EXPECT_EQ(feedback->actions, 2);
    EXPECT_EQ(caption->text(), "GRAB");
    // The caption follows the language, also between presses.
    ASSERT_TRUE(engine::Localization::Load(RIVERTOW_DATA_DIR));
    ASSERT_TRUE(engine::Localization::SetLanguage("ru"));
    Step(1);
    EXPECT_EQ(caption->text(), engine::Localization::Translate(feedback->OpenTerm));
    EXPECT_NE(caption->text(), "GRAB");
    Step(150);
    Press("Canvas/Action");  // close
    EXPECT_EQ(caption->text(), engine::Localization::Translate(feedback->ClosedTerm));
    EXPECT_NE(caption->text(), "RELEASE");
    engine::Localization::Clear();
}

// The tutorial's yard messages sit in the sky between the cargo figures and the crane's rail:
// they hide none of what the player loads by (the figures, the buttons, the tilt gauge, the
// rail), and their words fit them in each language, as the yard's own labels fit theirs.
TEST_F(CargoLoadSceneTest, TheTutorialsMessagesCoverNoneOfTheYardsFiguresButtonsOrRail) {
    LoadYard();
    Step(60);
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && a.xMax() > b.xMin() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
    };
    std::vector<std::pair<std::string, engine::Rect>> shown;
    for (const char* name : {"Load", "GO", "Action", "RotateLeft", "RotateRight", "Joystick", "InstantLoad",
                             "Tilt", "Tilt/Caption"})
        shown.push_back({name, engine::GameObject::Find(std::string("Canvas/") + name)
                                   ->GetComponent<engine::RectTransform>()
                                   ->screenRect()});
    const engine::Rect r =
        engine::GameObject::Find("Crane/Rail")->GetComponent<engine::SpriteRenderer>()->bounds();
    const engine::Vector3 a = cam->WorldToScreenPoint({r.xMin(), r.yMin(), 0}),
                          b = cam->WorldToScreenPoint({r.xMax(), r.yMax(), 0});
    shown.push_back({"the crane's rail",
                     {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}});
    engine::Transform* canvas = nullptr;
    for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>(true))
        if (c->gameObject()->name() == "TutorialCanvas") canvas = c->transform();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(engine::Localization::Load(RIVERTOW_DATA_DIR));
    for (const char* language : {"en", "ru"}) {
        ASSERT_TRUE(engine::Localization::SetLanguage(language));
        for (const char* message : {"CraneMessage", "GoMessage"}) {
            SCOPED_TRACE(std::string(language) + " " + message);
            engine::Transform* t = canvas->Find(message);
            ASSERT_NE(t, nullptr);
            t->gameObject()->SetActive(true);
            canvas->gameObject()->SetActive(true);
            Step(1);
            const engine::Rect m = t->GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_TRUE(m.xMin() >= 0 && m.yMin() >= 0 && m.xMax() <= engine::Screen::width() &&
                        m.yMax() <= engine::Screen::height());
            for (const auto& [what, s] : shown) EXPECT_FALSE(overlap(m, s)) << "covers " << what;
            auto* text = t->GetComponentInChildren<engine::Text>();
            ASSERT_NE(text, nullptr);
            EXPECT_FALSE(text->text().empty());
            EXPECT_FALSE(text->isTextOverflowing()) << text->text();
            t->gameObject()->SetActive(false);
        }
        for (engine::Text* t : engine::GameObject::Find("Canvas")->GetComponentsInChildren<engine::Text>()) {
            if (t->text().empty()) continue;
            EXPECT_FALSE(t->isTextOverflowing())
                << language << ": \"" << t->text() << "\" spills out of " << t->gameObject()->path();
        }
    }
    engine::Localization::Clear();
}

}  // namespace
