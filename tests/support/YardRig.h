#pragma once
// The loading-yard tests' rig: the water rig's engine on the yard fixtures (small cargo
// models under prefabs/yard_test), a data store with one solid cargo, its start station and a
// mission, a small barge, and builders for the yard, the crane and its heads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cargo/CargoItem.h"
#include "cargo/CargoLoadSpawner.h"
#include "cargo/GrapController.h"
#include "cargo/HookController.h"
#include "cargo/Manipulator.h"
#include "cargo/ManipulatorCart.h"
#include "cargo/SimpleCable.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "support/BargeRig.h"
#include "support/WaterRig.h"
#include "voyage/PlatformSpawner.h"

namespace yardtest {

constexpr int kCargoId = 7;
constexpr int kStationId = 1;

struct Yard {
    rivertow::CargoLoadSpawner* yard = nullptr;
    rivertow::PlatformSpawner* spawner = nullptr;
    simtest::BargeRig barge;
};

struct Crane {
    rivertow::Manipulator* crane = nullptr;
    rivertow::ManipulatorCart* cart = nullptr;
    rivertow::GrapController* grab = nullptr;
    rivertow::HookController* hook = nullptr;
};

class YardFixture : public rigs::RigTest<rigs::StoreRig> {
  protected:
    static constexpr float kFrame = 0.02f;  // one fixed step per frame

    void SetUp() override { StartEngine(simtest::SimSetup(RIVERTOW_FIXTURES_DIR "/yard")); }
    void TearDown() override {
        rivertow::CargoLoadSpawner::ConnectionProbe = nullptr;
        StopEngine();
    }

    // A store with the solid cargo kCargoId (model yard_test/box2: 2 x 1), a station holding
    // `stock` units of it, and a mission offering `count` units.
    rivertow::DataManager* MakeStore(float stock = 20, float count = 10, const rigs::StoreFill& fill = {}) {
        dm = rigs::StoreRig::MakeStore([&](rivertow::DataManager& d) {
            rivertow::DM_cargo c;
            c.id = kCargoId;
            c.Name = "Box";
            c.prefab = {"yard_test/box2"};
            c.maxRow = 1;
            c.maxRowPlatform = 2;
            c.Weight = 1;
            d.cargos.push_back(c);
            rivertow::DM_stantion s;
            s.id = kStationId;
            s.Inventory.emplace_back(kCargoId, stock);
            d.stantions.push_back(s);
            rivertow::DM_platform p;
            p.id = 0;
            p.CargoMassK = 1;
            d.platforms.push_back(p);
            d.Capitans.emplace_back();
            d.Tutorial.Branches.resize(12);
            d.Tutorial.Branches[0].isComplited = true;  // the main tutorial is over
            d.player.CurrentPlatform = 0;
            d.player.mission.idCargo = kCargoId;
            d.player.mission.StartStantionID = kStationId;
            d.player.mission.EndStantionID = 2;
            d.player.mission.Count = count;
            if (fill) fill(d);
        });
        return dm;
    }

    // The yard: an area `width` x 4 whose lower left corner is (0, 0) (floor below it), a
    // spawner that does not spawn by itself, and a small barge handed over as if spawned.
    Yard MakeYard(float width = 10, bool spawnBarge = true) {
        Yard y;
        auto* floor = engine::GameObject::Create("Floor");
        floor->transform()->set_position({width / 2, -0.5f, 0});
        floor->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
        floor->AddComponent<engine::BoxCollider2D>()->set_size({width + 40, 1});

        auto* sgo = engine::GameObject::Create("Spawner");
        y.spawner = sgo->AddComponent<rivertow::PlatformSpawner>();
        y.spawner->isWaitShipInit = true;
        y.spawner->isCargoLoad = true;

        auto* go = engine::GameObject::Create("Yard");
        go->SetActive(false);
        y.yard = go->AddComponent<rivertow::CargoLoadSpawner>();
        auto* area = engine::GameObject::Create("Area", go->transform());
        area->transform()->set_position({width / 2, 2, 0});
        auto* box = area->AddComponent<engine::BoxCollider2D>();
        box->set_isTrigger(true);
        box->set_size({width, 4});
        y.yard->Trigger = box;
        y.yard->OriginalTrigger = box;
        auto* tsp = engine::GameObject::Create("TutorialSpawnPoint", go->transform());
        tsp->transform()->set_position({width, 1, 0});
        y.yard->TutorialSpawnPoint = tsp->transform();
        y.yard->CargoLayer = engine::LayerMask::GetMask("CargoItem");
        y.yard->platformSpawner = y.spawner;
        go->SetActive(true);

        y.barge = simtest::MakeBarge();
        y.barge.go->transform()->set_position({30, 0, 0});
        y.barge.pc->Init(dm);
        y.barge.pc->isCargoLoad = true;
        y.barge.pc->LoadCapacity = 100;
        if (spawnBarge) {
            y.yard->MyAwake();
            y.spawner->platformController = y.barge.pc;
            y.spawner->onSpawn.Invoke(y.barge.pc);
        }
        return y;
    }

    // A crane over the yard: a kinematic rail (world), the cart on a horizontal slider, and the
    // grab and hook heads (only the one matching the cargo becomes active).
    Crane MakeCrane(Yard& y) {
        Crane c;
        auto* root = engine::GameObject::Create("Crane");
        root->SetActive(false);
        c.crane = root->AddComponent<rivertow::Manipulator>();

        auto* cartGo = engine::GameObject::Create("Cart", root->transform());
        cartGo->transform()->set_position({5, 8, 0});
        auto* cartRb = cartGo->AddComponent<engine::Rigidbody2D>();
        cartRb->set_gravityScale(0);
        auto* rail = cartGo->AddComponent<engine::SliderJoint2D>();
        rail->set_angle(0);
        rail->set_useMotor(true);
        c.cart = cartGo->AddComponent<rivertow::ManipulatorCart>();
        c.cart->Body = cartRb;
        c.cart->Railsjoint = rail;

        // Grab: jaws body on a vertical slider under the cart, a hinge body carrying pieces.
        auto* grabGo = engine::GameObject::Create("Grab", root->transform());
        grabGo->transform()->set_position({5, 6, 0});
        auto* grabRb = grabGo->AddComponent<engine::Rigidbody2D>();
        grabRb->set_gravityScale(0);
        auto* vslide = grabGo->AddComponent<engine::SliderJoint2D>();
        vslide->set_angle(90);
        vslide->set_useMotor(true);
        c.grab = grabGo->AddComponent<rivertow::GrapController>();
        c.grab->VerticalSlideJoint = vslide;
        c.grab->TimeAnim = 0.5f;
        auto* jaws = engine::GameObject::Create("Jaws", grabGo->transform());
        jaws->transform()->set_position({5, 6, 0});
        jaws->transform()->set_angle(-90);  // right points down
        auto* jawRb = jaws->AddComponent<engine::Rigidbody2D>();
        jawRb->set_gravityScale(0);
        auto* hinge = jaws->AddComponent<engine::HingeJoint2D>();
        hinge->set_connectedBody(grabRb);
        hinge->set_useMotor(true);
        c.grab->HingeJoint = hinge;
        for (float dx : {-0.3f, 0.3f}) {
            auto* ray = engine::GameObject::Create("Ray", jaws->transform());
            ray->transform()->set_position({5 + dx, 6, 0});
            c.grab->Rays.emplace_back(ray->transform());
        }
        for (int i = 0; i < 5; ++i) {
            auto* f = engine::GameObject::Create("Frame" + std::to_string(i), grabGo->transform());
            f->SetActive(i == 4);
            c.grab->AnimationSprites.emplace_back(f);
        }

        // Hook: a body on a main rope from the cart, a trigger, a rope point and three ropes.
        auto* hookGo = engine::GameObject::Create("Hook", root->transform());
        hookGo->transform()->set_position({5, 6, 0});
        auto* hookRb = hookGo->AddComponent<engine::Rigidbody2D>();
        hookRb->set_gravityScale(0);
        auto* trig = hookGo->AddComponent<engine::CircleCollider2D>();
        trig->set_isTrigger(true);
        trig->set_radius(0.3f);
        c.hook = hookGo->AddComponent<rivertow::HookController>();
        c.hook->_type = rivertow::DM_cargo::TypeManipulator::Crane;
        auto* main = hookGo->AddComponent<engine::DistanceJoint2D>();
        main->set_connectedBody(cartRb);
        main->set_autoConfigureDistance(false);
        main->set_maxDistanceOnly(true);
        c.hook->DJointGeneral = main;
        auto* rp = engine::GameObject::Create("RopePoint", hookGo->transform());
        rp->transform()->set_localPosition({0, -0.2f, 0});
        c.hook->RopePoint = rp->transform();
        auto makeRope = [&](const char* name) {
            auto* r = engine::GameObject::Create(name, hookGo->transform());
            auto* cable = r->AddComponent<rivertow::SimpleCable>();
            cable->StartPoint = rp->transform();
            auto* end = engine::GameObject::Create(std::string(name) + "End", r->transform());
            cable->EndPoint = end->transform();
            return cable;
        };
        c.hook->Rope1 = makeRope("Rope1");
        c.hook->Rope2 = makeRope("Rope2");

        c.crane->Cart = c.cart;
        c.crane->Spawner = y.yard;
        c.crane->Manipulators = {engine::Ref<engine::GameObject>(grabGo),
                                 engine::Ref<engine::GameObject>(hookGo)};
        root->SetActive(true);
        c.crane->MyAwake();
        return c;
    }

    void Frames(int n, float dt = kFrame) { Step(n, dt); }
    void Seconds(float s, float dt = kFrame) { rigs::StoreRig::Seconds(s, dt); }

    rivertow::DataManager* dm = nullptr;
};

}  // namespace yardtest
